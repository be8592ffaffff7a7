// What the games' road tests share: the demonstration hall with one room's
// rounds made short, its room and logon servers, and the whole lobby as a
// program of its own on the test's X server (the probe, TableRoadProbe.cpp,
// in a program folder beside the real one). The player sits down with a
// real click on a chair of the room's grid; the room starts the game client
// of the program folder on the same screen, where real clicks on its own
// buttons play; the probe says when the room server books a settlement for
// the player.
#pragma once

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "ChannelProtocol.h"
#include "ScriptPeer.h"
#include "XServer.h"

namespace table_road {

inline std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The recorded requests that start with `wanted`.
inline int Count(const std::string& record, const std::string& wanted)
{
    int count = 0;
    for (const std::string& line : Lines(record))
        if (line.rfind(wanted, 0) == 0)
            ++count;
    return count;
}

class LobbyProgram {
public:
    LobbyProgram(const QString& sessionFolder, const QString& configFolder, const QStringList& arguments)
    {
        QProcessEnvironment environment = XServer::Shared().ProgramEnvironment();
        environment.insert(QStringLiteral("JV_SESSION_DIR"), sessionFolder);
        environment.insert(QStringLiteral("JV_CONFIG_DIR"), configFolder);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(JV_TABLE_ROAD_PROBE), arguments);
    }
    ~LobbyProgram()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    // The next line starting with `prefix`, or "" after `limit` ms.
    std::string WaitFor(const std::string& prefix, int limit)
    {
        QElapsedTimer clock;
        clock.start();
        while (true) {
            while (m_next < m_lines.size()) {
                const std::string& line = m_lines[m_next++];
                if (line.rfind(prefix, 0) == 0)
                    return line;
            }
            const int left = limit - int(clock.elapsed());
            if (left <= 0)
                return std::string();
            Read(left);
        }
    }
    // Reads what the program said within `limit` ms.
    void Read(int limit)
    {
        if (!m_process.canReadLine())
            m_process.waitForReadyRead(limit);
        while (m_process.canReadLine())
            m_lines.push_back(m_process.readLine().trimmed().toStdString());
    }
    std::pair<int, int> PlaceOf(const std::string& name) const
    {
        std::pair<int, int> place {-1, -1};
        for (const std::string& line : m_lines)
            if (line.rfind("AT " + name + " ", 0) == 0)
                std::sscanf(line.c_str() + 4 + name.size(), "%d %d", &place.first, &place.second);
        return place;
    }
    std::string Said() const
    {
        std::string all;
        for (const std::string& line : m_lines)
            all += line + "\n";
        return all;
    }

private:
    QProcess m_process;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
};

struct Click {
    int x;
    int y;
};

class TableRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_record = m_folder.filePath("room-requests.jsonl").toStdString();
        QDir().mkpath(m_folder.filePath("session"));
        QFile::setPermissions(m_folder.filePath("session"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(m_folder.filePath("config"));
    }

    // The room server of `room` with its round's times replaced by `pace`
    // on a free port, then the logon server with the demonstration hall
    // whose servers of `kind` point at it, and the lobby's jolvogame.ini in
    // the probe's program folder.
    bool StartServers(const QString& room, int kind, const QJsonObject& pace)
    {
        QFile source(QStringLiteral(JV_DEMO_HALL));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        QJsonObject document = QJsonDocument::fromJson(source.readAll()).object();
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject played = rooms[room].toObject();
        QJsonObject round = played["round"].toObject();
        for (auto value = pace.begin(); value != pace.end(); ++value)
            round[value.key()] = value.value();
        played["round"] = round;
        rooms[room] = played;
        document["rooms"] = rooms;
        const QString roomScenario = m_folder.filePath("room.json");
        if (!Write(roomScenario, document))
            return false;
        m_roomServer = std::make_unique<ScriptPeer>();
        const int roomPort = m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), {QStringLiteral(JV_ROOM_PEER), "--scenario", roomScenario, "--room", room,
                                        "--port", "0", "--record", QString::fromStdString(m_record)});
        if (roomPort == 0)
            return false;
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        for (int i = 0; i < servers.size(); ++i) {
            QJsonObject server = servers[i].toObject();
            if (server["kind"].toInt() == kind) {
                server["port"] = roomPort;
                servers[i] = server;
            }
        }
        hall["servers"] = servers;
        document["hall"] = hall;
        const QString scenario = m_folder.filePath("hall.json");
        if (!Write(scenario, document))
            return false;
        m_logonServer = std::make_unique<ScriptPeer>();
        const int logonPort = m_logonServer->StartAndReadPort(QStringLiteral("python3"),
                                                              {QStringLiteral(JV_LOGON_PEER), "--scenario", scenario});
        if (logonPort == 0)
            return false;
        std::ofstream(std::string(JV_TABLE_ROAD_HALL) + "/jolvogame.ini", std::ios::binary | std::ios::trunc)
            << "[System]\nFLASH_PLATFORM=0\nENABLECHAT=1\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\nLOGON_PORT="
            << logonPort << "\n";
        m_kind = kind;
        return true;
    }

    // The lobby, in the room of the kind, seated by a real click on the
    // chair; the game client's window, the one whose title matches
    // `title`, on the screen.
    void SitDown(int table, int chair, const std::string& title = "Ver")
    {
        m_lobby = std::make_unique<LobbyProgram>(
            m_folder.filePath("session"), m_folder.filePath("config"),
            QStringList {QString::number(m_kind), QString::number(table), QString::number(chair)});
        ASSERT_NE(m_lobby->WaitFor("READY", 90000), "") << "the lobby never showed the room:\n" << m_lobby->Said();
        const auto place = m_lobby->PlaceOf("chair-" + std::to_string(table) + "-" + std::to_string(chair));
        ASSERT_GE(place.first, 0);
        const XServer& x = XServer::Shared();
        ASSERT_TRUE(x.Run({"mousemove", QString::number(place.first), QString::number(place.second), "click", "1"}));
        ASSERT_EQ(m_lobby->WaitFor("SEAT", 20000), "SEAT " + std::to_string(table) + " " + std::to_string(chair))
            << m_lobby->Said();
        QElapsedTimer clock;
        clock.start();
        while ((m_window = x.Output("search --onlyvisible --name " + title)).empty() && clock.elapsed() < 30000)
            QThread::msleep(200);
        ASSERT_FALSE(m_window.empty()) << "the game window is not on the X screen";
        // The game window above the lobby's, where the clicks go.
        x.Run({"windowraise", QString::fromStdString(m_window)});
    }

    // A real click at `spot` of the game window.
    void ClickAt(Click spot) const
    {
        XServer::Shared().Output("mousemove --window " + m_window + " " + std::to_string(spot.x) + " "
                                 + std::to_string(spot.y) + " sleep 0.2 click 1");
    }
    // Clicks `spot`, `pause` ms apart, until the room server has recorded
    // `count` requests starting with `request`; whether it has.
    bool ClickUntil(Click spot, const std::string& request, int count, int pause = 1000, int limit = 40000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (Count(m_record, request) < count && clock.elapsed() < limit) {
            ClickAt(spot);
            for (int waited = 0; waited < pause && Count(m_record, request) < count; waited += 100)
                QThread::msleep(100);
        }
        return Count(m_record, request) >= count;
    }
    // The player's coins after the next settlement the probe reports that
    // moves them away from `coins` ("SCORE n coins"), -1 when none came
    // within `limit` ms: a round the player had no part in leaves them.
    long long AwaitSettlement(long long coins, int limit = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < limit) {
            const std::string settled = m_lobby->WaitFor("SCORE ", limit - int(clock.elapsed()));
            if (settled.empty())
                return -1;
            const long long after = std::stoll(settled.substr(settled.rfind(' ') + 1));
            if (after != coins)
                return after;
        }
        return -1;
    }

    // One round played by real clicks: the chip, then the bet area, until
    // the room server has one more bet request starting with `bet` than
    // before; then the round's settlement as the probe reports it. The
    // coins after the settlement, -1 when it did not come.
    long long PlayRound(Click chip, Click area, const std::string& bet, long long coins)
    {
        const XServer& x = XServer::Shared();
        const int before = Count(m_record, bet);
        QElapsedTimer clock;
        clock.start();
        while (Count(m_record, bet) == before && clock.elapsed() < 40000) {
            x.Output("mousemove --window " + m_window + " " + std::to_string(chip.x) + " " + std::to_string(chip.y)
                     + " sleep 0.2 click 1 sleep 0.2 mousemove --window " + m_window + " " + std::to_string(area.x)
                     + " " + std::to_string(area.y) + " sleep 0.2 mousemove --window " + m_window + " "
                     + std::to_string(area.x + 5) + " " + std::to_string(area.y + 5) + " sleep 0.2 click 1");
            QThread::msleep(300);
        }
        if (Count(m_record, bet) == before)
            return -1;
        return AwaitSettlement(coins);
    }

    // Two rounds one after the other, each bet on by real clicks (the bet
    // request of the chip on the area starts with `bet`) and settled: with
    // whole payouts on the one area the player's coins move by a whole
    // number of the chip's value, never by nothing.
    void PlayTwoRounds(Click chip, Click area, const std::string& bet, long long chipValue, long long coins)
    {
        for (int round = 1; round <= 2; ++round) {
            const long long after = PlayRound(chip, area, bet, coins);
            ASSERT_GE(after, 0) << "round " << round << " was not bet on or did not settle:\n" << m_lobby->Said();
            EXPECT_NE(after, coins) << round;
            EXPECT_EQ((after > coins ? after - coins : coins - after) % chipValue, 0) << round;
            coins = after;
        }
    }
    // The bet request of `amount` on `area` as the room server records it.
    static std::string BetRecord(int area, long long amount)
    {
        char hex[33];
        const unsigned long long value = static_cast<unsigned long long>(amount);
        std::snprintf(hex, sizeof(hex), "%02x00000000000000", area);
        for (int i = 0; i < 8; ++i)
            std::snprintf(hex + 16 + 2 * i, 3, "%02llx", (value >> (8 * i)) & 0xFF);
        return "{\"main\": " + std::to_string(kMainGame) + ", \"sub\": 1, \"hex\": \"" + hex + "\"";
    }

    void ExpectEveryRequestWellFormed()
    {
        for (const std::string& line : Lines(m_record))
            EXPECT_NE(line.find("\"checked\": \"\""), std::string::npos) << line;
    }

    static bool Write(const QString& path, const QJsonObject& document)
    {
        QFile target(path);
        return target.open(QIODevice::WriteOnly) && target.write(QJsonDocument(document).toJson()) > 0;
    }

    QTemporaryDir m_folder;
    std::string m_record;
    int m_kind = 0;
    std::string m_window;
    std::unique_ptr<ScriptPeer> m_roomServer;
    std::unique_ptr<ScriptPeer> m_logonServer;
    std::unique_ptr<LobbyProgram> m_lobby;
};

} // namespace table_road
