// The emoticon codes the chat views show as pictures: the picker's short
// texts, the number codes and the loudspeaker's mark, the longest first.
#include <string>

#include <gtest/gtest.h>

#include "ExpressionCodes.h"

namespace {

TEST(ExpressionCodes, FindsEachCodeWithItsCellAndLength)
{
    const struct {
        const char16_t* text;
        size_t at;
        int cell;
        size_t length;
    } cases[] = {
        {u"/微笑", 0, 0, 3},
        {u"你好/钱", 2, 19, 2},
        {u"/:7", 0, 7, 3},
        {u"/:19", 0, 19, 4},
        {u"/:64：hello", 0, 20, 4},
        // Two digits at most: the mark, then a plain 0.
        {u"/:640", 0, 20, 4},
        // A number that is no code is no emoticon.
        {u"/:65", 0, -1, 0},
        {u"/:a", 0, -1, 0},
        {u"/:", 0, -1, 0},
        {u"/", 0, -1, 0},
        {u"/哈", 0, -1, 0},
        {u"微笑", 0, -1, 0},
        {u"/微笑", 1, -1, 0},
        {u"/微笑", 5, -1, 0},
    };
    for (const auto& c : cases) {
        size_t length = 99;
        EXPECT_EQ(ExpressionCodeAt(c.text, c.at, length), c.cell) << std::u16string(c.text).size() << " at " << c.at;
        EXPECT_EQ(length, c.length) << "at " << c.at;
    }
}

TEST(ExpressionCodes, ThePickersEmoticonsAreTheStripsFirstCellsAndTheirOwnNumbers)
{
    ASSERT_EQ(PickerExpressionCount() + 1, kExpressionStripCells);
    for (int index = 0; index < PickerExpressionCount(); ++index) {
        const tagExpressionCode* item = PickerExpression(index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->code, index);
        EXPECT_EQ(item->cell, index);
        size_t length = 0;
        EXPECT_EQ(ExpressionCodeAt(item->text, 0, length), index) << index;
        EXPECT_EQ(length, std::u16string(item->text).size());
    }
    EXPECT_EQ(PickerExpression(PickerExpressionCount()), nullptr);
}

} // namespace
