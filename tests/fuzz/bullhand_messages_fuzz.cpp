// A stream of bull-hand server messages, scenes, view timers and the
// player's requests: each step is one byte of kind, a u16 sub id, status or
// timer id, a u16 length and that many bytes. The game must answer every
// step without a fault, and keep its table within bounds: the chip piles
// capped, the history ring within its 255 games, the hands' face-up counts
// never below none (a second deal without betting between counts on past a
// hand, which the drawing shows as nothing).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FakeTable.h"
#include "FuzzInput.h"

using namespace bullhand;
using namespace bullhand_test;

namespace {

void CheckBounds(const TableState& table)
{
    for (int area = 1; area <= kAreaCount; ++area)
        if (table.Pile(area).Sprites().size() > ChipPile::kMaxSprites)
            std::abort();
    if (table.HistoryCount() > kHistoryRing - 1 || table.HistoryShownCount() > kHistoryShown)
        std::abort();
    for (int shown : table.m_shownCards)
        if (shown < 0)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FakeTable fake;
    fake.Seat(2, 7001, u"me", 5000000, 300);
    fake.Seat(4, 7002, u"banker", 90000000);
    TableState table(fake);
    GameSession session(fake, table, 50);
    FuzzInput in(data, size);
    while (!in.empty()) {
        const auto [kind, word, record] = in.step();
        const uint8_t* body = record.data();
        const std::size_t length = record.size();
        switch (kind % 6) {
        case 0: session.HandleGameMessage(word, body, length); break;
        case 1: session.HandleGameScene(BYTE(word), body, length); break;
        case 2: table.OnTimer(100 + word % 8); break;
        case 3: session.OnBet(BYTE(word % 6), length > 0 ? std::int64_t(body[0]) * 1000 : 0); break;
        case 4: session.OnBankerQueue(word % 11, BYTE(word >> 8)); break;
        case 5: table.RevealHand(word % 7); session.OnGameClockTick(kTimerBetting, word % 2); break;
        }
        CheckBounds(table);
    }
    return 0;
}
