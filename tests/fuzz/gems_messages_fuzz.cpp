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
#include "GameFixture.h"

using namespace gems;
using namespace gems_test;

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
    std::size_t at = 0;
    while (at < size) {
        const BYTE kind = data[at++];
        const WORD id = ReadWord(data, size, at);
        const WORD length = ReadWord(data, size, at);
        const std::size_t take = std::min<std::size_t>(length, size - at);
        const std::vector<BYTE> bytes(data + at, data + at + take);
        at += take;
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
