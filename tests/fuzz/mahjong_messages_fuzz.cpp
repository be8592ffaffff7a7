// A stream of mahjong server messages, scenes, count-down ticks, view timers
// and the player's commands: each step is one byte of kind, a u16 sub id,
// status, tile or seconds, a u16 length and that many bytes. The game must
// answer every step without a fault and keep its table within bounds: at most
// four melds a chair, walls never past their 36 tiles, the hand control's 13
// places, the discard and flower rows' capacities.
#include <cstdint>
#include <cstdlib>

#include "FakeMahjongTable.h"
#include "FuzzInput.h"

using namespace mahjong;
using namespace mahjong_test;

namespace {

void CheckBounds(const GameSession& session, const TableState& table)
{
    for (int chair = 0; chair < kChairCount; ++chair) {
        if (session.m_meldCounts[std::size_t(chair)] > kMaxMelds)
            std::abort();
        if (session.m_taken[std::size_t(chair)][0] + session.m_taken[std::size_t(chair)][1] > kWallTiles)
            std::abort();
        if (table.discards[std::size_t(chair)].count > CDiscardCard::kCapacity
            || table.flowers[std::size_t(chair)].count > kMaxFlowers
            || table.openHands[std::size_t(chair)].count > kMaxHandTiles)
            std::abort();
    }
    if (table.hand.Count() > CCardControl::kSlots || table.actionPanel.RowCount() > 9)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SessionRig rig;
    rig.fake.SeatBoth();
    rig.session.ResetRoundState();
    FuzzInput in(data, size);
    while (!in.empty()) {
        const auto [kind, word, record] = in.step();
        const uint8_t* body = record.data();
        const std::size_t length = record.size();
        switch (kind % 8) {
        case 0: rig.session.HandleGameMessage(word, body, length); break;
        case 1: rig.session.HandleGameScene(BYTE(word), body, length); break;
        case 2: rig.session.OnGameClockTick(WORD(word >> 15), word % 16, kClockFree + (word >> 8) % 3); break;
        case 3: rig.session.OnDiscard(TileCode(word)); break;
        case 4: rig.session.OnAction(BYTE(word), TileCode(word >> 8)); break;
        case 5:
            switch (word % 5) {
            case 0: rig.session.OnTing(); break;
            case 1: rig.session.OnTrusteeSwitch(); break;
            case 2: rig.session.OnStart(); break;
            case 3: rig.session.OnStake(4 * (1 + (word >> 8) % 3)); break;
            default: rig.fake.lookon = !rig.fake.lookon; break;
            }
            break;
        case 6: rig.table.OnActionTimer(); rig.table.OnMarkerTimer(); break;
        case 7: rig.fake.myChair = WORD(word % 3); break;
        }
        CheckBounds(rig.session, rig.table);
    }
    return 0;
}
