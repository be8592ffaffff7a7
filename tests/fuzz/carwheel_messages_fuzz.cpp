// A stream of car-emblem server messages, scenes, wheel timer ticks and the
// player's requests: each step is one byte of kind, a u16 sub id, status or
// timer id, a u16 length and that many bytes. The game must answer every
// step without a fault and keep its table within bounds: chips capped, the
// history within 20 entries of areas 1 to 8, the wheel on its 32 positions.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FakeHost.h"
#include "FuzzInput.h"

using namespace carwheel;
using namespace carwheel_test;

namespace {

void CheckBounds(const TableState& table, const GameSession& session)
{
    for (const auto& chips : table.areaChips)
        if (chips.size() > kMaxChipsPerArea)
            std::abort();
    if (table.history.count > kHistoryCapacity || table.VisibleHistory().size() > 7)
        std::abort();
    for (const BYTE area : table.VisibleHistory())
        if (area < 1 || area > kAreaCount)
            std::abort();
    if (table.flash > kWheelPositions)
        std::abort();
    const WheelAnimation& wheel = session.Wheel();
    if (wheel.LightPosition() >= kWheelPositions || wheel.LitArea() > kAreaCount || wheel.Result() >= kWheelPositions)
        std::abort();
    for (const std::int64_t bet : table.ownBets)
        if (bet < 0)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FakeHost host;
    host.Seat(2, 7001, u"me", 200000000, 40);
    host.Seat(5, 7002, u"banker", 900000000);
    host.randoms = {7, 3, 11, 2, 9};
    TableState table;
    GameSession session(host, table);
    FuzzInput in(data, size);
    while (!in.empty()) {
        const auto [kind, word, record] = in.step();
        const uint8_t* body = record.data();
        const std::size_t length = record.size();
        switch (kind % 7) {
        case 0: session.HandleGameMessage(word, body, length); break;
        case 1: session.HandleGameScene(BYTE(word), body, length); break;
        case 2:
            for (int i = 0; i <= word % 64; ++i)
                session.OnWheelTimer(host.windowTimers.empty() ? word : host.windowTimers.begin()->first);
            break;
        case 3: session.OnBetRequest(word % 12, length > 0 ? LONG(body[0]) * 1000 - 100 : 0); break;
        case 4: session.OnBankerQueueRequest(word % 2 != 0); break;
        case 5:
            if (word % 2)
                table.HistoryOlder();
            else
                table.HistoryNewer();
            break;
        case 6: session.OnGameClockTick(word % 2 ? kTimerBetting : kTimerFree, word >> 8); break;
        }
        CheckBounds(table, session);
    }
    return 0;
}
