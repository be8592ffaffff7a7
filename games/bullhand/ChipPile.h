// The chip pictures lying on one bet area. Every bet on the area becomes
// chips of the table's faces, largest first, scattered over the area's pile
// box by the program's random sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "WinTypes.h"

namespace bullhand {

struct ChipSprite {
    int x;    // offset from the area's pile point, 0 to 50
    int y;    // 0 to 27
    BYTE row; // row of ChipImageTable
};

class ChipPile {
public:
    // More chips than this cannot be told apart in the pile box, so a bet
    // beyond it adds to the pile's value but draws no further chips; this
    // keeps a server's huge amount from building millions of pictures.
    static constexpr std::size_t kMaxSprites = 100;

    using RandomSource = std::function<int()>;

    // Splits the amount (in thousandths when `scale` is set, the amount is
    // divided by 1000 first) into chips and appends them. Returns true when
    // at least one chip was added. A negative amount, or one below the
    // smallest chip, adds nothing.
    bool AddAmount(std::int64_t amount, bool scale, const RandomSource& random);
    void Clear();

    const std::vector<ChipSprite>& Sprites() const { return m_sprites; }
    // Changes whenever a chip is added or the pile is cleared.
    unsigned Revision() const { return m_revision; }
    // The sum of the chip values the amounts were split into, drawn chips or
    // not (saturating at the largest amount).
    std::int64_t Total() const { return m_total; }

private:
    std::vector<ChipSprite> m_sprites;
    std::int64_t m_total = 0;
    unsigned m_revision = 0;
};

// Adds without overflowing: the result stops at the largest or smallest amount.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b);

} // namespace bullhand
