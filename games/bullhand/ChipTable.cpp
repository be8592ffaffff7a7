/*
 * Holds the chip faces and finds a row by exact value. Rows must stay in ascending order, because
 * ChipPile::AddAmount walks them backwards to take the largest chips first.
 */
#include "ChipTable.h"

namespace bullhand {

const std::array<ChipFace, kChipRowCount> ChipImageTable = {{
    {5, u"5.bmp", 220},
    {10, u"10.bmp", 164},
    {50, u"50.bmp", 226},
    {100, u"100.bmp", 168},
    {500, u"500.bmp", 227},
    {1000, u"1000.bmp", 167},
    {5000, u"5000.bmp", 228},
    {10000, u"1W.bmp", 166},
    {100000, u"10W.bmp", 165},
    {500000, u"50W.bmp", 189},
    {1000000, u"100W.bmp", 188},
    {5000000, u"500W.bmp", 187},
    {10000000, u"1000W.bmp", 218},
}};

// A negative firstRow counts as 0. Value 100 gives row 3, but nothing when the search starts at
// row 4.
std::optional<int> ChipRowOfValue(std::int64_t value, int firstRow)
{
    for (int row = firstRow < 0 ? 0 : firstRow; row < kChipRowCount; ++row)
        if (ChipImageTable[static_cast<std::size_t>(row)].value == value)
            return row;
    return std::nullopt;
}

} // namespace bullhand
