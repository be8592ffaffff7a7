/*
 * Works out where the table's parts lie in a view and what a click or a chosen chip means there.
 * Positions are offsets from the view centre: fixed ones for the areas, and ones from the skin or
 * built in for buttons and wheel. HitTestArea turns a point into an area number, which
 * BetAreaForClick and CursorForChip weigh against the chip and the limit. No state is kept.
 */
#include "TableLayout.h"

namespace carwheel {

namespace {

// Joins name, index and axis: "Jetton", 3 and X give "Jetton3X".
std::u16string Key(const char16_t* format, int index, char16_t axis)
{
    std::u16string key;
    for (const char16_t* c = format; *c; ++c)
        key.push_back(*c);
    for (const char ch : std::to_string(index))
        key.push_back(static_cast<char16_t>(ch));
    key.push_back(axis);
    return key;
}

// Built-in offsets of the button points that have one.
std::optional<TablePoint> BuiltInButtonPoint(int index)
{
    // Points step down by 58: index 2 lies at -183 + 116 = -67, and index 4 starts a second run at
    // 50.
    if (index <= 3)
        return TablePoint{-501, -183 + 58 * index};
    if (index <= 7)
        return TablePoint{-501, 50 + 58 * (index - 4)};
    switch (index) {
    case 8: return TablePoint{-508, 295};
    case 9: return TablePoint{-341, 130};
    case 10: return TablePoint{280, 130};
    case 11: return TablePoint{400, 130};
    default: return std::nullopt;
    }
}

TablePoint ReadPoint(const SettingLookup& settings, const char16_t* format, int index, TablePoint builtIn, int c,
                     int d)
{
    // Each axis falls back by itself, so a skin may move only X. An empty lookup is allowed and
    // gives the built-in place.
    const std::optional<int> x = settings ? settings(Key(format, index, u'X')) : std::nullopt;
    const std::optional<int> y = settings ? settings(Key(format, index, u'Y')) : std::nullopt;
    return {c + x.value_or(builtIn.x), d + y.value_or(builtIn.y)};
}

} // namespace

TableLayout LayOutTable(int width, int height, const SettingLookup& settings)
{
    const int c = width / 2;
    const int d = height / 2;
    TableLayout layout;
    constexpr std::array<int, 4> columns = {-256, -128, 0, 128};
    constexpr std::array<int, 2> rows = {-160, 0};
    // Areas run down each column first: index 5 is column 2, row 1, so it lands at (c, d).
    for (int area = 0; area < 8; ++area)
        layout.areas[static_cast<std::size_t>(area)] = {c + columns[static_cast<std::size_t>(area / 2)],
                                                        d + rows[static_cast<std::size_t>(area % 2)]};
    layout.queueDrawing = {c + 180, d - 344};
    layout.queueWindow = {c + 263, d - 314};
    for (int i = 0; i < kButtonPointCount; ++i)
        layout.buttons[static_cast<std::size_t>(i)] =
            ReadPoint(settings, u"Jetton", i, BuiltInButtonPoint(i).value_or(TablePoint{}), c, d);
    for (int i = 0; i < 32; ++i)
        layout.wheel[static_cast<std::size_t>(i)] = ReadPoint(settings, u"轮盘坐标", i, TablePoint{}, c, d);
    return layout;
}

TableRect WheelRedrawArea(const TableLayout& layout)
{
    // When all wheel points fall back to the centre, this is 120 by 93 starting there.
    return {layout.wheel[0].x, layout.wheel[0].y, layout.wheel[9].x + 120, layout.wheel[16].y + 93};
}

// Right and lower edges are exclusive, so neighbouring columns do not overlap, and the 10 pixels
// above the centre line hit nothing. With the centre at (500, 400), the point (500, 400) gives
// area 6.
BYTE HitTestArea(int centreX, int centreY, int x, int y)
{
    for (int area = 0; area < 8; ++area) {
        const int left = centreX - 256 + 128 * (area / 2);
        const bool top = area % 2 == 0;
        const int upper = top ? centreY - 170 : centreY;
        const int lower = top ? centreY - 10 : centreY + 160;
        if (x >= left && x < left + 128 && y >= upper && y < lower)
            return static_cast<BYTE>(area + 1);
    }
    return kNoArea;
}

std::optional<BYTE> BetAreaForClick(std::int64_t currentChip, std::int64_t ownLimit, BYTE area)
{
    // A chip equal to the limit is still allowed. kNoArea is 255 and fails the upper bound.
    if (currentChip == 0 || area < 1 || area > 8 || currentChip > ownLimit)
        return std::nullopt;
    return area;
}

TableCursor CursorForChip(std::int64_t currentChip, std::int64_t ownLimit, BYTE area)
{
    // Tested first, so without a chip the default cursor shows even outside the areas. A chip
    // value not listed below, such as 500, also gets the default.
    if (currentChip == 0)
        return {};
    if (area == kNoArea || currentChip > ownLimit)
        return {TableCursor::kNo, 0};
    switch (currentChip) {
    case 100: return {TableCursor::kResource, 168};
    case 1000: return {TableCursor::kResource, 167};
    case 10000: return {TableCursor::kResource, 166};
    case 100000: return {TableCursor::kResource, 165};
    case 1000000: return {TableCursor::kResource, 188};
    case 10000000: return {TableCursor::kResource, 194};
    default: return {};
    }
}

BankColours ReadBankColours(const SettingLookup& settings, COLORREF backgroundPixel)
{
    BankColours colours;
    const std::optional<int> control = settings ? settings(u"BankDlgCtrColor") : std::nullopt;
    const std::optional<int> text = settings ? settings(u"BankDlgTextColor") : std::nullopt;
    // Only a missing key falls back; a colour set to 0 is used as black.
    colours.control = control ? static_cast<COLORREF>(*control) : backgroundPixel;
    colours.text = text ? static_cast<COLORREF>(*text) : kBankTextColour;
    return colours;
}

} // namespace carwheel
