// The thirteen chip faces of the table, in ascending value order. A row's
// index is what a chip sprite stores and the cell of the sprite strip.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "WinTypes.h"

namespace bullhand {

struct ChipFace {
    std::int64_t value;
    const char16_t* image; // chip button picture in the game's skin folder
    WORD cursor;           // colour cursor resource of the program
};

constexpr int kChipRowCount = 13;
extern const std::array<ChipFace, kChipRowCount> ChipImageTable;

// The row whose value equals `value`, searching from `firstRow` up.
std::optional<int> ChipRowOfValue(std::int64_t value, int firstRow = 0);

} // namespace bullhand
