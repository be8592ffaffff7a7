/*
 * Turns an amount into a short pile of chips with a grouped number below it, and paints both at a
 * point on the table. SetAmount stores the amount and its chip counts; Draw later reads them and
 * changes nothing. The picture sheet is shared between stacks and is named once, on first use.
 */
#include "GoldView.h"

#include "CSkinImage.h"
#include "DrawingConstants.h"
#include "Global.h"

namespace stud {

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kAmountColour = RGB(0xFA, 0xFA, 0xFA);

// The chip sheet all stacks share: six cells side by side.
CSkinImage& ChipSheet()
{
    static CSkinImage sheet;
    static const bool named = sheet.SetLoadInfo(CGlobal::instance().GetGameSkinPath(u"stud14") + u"GOLD.PNG", true);
    (void)named;
    return sheet;
}

} // namespace

std::array<std::int64_t, 6> ChipCounts(std::int64_t units)
{
    std::array<std::int64_t, 6> counts{};
    std::int64_t total = 0;
    // Greedy from the largest: 940 gives one 500 and four 100s, which makes five chips, so the
    // remaining 40 shows none. Zero or a negative amount skips the loop.
    for (std::size_t i = 0; i < kChipDenominations.size() && units > 0; ++i) {
        const std::int64_t denomination = kChipDenominations[i];
        if (units < denomination)
            continue;
        counts[i] = units / denomination;
        units -= counts[i] * denomination;
        total += counts[i];
        if (total >= kMaxChips) {
            // Takes back the excess over five: 4000 gives eight 500s, and 8 - 5 = 3 come off.
            counts[i] -= total - kMaxChips;
            break;
        }
    }
    return counts;
}

CString GroupedDigits(std::int64_t amount)
{
    CString plain;
    plain.Format(u"%I64d", amount);
    if (amount < 0)
        return plain;
    const std::u16string digits(plain.GetString());
    std::u16string grouped;
    // A length divisible by 4 starts with a full group, since a lead of 0 would put a space in
    // front.
    const std::size_t lead = digits.size() % 4 == 0 ? 4 : digits.size() % 4;
    grouped = digits.substr(0, lead);
    for (std::size_t at = lead; at < digits.size(); at += 4) {
        grouped += u' ';
        grouped += digits.substr(at, 4);
    }
    return CString(grouped.c_str());
}

void CGoldView::SetAmount(std::int64_t amount, bool decimalMode)
{
    // Stored before the count because ShownUnits divides by 1000 in decimal mode.
    m_decimalMode = decimalMode;
    if (amount == m_amount)
        return;
    m_amount = amount;
    m_chips = ChipCounts(ShownUnits());
}

RECT CGoldView::Area(int x, int y)
{
    // Five chips have four steps of 3 pixels between them.
    constexpr int kFullPileRise = 3 * 4;
    return RECT {x - 50, y - 20 - kFullPileRise, x + 50, y + 37};
}

void CGoldView::Draw(CDC* dc, int x, int y) const
{
    if (!dc)
        return;
    CSkinImage& sheet = ChipSheet();
    int top = y - 20;
    for (std::size_t cell = 0; cell < m_chips.size(); ++cell)
        for (std::int64_t k = 0; k < m_chips[cell]; ++k) {
            sheet.AlphaDrawImage(dc, x - kChipWidth / 2, top, kChipWidth, kChipHeight, int(cell) * kChipWidth, 0, kKey);
            top -= 3;
        }
    if (m_amount == 0)
        return;
    const COLORREF oldColour = dc->SetTextColor(kAmountColour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect line(x - 50, y + 25, x + 50, y + 37);
    dc->DrawText(GroupedDigits(ShownUnits()), &line, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
}

} // namespace stud
