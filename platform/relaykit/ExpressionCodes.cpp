/*
 * Holds the table of emoticon codes and finds the code that starts at a given place in a text. The
 * picker walks the table by index, while ExpressionCodeAt tries the number form first and then the
 * short texts, both ending in a cell of the picture strip.
 */
#include "ExpressionCodes.h"

namespace {

const tagExpressionCode kPicker[] = {
    {0, u"/微笑", 0},   {1, u"/大笑", 1},   {2, u"/害羞", 2},   {3, u"/得意", 3},   {4, u"/流泪", 4},
    {5, u"/生气", 5},   {6, u"/惊讶", 6},   {7, u"/酷", 7},     {8, u"/再见", 8},   {9, u"/眨眼", 9},
    {10, u"/疑问", 10}, {11, u"/睡觉", 11}, {12, u"/晕", 12},   {13, u"/偷笑", 13}, {14, u"/鼓掌", 14},
    {15, u"/强", 15},   {16, u"/爱心", 16}, {17, u"/玫瑰", 17}, {18, u"/太阳", 18}, {19, u"/钱", 19},
};
constexpr int kPickerCount = int(sizeof(kPicker) / sizeof(kPicker[0]));
// Kept out of the table so that the picker does not count it, though its number is still
// recognised.
constexpr tagExpressionCode kLoudspeakerMark {64, nullptr, 20};
static_assert(kPickerCount + 1 == kExpressionStripCells);

// The cell of a number code, -1 for a number that is not one.
int cellOfCode(int code)
{
    // The number is used directly as the table index, so entry n must keep code n.
    if (code >= 0 && code < kPickerCount)
        return kPicker[code].cell;
    return code == kLoudspeakerMark.code ? kLoudspeakerMark.cell : -1;
}

} // namespace

const tagExpressionCode* PickerExpression(int index)
{
    return index >= 0 && index < kPickerCount ? &kPicker[index] : nullptr;
}

int PickerExpressionCount()
{
    return kPickerCount;
}

int ExpressionCodeAt(std::u16string_view text, size_t at, size_t& length)
{
    length = 0;
    if (at >= text.size() || text[at] != u'/')
        return -1;
    int cell = -1;
    // "/:" and at most two digits: "/:640" is the mark and a 0.
    if (at + 2 < text.size() && text[at + 1] == u':') {
        // "/:640" reads 6 and 4, giving code 64 with length 4. "/:25" reads 25, which is no code,
        // and does not fall back to "/:2".
        int code = 0;
        size_t digits = 0;
        while (digits < 2 && at + 2 + digits < text.size() && text[at + 2 + digits] >= u'0'
               && text[at + 2 + digits] <= u'9') {
            code = code * 10 + (text[at + 2 + digits] - u'0');
            ++digits;
        }
        if (digits > 0 && cellOfCode(code) >= 0) {
            cell = cellOfCode(code);
            length = 2 + digits;
        }
    }
    for (const tagExpressionCode& item : kPicker) {
        const std::u16string_view code(item.text);
        // Only a longer match replaces the one found so far, so the table's order does not matter.
        if (code.size() > length && text.substr(at, code.size()) == code) {
            cell = item.cell;
            length = code.size();
        }
    }
    return cell;
}
