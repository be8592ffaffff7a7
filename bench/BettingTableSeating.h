// The table the betting clients' benches open: a channel peer standing for
// the room, me (7001, "玩家甲", 5,000,000 coins) at chair 2 and, at tables
// with a banker, the banker (7002, "庄家乙", 90,000,000 coins) at chair 4,
// and the game dialog linked to the peer's room and shown, ready for the
// scene's records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "LobbyChannelPeer.h"
#include "RoomToken.h"
#include "SessionWindows.h"
#include "WindowTesting.h"

inline lobby_peer::User SeatedPlayer(std::uint32_t userId, std::uint16_t chair, std::int64_t coins,
                                     const std::u16string& nickname)
{
    lobby_peer::User user;
    user.userId = userId;
    user.chair = chair;
    user.gameCoins = coins;
    user.nickname = nickname;
    return user;
}

// The peer of a table of `chairs` chairs, seen from my chair.
inline std::unique_ptr<lobby_peer::LobbyChannelPeer> BettingTablePeer(std::uint16_t chairs, bool withBanker)
{
    WindowTesting::HeadlessApplication();
    InstallSessionWindows();
    auto peer = std::make_unique<lobby_peer::LobbyChannelPeer>();
    peer->serverInfo.userId = 7001;
    peer->serverInfo.chair = 2;
    peer->serverInfo.chairCount = chairs;
    peer->tableUsers = {SeatedPlayer(7001, 2, 5000000, u"玩家甲")};
    if (withBanker)
        peer->tableUsers.push_back(SeatedPlayer(7002, 4, 90000000, u"庄家乙"));
    return peer;
}

// The game dialog made, linked to the peer's room and shown.
template <class Dialog>
std::unique_ptr<Dialog> OpenBettingTable(lobby_peer::LobbyChannelPeer& peer)
{
    auto dialog = std::make_unique<Dialog>();
    dialog->CreateFrame();
    auto block = std::make_unique<RoomTokenBlock>();
    block->Open(CString(peer.Token()));
    dialog->LinkRoom(std::move(block));
    dialog->ShowWindow(SW_SHOW);
    return dialog;
}
