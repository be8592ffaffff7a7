// A stream of small-nine server messages, scenes, count-down ticks and the
// player's requests: each step is one byte of kind, a u16 sub id, status or
// argument, a u16 length and that many bytes. The game must answer every
// step without a fault and keep its table within bounds: the chip sprites
// capped, the history ring within its entries, the queue button within
// the four queues. The deals the game starts run through the deal's steps,
// whose card controls must stay the five there are.
#include <cstdint>
#include <cstdlib>

#include "DealAnimation.h"
#include "FakeHost.h"
#include "FuzzInput.h"

using namespace smallnine;
using namespace smallnine_test;

namespace {

// The card controls as indices: anything past the five is a fault.
class CheckingDealSink : public IDealSink {
public:
    void StartDealTimer(UINT, UINT) override {}
    void StopDealTimer(UINT) override {}
    void SetControlCards(int control, const std::vector<BYTE>& cards) override
    {
        Check(control);
        if (cards.size() > 2)
            std::abort();
    }
    void ShowControl(int control, bool) override { Check(control); }
    void SetControlSwing(int hand, bool, int) override { Check(hand); }
    void SetControlCovered(int hand, bool) override { Check(hand); }
    void SetControlAutoReveal(int hand, bool) override { Check(hand); }
    void DealSound() override {}

private:
    static void Check(int control)
    {
        if (control < 0 || control > kKeyCardControl)
            std::abort();
    }
};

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
    CheckingDealSink sink;
    DealAnimation deal(sink);
    int deals = 0;
    FuzzInput in(data, size);
    while (!in.empty()) {
        const auto [kind, word, record] = in.step();
        const uint8_t* body = record.data();
        const std::size_t length = record.size();
        const std::int64_t amount = length > 0 ? std::int64_t(body[0]) * 100 : 0;
        switch (kind % 8) {
        case 0: session.HandleGameMessage(WORD(100 + word % 24), body, length); break;
        case 1: session.HandleGameScene(BYTE(word), body, length); break;
        case 2:
            session.OnGameClockTick(300 + word % 8, word >> 8);
            deal.OnTimer(100 + word % 8);
            break;
        case 3: session.OnBetRequest(BYTE(word), amount); break;
        case 4: session.OnBankerQueueRequest(word % 11, word >> 8); break;
        case 5: session.OnQueueButton(BYTE(word)); break;
        case 6: {
            BankInput input;
            input.amount = amount;
            input.withdraw = (word & 1) != 0;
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
        if (host.deals != deals) {
            deals = host.deals;
            deal.m_autoReveal = session.m_autoReveal;
            deal.SetDealtHands(host.dealt, host.dealKey, host.dealSeat);
        }
        if (deal.m_dealStep > DealAnimation::kDoneStep || deal.m_nextReveal >= kHandCount)
            std::abort();
        CheckBounds(session);
    }
    return 0;
}
