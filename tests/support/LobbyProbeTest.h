// What the tests share that drive the whole lobby as a program of its own,
// a probe (LobbyProbeSteps.h), on the test's X server against the scripted
// servers: the probe started with the test's session and configuration
// folders and read line by line, the places it says it has on the screen
// ("AT name x y width height"), the lines of the room server's record, and
// the servers themselves: the room server from a scenario on a free port,
// the logon server with a hall whose servers point at it, and the lobby's
// jolvogame.ini pointing at the logon server.
#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FileLines.h"
#include "ProbeOutput.h"
#include "ScriptPeer.h"
#include "XServer.h"
#include "XTestKit.h"

namespace lobby_probe {

// A place on the screen the probe said; x and y are -1 when it said none.
using Place = ProbePlace;

using test_files::Lines;

// The room server's recorded requests main/sub, whole lines, in order.
inline std::vector<std::string> Requests(const std::string& record, int main, int sub)
{
    const std::string wanted = "\"main\": " + std::to_string(main) + ", \"sub\": " + std::to_string(sub) + ",";
    std::vector<std::string> found;
    for (const std::string& line : Lines(record))
        if (line.find(wanted) != std::string::npos)
            found.push_back(line);
    return found;
}

// The hex of a recorded request's data.
inline std::string RequestHex(const std::string& line)
{
    const size_t at = line.find("\"hex\": \"");
    if (at == std::string::npos)
        return "";
    const size_t from = at + 8;
    return line.substr(from, line.find('"', from) - from);
}

// Whether `count` requests main/sub are recorded within `limit` ms.
inline bool WaitForRequests(const std::string& record, int main, int sub, size_t count, int limit)
{
    return test_wait::WaitUntil([&] { return Requests(record, main, sub).size() >= count; }, limit, 50);
}

class ProbeProgram {
public:
    ProbeProgram(const QString& program, const QString& sessionFolder, const QString& configFolder,
                 const QStringList& arguments)
    {
        QProcessEnvironment environment = XServer::Shared().ProgramEnvironment();
        environment.insert(QStringLiteral("JV_SESSION_DIR"), sessionFolder);
        environment.insert(QStringLiteral("JV_CONFIG_DIR"), configFolder);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
    }
    ~ProbeProgram()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    ProbeProgram(const ProbeProgram&) = delete;
    ProbeProgram& operator=(const ProbeProgram&) = delete;

    // Reads until a line starts with `prefix`; that line, or "" after
    // `limit` ms.
    std::string WaitFor(const std::string& prefix, int limit) { return m_output.WaitFor(prefix, limit); }
    // Everything the probe said, what it says within a moment too, for a
    // failure's message.
    std::string Said()
    {
        m_output.WaitFor("\x01", 300);
        return m_output.Joined();
    }
    // Where the probe last said `name` lies.
    Place PlaceOf(const std::string& name) const { return m_output.PlaceOf(name); }
    // A line on the probe's input.
    void Tell(const std::string& line) { m_process.write((line + "\n").c_str()); }
    // Ends the probe's input and waits up to `limit` ms for it to end;
    // whether it has.
    bool EndInput(int limit)
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(limit);
    }

protected:
    // What the probe has said so far.
    const std::vector<std::string>& Heard() const { return m_output.Lines(); }

private:
    QProcess m_process;
    ProbeOutput m_output {m_process};
};

class LobbyProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_record = m_folder.filePath("room-requests.jsonl").toStdString();
        QDir().mkpath(m_folder.filePath("session"));
        QFile::setPermissions(m_folder.filePath("session"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(m_folder.filePath("config"));
    }

    // The demonstration hall's scenario; empty when it cannot be read.
    static QJsonObject DemoHall()
    {
        QFile source(QStringLiteral(JV_DEMO_HALL));
        if (!source.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(source.readAll()).object();
    }

    // The room server of `document` with `roomArguments` on a free port,
    // recording into m_record; then the logon server with the same hall
    // whose servers that `served` picks (by their place in the list and
    // their record) point at the room server; and the lobby's jolvogame.ini
    // in the program folder `hallFolder`, pointing at the logon server.
    bool StartHallServers(QJsonObject document, const QStringList& roomArguments,
                          const std::function<bool(int, const QJsonObject&)>& served, const std::string& hallFolder)
    {
        const QString roomScenario = m_folder.filePath("room.json");
        if (document.isEmpty() || !Write(roomScenario, document))
            return false;
        m_roomServer = std::make_unique<ScriptPeer>();
        const int roomPort = m_roomServer->StartAndReadPort(
            QStringLiteral("python3"), QStringList {QStringLiteral(JV_ROOM_PEER), "--scenario", roomScenario}
                                           + roomArguments
                                           + QStringList {"--port", "0", "--record", QString::fromStdString(m_record)});
        if (roomPort == 0)
            return false;
        QJsonObject hall = document["hall"].toObject();
        QJsonArray servers = hall["servers"].toArray();
        for (int i = 0; i < servers.size(); ++i) {
            QJsonObject server = servers[i].toObject();
            if (served(i, server)) {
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
        std::ofstream(hallFolder + "/jolvogame.ini", std::ios::binary | std::ios::trunc)
            << "[System]\nFLASH_PLATFORM=0\nENABLECHAT=1\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\nLOGON_PORT="
            << logonPort << "\n";
        return true;
    }

    static bool Write(const QString& path, const QJsonObject& document)
    {
        QFile target(path);
        return target.open(QIODevice::WriteOnly) && target.write(QJsonDocument(document).toJson()) > 0;
    }

    QTemporaryDir m_folder;
    std::string m_record;
    std::unique_ptr<ScriptPeer> m_roomServer;
    std::unique_ptr<ScriptPeer> m_logonServer;
};

} // namespace lobby_probe
