/*
 * Breaks bet amounts into chips, walking ChipImageTable from the largest face down, and keeps a
 * running total beside the sprites to draw. The total goes through the saturating helpers'
 * addition, and the revision tells a holder of the sprites that they have changed.
 */
#include "ChipPile.h"

#include <limits>

#include "ChipTable.h"

namespace bullhand {

// A sum overflows only when both operands share a sign, so the sign of b tells which limit was
// passed.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// Here the direction is reversed: subtracting a positive b can only pass the lower limit.
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b)
{
    std::int64_t difference;
    if (__builtin_sub_overflow(a, b, &difference))
        return b > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return difference;
}

// For example, 1663 becomes 1000, 500, 100, 50 and 10, and the remaining 3 is dropped. With
// `scale`, 1663000 gives the same chips.
bool ChipPile::AddAmount(std::int64_t amount, bool scale, const RandomSource& random)
{
    std::int64_t rest = scale ? amount / 1000 : amount;
    bool added = false;
    for (int row = kChipRowCount - 1; row >= 0; --row) {
        const std::int64_t value = ChipImageTable[static_cast<std::size_t>(row)].value;
        const std::int64_t count = rest / value;
        if (count <= 0)
            continue;
        rest -= count * value;
        // count * value <= rest, so the product fits; the total saturates.
        m_total = SaturatingAdd(m_total, count * value);
        added = true;
        // At the sprite limit drawing stops, but the total above already holds the whole count.
        for (std::int64_t i = 0; i < count && m_sprites.size() < kMaxSprites; ++i) {
            // The scatter takes the third and fourth of four numbers.
            random();
            random();
            // Separate statements fix the order of the draws, x before y.
            const int x = random() % 51;
            const int y = random() % 28;
            m_sprites.push_back({x, y, static_cast<BYTE>(row)});
            ++m_revision;
        }
    }
    return added;
}

// The revision moves on instead of restarting, so a cleared pile never looks unchanged.
void ChipPile::Clear()
{
    m_sprites.clear();
    ++m_revision;
    m_total = 0;
}

} // namespace bullhand
