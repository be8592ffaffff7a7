// What the game windows' fuzz targets share: the real game dialog and its
// table view, offscreen, linked once to the lobby's end of the channel with
// the table's users; then, for each input, the round is reset and any
// sequence of scenes and game messages reaches the dialog, each followed by
// a repaint of the table and the window messages and timers it queued.
//
// Each step of an input: a kind byte (even: a game message, odd: a scene),
// a sub or status byte, a 16-bit little-endian length, then that many bytes
// of the record (fewer when the input ends). Scenes alternate between
// playing and looking on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "CWinApp.h"
#include "ChannelProtocol.h"
#include "LobbyChannelPeer.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "StandardControls.h"
#include "WindowTesting.h"

template <class Dialog>
class LinkedGameWindow {
public:
    LinkedGameWindow(const lobby_peer::ServerInfo& server, std::vector<lobby_peer::User> users)
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        WindowTesting::HeadlessApplication();
        RegisterStandardControls();
        if (!InstallSessionWindows())
            std::abort();
        m_peer = std::make_unique<lobby_peer::LobbyChannelPeer>();
        m_peer->serverInfo = server;
        m_peer->tableUsers = std::move(users);
        m_dialog = std::make_unique<Dialog>();
        auto block = std::make_unique<RoomTokenBlock>();
        if (!m_peer->Ready() || !m_dialog->CreateFrame() || !block->Open(CString(m_peer->Token()))
            || !m_dialog->LinkRoom(std::move(block)) || !m_peer->WaitForRelay(kMainFrame, 1))
            std::abort();
        m_dialog->ShowWindow(SW_SHOW);
        WindowTesting::ProcessPendingMessages();
    }

    void Feed(const uint8_t* data, size_t size)
    {
        Dialog& dialog = *m_dialog;
        dialog.ResetRoundState();
        bool lookon = false;
        size_t at = 0;
        while (at + 4 <= size) {
            const uint8_t kind = data[at];
            const uint8_t code = data[at + 1];
            const size_t length = std::min<size_t>(size_t(data[at + 2]) | size_t(data[at + 3]) << 8, size - at - 4);
            const uint8_t* record = data + at + 4;
            at += 4 + length;
            if (kind % 2 == 0) {
                dialog.HandleGameMessage(WORD(code), record, WORD(length));
            } else {
                dialog.HandleGameScene(BYTE(code), lookon, record, WORD(length));
                lookon = !lookon;
            }
            dialog.View().Invalidate(FALSE);
            dialog.View().UpdateWindow();
            WindowTesting::ProcessPendingMessages();
        }
    }

private:
    // The program's application object, which the dialog's set-up asks for
    // its icon.
    CWinApp m_application;
    SessionTestFolder m_folder;
    std::unique_ptr<lobby_peer::LobbyChannelPeer> m_peer;
    std::unique_ptr<Dialog> m_dialog;
};

// A user of the table with the given coins.
inline lobby_peer::User TableUser(std::uint32_t id, std::uint16_t chair, std::uint8_t status, std::int64_t coins)
{
    lobby_peer::User user;
    user.userId = id;
    user.chair = chair;
    user.status = status;
    user.gameCoins = coins;
    user.nickname = u"座位";
    return user;
}

// The font library keeps the patterns of the fonts the table asks for in
// caches it never frees; those are the system's, not the game's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
