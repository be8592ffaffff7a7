/*
 * Keeps the table's display state and tells the sink what has to be refreshed after a change. Most
 * setters store a value and ask for a full repaint, while changes to buttons, the action panel and
 * the score sheet have notifications of their own. The action animation and the discard marker
 * advance by view timers that are started and stopped through the sink, whose ticks must come back
 * to OnActionTimer and OnMarkerTimer. Chairs here are view chairs, 0 at the top and 1 at the
 * bottom, and in several setters a chair outside that range means none.
 */
#include "TableState.h"

namespace mahjong {

namespace {
// The position of an id here is its index in m_buttons, so both must keep the same length. The ids
// have gaps, which is why they are searched for and not subtracted.
constexpr int kButtonIds[6] = {kButtonStart, kButtonLeave, kButtonTrustee, kButtonChips12, kButtonChips8,
                               kButtonChips4};
// Both timers tick at this period: the 12 action frames last 3 seconds, and the 8 marker frames
// repeat every 2 seconds.
constexpr UINT kAnimationPeriod = 250;
constexpr BYTE kAnimationFrames = 12;
constexpr BYTE kMarkerFrames = 8;

int IndexOfButton(int id)
{
    for (int i = 0; i < 6; ++i)
        if (kButtonIds[i] == id)
            return i;
    return -1;
}
} // namespace

// Sets the fixed directions and the first button states. Buttons are written directly and not
// through the setters, so the sink is not called during construction.
TableState::TableState(ITableSink& sink) : m_sink(sink)
{
    for (int chair = 0; chair < kViewChairs; ++chair) {
        const int direction = chair == kTopView ? kDirectionTop : kDirectionBottom;
        walls[std::size_t(chair)].direction = direction;
        openHands[std::size_t(chair)].direction = direction;
        discards[std::size_t(chair)].direction = direction;
        flowers[std::size_t(chair)].direction = direction;
        for (CWeaveCard& meld : melds[std::size_t(chair)]) {
            meld.direction = direction;
            meld.display = 1;
        }
    }
    opponentHand.direction = kDirectionTop;
    hand.SetAnchor(0, 0, 1, 1);
    MutableButton(kButtonStart).image = u"btn_start.bmp";
    MutableButton(kButtonLeave).image = u"btn_leave.bmp";
    ButtonState& trustee = MutableButton(kButtonTrustee);
    trustee.image = u"START_TRUSTEE.bmp";
    trustee.visible = true;
    trustee.enabled = false;
    for (int id : {kButtonChips12, kButtonChips8, kButtonChips4})
        MutableButton(id).image = u"btn_chips.bmp";
}

// An unknown id falls back to the first button so that the reference is valid. The public setters
// therefore test the id first; otherwise a wrong id would change the start button.
ButtonState& TableState::MutableButton(int id)
{
    const int index = IndexOfButton(id);
    return m_buttons[std::size_t(index < 0 ? 0 : index)];
}

const ButtonState& TableState::Button(int id) const
{
    const int index = IndexOfButton(id);
    return m_buttons[std::size_t(index < 0 ? 0 : index)];
}

void TableState::ShowButton(int id, bool visible)
{
    if (IndexOfButton(id) < 0)
        return;
    MutableButton(id).visible = visible;
    m_sink.ButtonChanged(id);
}

void TableState::EnableButton(int id, bool enabled)
{
    if (IndexOfButton(id) < 0)
        return;
    MutableButton(id).enabled = enabled;
    m_sink.ButtonChanged(id);
}

void TableState::SetButtonImage(int id, const std::u16string& file)
{
    if (IndexOfButton(id) < 0)
        return;
    MutableButton(id).image = file;
    m_sink.ButtonChanged(id);
}

void TableState::SetButtonCaption(int id, const std::u16string& caption)
{
    if (IndexOfButton(id) < 0)
        return;
    MutableButton(id).caption = caption;
    m_sink.ButtonChanged(id);
}

// Returns the table to its state between rounds. The sink hears of the buttons, the panel, the
// sheet and the timers, but no table repaint is requested here. The trustee flags keep their
// values.
void TableState::Reset()
{
    outCardTip = waitTip = 0;
    tingFlags.fill(0);
    bankerChair = currentChair = arrowChair = lastDiscardChair = kNoViewChair;
    // Assigned directly, because SetBaseBet ignores zero.
    baseBet = 0;
    animationRunning = animationFrame = markerFrame = 0;
    lastDiscardTile = 0;
    actionCodes.fill(0);
    ShowButton(kButtonStart, false);
    ShowButton(kButtonLeave, false);
    HideActionPanel();
    // This also clears the sheet's base score.
    CloseScoreSheet();
    EnableButton(kButtonTrustee, false);
    opponentHand.SetTileCount(0, false);
    hand.SetHand(nullptr, 0, 0);
    hand.enabled = 0;
    hand.showFaces = 0;
    for (int chair = 0; chair < kViewChairs; ++chair) {
        walls[std::size_t(chair)].SetTaken(0, 0, 0);
        openHands[std::size_t(chair)].SetTiles(nullptr, 0);
        discards[std::size_t(chair)].SetDiscards(nullptr, 0);
        for (CWeaveCard& meld : melds[std::size_t(chair)])
            meld.SetTiles(nullptr, 0);
        flowers[std::size_t(chair)].SetFlowers(nullptr, 0);
    }
    // The marker timer stays off until StartMarker is called again.
    m_sink.StopViewTimer(kTimerDiscardMarker);
    m_sink.StopViewTimer(kTimerActionAnimation);
}

void TableState::SetBankerChair(WORD chair)
{
    // An unchanged chair returns early and saves a full repaint; the arrow and current chair
    // setters do the same.
    if (bankerChair == chair)
        return;
    bankerChair = chair;
    Redraw();
}

void TableState::SetTurnFlags(BYTE outCard, BYTE wait)
{
    outCardTip = outCard;
    waitTip = wait;
    Redraw();
}

void TableState::SetLastDiscard(WORD chair, TileCode tile)
{
    lastDiscardChair = chair;
    lastDiscardTile = tile;
    Redraw();
}

void TableState::SetArrowChair(WORD chair)
{
    if (arrowChair == chair)
        return;
    arrowChair = chair;
    Redraw();
}

void TableState::SetCurrentChair(WORD chair)
{
    if (currentChair == chair)
        return;
    currentChair = chair;
    Redraw();
}

void TableState::SetTrusteeFlag(WORD chair, BYTE flag)
{
    // The range test has to come first, since it guards the index in the second test.
    if (chair >= kViewChairs || trusteeFlags[chair] == flag)
        return;
    trusteeFlags[chair] = flag;
    Redraw();
}

void TableState::SetBaseBet(std::int64_t bet)
{
    // A bet of zero or less leaves the earlier one standing.
    if (bet > 0)
        baseBet = bet;
}

// Starts again from frame 0 even when an animation is running. Both chairs share this one frame
// counter.
void TableState::StartAnimation()
{
    animationRunning = 1;
    animationFrame = 0;
    m_sink.StartViewTimer(kTimerActionAnimation, kAnimationPeriod);
}

// Stores a chair's action code and starts the animation. A chair out of range, such as
// kNoViewChair, clears the codes of both chairs and stops a running animation.
void TableState::ShowChairAction(WORD chair, BYTE code)
{
    if (chair < kViewChairs) {
        actionCodes[chair] = code;
        StartAnimation();
    } else {
        actionCodes.fill(0);
        if (animationRunning) {
            m_sink.StopViewTimer(kTimerActionAnimation);
            animationRunning = 0;
            animationFrame = 0;
        }
    }
    Redraw();
}

// Marks a chair as ready and plays the ready animation; the flag outlasts the animation. A chair
// out of range clears the flags of both chairs but leaves a running animation alone.
void TableState::SetTingFlag(WORD chair, BYTE flag)
{
    if (chair < kViewChairs) {
        StartAnimation();
        actionCodes[chair] = ActionTing;
        tingFlags[chair] = flag;
    } else {
        tingFlags.fill(0);
    }
    Redraw();
}

void TableState::OnActionTimer()
{
    // A tick can still arrive after the animation was ended elsewhere; it only stops the timer.
    if (!animationRunning) {
        m_sink.StopViewTimer(kTimerActionAnimation);
        return;
    }
    // Frames run from 0 to 11: eleven ticks advance the frame and the twelfth ends the animation.
    // The action codes are left as they are, so animationRunning alone tells that it is over.
    if (animationFrame + 1 < kAnimationFrames) {
        ++animationFrame;
    } else {
        m_sink.StopViewTimer(kTimerActionAnimation);
        animationRunning = 0;
        animationFrame = 0;
    }
    Redraw();
}

void TableState::OnMarkerTimer()
{
    // The marker is the only thing this timer moves, and it shows only
    // over the arrow chair's discards: nothing else is drawn again.
    markerFrame = BYTE((markerFrame + 1) % kMarkerFrames);
    if (arrowChair < kViewChairs)
        m_sink.RepaintDiscardMarker();
}

void TableState::StartMarker()
{
    m_sink.StartViewTimer(kTimerDiscardMarker, kAnimationPeriod);
}

void TableState::ShowActions(TileCode tile, ActionMask mask, const tagGangChoices& choices)
{
    actionPanel.ShowActions(tile, mask, choices);
    m_sink.ActionPanelChanged();
}

void TableState::HideActionPanel()
{
    actionPanel.visible = false;
    m_sink.ActionPanelChanged();
}

void TableState::ShowScoreSheet(const tagScoreRecord& record, const ScoreMeldList& list)
{
    // A refused round leaves the sheet as it was, so the sink has nothing to hear.
    if (scoreSheet.Show(record, list))
        m_sink.ScoreSheetChanged();
}

void TableState::CloseScoreSheet()
{
    scoreSheet.Close();
    m_sink.ScoreSheetChanged();
}

// The bits are tested in a fixed order and the first match wins: a code with both the kong and the
// win bit gives row 2, not 4.
int TableState::AnimationRow(BYTE code)
{
    if (code & ActionPeng)
        return 1;
    if (code & ActionGang)
        return 2;
    if (code & ActionTing)
        return 3;
    if (code & ActionHu)
        return 4;
    return 0;
}

} // namespace mahjong
