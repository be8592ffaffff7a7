// The deal and the reveal of the four hands on the view's window timers:
// the key card for a second, then eight steps of 200 ms that deal from the
// start seat (first a back to each hand, then a back and the hand's second
// card), then the hands with both cards, revealed one after another by
// their own swing or left covered for the player to rub open. The card
// controls, the timers and the deal sound are reached through the sink.
#pragma once

#include <vector>

#include "Protocol.h"
#include "WinTypes.h"

namespace smallnine {

enum DealTimer : UINT {
    kTimerKeyCard = 102,    // 1000 ms
    kTimerDealStep = 103,   // 200 ms
    kTimerRevealStep = 104, // 100 ms, then 3000 ms
    kTimerRevealEnd = 105,  // 3000 ms after the automatic reveal, 12000 ms for rubbing
};

// The key-card control's index; the hands are 0 to 3.
constexpr int kKeyCardControl = 4;

class IDealSink {
public:
    virtual ~IDealSink() = default;
    virtual void StartDealTimer(UINT id, UINT milliseconds) = 0;
    virtual void StopDealTimer(UINT id) = 0;
    virtual void SetControlCards(int control, const std::vector<BYTE>& cards) = 0;
    virtual void ShowControl(int control, bool visible) = 0;
    // The control's automatic flag and swing counter, set before the hands show.
    virtual void SetControlSwing(int hand, bool automatic, int swingCounter) = 0;
    virtual void SetControlCovered(int hand, bool covered) = 0;
    virtual void SetControlAutoReveal(int hand, bool on) = 0;
    virtual void DealSound() = 0;
};

class DealAnimation {
public:
    static constexpr int kDoneStep = 9;

    explicit DealAnimation(IDealSink& sink) : m_sink(sink) {}

    void SetDealtHands(const Hands& hands, BYTE keyCard, BYTE startSeat);
    // True when the id is one of the deal's timers.
    bool OnTimer(UINT id);
    // Ends the key card and the dealing; a reveal under way goes on.
    void StopDealing();

    bool m_autoReveal = true;
    BYTE m_dealStep = 0;
    BYTE m_nextReveal = 0;
    Hands m_hands{};
    BYTE m_keyCard = 0;
    BYTE m_startSeat = 0;

private:
    void OnDealStep();
    void OnRevealStep();

    IDealSink& m_sink;
};

} // namespace smallnine
