// What the games' road tests share: the demonstration hall with one room's
// rounds made short, its room and logon servers, and the whole lobby as a
// program of its own on the test's X server (the probe, TableRoadProbe.cpp,
// in a program folder beside the real one). The player sits down with a
// real click on a chair of the room's grid; the room starts the game client
// of the program folder on the same screen, where real clicks on its own
// buttons play; the probe says when the room server books a settlement for
// the player.
#pragma once

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <QJsonObject>

#include <gtest/gtest.h>

#include "../../support/LobbyProbeTest.h"
#include "ChannelProtocol.h"
#include "XServer.h"
#include "XTestKit.h"

namespace table_road {

using lobby_probe::Lines;

// The recorded requests that start with `wanted`.
inline int Count(const std::string& record, const std::string& wanted)
{
    int count = 0;
    for (const std::string& line : Lines(record))
        if (line.rfind(wanted, 0) == 0)
            ++count;
    return count;
}

struct Click {
    int x;
    int y;
};

class TableRoadTest : public lobby_probe::LobbyProbeTest {
protected:
    // The servers of the demonstration hall, its servers of `kind` pointing
    // at the room server of `room`, whose round's times `pace` replaces.
    bool StartServers(const QString& room, int kind, const QJsonObject& pace)
    {
        QJsonObject document = DemoHall();
        if (document.isEmpty())
            return false;
        QJsonObject rooms = document["rooms"].toObject();
        QJsonObject played = rooms[room].toObject();
        QJsonObject round = played["round"].toObject();
        for (auto value = pace.begin(); value != pace.end(); ++value)
            round[value.key()] = value.value();
        played["round"] = round;
        rooms[room] = played;
        document["rooms"] = rooms;
        if (!StartHallServers(
                document, {"--room", room},
                [kind](int, const QJsonObject& server) { return server["kind"].toInt() == kind; }, JV_TABLE_ROAD_HALL))
            return false;
        m_kind = kind;
        return true;
    }

    // The lobby, in the room of the kind, seated by a real click on the
    // chair; the game client's window, the one whose title matches
    // `title`, on the screen.
    void SitDown(int table, int chair, const std::string& title = "Ver")
    {
        m_lobby = std::make_unique<lobby_probe::ProbeProgram>(
            QStringLiteral(JV_TABLE_ROAD_PROBE), m_folder.filePath("session"), m_folder.filePath("config"),
            QStringList {QString::number(m_kind), QString::number(table), QString::number(chair)});
        ASSERT_NE(m_lobby->WaitFor("READY", 90000), "") << "the lobby never showed the room:\n" << m_lobby->Said();
        const auto place = m_lobby->PlaceOf("chair-" + std::to_string(table) + "-" + std::to_string(chair));
        ASSERT_GE(place.x, 0);
        const XServer& x = XServer::Shared();
        ASSERT_TRUE(x.Run({"mousemove", QString::number(place.x), QString::number(place.y), "click", "1"}));
        ASSERT_EQ(m_lobby->WaitFor("SEAT", 20000), "SEAT " + std::to_string(table) + " " + std::to_string(chair))
            << m_lobby->Said();
        m_window = xkit::AwaitWindow(title, 30000);
        ASSERT_FALSE(m_window.empty()) << "the game window is not on the X screen";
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
        const auto recorded = [&] { return Count(m_record, request) >= count; };
        return test_wait::WaitUntil(
            [&] {
                if (recorded())
                    return true;
                ClickAt(spot);
                return test_wait::WaitUntil(recorded, pause);
            },
            limit, 0);
    }
    // The player's coins after the next settlement the probe reports that
    // moves them away from `coins` ("SCORE n coins"), -1 when none came
    // within `limit` ms: a round the player had no part in leaves them.
    long long AwaitSettlement(long long coins, int limit = 60000)
    {
        long long after = coins;
        test_wait::WaitUntil(
            [&] {
                const std::string settled = m_lobby->WaitFor("SCORE ", std::min(limit, 1000));
                if (!settled.empty())
                    after = std::stoll(settled.substr(settled.rfind(' ') + 1));
                return after != coins;
            },
            limit, 0);
        return after != coins ? after : -1;
    }

    // One round played by real clicks: the chip, then the bet area, until
    // the room server has one more bet request starting with `bet` than
    // before; then the round's settlement as the probe reports it. The
    // coins after the settlement, -1 when it did not come.
    long long PlayRound(Click chip, Click area, const std::string& bet, long long coins)
    {
        const XServer& x = XServer::Shared();
        const int before = Count(m_record, bet);
        test_wait::WaitUntil(
            [&] {
                if (Count(m_record, bet) != before)
                    return true;
                x.Output("mousemove --window " + m_window + " " + std::to_string(chip.x) + " "
                         + std::to_string(chip.y) + " sleep 0.2 click 1 sleep 0.2 mousemove --window " + m_window
                         + " " + std::to_string(area.x) + " " + std::to_string(area.y)
                         + " sleep 0.2 mousemove --window " + m_window + " " + std::to_string(area.x + 5) + " "
                         + std::to_string(area.y + 5) + " sleep 0.2 click 1");
                return false;
            },
            40000, 300);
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

    int m_kind = 0;
    std::string m_window;
    std::unique_ptr<lobby_probe::ProbeProgram> m_lobby;
};

} // namespace table_road
