// A stream of small-nine server messages, scenes, count-down ticks and the
// player's requests: each step is one byte of kind, a u16 sub id, status or
// argument, a u16 length and that many bytes. The game must answer every
// step without a fault and keep its table within bounds: the chip sprites
// capped, the history ring within its entries, the queue button within
// the four queues.
#include <cstdint>
#include <cstdlib>

#include "FakeHost.h"

using namespace smallnine;
using namespace smallnine_test;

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

void CheckBounds(const GameSession& session)
{
    for (int area : {1, 3, 6})
        if (session.m_doors.Sprites(area).size() > BetDoors::kMaxSprites)
            std::abort();
    if (session.m_history.Count() >= RoundHistory::kRing || session.m_history.ShownColumns().size() > 14)
        std::abort();
    if (session.m_applicants.DrawEnd() > session.m_applicants.Count())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FakeHost host;
    host.Seat(2, 7001, u"me", 500000000);
    host.Seat(4, 7002, u"banker", 900000000);
    GameSession session(host, 50);
    std::size_t at = 0;
    while (at < size) {
        const uint8_t kind = data[at++];
        const WORD word = ReadWord(data, size, at);
        std::size_t length = ReadWord(data, size, at);
        if (length > size - at)
            length = size - at;
        const uint8_t* body = data + at;
        at += length;
        const std::int64_t amount = length > 0 ? std::int64_t(body[0]) * 100 : 0;
        switch (kind % 8) {
        case 0: session.HandleGameMessage(WORD(100 + word % 24), body, length); break;
        case 1: session.HandleGameScene(BYTE(word), body, length); break;
        case 2: session.OnGameClockTick(300 + word % 8, word >> 8); break;
        case 3: session.OnBetRequest(BYTE(word), amount); break;
        case 4: session.OnBankerQueueRequest(word % 11, word >> 8); break;
        case 5: session.OnQueueButton(BYTE(word)); break;
        case 6: {
            tagBankInput input{};
            input.lAmount = amount;
            input.cbWithdraw = BYTE(word & 1);
            session.OnBankOrder(word & 2 ? nullptr : &input);
            break;
        }
        case 7:
            session.OnScoreBoardTick();
            session.m_history.ShowOlder();
            session.m_history.ShowNewer();
            session.OnSoundChanged(word & 1, (word >> 1) & 1);
            break;
        }
        CheckBounds(session);
    }
    return 0;
}
