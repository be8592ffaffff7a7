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

using namespace bullhand;
using namespace bullhand_test;

namespace {

WORD ReadWord(const uint8_t* data, std::size_t size, std::size_t& at)
{
    if (at + 2 > size) {
        at = size;
        return 0;
    }
    const WORD value = WORD(data[at] | (data[at + 1] << 8));
    at += 2;
    return value;
}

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
    std::size_t at = 0;
    while (at < size) {
        const uint8_t kind = data[at++];
        const WORD word = ReadWord(data, size, at);
        std::size_t length = ReadWord(data, size, at);
        if (length > size - at)
            length = size - at;
        const uint8_t* body = data + at;
        at += length;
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
