// What the betting clients' fuzz targets share: the client's real game
// window linked to the lobby's end of the channel with the player seated
// (LinkedGameWindow.h), the input read as steps (FuzzInput.h), and the two
// steps every target takes: a game message and a scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "LinkedGameWindow.h"

namespace client_fuzz {

// The player: user 7001 on chair 2.
constexpr std::uint32_t kPlayerId = 7001;
constexpr std::uint16_t kPlayerChair = 2;
inline lobby_peer::User Player()
{
    return TableUser(kPlayerId, kPlayerChair, 2, 5000000, 300000, u"玩家甲");
}

// One game message of the input: a sub of the client's own (or, with the
// step's high bit, any sub) and up to 599 bytes of record.
template <class Dialog, std::size_t N>
void HandleGameMessageStep(Dialog& dialog, FuzzInput& in, uint8_t kind, const WORD (&subs)[N])
{
    const WORD sub = kind & 0x80 ? in.word() : subs[in.byte() % N];
    const std::vector<BYTE> record = in.bytes(in.word() % 600);
    dialog.HandleGameMessage(sub, record.empty() ? nullptr : record.data(), WORD(record.size()));
}

// One scene of the input: a status of the client's own (or any, with the
// step's high bit) set as the game status, then its scene record.
template <class Dialog, std::size_t N>
void HandleGameSceneStep(Dialog& dialog, FuzzInput& in, uint8_t kind, const BYTE (&statuses)[N])
{
    const BYTE status = kind & 0x80 ? in.byte() : statuses[in.byte() % N];
    const std::vector<BYTE> record = in.bytes(in.word() % 600);
    dialog.SetGameStatus(status);
    dialog.HandleGameScene(status, false, record.empty() ? nullptr : record.data(), WORD(record.size()));
}

} // namespace client_fuzz
