/*
 * Books bets on the table's doors, breaks them into chip sprites and works out how much more may
 * be bet. kDoors ties the pieces together: booked amounts are indexed by a door's slot, while
 * sprites and chip totals are indexed by its area minus one. Sums of money saturate, so huge
 * amounts stop at the 64-bit limits instead of wrapping. SetCentre has to come before bets are
 * added, because sprites store finished client positions and don't move with a later centre.
 */
#include "BetDoors.h"

#include <limits>

namespace smallnine {

const std::array<DoorPlace, 3> kDoors = {{
    {1, 1, -347, -233, 205, 309, 0x02, 0x01, -250, -154, 250, 140},
    {3, 5, 142, -230, 205, 309, 0x20, 0x10, 249, -154, 250, 140},
    {6, 3, -144, -136, 290, 272, 0x08, 0x04, 0, -65, 210, 230},
}};

const std::array<std::int64_t, kChipRows> kChipValueTable = {
    5, 10, 50, 100, 500, 1000, 5000, 10000, 100000, 500000, 1000000, 5000000, 10000000};

const DoorPlace* DoorOfArea(int area)
{
    for (const DoorPlace& door : kDoors)
        if (door.area == area)
            return &door;
    return nullptr;
}

int ChipRowOfValue(std::int64_t value)
{
    for (int row = 0; row < kChipRows; ++row)
        if (kChipValueTable[std::size_t(row)] == value)
            return row;
    return -1;
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // An addition overflows only when both operands have the same sign, so the sign of b tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

namespace {
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    // Here the direction is reversed: subtracting a negative b can only overflow upwards.
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return difference;
}
} // namespace

bool BetDoors::AddAreaBet(bool mine, int area, std::int64_t amount, const RandomSource& random)
{
    const DoorPlace* door = DoorOfArea(area);
    if (door == nullptr || amount < 0)
        return false;
    const std::size_t slot = std::size_t(door->slot);
    m_allBets[slot] = SaturatingAdd(m_allBets[slot], amount);
    if (mine)
        m_myBets[slot] = SaturatingAdd(m_myBets[slot], amount);
    std::vector<ChipSprite>& sprites = m_sprites[std::size_t(area - 1)];
    std::int64_t& total = m_chipTotals[std::size_t(area - 1)];
    bool added = false;
    std::int64_t remaining = amount;
    // An amount of 1234 gives one 1000, two 100s and three 10s; the 4 left over is in the booked
    // amounts but not in the chip total.
    for (int row = kChipRows - 1; row >= 0; --row) {
        const std::int64_t value = kChipValueTable[std::size_t(row)];
        const std::int64_t count = remaining / value;
        if (count <= 0)
            continue;
        remaining -= count * value;
        total = SaturatingAdd(total, count * value);
        // The cap counts the chips already on this door; the total above has taken the full count,
        // so it doesn't depend on how many sprites are drawn.
        for (std::int64_t i = 0; i < count && sprites.size() < kMaxSprites; ++i) {
            // y is drawn before x, so swapping these lines changes the layout that a fixed random
            // sequence gives.
            const int y = m_cy + door->top + 10 + random() % door->spreadY;
            const int x = m_cx + door->left + 10 + random() % door->spreadX;
            sprites.push_back({x, y, BYTE(row)});
            ++m_spritesRevision;
            added = true;
        }
    }
    return added;
}

void BetDoors::ClearBets()
{
    for (auto& sprites : m_sprites)
        sprites.clear();
    ++m_spritesRevision;
    m_chipTotals = {};
    m_myBets = {};
    m_allBets = {};
}

void BetDoors::ClearBookedAmounts()
{
    m_myBets = {};
    m_allBets = {};
}

std::int64_t BetDoors::AllBetsTotal() const
{
    std::int64_t total = 0;
    for (std::int64_t amount : m_allBets)
        total = SaturatingAdd(total, amount);
    return total;
}

std::int64_t BetDoors::GetMyBetRoom() const
{
    std::int64_t mine = 0;
    for (const DoorPlace& door : kDoors)
        mine = SaturatingAdd(mine, m_myBets[std::size_t(door.slot)]);
    return SaturatingSub(m_ceiling, mine);
}

std::int64_t BetDoors::GetAllowedBet(bool bankerSeated, std::int64_t bankerMoney) const
{
    // Without a banker this is zero minus all bets, so the result can be negative.
    const std::int64_t bankerRoom = SaturatingSub(bankerSeated ? bankerMoney : 0, AllBetsTotal());
    const std::int64_t myRoom = GetMyBetRoom();
    return bankerRoom < myRoom ? bankerRoom : myRoom;
}

BYTE BetDoors::GetMyBetMask(bool iAmBanker) const
{
    // 0x2A is 0x02, 0x08 and 0x20 together, the bits set below: each is 1 shifted by the door's
    // slot.
    if (iAmBanker)
        return 0x2A;
    BYTE mask = 0;
    if (m_myBets[1] > 0)
        mask |= 0x02;
    if (m_myBets[3] > 0)
        mask |= 0x08;
    if (m_myBets[5] > 0)
        mask |= 0x20;
    return mask;
}

int BetDoors::LimitBarWidth(int pictureWidth, std::int64_t placed, std::int64_t bankerMoney)
{
    if (bankerMoney <= 0 || pictureWidth <= 0)
        return 0;
    // 128 bits keep the difference and the product from overflowing; a picture 200 wide with 250
    // of 1000 placed gives 150.
    const __int128 left = __int128(bankerMoney) - placed;
    if (left <= 0)
        return 0;
    if (left >= bankerMoney)
        return pictureWidth;
    return int(__int128(pictureWidth) * left / bankerMoney);
}

bool BetDoors::HasMyBets() const
{
    std::int64_t sum = 0;
    for (std::int64_t amount : m_myBets)
        sum = SaturatingAdd(sum, amount);
    return sum > 0;
}

BYTE BetDoors::HitTestDoor(int x, int y) const
{
    for (const DoorPlace& door : kDoors) {
        const int left = m_cx + door.left;
        const int top = m_cy + door.top;
        if (x >= left && x < left + door.width && y >= top && y < top + door.height)
            return BYTE(door.area);
    }
    return 255;
}

void BetDoors::SetChipValues(const std::array<std::int64_t, kChipCount>& values, bool scale)
{
    m_chipValues = values;
    m_scale = scale;
}

int BetDoors::ChipButtonRow(int chip) const
{
    const std::int64_t value = m_scale ? m_chipValues[std::size_t(chip)] / 1000 : m_chipValues[std::size_t(chip)];
    // A face in a row before the chip's own index isn't found here, although CursorRow, which
    // searches the whole table, would find it.
    for (int row = chip; row < kChipRows; ++row)
        if (kChipValueTable[std::size_t(row)] == value)
            return row;
    return -1;
}

int BetDoors::CursorRow(std::int64_t chip) const
{
    return ChipRowOfValue(m_scale ? chip / 1000 : chip);
}

std::array<bool, kChipCount> BetDoors::UpdateChipButtons(std::int64_t limit)
{
    // The search runs from the last button down, so it finds the largest value only when the
    // values ascend; if none fits the limit, the selection stays as it was.
    if (limit < m_selectedChip)
        for (int chip = kChipCount - 1; chip >= 0; --chip)
            if (m_chipValues[std::size_t(chip)] <= limit) {
                m_selectedChip = m_chipValues[std::size_t(chip)];
                break;
            }
    std::array<bool, kChipCount> enabled{};
    for (std::size_t chip = 0; chip < enabled.size(); ++chip)
        enabled[chip] = m_chipValues[chip] <= limit;
    return enabled;
}

} // namespace smallnine
