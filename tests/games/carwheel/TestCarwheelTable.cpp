// The table's model and geometry: the settings file's points, the hit test,
// clicks and cursors against the limit, the chip buttons for the room left,
// the chips an amount lays, and the history's scrolling.
#include <gtest/gtest.h>

#include <map>

#include "TableLayout.h"
#include "TableState.h"

using namespace carwheel;

namespace {

SettingLookup FileOf(const std::map<std::u16string, int>& keys)
{
    return [keys](const std::u16string& key) -> std::optional<int> {
        const auto found = keys.find(key);
        if (found == keys.end())
            return std::nullopt;
        return found->second;
    };
}

TEST(CarwheelLayout, PointsComeFromTheSettingsFileOrTheirBuiltInPlaces)
{
    std::map<std::u16string, int> keys = {
        {u"Jetton0Y", 7},     {u"Jetton12X", -40},  {u"Jetton12Y", 300}, {u"Jetton13X", 12},
        {u"Jetton13Y", -300}, {u"Jetton9X", 1},     {u"Jetton9Y", 2},    {u"轮盘坐标0X", -200},
        {u"轮盘坐标0Y", -330}, {u"轮盘坐标31X", 150}, {u"轮盘坐标31Y", -90},
    };
    const TableLayout layout = LayOutTable(1024, 738, FileOf(keys));
    const int c = 512, d = 369;
    // A missing x key of point 0 keeps its built-in x.
    EXPECT_EQ(layout.buttons[0], (TablePoint{c - 501, d + 7}));
    EXPECT_EQ(layout.buttons[3], (TablePoint{c - 501, d - 183 + 58 * 3}));
    EXPECT_EQ(layout.buttons[6], (TablePoint{c - 501, d + 50 + 58 * 2}));
    EXPECT_EQ(layout.buttons[8], (TablePoint{c - 508, d + 295}));
    EXPECT_EQ(layout.buttons[9], (TablePoint{c + 1, d + 2}));
    EXPECT_EQ(layout.buttons[10], (TablePoint{c + 280, d + 130}));
    EXPECT_EQ(layout.buttons[11], (TablePoint{c + 400, d + 130}));
    EXPECT_EQ(layout.buttons[12], (TablePoint{c - 40, d + 300}));
    EXPECT_EQ(layout.buttons[13], (TablePoint{c + 12, d - 300}));
    EXPECT_EQ(layout.wheel[0], (TablePoint{c - 200, d - 330}));
    EXPECT_EQ(layout.wheel[31], (TablePoint{c + 150, d - 90}));
    // Points without keys and without a built-in place sit at the centre.
    EXPECT_EQ(layout.wheel[5], (TablePoint{c, d}));
    EXPECT_EQ(LayOutTable(1024, 738, FileOf({})).buttons[13], (TablePoint{c, d}));

    EXPECT_EQ(layout.areas[0], (TablePoint{c - 256, d - 160}));
    EXPECT_EQ(layout.areas[1], (TablePoint{c - 256, d}));
    EXPECT_EQ(layout.areas[2], (TablePoint{c - 128, d - 160}));
    EXPECT_EQ(layout.areas[7], (TablePoint{c + 128, d}));
    EXPECT_EQ(layout.queueDrawing, (TablePoint{c + 180, d - 344}));
    EXPECT_EQ(layout.queueWindow, (TablePoint{c + 263, d - 314}));
    EXPECT_EQ(kButtonsAtPoint[10][1], 231u);

    keys[u"轮盘坐标9X"] = 100;
    keys[u"轮盘坐标16Y"] = 40;
    const TableLayout wheel = LayOutTable(1024, 738, FileOf(keys));
    EXPECT_EQ(WheelRedrawArea(wheel), (TableRect{c - 200, d - 330, c + 220, d + 133}));
}

TEST(CarwheelLayout, BankColoursFallBack)
{
    const BankColours missing = ReadBankColours(FileOf({}), 0x112233);
    EXPECT_EQ(missing.text, 0x00EAFFu);
    EXPECT_EQ(missing.control, 0x112233u);
    const BankColours set = ReadBankColours(FileOf({{u"BankDlgCtrColor", 0x445566}, {u"BankDlgTextColor", 255}}), 0);
    EXPECT_EQ(set.control, 0x445566u);
    EXPECT_EQ(set.text, 255u);
}

TEST(CarwheelLayout, HitTestFindsTheAreaUnderAPoint)
{
    const int a = 500, e = 400;
    struct Case {
        int x, y;
        BYTE area;
    };
    const Case cases[] = {
        {a - 256, e - 170, 1}, {a - 129, e - 11, 1}, {a - 256, e, 2},   {a - 1, e + 159, 4},
        {a, e - 100, 5},       {a + 255, e + 10, 8}, {a - 100, e - 10, kNoArea}, {a - 100, e - 5, kNoArea},
        {a + 256, e, kNoArea}, {a - 257, e, kNoArea}, {a, e + 160, kNoArea},     {a, e - 171, kNoArea},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestArea(a, e, c.x, c.y), c.area) << c.x << "," << c.y;
}

TEST(CarwheelLayout, ClicksAndCursorsFollowTheChipAndTheLimit)
{
    EXPECT_EQ(BetAreaForClick(1000, 5000, 3), BYTE(3));
    EXPECT_FALSE(BetAreaForClick(10000, 5000, 3));
    EXPECT_FALSE(BetAreaForClick(0, 5000, 3));
    EXPECT_FALSE(BetAreaForClick(100, 5000, kNoArea));

    EXPECT_EQ(CursorForChip(0, 5000, 2), TableCursor{});
    EXPECT_EQ(CursorForChip(100, 5000, kNoArea), (TableCursor{TableCursor::kNo, 0}));
    EXPECT_EQ(CursorForChip(10000, 5000, 2), (TableCursor{TableCursor::kNo, 0}));
    const std::pair<std::int64_t, int> chips[] = {{100, 168},     {1000, 167},    {10000, 166},
                                                  {100000, 165}, {1000000, 188}, {10000000, 194}};
    for (const auto& [chip, resource] : chips)
        EXPECT_EQ(CursorForChip(chip, 100000000, 1), (TableCursor{TableCursor::kResource, resource}));
    EXPECT_EQ(CursorForChip(500, 100000000, 1), TableCursor{});
}

TEST(CarwheelTable, ChipButtonsFollowTheRoomLeft)
{
    struct Case {
        std::int64_t current, room;
        std::int64_t currentAfter;
        std::array<bool, 6> enabled;
    };
    const Case cases[] = {
        {100, 100000000, 100, {true, true, true, true, true, true}},
        {10000000, 250000, 100000, {true, true, true, true, false, false}},
        {1000, 1000, 1000, {true, true, false, false, false, false}},
        {1000, 999, 100, {true, false, false, false, false, false}},
        {1000, 50, 1000, {false, false, false, false, false, false}},
        {100, -5, 100, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        TableState table;
        table.currentChip = c.current;
        table.UpdateChipButtons(c.room);
        EXPECT_EQ(table.currentChip, c.currentAfter) << c.room;
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(table.Button(kChipButtons[i]).enabled, c.enabled[i]) << c.room << " chip " << i;
    }
}

TEST(CarwheelTable, AnAmountLaysItsChipsGreedilyAndFlashesTheEmblem)
{
    TableState table;
    int calls = 0;
    const TableState::Random random = [&] { return 1000 + calls++; };
    ASSERT_TRUE(table.AddAreaBet(3, 12345600, random));
    std::array<int, 6> kinds{};
    for (const ChipItem& chip : table.areaChips[2]) {
        ++kinds[chip.kind];
        EXPECT_LT(chip.x, 78);
        EXPECT_LT(chip.y, 80);
    }
    EXPECT_EQ(kinds, (std::array<int, 6>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(table.areaTotals[2], 12345600);
    // The last random number picks one of the area's four wheel positions.
    EXPECT_EQ(table.flash, 3 + 8 * ((1000 + 2 * 21) % 4));

    TableState small;
    ASSERT_TRUE(small.AddAreaBet(8, 99, [] { return 2; }));
    EXPECT_TRUE(small.areaChips[7].empty());
    EXPECT_EQ(small.flash, 8 + 16);

    EXPECT_FALSE(small.AddAreaBet(9, 100, [] { return 0; }));
    EXPECT_FALSE(small.AddAreaBet(0, 100, [] { return 0; }));
    EXPECT_EQ(small.flash, 24);
}

TEST(CarwheelTable, AHugeAmountLaysAtMostTheCapAndKeepsItsTotal)
{
    TableState table;
    const std::int64_t huge = 4000000000000000000;
    ASSERT_TRUE(table.AddAreaBet(1, huge, [] { return 0; }));
    EXPECT_EQ(table.areaChips[0].size(), kMaxChipsPerArea);
    EXPECT_EQ(table.areaTotals[0], huge);
    ASSERT_TRUE(table.AddAreaBet(1, huge, [] { return 0; }));
    ASSERT_TRUE(table.AddAreaBet(1, huge, [] { return 0; }));
    EXPECT_EQ(table.areaTotals[0], std::numeric_limits<std::int64_t>::max());
    table.ClearRoundChips();
    EXPECT_TRUE(table.areaChips[0].empty());
    EXPECT_EQ(table.areaTotals[0], 0);
}

TEST(CarwheelTable, HistoryScrollsSevenAtATime)
{
    TableState table;
    History history;
    for (BYTE i = 0; i < 9; ++i)
        history.areas[i] = BYTE(i % 8 + 1);
    history.count = 9; // entries 1..8, 1
    table.SetResultHistory(history);
    EXPECT_TRUE(table.Button(kButtonHistoryOlder).enabled);
    EXPECT_FALSE(table.Button(kButtonHistoryNewer).enabled);
    // Entries 3 to 9 (the newest seven).
    EXPECT_EQ(table.VisibleHistory(), (std::vector<BYTE>{3, 4, 5, 6, 7, 8, 1}));
    table.HistoryOlder();
    EXPECT_EQ(table.VisibleHistory(), (std::vector<BYTE>{2, 3, 4, 5, 6, 7, 8}));
    table.HistoryOlder();
    EXPECT_EQ(table.VisibleHistory(), (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(table.Button(kButtonHistoryOlder).enabled);
    table.HistoryOlder();
    EXPECT_EQ(table.historyOffset, 2);
    table.HistoryNewer();
    table.HistoryNewer();
    EXPECT_EQ(table.historyOffset, 0);
    EXPECT_FALSE(table.Button(kButtonHistoryNewer).enabled);
    table.HistoryNewer();
    EXPECT_EQ(table.historyOffset, 0);

    History few;
    few.areas = {4, 5};
    few.count = 2;
    table.SetResultHistory(few);
    EXPECT_EQ(table.VisibleHistory(), (std::vector<BYTE>{4, 5}));
}

} // namespace
