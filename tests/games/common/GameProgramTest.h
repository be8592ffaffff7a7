// GameProgramTest: the fixture that drives a real game client program the
// way the room starts it. Each test gets a session folder of its own and the
// lobby's end of the channel (LobbyChannelPeer); a game's fixture seats its
// table users on the peer and then calls Launch, which starts the program,
// waits for it to link and for its scene request, so that the test begins
// where the room would send the scene. With an X server given, only the
// client runs on it: the test itself stays headless. A client still running
// at the end is killed.
#pragma once

#include <gtest/gtest.h>

#include "ProcessFor.h"
#include "XServer.h"
#include "XTestKit.h"

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "ChannelProtocol.h"
#include "LobbyChannelPeer.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowTesting.h"

class GameProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        WindowTesting::HeadlessApplication();
        ASSERT_TRUE(InstallSessionWindows());
        m_peer = std::make_unique<lobby_peer::LobbyChannelPeer>();
        ASSERT_TRUE(m_peer->Ready());
    }
    void TearDown() override
    {
        if (m_peer && m_peer->ClientRunning())
            m_peer->KillClient();
        m_peer.reset();
    }
    // Starts the program, on the X server when one is given, and waits for
    // its link and its scene request.
    void Launch(const char16_t* client, const XServer* x)
    {
        bool started = false;
        if (x) {
            const std::string platform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
            setenv("DISPLAY", x->Display().toStdString().c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            started = m_peer->StartClient(client);
            setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        } else {
            started = m_peer->StartClient(client);
        }
        ASSERT_TRUE(started);
        ASSERT_TRUE(m_peer->WaitForLink()) << QString::fromStdU16String(client).toStdString() << " never linked";
        ASSERT_TRUE(m_peer->WaitForRelay(kMainFrame, 1)) << "no scene request";
    }

    // The id of the client's window titled `title` once it is on the X
    // screen, the channel served meanwhile; empty when it is not there
    // within `milliseconds`.
    static std::string WindowOnScreen(const XServer& x, const std::string& title, int milliseconds = 10000)
    {
        std::string window;
        WindowTesting::ProcessUntil(
            [&] { return !(window = xkit::FindWindow(title)).empty(); }, milliseconds);
        return window;
    }

    // The data of each game request of `sub` the client sent after the
    // first `seen` messages.
    std::vector<lobby_peer::Bytes> GameRequestsSince(std::size_t seen, std::uint16_t sub) const
    {
        std::vector<lobby_peer::Bytes> requests;
        const auto& got = m_peer->Messages();
        for (std::size_t i = seen; i < got.size(); ++i)
            if (got[i].serverMain == kMainGame && got[i].serverSub == sub)
                requests.push_back(got[i].serverData);
        return requests;
    }
    // Whether `count` such requests came within `milliseconds`, the channel
    // served meanwhile. A request the client always sends, posted after
    // other messages, tells that the client has handled those too.
    bool WaitForGameRequests(std::uint16_t sub, std::size_t count, std::size_t seen, int milliseconds = 10000)
    {
        return WindowTesting::ProcessUntil([&] { return GameRequestsSince(seen, sub).size() >= count; },
                                           milliseconds);
    }

    // Posts a bet of each amount on `area` as any program of the session
    // could, gives the client a second to send, and returns the bet requests
    // (`betSub`) it sent meanwhile.
    std::vector<lobby_peer::Bytes> BetsSentForPosts(UINT message, WPARAM area, std::initializer_list<LPARAM> amounts,
                                                    std::uint16_t betSub)
    {
        const std::size_t seen = m_peer->Messages().size();
        for (const LPARAM amount : amounts)
            ::PostMessage(m_peer->ClientWindow(), message, area, amount);
        ProcessFor(1000);
        return GameRequestsSince(seen, betSub);
    }

    SessionTestFolder m_folder;
    std::unique_ptr<lobby_peer::LobbyChannelPeer> m_peer;
};
