// GameTableWindowTest: the fixture of a game's table-window tests, which run
// the game dialog (Dialog) in the test's own process against the lobby's end
// of the channel. OpenPeer installs the session windows and readies the
// peer; the game's fixture then seats its table users on it, and OpenDialog
// creates the frame, links it to the room through the peer's token, waits for
// the scene request the link sends and shows the window, so that every test
// starts where the room would send the scene. TearDown destroys the window
// before the peer goes, as the room closes a table.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "../../support/GameRoomLink.h"
#include "LobbyChannelPeer.h"
#include "SessionWindows.h"

template <class Dialog>
class GameTableWindowTest : public testing::Test {
protected:
    void OpenPeer()
    {
        ASSERT_TRUE(InstallSessionWindows());
        m_peer = std::make_unique<lobby_peer::LobbyChannelPeer>();
        ASSERT_TRUE(m_peer->Ready());
    }
    void OpenDialog()
    {
        m_dialog = std::make_unique<Dialog>();
        ASSERT_EQ(LinkToRoom(*m_dialog, *m_peer), "");
        m_dialog->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (m_dialog && m_dialog->GetSafeHwnd())
            m_dialog->DestroyWindow();
        m_dialog.reset();
        m_peer.reset();
    }

    std::unique_ptr<lobby_peer::LobbyChannelPeer> m_peer;
    std::unique_ptr<Dialog> m_dialog;
};
