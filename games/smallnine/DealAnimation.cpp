/*
 * Runs the deal as a chain of timers, in which a tick changes the controls through the sink and
 * starts or stops the timers that follow. SetDealtHands stores the hands and shows the key card;
 * that timer's tick starts the dealing steps, whose last tick either starts the automatic reveal
 * or covers the hands for rubbing. Both ways end in the reveal-end timer, which switches off the
 * automatic reveal and uncovers the hands.
 */
#include "DealAnimation.h"

namespace smallnine {

namespace {
constexpr UINT kKeyCardMilliseconds = 1000;
constexpr UINT kDealStepMilliseconds = 200;
constexpr UINT kFirstRevealMilliseconds = 100;
constexpr UINT kRevealMilliseconds = 3000;
constexpr UINT kRubMilliseconds = 12000;
constexpr int kDealSteps = 8;
// The automatic reveal always starts with the left hand.
constexpr BYTE kFirstRevealedHand = 1;
}

void DealAnimation::SetDealtHands(const Hands& hands, BYTE keyCard, BYTE startSeat)
{
    m_keyCard = keyCard;
    m_startSeat = BYTE(startSeat % kHandCount);
    m_hands = hands;
    m_sink.StartDealTimer(kTimerKeyCard, kKeyCardMilliseconds);
    m_sink.SetControlCards(kKeyCardControl, {keyCard});
    m_sink.ShowControl(kKeyCardControl, true);
    m_nextReveal = kFirstRevealedHand;
    m_sink.DealSound();
}

void DealAnimation::StopDealing()
{
    m_sink.StopDealTimer(kTimerKeyCard);
    m_sink.StopDealTimer(kTimerDealStep);
}

bool DealAnimation::OnTimer(UINT id)
{
    switch (id) {
    case kTimerKeyCard:
        m_sink.SetControlCards(kKeyCardControl, {});
        m_sink.ShowControl(kKeyCardControl, false);
        // The step count restarts here, before the first dealing tick, not in SetDealtHands.
        m_dealStep = 0;
        m_sink.StartDealTimer(kTimerDealStep, kDealStepMilliseconds);
        m_sink.StopDealTimer(kTimerKeyCard);
        return true;
    case kTimerDealStep: OnDealStep(); return true;
    case kTimerRevealStep: OnRevealStep(); return true;
    case kTimerRevealEnd:
        m_sink.StopDealTimer(kTimerRevealStep);
        m_sink.StopDealTimer(kTimerRevealEnd);
        for (int hand = 0; hand < kHandCount; ++hand) {
            m_sink.SetControlAutoReveal(hand, false);
            m_sink.SetControlCovered(hand, false);
        }
        return true;
    default: return false;
    }
}

void DealAnimation::OnDealStep()
{
    const int step = m_dealStep;
    if (step < kDealSteps) {
        // With start seat 2, steps 0 to 7 deal to hands 2, 3, 0, 1, 2, 3, 0, 1; the first four lay
        // a back and the rest add the second card.
        const int hand = (m_startSeat + step % kHandCount) % kHandCount;
        if (step < kHandCount)
            m_sink.SetControlCards(hand, {kCardBack});
        else
            m_sink.SetControlCards(hand, {kCardBack, m_hands[std::size_t(hand)][1]});
        m_sink.ShowControl(hand, true);
        m_sink.StartDealTimer(kTimerDealStep, kDealStepMilliseconds);
        m_sink.DealSound();
        m_dealStep = BYTE(step + 1);
        return;
    }
    for (int hand = 0; hand < kHandCount; ++hand) {
        m_sink.SetControlSwing(hand, m_autoReveal, m_autoReveal ? 1 : 0);
        const auto& cards = m_hands[std::size_t(hand)];
        m_sink.SetControlCards(hand, {cards[0], cards[1]});
    }
    m_sink.StopDealTimer(kTimerDealStep);
    // The done value 9 tells a finished deal from step 8, where the dealing steps are over but the
    // hands haven't yet been given both their cards.
    m_dealStep = kDoneStep;
    if (m_autoReveal) {
        m_sink.StartDealTimer(kTimerRevealStep, kFirstRevealMilliseconds);
    } else {
        for (int hand = 0; hand < kHandCount; ++hand)
            m_sink.SetControlCovered(hand, true);
        m_sink.StartDealTimer(kTimerRevealEnd, kRubMilliseconds);
    }
}

void DealAnimation::OnRevealStep()
{
    m_sink.SetControlAutoReveal(m_nextReveal % kHandCount, true);
    m_nextReveal = BYTE((m_nextReveal + 1) % kHandCount);
    // Hands are revealed in the order 1, 2, 3, 0; coming back to 1 means all four have had their
    // turn.
    if (m_nextReveal != kFirstRevealedHand) {
        m_sink.StartDealTimer(kTimerRevealStep, kRevealMilliseconds);
    } else {
        m_sink.StopDealTimer(kTimerRevealStep);
        m_sink.StartDealTimer(kTimerRevealEnd, kRevealMilliseconds);
    }
}

} // namespace smallnine
