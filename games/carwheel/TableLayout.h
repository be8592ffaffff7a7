// The table's geometry: the eight emblem areas, the button and wheel points
// read from the skin's settings file ("GameSet.ini", section "GameSet"), the
// hit test of a click and the cursor over the table. Plain code: the file is
// reached through a key lookup, so the window and the tests share it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "WinTypes.h"

namespace carwheel {

struct TablePoint {
    int x = 0;
    int y = 0;
    bool operator==(const TablePoint&) const = default;
};

constexpr int kButtonPointCount = 14;
constexpr BYTE kNoArea = 255;

// A key of the settings file's section, or nothing when the key is missing.
using SettingLookup = std::function<std::optional<int>(const std::u16string& key)>;

struct TableLayout {
    std::array<TablePoint, 8> areas{};
    std::array<TablePoint, kButtonPointCount> buttons{};
    std::array<TablePoint, 32> wheel{};
    TablePoint queueDrawing;
    TablePoint queueWindow; // 256 x 80
};

// Every point for a view of the given size. A button or wheel point whose
// keys are missing and that has no built-in place is put at the view centre.
TableLayout LayOutTable(int width, int height, const SettingLookup& settings);

// What a wheel step repaints: from wheel point 0 to 120 past point 9's x
// and 93 below point 16's y.
struct TableRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TableRect&) const = default;
};
TableRect WheelRedrawArea(const TableLayout& layout);

// The button ids at each button point (0 where a point has none).
constexpr std::array<std::array<UINT, 2>, kButtonPointCount> kButtonsAtPoint = {{
    {200, 0}, {201, 0}, {202, 0}, {203, 0}, {610, 0}, {221, 0}, {611, 0},
    {223, 0}, {604, 0}, {605, 0}, {230, 231}, {0, 0}, {603, 0}, {602, 0},
}};

// The area 1 to 8 under a point, or kNoArea; (centreX, centreY) is the
// middle of the view.
BYTE HitTestArea(int centreX, int centreY, int x, int y);

// The area a click bets on, or nothing: no chip chosen, no area hit, or a
// chip above the player's limit.
std::optional<BYTE> BetAreaForClick(std::int64_t currentChip, std::int64_t ownLimit, BYTE area);

// The cursor over the table: the default, the "no" cursor, or a chip cursor
// resource.
struct TableCursor {
    enum Kind { kDefault, kNo, kResource } kind = kDefault;
    int resource = 0;
    bool operator==(const TableCursor&) const = default;
};
TableCursor CursorForChip(std::int64_t currentChip, std::int64_t ownLimit, BYTE area);

// The bank dialog's colours from the same settings file; the control colour
// falls back to the given colour of the dialog's background picture.
struct BankColours {
    COLORREF control = 0;
    COLORREF text = 0;
};
constexpr COLORREF kBankTextColour = 0x00EAFF;
BankColours ReadBankColours(const SettingLookup& settings, COLORREF backgroundPixel);

} // namespace carwheel
