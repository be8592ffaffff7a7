// What every game window's fuzz target stands on: the client's real game
// dialog and its table view, offscreen, linked to the lobby's end of the
// channel in the fuzzer's own process with the table's users seated, as the
// room links a client (GameRoomLink.h), and shown. A set-up that fails ends
// the process, so that no run fuzzes a window that is not linked. The
// targets make it once and keep it to the end: it goes with the process,
// not with the static objects' teardown.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>

#include "../support/GameRoomLink.h"
#include "CWinApp.h"
#include "LobbyChannelPeer.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "StandardControls.h"
#include "WindowTesting.h"

// The player's place: its user id and chair at a table of `chairs`, in a
// game of `kindId` (0: the peer's own).
inline lobby_peer::ServerInfo PlayerAt(std::uint32_t userId, std::uint16_t chair, std::uint16_t chairs,
                                       std::uint16_t kindId = 0)
{
    lobby_peer::ServerInfo server;
    server.userId = userId;
    server.chair = chair;
    server.chairCount = chairs;
    if (kindId != 0)
        server.kindId = kindId;
    return server;
}

// A user of the table.
inline lobby_peer::User TableUser(std::uint32_t id, std::uint16_t chair, std::uint8_t status, std::int64_t coins,
                                  std::int64_t bank = 0, std::u16string name = u"座位")
{
    lobby_peer::User user;
    user.userId = id;
    user.chair = chair;
    user.status = status;
    user.gameCoins = coins;
    user.bank = bank;
    user.nickname = std::move(name);
    return user;
}

template <class Dialog>
class LinkedGameWindow {
public:
    LinkedGameWindow(const lobby_peer::ServerInfo& server, std::vector<lobby_peer::User> users)
    {
        WindowTesting::HeadlessApplication();
        // The controls the program's application object registers.
        RegisterStandardControls();
        if (!InstallSessionWindows())
            std::abort();
        peer = std::make_unique<lobby_peer::LobbyChannelPeer>();
        peer->serverInfo = server;
        peer->tableUsers = std::move(users);
        dialog = std::make_unique<Dialog>();
        if (!LinkToRoom(*dialog, *peer).empty())
            std::abort();
        application.m_pMainWnd = dialog.get();
        dialog->ShowWindow(SW_SHOW);
        WindowTesting::ProcessPendingMessages();
    }

    // A repaint of the whole view, as the window gets it.
    void Paint()
    {
        dialog->View().Invalidate(FALSE);
        dialog->View().UpdateWindow();
    }
    // What an input left queued, and the windows it let go.
    void Settle()
    {
        WindowTesting::ProcessPendingMessages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The program's application object, which the game window asks for its
    // icon and names its main window.
    CWinApp application;
    SessionTestFolder session;
    std::unique_ptr<lobby_peer::LobbyChannelPeer> peer;
    std::unique_ptr<Dialog> dialog;
};

// The font library keeps the patterns of the fonts the table asks for in
// caches it never frees; those are the system's, not the game's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
