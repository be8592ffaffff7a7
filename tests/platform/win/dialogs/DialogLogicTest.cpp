// Dialog units, the number texts of GetDlgItemInt and the template table.
#include <gtest/gtest.h>

#include "DialogTemplate.h"
#include "DialogText.h"
#include "DialogUnits.h"

namespace {

// The face name is matched without regard to case, and 宋体 and SimSun must give the same pair. The
// size matters as well: 宋体 is 6 by 12 at 9 points and 8 by 16 at 12. A size of 0 still yields
// usable units, 6 by 13.
TEST(DialogUnits, BaseUnitsAreFixedPerTemplateFont)
{
    struct Row {
        const char16_t* face;
        int points;
        int x;
        int y;
    };
    const Row rows[] = {
        {u"MS Shell Dlg", 8, 6, 13}, {u"ms shell dlg", 8, 6, 13}, {u"宋体", 9, 6, 12}, {u"SimSun", 9, 6, 12},
        {u"Arial", 9, 6, 15},        {u"Tahoma", 8, 6, 13},       {u"宋体", 12, 8, 16}, {u"Arial", 0, 6, 13},
    };
    for (const Row& row : rows) {
        DialogBaseUnits units = BaseUnitsForFont(row.face, row.points);
        EXPECT_EQ(units.x, row.x) << row.points;
        EXPECT_EQ(units.y, row.y) << row.points;
    }
}

// A horizontal edge is units times x / 4 and a vertical one units times y / 8. With units of 6 by
// 12, a bottom of 87 is 87 * 12 / 8 = 130.5, which becomes 131.
TEST(DialogUnits, MapDialogRectRoundsEachEdge)
{
    struct Row {
        DialogBaseUnits units;
        RECT units_;
        RECT pixels;
    };
    const Row rows[] = {
        // The message box template of the lobby: 9-point 宋体.
        {{6, 12}, {0, 0, 280, 87}, {0, 0, 420, 131}},
        // 8-point MS Shell Dlg: 246 x 150 units.
        {{6, 13}, {0, 0, 246, 150}, {0, 0, 369, 244}},
        // Halves round away from zero: 1 unit is 1.5 pixels across.
        {{6, 13}, {1, 1, 3, 3}, {2, 2, 5, 5}},
        {{6, 13}, {-1, -1, 0, 0}, {-2, -2, 0, 0}},
        {{6, 15}, {7, 7, 57, 21}, {11, 13, 86, 39}},
    };
    for (const Row& row : rows) {
        // MapDialogRect converts in place, so it works on a copy of the constant row.
        RECT rect = row.units_;
        MapDialogRect(rect, row.units);
        EXPECT_EQ(rect.left, row.pixels.left);
        EXPECT_EQ(rect.top, row.pixels.top);
        EXPECT_EQ(rect.right, row.pixels.right);
        EXPECT_EQ(rect.bottom, row.pixels.bottom);
    }
}

TEST(DialogText, NumbersAreReadWholeOrRefused)
{
    struct Row {
        const char16_t* text;
        bool isSigned;
        // An empty optional means refused, which keeps it apart from a real zero: "0" gives 0 and
        // "" gives nothing. A negative number travels as its unsigned bit pattern, so "-5" read as
        // signed is 4294967291.
        std::optional<UINT> value;
    };
    const Row rows[] = {
        {u"123", true, 123u},
        {u"  42  ", false, 42u},
        {u"-5", true, UINT(-5)},
        {u"-5", false, std::nullopt},
        {u"0", false, 0u},
        {u"", true, std::nullopt},
        {u"   ", true, std::nullopt},
        {u"-", true, std::nullopt},
        {u"12ab", false, std::nullopt},
        {u"abc", false, std::nullopt},
        {u"1 2", false, std::nullopt},
        {u"+7", true, std::nullopt},
        {u"4294967295", false, 4294967295u},
        {u"4294967296", false, std::nullopt},
        {u"2147483647", true, 2147483647u},
        {u"2147483648", true, std::nullopt},
        {u"-2147483648", true, 0x80000000u},
        {u"-2147483649", true, std::nullopt},
        {u"99999999999999999999999", false, std::nullopt},
    };
    for (const Row& row : rows) {
        std::u16string text = row.text;
        // The text is narrowed character by character for the failure message, which works because
        // the rows hold only ASCII.
        EXPECT_EQ(ParseDialogInt(text, row.isSigned), row.value) << std::string(text.begin(), text.end());
    }
}

TEST(DialogText, NumbersAreWrittenAsSignedOrUnsigned)
{
    EXPECT_EQ(FormatDialogInt(UINT(-3), true), u"-3");
    // The same 32 bits are written both ways and the flag alone picks the reading: 2^32 - 3 is
    // 4294967293.
    EXPECT_EQ(FormatDialogInt(UINT(-3), false), u"4294967293");
    EXPECT_EQ(FormatDialogInt(0, true), u"0");
}

TEST(DialogTemplates, AnIdNamesOneLayout)
{
    DialogTemplate first;
    first.caption = u"first";
    first.width = 100;
    DialogTemplate second;
    second.caption = u"second";

    // The id has to be free at this point, or the registration below would be refused.
    EXPECT_EQ(FindDialogTemplate(61000), nullptr);
    EXPECT_TRUE(RegisterDialogTemplate(61000, first));
    EXPECT_FALSE(RegisterDialogTemplate(61000, second));
    auto found = FindDialogTemplate(61000);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->caption, u"first");
    // The width is checked along with the caption to show that the refused layout changed neither
    // field.
    EXPECT_EQ(found->width, 100);
}

}
