// Arbitrary sequences of stud server messages, scenes, button presses and
// count-down ticks against the game state. Each step is one byte of kind,
// then its fields; the first byte chooses the own chair and whether the
// client watches. A refused record must leave the round and the view
// untouched, and the round must only ever hold chairs, counts and cards
// the game can have.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "StudGameFuzz.h"

namespace {

using namespace stud;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkRound(const StudRound& round)
{
    check(IsChairOrNone(round.currentChair));
    for (const CardRow& row : round.rows) {
        check(row.count >= 0 && row.count <= kMaxRowCards);
        for (int k = 0; k < row.count; ++k)
            check(IsCardByte(row.cards[k]));
    }
    for (const std::u16string& name : round.names)
        check(name.size() <= kNameLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    studtest::RecordingStudView view;
    SetUpFromByte(view, in.byte());
    StudGame game(view);

    for (int step = 0; step < 64 && !in.empty(); ++step) {
        uint8_t kind = in.byte();
        view.dealing = (kind & 0x80) != 0;
        view.timeChair = kind & 0x40 ? kNoChair : (kind >> 4) & 3;
        switch (kind & 0x0F) {
        case 0:
        case 1: {
            // A message (0) or a scene (1).
            const StudRound before = game.round();
            const size_t logged = view.log.size();
            if (!HandleRecordStep(game, in, (kind & 0x0F) == 1))
                check(game.round() == before && view.log.size() == logged);
            break;
        }
        case 2:
            game.onBetClicked(in.byte() % 6);
            break;
        case 3:
            game.onFoldClicked();
            break;
        case 4:
            game.onDealFinished();
            break;
        case 5:
            game.onStartClicked();
            break;
        case 6:
            game.onLockClicked(in.byte() & 1);
            break;
        case 7: {
            WORD chair = in.byte() & 7;
            UINT seconds = in.byte() % 8;
            game.handleClockTick(chair, seconds, 200 + in.byte() % 4);
            break;
        }
        case 8:
            game.resetRoundState();
            break;
        default:
            break;
        }
        checkRound(game.round());
        if (view.log.size() > 4096)
            view.log.clear();
    }
    return 0;
}
