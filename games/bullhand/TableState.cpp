/*
 * Applies the dialog's updates to the table's fields and asks the sink for a repaint, a button
 * change or a timer where the window has to follow. Bets are summed afresh whenever a limit is
 * asked for, so the limits need no update of their own when a bet is added. The history is a ring
 * read through three indexes: the oldest entry, the next free place and the first column shown.
 * After construction, button changes pass through SetButton, which reports to the sink only when a
 * state really differs. Some setters leave the repaint to a later call.
 */
#include "TableState.h"

#include <algorithm>

#include "ChipTable.h"
#include "ControlIds.h"

namespace bullhand {

namespace {

// Adds with saturation, so very large amounts stop at the limit of the type instead of
// overflowing.
std::int64_t SumOf(const SlotAmounts& amounts)
{
    std::int64_t sum = 0;
    for (std::int64_t amount : amounts)
        sum = SaturatingAdd(sum, amount);
    return sum;
}

// Call only after IsButtonId has accepted the id: an id below 200 would turn into a huge index.
std::size_t ButtonIndex(int controlId)
{
    return static_cast<std::size_t>(controlId - 200);
}

// Ids 200 to 233 match the 34 places of m_buttons; the range and the array size have to change
// together.
bool IsButtonId(int controlId)
{
    return controlId >= 200 && controlId < 234;
}

} // namespace

TableState::TableState(ITableStateSink& sink) : m_sink(sink)
{
    // The states are written straight into the array, so the sink is not called during
    // construction. Buttons not named here start disabled and hidden.
    for (int id : kChipButtons)
        m_buttons[ButtonIndex(id)] = {false, true};
    for (int id : {IDC_HISTORY_LEFT, IDC_HISTORY_RIGHT, IDC_AUTO_REVEAL, IDC_MANUAL_REVEAL})
        m_buttons[ButtonIndex(id)] = {false, true};
    for (int id : {IDC_LIST_UP, IDC_LIST_DOWN, IDC_SOUND})
        m_buttons[ButtonIndex(id)] = {true, true};
    for (auto& row : m_queueChairs)
        row.fill(0);
}

void TableState::SetMyBetCeiling(std::int64_t ceiling)
{
    if (ceiling == m_myBetCeiling)
        return;
    m_myBetCeiling = ceiling;
    m_sink.RepaintTable();
}

void TableState::SetPlayerRecord(std::int64_t total)
{
    m_myTotal = total;
    m_sink.RepaintTable();
}

void TableState::SelectChip(std::int64_t value)
{
    m_selectedChip = value;
    if (value == 0)
        m_hoverArea = kNoArea;
}

// Asks only whether the chair has a user, not whether it is the same one. The rounds and the score
// stay, and the repaint is left to the caller.
void TableState::DropBankerWithoutRecord()
{
    if (m_bankerViewChair != kNoChair && !m_sink.TreasureAtViewChair(m_bankerViewChair))
        m_bankerViewChair = kNoChair;
}

void TableState::SetBankerState(WORD viewChair, BYTE rounds, std::int64_t treasure)
{
    m_bankerViewChair = viewChair;
    m_bankerRounds = rounds;
    m_bankerScore = treasure;
    m_sink.RepaintTable();
}

// My score is added to the running total that SetPlayerRecord sets, while the two board values are
// replaced. Nothing is repainted until a call such as ShowScoreBoard.
void TableState::SetRoundScores(std::int64_t mine, std::int64_t banker)
{
    m_myTotal = SaturatingAdd(m_myTotal, mine);
    m_boardMyScore = mine;
    m_boardBankerScore = banker;
}

void TableState::ShowScoreBoard(bool show)
{
    m_showScoreBoard = show ? 1 : 0;
    m_sink.RepaintTable();
}

void TableState::SetWinFlags(BYTE flags)
{
    m_winFlags = flags;
    // Keeps the result while m_winFlags is switched on and off; OnBlinkTick takes the flags back
    // from here.
    m_blinkFlags = flags;
    if (flags != kNoWinFlags)
        m_sink.StartViewTimer(IDT_WIN_BLINK, 500);
    else
        m_sink.StopViewTimer(IDT_WIN_BLINK);
    m_sink.RepaintTable();
}

void TableState::OnBlinkTick()
{
    // Flags of 5 are shown as 5, then kNoWinFlags, then 5 again, one change per 500 ms tick.
    m_winFlags = m_winFlags != m_blinkFlags ? m_blinkFlags : kNoWinFlags;
    m_sink.RepaintTable();
}

void TableState::ClearBets()
{
    for (ChipPile& pile : m_piles)
        pile.Clear();
    m_myBets.fill(0);
    m_allBets.fill(0);
    m_sink.RepaintTable();
}

bool TableState::AddAreaBet(bool mine, BYTE area, std::int64_t amount, const ChipPile::RandomSource& random)
{
    if (!IsBetArea(area))
        return false;
    // Amounts are stored by SlotOfArea but piles by area - 1, so the two indexes must not be
    // swapped. My own bet counts in m_allBets too, and no limit is checked here.
    const auto slot = static_cast<std::size_t>(SlotOfArea(area));
    m_allBets[slot] = SaturatingAdd(m_allBets[slot], amount);
    if (mine)
        m_myBets[slot] = SaturatingAdd(m_myBets[slot], amount);
    // The pile reports whether it changed, and only then is a repaint needed.
    if (m_piles[static_cast<std::size_t>(area - 1)].AddAmount(amount, m_moneyScale, random))
        m_sink.RepaintTable();
    return true;
}

// A tenth of the ceiling less my bets in play: a ceiling of 1,000,000 with 30,000 bet leaves
// 70,000. The result goes negative when the bets exceed that tenth.
std::int64_t TableState::GetMyBetRoom() const
{
    return SaturatingSub(m_myBetCeiling / 10, SumOf(m_myBets));
}

// Reads the banker's coins from the sink at each call, not from m_bankerScore. Without a banker,
// or with an empty chair, the coins count as 0 and the room is zero or less.
std::int64_t TableState::GetBankerRoom() const
{
    std::int64_t treasure = 0;
    if (m_bankerViewChair != kNoChair)
        treasure = m_sink.TreasureAtViewChair(m_bankerViewChair).value_or(0);
    return SaturatingSub(treasure / 10, SumOf(m_allBets));
}

std::int64_t TableState::GetAllowedBet() const
{
    return std::min(GetBankerRoom(), GetMyBetRoom());
}

std::int64_t TableState::CoinsInHand(std::int64_t gameCoins) const
{
    if (m_gameStatus != kStatusBetting && m_gameStatus != kStatusDealing)
        return gameCoins;
    return SaturatingSub(gameCoins, SumOf(m_myBets));
}

// Bit area - 1 stands for an area with a bet of mine: bets in areas 1 and 3 give 1 + 4 = 5.
// WinFlagCell reads a mask in the same layout.
BYTE TableState::GetMyBetMask() const
{
    BYTE mask = 0;
    for (int area = 1; area <= kAreaCount; ++area)
        if (m_myBets[static_cast<std::size_t>(SlotOfArea(area))] > 0)
            mask |= static_cast<BYTE>(1 << (area - 1));
    return mask;
}

void TableState::UpdateChipButtons(std::int64_t limit)
{
    if (m_selectedChip > limit) {
        // Searches from the top for the largest chip within the limit, which needs m_chipValues in
        // ascending order. With the default values, a selected 100,000 and a limit of 60,000 give
        // 10,000. If no chip fits, the selection stays; DisableChipButtons is the call that drops
        // it.
        for (int i = kChipCount - 1; i >= 0; --i) {
            if (m_chipValues[static_cast<std::size_t>(i)] <= limit) {
                SelectChip(m_chipValues[static_cast<std::size_t>(i)]);
                break;
            }
        }
    }
    for (int i = 0; i < kChipCount; ++i)
        SetButtonEnabled(kChipButtons[static_cast<std::size_t>(i)], m_chipValues[static_cast<std::size_t>(i)] <= limit);
}

void TableState::ShowChipButtons(bool show)
{
    for (int id : kChipButtons)
        SetButtonVisible(id, show);
}

void TableState::DisableChipButtons()
{
    SelectChip(0);
    for (int id : kChipButtons)
        SetButtonEnabled(id, false);
}

void TableState::AddHistoryEntry(BYTE winFlags, BYTE myBetMask)
{
    m_history[static_cast<std::size_t>(m_historyTail)] = {winFlags, myBetMask};
    m_historyTail = (m_historyTail + 1) % kHistoryRing;
    // Equal head and tail mean an empty ring, so a full one gives up its oldest entry and holds at
    // most 255.
    if (m_historyTail == m_historyHead) {
        m_historyHead = (m_historyHead + 1) % kHistoryRing;
        if (m_historyFirst < m_historyHead)
            m_historyFirst = m_historyHead;
    }
    if (HistoryCount() > kHistoryShown) {
        // Jumps to the newest 21 entries, even if the player had scrolled back. With the tail at
        // 30 the first column becomes (30 + 256 - 21) % 256 = 9, showing entries 9 to 29.
        m_historyFirst = (m_historyTail + kHistoryRing - kHistoryShown) % kHistoryRing;
        SetButtonEnabled(IDC_HISTORY_LEFT, true);
        SetButtonEnabled(IDC_HISTORY_RIGHT, false);
    }
    m_sink.RepaintTable();
}

void TableState::OnHistoryBack()
{
    if (m_historyFirst == m_historyHead)
        return;
    // Adding the ring size first keeps the index from going negative: 0 steps back to 255.
    m_historyFirst = (m_historyFirst + kHistoryRing - 1) % kHistoryRing;
    if (m_historyFirst == m_historyHead)
        SetButtonEnabled(IDC_HISTORY_LEFT, false);
    SetButtonEnabled(IDC_HISTORY_RIGHT, true);
    m_sink.RepaintTable();
}

void TableState::OnHistoryForward()
{
    // Counts the entries from the first column to the newest. Scrolling stops at 12, not at a full
    // panel of 21: with 13 left, one more step is taken and the button goes off.
    const int left = (m_historyTail - m_historyFirst + kHistoryRing) % kHistoryRing;
    if (left == kHistoryForwardStop)
        return;
    m_historyFirst = (m_historyFirst + 1) % kHistoryRing;
    if (left - 1 == kHistoryForwardStop)
        SetButtonEnabled(IDC_HISTORY_RIGHT, false);
    SetButtonEnabled(IDC_HISTORY_LEFT, true);
    m_sink.RepaintTable();
}

int TableState::HistoryShownCount() const
{
    if (m_historyFirst == m_historyTail || m_historyHead == m_historyTail)
        return 0;
    return std::min(kHistoryShown, (m_historyTail - m_historyFirst + kHistoryRing) % kHistoryRing);
}

// Keep column below HistoryShownCount; a larger one wraps round the ring and returns an entry that
// is not on show.
std::array<BYTE, 2> TableState::HistoryEntryShown(int column) const
{
    return m_history[static_cast<std::size_t>((m_historyFirst + column) % kHistoryRing)];
}

int TableState::WinFlagCell(BYTE winFlags, BYTE myBetMask, int area)
{
    const BYTE bit = static_cast<BYTE>(1 << (area - 1));
    const bool won = (winFlags & bit) != 0;
    const bool bet = (myBetMask & bit) != 0;
    // Gives 0 for won, 1 for won with my bet, 2 for lost and 3 for lost with my bet. Win flags 5
    // and bet mask 4 for area 3 test bit 4 in both and give 1.
    return (won ? 0 : 2) + (bet ? 1 : 0);
}

void TableState::SetQueueMode(BYTE mode, int limit)
{
    m_queueLimit = limit;
    m_queueMode = mode;
    SetButtonVisible(IDC_APPLY_BANKER, mode == 0);
    for (int id : {IDC_QUEUE_1, IDC_QUEUE_2, IDC_QUEUE_3, IDC_QUEUE_4})
        SetButtonVisible(id, mode != 0);
    m_sink.RepaintTable();
}

void TableState::SetQueueUsers(const std::array<std::array<WORD, kQueuePlaces>, kNamedQueueCount>& viewChairs)
{
    m_queueChairs = viewChairs;
    // m_shownQueue counts from 1, and the shown chairs are a copy, so they must be refreshed when
    // the lists change. Any other value shows none of these queues and needs no repaint.
    if (m_shownQueue >= 1 && m_shownQueue <= kNamedQueueCount) {
        m_shownQueueChairs = m_queueChairs[static_cast<std::size_t>(m_shownQueue - 1)];
        m_sink.RepaintTable();
    }
}

std::array<std::optional<int>, kChipCount> TableState::SetChipValues(const std::array<std::int64_t, kChipCount>& values,
                                                                      bool scale)
{
    m_chipValues = values;
    m_moneyScale = scale;
    std::array<std::optional<int>, kChipCount> faces{};
    for (int i = 0; i < kChipCount; ++i) {
        // The division serves only the search for a face: 100,000 looks for the face of 100, while
        // m_chipValues keeps the full amount for betting.
        const std::int64_t value = scale ? values[static_cast<std::size_t>(i)] / 1000 : values[static_cast<std::size_t>(i)];
        faces[static_cast<std::size_t>(i)] = ChipRowOfValue(value, i);
        if (faces[static_cast<std::size_t>(i)])
            m_sink.ChipFaceChanged(kChipButtons[static_cast<std::size_t>(i)], *faces[static_cast<std::size_t>(i)]);
    }
    // Scaling hides the bank button, but a later call without scaling does not bring it back.
    if (scale)
        SetButtonVisible(IDC_BANK, false);
    return faces;
}

void TableState::SetCancelButtonImage(bool banker)
{
    if (m_cancelShowsStepDown == banker)
        return;
    m_cancelShowsStepDown = banker;
    m_sink.ButtonChanged(IDC_CANCEL_BANKER);
}

void TableState::SetButton(int controlId, bool enabled, bool visible)
{
    if (!IsButtonId(controlId))
        return;
    ButtonState& state = m_buttons[ButtonIndex(controlId)];
    // An unchanged state ends here, so callers can repeat a setting without causing further
    // ButtonChanged calls.
    if (state.enabled == enabled && state.visible == visible)
        return;
    state = {enabled, visible};
    m_sink.ButtonChanged(controlId);
}

void TableState::SetButtonEnabled(int controlId, bool enabled)
{
    // The id is checked here as well because the other half of the state is read from the array
    // before SetButton can reject it.
    if (IsButtonId(controlId))
        SetButton(controlId, enabled, m_buttons[ButtonIndex(controlId)].visible);
}

void TableState::SetButtonVisible(int controlId, bool visible)
{
    if (IsButtonId(controlId))
        SetButton(controlId, m_buttons[ButtonIndex(controlId)].enabled, visible);
}

const ButtonState& TableState::Button(int controlId) const
{
    // Static because the function returns a reference. An unknown id reads as disabled and hidden.
    static const ButtonState none;
    return IsButtonId(controlId) ? m_buttons[ButtonIndex(controlId)] : none;
}

void TableState::OnChipCommand(int controlId)
{
    for (int i = 0; i < kChipCount; ++i)
        if (kChipButtons[static_cast<std::size_t>(i)] == controlId)
            SelectChip(m_chipValues[static_cast<std::size_t>(i)]);
}

void TableState::ResetTableView()
{
    m_showBankerChangeTip = 0;
    m_bankerViewChair = kNoChair;
    m_bankerRounds = 0;
    m_myBetCeiling = 0;
    m_myTotal = 0;
    m_myBets.fill(0);
    m_allBets.fill(0);
    m_showScoreBoard = 0;
    m_boardMyScore = 0;
    m_boardBankerScore = 0;
    // Three equal indexes empty the history without clearing its entries. The chip piles are left
    // to ClearBets, and no repaint is asked for.
    m_historyFirst = 0;
    m_historyHead = 0;
    m_historyTail = 0;
    SetButtonEnabled(IDC_APPLY_BANKER, false);
    SetButtonVisible(IDC_CANCEL_BANKER, false);
    SetCancelButtonImage(false);
}

void TableState::Layout(int width, int height)
{
    // Anchors are offsets from the centre, so the table stays centred at any size: 1024 by 768
    // puts the history at (207, 622).
    const int cx = width / 2;
    const int cy = height / 2;
    m_historyOrigin = {cx - 305, cy + 238};
    m_applicantListOrigin = {cx - 135, cy - 324};
    const int labelX[kAreaCount] = {cx - 235, cx - 79, cx + 77, cx + 232};
    for (std::size_t i = 0; i < kAreaCount; ++i)
        m_areaLabelPos[i] = {labelX[i], cy - 36};
    m_handPos[0] = {cx - 73, cy - 204};
    const int handX[kAreaCount] = {cx - 340, cx - 166, cx + 8, cx + 182};
    // Hand 0 has its own place above the centre; hands 1 to 4 stand in a row below it, hence the i
    // + 1.
    for (std::size_t i = 0; i < kAreaCount; ++i)
        m_handPos[i + 1] = {handX[i], cy + 52};
    m_keyCardPos = {cx - 65, cy - 168};
}

std::array<ButtonPlace, 23> LayoutButtons(int width, int height, int chipWidth)
{
    const int cx = width / 2;
    const int cy = height / 2;
    // Eight chips and fifteen other buttons fill the 23 places exactly, so a further button needs
    // a larger array here and in the header.
    std::array<ButtonPlace, 23> places{};
    std::size_t n = 0;
    // Chips stand 6 pixels apart: with a width of 50, chip 2 starts at cx - 242 + 112 = cx - 130.
    for (int i = 0; i < kChipCount; ++i)
        places[n++] = {kChipButtons[static_cast<std::size_t>(i)], {cx - 242 + i * (chipWidth + 6), cy + 163}};
    places[n++] = {IDC_SOUND, {cx + 275, cy + 212}};
    places[n++] = {IDC_HISTORY_LEFT, {cx - 318, cy + 260}};
    places[n++] = {IDC_HISTORY_RIGHT, {cx + 337, cy + 260}};
    places[n++] = {IDC_QUEUE_1, {cx - 46, cy - 344}};
    places[n++] = {IDC_QUEUE_2, {cx - 363, cy - 60}};
    places[n++] = {IDC_QUEUE_3, {cx - 45, cy + 140}};
    places[n++] = {IDC_QUEUE_4, {cx + 268, cy - 60}};
    places[n++] = {IDC_BANK, {cx + 317, cy - 322}};
    places[n++] = {IDC_APPLY_BANKER, {cx + 317, cy - 262}};
    // Shares its place with the apply button, so only one of the two should be visible at a time.
    places[n++] = {IDC_CANCEL_BANKER, {cx + 317, cy - 262}};
    places[n++] = {IDC_AUTO_REVEAL, {cx + 317, cy - 218}};
    places[n++] = {IDC_MANUAL_REVEAL, {cx + 317, cy - 187}};
    places[n++] = {IDC_KEEP_DECK, {cx + 317, cy - 156}};
    places[n++] = {IDC_LIST_UP, {cx + 93, cy - 325}};
    places[n++] = {IDC_LIST_DOWN, {cx + 93, cy - 279}};
    return places;
}

} // namespace bullhand
