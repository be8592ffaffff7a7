// The table's animations, on the view's window timers: the blink of the
// winning areas, the change-banker notice, the deal card by card, the
// reveal of the hands and the deck hint.
#include "TableState.h"

namespace bullhand {

namespace {
constexpr BYTE kCardBack = 0xFF;
constexpr int kDealtCards = kHandCount * kCardsPerHand;
}

// Only stores the hands and starts the deal: the key card strip shows for 1000 ms, then
// IDT_DEAL_START in OnTimer hides it and starts the card steps. Those steps add to m_shownCards,
// which is not cleared here, so the counts have to be zero before the call.
void TableState::SetDealtHands(const DealCards& deal, BYTE startSeat)
{
    m_startSeat = startSeat;
    m_keyCard = deal.keyCard;
    m_dealtCards = deal.dealt;
    m_arrangedCards = deal.arranged;
    m_handKinds = deal.kinds;
    m_sink.StartViewTimer(IDT_DEAL_START, 1000);
    m_sink.SetStripCards(kKeyCardStrip, {m_keyCard});
    m_sink.ShowStrip(kKeyCardStrip, true);
    // The automatic reveal begins with hand 1 and takes hand 0 last, so coming back to 1 is what
    // tells OnTimer that the round of hands is complete.
    m_revealHand = 1;
    m_sink.DealSound();
}

void TableState::ShowBankerChangeTip(bool show)
{
    if (show) {
        m_sink.StartViewTimer(IDT_BANKER_TIP, 3000);
        m_showBankerChangeTip = 1;
        // A new banker starts the count of kept decks afresh; hiding the notice leaves the count
        // alone.
        m_keptDeckRounds = 0;
    } else {
        m_sink.StopViewTimer(IDT_BANKER_TIP);
        m_showBankerChangeTip = 0;
    }
    m_sink.RepaintTable();
}

void TableState::ShowDeckHint(bool keptDeck)
{
    m_showDeckHint = 1;
    // Counts kept decks in a row: kept, kept, new gives 1, 2, 0.
    m_keptDeckRounds = keptDeck ? static_cast<BYTE>(m_keptDeckRounds + 1) : 0;
    m_deckHintKept = keptDeck;
    m_sink.StartViewTimer(IDT_DECK_HINT, 2000);
}

void TableState::StopAnimations()
{
    // The two reveal timers are not in this list, so a reveal already under way runs on to
    // IDT_REVEAL_END.
    for (UINT id : {IDT_WIN_BLINK, IDT_BANKER_TIP, IDT_DEAL_START, IDT_DEAL_STEP, IDT_DECK_HINT})
        m_sink.StopViewTimer(id);
    m_showBankerChangeTip = 0;
    m_showDeckHint = 0;
}

void TableState::EmptyCardStrips()
{
    for (int strip = 0; strip <= kKeyCardStrip; ++strip)
        m_sink.SetStripCards(strip, {});
}

void TableState::RevealHand(int hand)
{
    if (hand < 0 || hand >= kHandCount)
        return;
    const auto index = static_cast<std::size_t>(hand);
    // The full count is set and the strip emptied before the repaint, so the table is redrawn with
    // the hand complete; the dialog hears of the hand's kind after that.
    m_shownCards[index] = kCardsPerHand;
    m_sink.SetStripCards(hand, {});
    m_sink.ShowStrip(hand, false);
    m_sink.RepaintTable();
    m_sink.HandRevealed(m_handKinds[index][0], m_handKinds[index][1]);
}

bool TableState::OnTimer(UINT id)
{
    switch (id) {
    case IDT_WIN_BLINK:
        OnBlinkTick();
        return true;
    case IDT_BANKER_TIP:
        m_sink.StopViewTimer(IDT_BANKER_TIP);
        m_showBankerChangeTip = 0;
        m_sink.RepaintTable();
        return true;
    case IDT_DEAL_START:
        m_sink.SetStripCards(kKeyCardStrip, {});
        m_sink.ShowStrip(kKeyCardStrip, false);
        m_dealStep = 0;
        m_sink.StartViewTimer(IDT_DEAL_STEP, 200);
        m_sink.StopViewTimer(IDT_DEAL_START);
        return true;
    case IDT_DEAL_STEP: {
        const int step = m_dealStep;
        const int round = step / kHandCount;
        // Cards go round the table from the start seat. With five hands and m_startSeat 3, step 7
        // is round 1 and hand (3 + 2) % 5 = 0.
        const int hand = (m_startSeat + step % kHandCount) % kHandCount;
        const auto index = static_cast<std::size_t>(hand);
        // The first three cards of a hand are only counted in m_shownCards. The fourth and fifth
        // go into the hand's strip, the fourth as a card back so that its value stays hidden
        // during the deal.
        if (round <= 2) {
            m_shownCards[index] += 1;
        } else if (round == 3) {
            m_sink.SetStripCards(hand, {kCardBack});
            m_sink.ShowStrip(hand, true);
        } else if (round == 4) {
            m_sink.SetStripCards(hand, {kCardBack, m_dealtCards[index][4]});
            m_sink.ShowStrip(hand, true);
        }
        // A card went out on this step, so the timer runs once more, including after the last
        // card; that extra step does the hand-over to the reveal below.
        if (step < kDealtCards) {
            m_sink.StartViewTimer(IDT_DEAL_STEP, 200);
            m_sink.DealSound();
            m_sink.RepaintTable();
            m_dealStep = static_cast<BYTE>(step + 1);
            return true;
        }
        // The strips now get the real fourth card in place of the back. With automatic reveal
        // dragging is locked; otherwise the strips are covered and IDT_REVEAL_END uncovers them
        // after 15 seconds.
        for (int i = 0; i < kHandCount; ++i) {
            m_sink.SetStripSwing(i, m_autoReveal != 0, m_autoReveal ? 1 : 0);
            const auto& cards = m_dealtCards[static_cast<std::size_t>(i)];
            m_sink.SetStripCards(i, {cards[3], cards[4]});
        }
        m_sink.StopViewTimer(IDT_DEAL_STEP);
        if (m_autoReveal) {
            m_sink.StartViewTimer(IDT_AUTO_REVEAL, 100);
        } else {
            for (int i = 0; i < kHandCount; ++i)
                m_sink.SetStripCovered(i, true);
            m_sink.StartViewTimer(IDT_REVEAL_END, 15000);
        }
        m_dealStep = static_cast<BYTE>(m_dealStep + 1);
        return true;
    }
    // Each tick starts the reveal on one strip and finishes the hand before it. From m_revealHand
    // 1 the first tick starts strip 1 and finishes nothing, the second starts strip 2 and calls
    // RevealHand((3 + 3) % 5), which is hand 1. The fifth starts strip 0, finishes hand 4 and
    // leaves hand 0 to IDT_REVEAL_END.
    case IDT_AUTO_REVEAL:
        m_sink.SetStripAutoReveal(m_revealHand % kHandCount, true);
        m_revealHand = static_cast<BYTE>((m_revealHand + 1) % kHandCount);
        if (m_revealHand == 1) {
            m_sink.StopViewTimer(IDT_AUTO_REVEAL);
            m_sink.StartViewTimer(IDT_REVEAL_END, 3000);
            RevealHand(4);
        } else {
            if (m_revealHand != 2)
                RevealHand((m_revealHand + 3) % kHandCount);
            m_sink.StartViewTimer(IDT_AUTO_REVEAL, 3000);
        }
        return true;
    case IDT_REVEAL_END:
        if (m_autoReveal)
            RevealHand(0);
        m_sink.StopViewTimer(IDT_AUTO_REVEAL);
        m_sink.StopViewTimer(IDT_REVEAL_END);
        for (int i = 0; i < kHandCount; ++i) {
            m_sink.SetStripAutoReveal(i, false);
            m_sink.SetStripCovered(i, false);
        }
        return true;
    case IDT_DECK_HINT:
        m_sink.StopViewTimer(IDT_DECK_HINT);
        m_showDeckHint = 0;
        return false; // the window's default handling follows, as for other timers
    default:
        return false;
    }
}

} // namespace bullhand
