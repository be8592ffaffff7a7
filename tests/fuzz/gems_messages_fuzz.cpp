// A stream of gem-symbol server messages, scenes, window timer ticks, clock
// ticks and the player's clicks: each step is one byte of kind, a u16 sub
// id, status, timer id or area, a u16 length and that many bytes. The game
// must answer every step without a fault and keep the table within bounds:
// at most four extra lights, a gold frame of at most five, the bet request
// always 16 bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "BetRules.h"
#include "FuzzInput.h"
#include "GameFixture.h"

using namespace gems;
using namespace gems_test;

namespace {

std::int64_t ReadAmount(const std::vector<BYTE>& bytes)
{
    std::int64_t value = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i)
        value |= std::int64_t(std::uint64_t(bytes[i]) << (8 * i));
    return value;
}

void CheckBounds(const Game& game)
{
    const ResultAnimation& a = game.session.m_animation;
    if (a.m_cbExtraLeft > kMaxExtraLights || a.m_cbGoldFrame > kGoldFrames || game.table.m_cbGoldShown > kGoldFrames)
        std::abort();
    for (const auto& sent : game.host.sent)
        if (sent.sub != kSubBetRequest || sent.data.size() != kBetRequestSize)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Game game;
    FuzzInput in(data, size);
    while (!in.empty()) {
        const auto [kind, id, bytes] = in.step();
        const std::int64_t amount = ReadAmount(bytes);
        switch (kind % 8) {
        case 0: game.Message(id, bytes); break;
        case 1: game.Scene(BYTE(id), bytes); break;
        case 2: game.session.OnTimer(id); break;
        case 3: game.session.OnGameClockTick(game.host.meChair, id, 101); break;
        case 4:
            if (const auto ask = BetOnArea(game.table, id % 10, amount))
                game.session.OnBetRequest(ask->area, ask->amount);
            break;
        case 5:
            if (id & 1)
                ChooseAllIn(game.table, amount);
            else
                ChooseChip(game.table, id % 9);
            break;
        case 6:
            if (id & 1)
                game.session.OnSoundToggle();
            else
                game.session.ResetRoundState();
            break;
        case 7: game.RunTimers(id % 512); break;
        }
        CheckBounds(game);
    }
    return 0;
}
