// What the game clients' fuzz targets share: the input read as a sequence
// of steps, and the client's real game window, offscreen, linked to the
// lobby's end of the channel with the table's users seated, and repainted.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QEvent>

#include "LobbyChannelPeer.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowTesting.h"

namespace client_fuzz {

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool empty() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint16_t word() { return uint16_t(byte() | byte() << 8); }
    std::vector<BYTE> bytes(size_t count)
    {
        count = std::min(count, size - std::min(at, size));
        std::vector<BYTE> out(data + at, data + at + count);
        at += count;
        return out;
    }
};

// The player (user 7001 on chair 2) and `others` at a table of `chairs`.
template <class Dialog>
struct LinkedTable {
    SessionTestFolder folder;
    std::unique_ptr<lobby_peer::LobbyChannelPeer> peer;
    std::unique_ptr<Dialog> dialog;

    LinkedTable(WORD chairs, WORD kindId, const std::vector<lobby_peer::User>& others)
    {
        WindowTesting::HeadlessApplication();
        InstallSessionWindows();
        peer = std::make_unique<lobby_peer::LobbyChannelPeer>();
        peer->serverInfo.userId = 7001;
        peer->serverInfo.chair = 2;
        peer->serverInfo.chairCount = chairs;
        if (kindId)
            peer->serverInfo.kindId = kindId;
        lobby_peer::User me;
        me.userId = 7001;
        me.chair = 2;
        me.gameCoins = 5000000;
        me.bank = 300000;
        me.nickname = u"玩家甲";
        peer->tableUsers = {me};
        peer->tableUsers.insert(peer->tableUsers.end(), others.begin(), others.end());
        dialog = std::make_unique<Dialog>();
        dialog->CreateFrame();
        auto block = std::make_unique<RoomTokenBlock>();
        block->Open(CString(peer->Token()));
        dialog->LinkRoom(std::move(block));
        dialog->ShowWindow(SW_SHOW);
        WindowTesting::ProcessPendingMessages();
    }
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
};


// One game message of the input: a sub of the client's own (or, with the
// step's high bit, any sub) and up to 599 bytes of record.
template <class Dialog, std::size_t N>
void HandleGameMessageStep(Dialog& dialog, Input& in, uint8_t kind, const WORD (&subs)[N])
{
    const WORD sub = kind & 0x80 ? in.word() : subs[in.byte() % N];
    const std::vector<BYTE> record = in.bytes(in.word() % 600);
    dialog.HandleGameMessage(sub, record.empty() ? nullptr : record.data(), WORD(record.size()));
}

// One scene of the input: a status of the client's own (or any, with the
// step's high bit) set as the game status, then its scene record.
template <class Dialog, std::size_t N>
void HandleGameSceneStep(Dialog& dialog, Input& in, uint8_t kind, const BYTE (&statuses)[N])
{
    const BYTE status = kind & 0x80 ? in.byte() : statuses[in.byte() % N];
    const std::vector<BYTE> record = in.bytes(in.word() % 600);
    dialog.SetGameStatus(status);
    dialog.HandleGameScene(status, false, record.empty() ? nullptr : record.data(), WORD(record.size()));
}

} // namespace client_fuzz
