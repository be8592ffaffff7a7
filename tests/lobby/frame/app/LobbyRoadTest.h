// What the tests of the whole road share (a game's room through the whole
// lobby against the scripted logon and room servers): the demonstration
// hall's scenario read, one game's servers pointed at a room server's port
// and written back, and the lobby started and logged on to as the player
// does it, by typing the account and the password and pressing Enter.
#pragma once

#include <memory>
#include <string>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "DlgLogon.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "GlobalUnits.h"
#include "LobbyHallTestSupport.h"
#include "LogonForm.h"
#include "PlazaViewItem.h"
#include "RoomViewItem.h"
#include "ScriptPeer.h"
#include "VirtualKeys.h"

// The scenario file as a JSON document; empty when it cannot be read.
inline QJsonObject ReadScenario(const QString& path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(source.readAll()).object();
}

inline bool WriteScenario(const QString& path, const QJsonObject& document)
{
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    return target.write(QJsonDocument(document).toJson()) > 0;
}

// Points every server of the hall of game kind `kindId` at `port`.
inline void PointServersAt(QJsonObject& document, int kindId, int port)
{
    QJsonObject hall = document["hall"].toObject();
    QJsonArray servers = hall["servers"].toArray();
    for (int i = 0; i < servers.size(); ++i) {
        QJsonObject server = servers[i].toObject();
        if (server["kind"].toInt() == kindId) {
            server["port"] = port;
            servers[i] = server;
        }
    }
    hall["servers"] = servers;
    document["hall"] = hall;
}

class LobbyRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        g_GlobalUnits.GetUserRecord() = tagLobbyUser {};
        m_record = m_folder.filePath("room-requests.jsonl").toStdString();
    }
    void TearDown() override
    {
        if (m_application) {
            if (HWND frame = FindPlazaFrame())
                DestroyWindow(frame);
            WindowTesting::ProcessPendingMessages();
            m_application->ExitInstance();
            m_application.reset();
        }
        WindowTesting::ResetQuitRequest();
        g_GlobalUnits.GetUserRecord() = tagLobbyUser {};
        m_roomServer.reset();
        m_logonServer.reset();
    }

    // Starts the logon server with the scenario at `scenario`; its port, 0
    // when it did not start.
    WORD StartLogonServer(const QString& scenario)
    {
        m_logonServer = std::make_unique<ScriptPeer>();
        return WORD(m_logonServer->StartAndReadPort(QStringLiteral("python3"),
                                                    {QStringLiteral(JV_LOGON_PEER), "--scenario", scenario}));
    }

    // Starts the lobby with chat on and logs on as the demonstration
    // player, until the server tree is filled.
    void StartLobbyAndLogOn(WORD logonPort)
    {
        WriteLobbyIni("FLASH_PLATFORM=0\nENABLECHAT=1\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\nLOGON_PORT="
                      + std::to_string(logonPort) + "\n");
        m_application = std::make_unique<CGamePlazaApp>();
        ASSERT_TRUE(m_application->InitInstance());
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return Logon().GetSafeHwnd() && Logon().IsWindowVisible(); }));
        Type(kAccountBoxId, u"demo");
        Type(kLogonPasswordEdit, u"demo1234");
        WindowTesting::InjectKey(VK_RETURN);
        ASSERT_TRUE(WindowTesting::ProcessUntil(
            [&] { return Frame().GetPlazaPage().IsLoggedOn() && Frame().GetServerTree().GetCount() > 0; }, 20000));
    }

    CGameFrame& Frame()
    {
        if (m_application->m_pMainWnd == nullptr)
            throw std::runtime_error("the lobby has no main window");
        return *dynamic_cast<CGameFrame*>(m_application->m_pMainWnd);
    }
    CDlgLogon& Logon() { return Frame().GetPlazaPage().GetLogonDialog(); }
    CRoomViewItem* Room() { return dynamic_cast<CRoomViewItem*>(Frame().GetViewWindow()); }

    void Type(UINT controlId, const std::u16string& text)
    {
        CWnd* control = Logon().GetDlgItem(int(controlId));
        ASSERT_NE(control, nullptr);
        control->SetWindowText(u"");
        control->SetFocus();
        WindowTesting::InjectText(text);
    }

    QTemporaryDir m_folder;
    std::string m_record;
    std::unique_ptr<ScriptPeer> m_roomServer;
    std::unique_ptr<ScriptPeer> m_logonServer;
    std::unique_ptr<CGamePlazaApp> m_application;
};
