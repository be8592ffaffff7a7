// The table's three bet doors and the chips on them: the doors' places, the
// chip faces, my bet ceiling and the room left, the amounts booked on each
// door with the chip sprites they are drawn as, and the chip buttons'
// selection.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "Protocol.h"
#include "WinTypes.h"

namespace smallnine {

struct DoorPlace {
    int area;           // 1, 3 or 6
    int slot;           // the bet slot the door books in
    int left, top;      // origin, from the centre of the client area
    int width, height;  // hit rectangle
    BYTE winBit, lowerBit;
    int numberX, numberY; // where the door's total is centred, from the centre
    int spreadY, spreadX; // the sprites' random spread inside the door
};

// ShunMen (area 1), DaoMen (area 3), DuiMen (area 6), in hit-test order.
extern const std::array<DoorPlace, 3> kDoors;
const DoorPlace* DoorOfArea(int area);

constexpr int kChipRows = 13;
// The chip faces' values, ascending; the row of a value names its picture.
extern const std::array<std::int64_t, kChipRows> kChipValueTable;
// The row of a chip face worth exactly `value`, or -1.
int ChipRowOfValue(std::int64_t value);

struct ChipSprite {
    int x;    // top-left client position
    int y;
    BYTE row; // row of the chip table
};

// Adds without overflowing: the result stops at the largest or smallest amount.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);

class BetDoors {
public:
    // A door cannot show more chips than this apart; a bet beyond it adds to
    // the door's total but draws no further chips, so that a huge amount
    // from the server cannot build millions of pictures.
    static constexpr std::size_t kMaxSprites = 200;

    using RandomSource = std::function<int()>;

    // The client area's centre, which places the doors.
    void SetCentre(int cx, int cy) { m_cx = cx; m_cy = cy; }

    // Books the amount on the door (areas 1, 3 and 6; any other area and a
    // negative amount change nothing) and splits it into chip sprites,
    // largest face first. True when a sprite was added.
    bool AddAreaBet(bool mine, int area, std::int64_t amount, const RandomSource& random);
    void ClearBets();
    // Zeroes my bets and all bets; the chips lying on the doors stay.
    void ClearBookedAmounts();

    std::int64_t MyBet(int slot) const { return m_myBets[std::size_t(slot)]; }
    std::int64_t AllBet(int slot) const { return m_allBets[std::size_t(slot)]; }
    // The sum of all bets on the table, saturating.
    std::int64_t AllBetsTotal() const;
    const std::vector<ChipSprite>& Sprites(int area) const { return m_sprites[std::size_t(area - 1)]; }
    // Changes whenever a chip is added to a door or the doors are cleared.
    unsigned SpritesRevision() const { return m_spritesRevision; }
    // The value of the chips the door's amounts were split into (what the
    // door's number shows; a remainder below the smallest face is not in it).
    std::int64_t DoorChipTotal(int area) const { return m_chipTotals[std::size_t(area - 1)]; }

    void SetMyBetCeiling(std::int64_t ceiling) { m_ceiling = ceiling; }
    std::int64_t MyBetCeiling() const { return m_ceiling; }
    // My ceiling minus my bets on the three doors.
    std::int64_t GetMyBetRoom() const;
    // The smaller of the banker's money left after all bets and my room; the
    // banker's money counts as 0 without a banker.
    std::int64_t GetAllowedBet(bool bankerSeated, std::int64_t bankerMoney) const;
    BYTE GetMyBetMask(bool iAmBanker) const;
    // The filled part of the bet-limit bar: the picture's width times the
    // banker's money left after the bets placed, over his money, kept
    // within the picture (none when the bets reach his money).
    static int LimitBarWidth(int pictureWidth, std::int64_t placed, std::int64_t bankerMoney);
    bool HasMyBets() const;

    // The door holding the client point (left and top edges inside), or 255.
    BYTE HitTestDoor(int x, int y) const;

    // Chip buttons.
    void SetChipValues(const std::array<std::int64_t, kChipCount>& values, bool scale);
    const std::array<std::int64_t, kChipCount>& ChipValues() const { return m_chipValues; }
    bool ChipScale() const { return m_scale; }
    // The face row of chip i (0 to 5), searched from row i upwards as the
    // buttons take their pictures, or -1 when no face matches.
    int ChipButtonRow(int chip) const;
    // The row whose cursor a selected chip shows, or -1 (default cursor).
    int CursorRow(std::int64_t chip) const;
    void SetSelectedChip(std::int64_t chip) { m_selectedChip = chip; }
    std::int64_t SelectedChip() const { return m_selectedChip; }
    // Picks the largest chip not above the limit when the selection is
    // above it, and returns which of the six buttons are enabled.
    std::array<bool, kChipCount> UpdateChipButtons(std::int64_t limit);

private:
    int m_cx = 0, m_cy = 0;
    std::int64_t m_ceiling = 0;
    SlotAmounts m_myBets{};
    SlotAmounts m_allBets{};
    std::array<std::vector<ChipSprite>, 6> m_sprites;
    unsigned m_spritesRevision = 0;
    std::array<std::int64_t, 6> m_chipTotals{};
    std::array<std::int64_t, kChipCount> m_chipValues{};
    bool m_scale = false;
    std::int64_t m_selectedChip = 0;
};

} // namespace smallnine
