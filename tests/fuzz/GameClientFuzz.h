// What the betting clients' fuzz targets share: the client's real game
// window linked to the lobby's end of the channel with the player seated
// (LinkedGameWindow.h), and the input read as steps (FuzzInput.h) that
// begin with a game message, a scene or a kind of the target's own.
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

// One input on the table: the frame's set-up for a new round (the round
// state reset, and the free scene of whatever the input begins with), then
// up to eight steps, each a kind byte and what its kind reads, each followed
// by a repaint of the table. A kind of 0 (modulo `kinds`) is a game
// message, 1 a scene; `other` takes the rest with the input. At the end,
// what the input left queued and the windows it let go.
template <class Dialog, std::size_t S, std::size_t T, class Other>
void RunSteps(LinkedGameWindow<Dialog>& table, const uint8_t* data, std::size_t size, int kinds,
              const WORD (&subs)[S], const BYTE (&statuses)[T], Other other)
{
    Dialog& dialog = *table.dialog;
    FuzzInput in(data, size);
    dialog.ResetRoundState();
    for (int step = 0; step < 8 && !in.empty(); ++step) {
        const uint8_t kind = in.byte();
        switch (kind % kinds) {
        case 0: HandleGameMessageStep(dialog, in, kind, subs); break;
        case 1: HandleGameSceneStep(dialog, in, kind, statuses); break;
        default: other(in, kind); break;
        }
        table.Paint();
    }
    table.Settle();
}

} // namespace client_fuzz
