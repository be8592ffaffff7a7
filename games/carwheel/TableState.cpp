/*
 * Holds what the table shows between the dialog's writes and the view's drawing. AddAreaBet turns
 * an amount into chip pictures and running totals, and the history methods slide a window of seven
 * entries over the results. Button states sit in one map keyed by control id, which the
 * constructor fills and the chip and history methods switch. Reset drops own bets and banker data
 * but leaves the laid chips, which ClearRoundChips removes.
 */
#include "TableState.h"

#include <limits>

namespace carwheel {

namespace {

// Checks the range before adding, since signed overflow is undefined in C++; a sum that would pass
// either limit sticks there.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
        return std::numeric_limits<std::int64_t>::max();
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b)
        return std::numeric_limits<std::int64_t>::min();
    return a + b;
}

} // namespace

TableState::TableState()
{
    for (const UINT id : kChipButtons)
        m_buttons[id] = {true, true};
    m_buttons[kButtonApply] = {false, true};
    m_buttons[kButtonCancel] = {false, false};
    m_buttons[kButtonSettings] = {true, true};
    m_buttons[kButtonBank] = {false, true};
    m_buttons[kButtonListUp] = {true, true};
    m_buttons[kButtonListDown] = {true, true};
    m_buttons[kButtonHistoryOlder] = {false, true};
    m_buttons[kButtonHistoryNewer] = {false, true};
}

// An id not in the map reads as disabled and hidden, and the static keeps that reference valid.
// The non-const overload instead inserts the id as enabled and shown.
const ButtonState& TableState::Button(UINT id) const
{
    static const ButtonState none{false, false};
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? none : found->second;
}

void TableState::Reset()
{
    ownBets = {};
    flash = 0;
    bankerTipShown = false;
    bankerViewSeat = kNoChair;
    bankerRounds = 0;
    bankerScore = 0;
    m_buttons[kButtonApply] = {false, true};
    m_buttons[kButtonCancel] = {m_buttons[kButtonCancel].enabled, false};
    cancelImage = u"BT_CANCEL_APPLY.PNG";
}

void TableState::UpdateChipButtons(std::int64_t remaining)
{
    // The chip is lowered here, not raised: with 5000 left, a current chip of 10000 becomes 1000,
    // but one of 100 stays 100.
    if (remaining < currentChip) {
        for (auto it = kDenominations.rbegin(); it != kDenominations.rend(); ++it)
            if (*it <= remaining) {
                currentChip = *it;
                break;
            }
    }
    for (std::size_t i = 0; i < kChipCount; ++i)
        m_buttons[kChipButtons[i]].enabled = remaining >= kDenominations[i];
}

void TableState::DisableChipButtons()
{
    currentChip = 0;
    for (const UINT id : kChipButtons)
        m_buttons[id].enabled = false;
}

std::int64_t TableState::OwnTotalBet() const
{
    std::int64_t total = 0;
    for (const std::int64_t bet : ownBets)
        total = SaturatingAdd(total, bet);
    return total;
}

// Splits the amount from the largest chip down: 25300 lays two of 10000, five of 1000 and three of
// 100. Only the area decides the return value, so an amount of 0 lays nothing yet still sets the
// flash.
bool TableState::AddAreaBet(int area, std::int64_t amount, const Random& random)
{
    if (area < 1 || area > kAreaCount)
        return false;
    const std::size_t index = static_cast<std::size_t>(area - 1);
    auto& chips = areaChips[index];
    std::int64_t left = amount;
    for (int kind = kChipCount - 1; kind >= 0; --kind) {
        const std::int64_t value = kDenominations[static_cast<std::size_t>(kind)];
        while (left >= value) {
            // Past the cap the rest of the amount counts but lays no picture.
            if (chips.size() >= kMaxChipsPerArea) {
                // Division takes every chip of this kind at once, so a huge amount doesn't loop
                // chip by chip.
                const std::int64_t count = left / value;
                left -= count * value;
                areaTotals[index] = SaturatingAdd(areaTotals[index], count * value);
                break;
            }
            // Needs a random source without negative numbers, because % keeps the sign.
            const int x = random() % 78;
            const int y = random() % 80;
            chips.push_back({x, y, static_cast<BYTE>(kind)});
            areaTotals[index] = SaturatingAdd(areaTotals[index], value);
            left -= value;
        }
    }
    // Emblems repeat every 8 positions: area 3 with a draw of 2 gives 3 + 16 = 19, which is
    // position 18 plus one.
    flash = static_cast<BYTE>(area + 8 * (random() % 4));
    return true;
}

void TableState::ClearRoundChips()
{
    for (auto& chips : areaChips)
        chips.clear();
    areaTotals = {};
    ownBets = {};
    flash = 0;
}

void TableState::SetResultHistory(const History& value)
{
    history = value;
    if (history.count > kHistoryCapacity)
        history.count = kHistoryCapacity;
    historyOffset = 0;
    if (history.count > 7) {
        m_buttons[kButtonHistoryOlder].enabled = true;
        m_buttons[kButtonHistoryNewer].enabled = false;
    }
}

void TableState::HistoryOlder()
{
    // Ten results allow three steps back; the third leaves 10 - 3 = 7, a full window, and disables
    // the button.
    if (history.count - historyOffset < 8)
        return;
    ++historyOffset;
    m_buttons[kButtonHistoryNewer].enabled = true;
    if (history.count - historyOffset == 7)
        m_buttons[kButtonHistoryOlder].enabled = false;
}

void TableState::HistoryNewer()
{
    if (historyOffset == 0)
        return;
    --historyOffset;
    m_buttons[kButtonHistoryOlder].enabled = true;
    if (historyOffset == 0)
        m_buttons[kButtonHistoryNewer].enabled = false;
}

std::vector<BYTE> TableState::VisibleHistory() const
{
    const int count = history.count;
    int first = 0;
    int end = count;
    if (count > 7) {
        // With ten results and an offset of 2, end is 8 and first is 1, so entries 1 to 7 show.
        end = count - historyOffset;
        first = end - 7;
    }
    std::vector<BYTE> shown;
    for (int i = first; i < end; ++i)
        shown.push_back(history.areas[static_cast<std::size_t>(i)]);
    return shown;
}

void TableState::SetBanker(WORD viewSeat, BYTE rounds, std::int64_t score)
{
    bankerViewSeat = viewSeat;
    bankerRounds = rounds;
    bankerScore = score;
}

} // namespace carwheel
