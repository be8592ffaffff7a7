// CGoldView: an amount on the table drawn as a small pile of chips (at
// most five, largest denominations first) with the number under it. It has
// no window; the table view draws it at the stack's point.
#pragma once

#include <array>
#include <cstdint>

#include "CDC.h"
#include "CString.h"

namespace stud {

// The chip denominations, largest first, in the order of the chip sheet.
constexpr std::array<std::int64_t, 6> kChipDenominations = {500, 100, 50, 10, 5, 1};
constexpr std::int64_t kMaxChips = 5;

// How many chips of each denomination show an amount of whole units: the
// largest first, five chips at most; what is left over shows no chip.
std::array<std::int64_t, 6> ChipCounts(std::int64_t units);

// The amount's digits in groups of four from the right, one space between
// groups: 12345 is "1 2345". Amounts below 0 are the plain number.
CString GroupedDigits(std::int64_t amount);

class CGoldView {
public:
    static constexpr int kChipWidth = 48;
    static constexpr int kChipHeight = 41;

    // Recounts the chips only when the amount changed.
    void SetAmount(std::int64_t amount, bool decimalMode);
    std::int64_t GetAmount() const { return m_amount; }
    const std::array<std::int64_t, 6>& Chips() const { return m_chips; }
    // The whole units written under the pile.
    std::int64_t ShownUnits() const { return m_decimalMode ? m_amount / 1000 : m_amount; }

    // The pile stands on (x, y - 20) going up; the number is centred under x.
    void Draw(CDC* dc, int x, int y) const;
    // What a pile of five chips and its number cover when drawn at (x, y).
    static RECT Area(int x, int y);

private:
    std::int64_t m_amount = 0;
    bool m_decimalMode = false;
    std::array<std::int64_t, 6> m_chips{};
};

} // namespace stud
