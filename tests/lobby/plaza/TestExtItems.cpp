// The reader of tagged extension items and the text-item copy rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExtItemText.h"
#include "RecvPacketHelper.h"

namespace {

using Bytes = std::vector<BYTE>;

// An item written by hand from the layout: u16 size, u16 type, data.
void appendItem(Bytes& run, WORD type, const Bytes& data, int claimedSize = -1)
{
    // A negative claimedSize, the default, means the head tells the truth. Any value from 0 up
    // goes into the head unchanged, so a test can claim 4 bytes and append 3.
    WORD size = static_cast<WORD>(claimedSize >= 0 ? claimedSize : static_cast<int>(data.size()));
    run.push_back(static_cast<BYTE>(size & 0xFF));
    // Both head fields go out low byte first: type 1001 is 0x03E9 and is appended as E9 03.
    run.push_back(static_cast<BYTE>(size >> 8));
    run.push_back(static_cast<BYTE>(type & 0xFF));
    run.push_back(static_cast<BYTE>(type >> 8));
    run.insert(run.end(), data.begin(), data.end());
}

// One item as the reader reported it. hadPointer is kept apart from data because an empty vector
// alone would not show whether the reader returned a null pointer.
struct Walked {
    WORD type;
    WORD size;
    Bytes data;
    bool hadPointer;
};

// Reads a whole run through one reader and copies each item out, so the result does not depend on
// the run staying alive.
std::vector<Walked> walk(const Bytes& run)
{
    CRecvPacketHelper reader(run.data(), static_cast<WORD>(run.size()));
    std::vector<Walked> items;
    tagExtItemHead head {};
    // The loop is steered by head.wType and not by the returned pointer. An empty item returns
    // null but has a type, and ending on null would drop the items behind it.
    for (const BYTE* data = reader.NextItem(head); head.wType != 0; data = reader.NextItem(head)) {
        Walked item {head.wType, head.wDataSize, {}, data != nullptr};
        if (data != nullptr)
            item.data.assign(data, data + head.wDataSize);
        items.push_back(item);
    }
    return items;
}

TEST(RecvPacketHelper, WalksItemsInOrderAndEndsAtTheRunEnd)
{
    Bytes run;
    appendItem(run, 2, {'a', 0, 0, 0});
    appendItem(run, 2, {'b', 0, 0, 0});
    appendItem(run, 1001, {});
    appendItem(run, 304, {7});
    std::vector<Walked> items = walk(run);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].data, (Bytes {'a', 0, 0, 0}));
    EXPECT_EQ(items[1].data, (Bytes {'b', 0, 0, 0}));
    // An empty item yields its type without data.
    EXPECT_EQ(items[2].type, 1001);
    // Null here does not mean the end: the item behind this one, type 304, must still be read.
    EXPECT_FALSE(items[2].hadPointer);
    EXPECT_EQ(items[3].type, 304);
    EXPECT_EQ(items[3].data, (Bytes {7}));
}

// A run and the number of good items that must be read before the reader refuses to go on.
struct EndCase {
    const char* name;
    Bytes run;
    size_t itemsBeforeEnd;
};

class RecvPacketHelperEnd : public ::testing::TestWithParam<EndCase> {};

// After the good items, NextItem must return null, zero both head fields and leave the position
// alone.
TEST_P(RecvPacketHelperEnd, StopsWithoutMovingAndStaysStopped)
{
    const EndCase& param = GetParam();
    CRecvPacketHelper reader(param.run.data(), static_cast<WORD>(param.run.size()));
    tagExtItemHead head {};
    for (size_t i = 0; i < param.itemsBeforeEnd; ++i) {
        reader.NextItem(head);
        ASSERT_NE(head.wType, 0) << "item " << i;
    }
    // The reference is taken after the last good item, so a refused read that still skipped a head
    // or some data would show as a different position.
    WORD stoppedAt = reader.GetPosition();
    // The first attempt shows that a refusal does not move the reader, the second that asking
    // again gives the same answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The head is filled with 99 each time, so the zeros checked below can only come from this
        // call and not from an earlier one.
        head = {99, 99};
        EXPECT_EQ(reader.NextItem(head), nullptr);
        EXPECT_EQ(head.wType, 0);
        EXPECT_EQ(head.wDataSize, 0);
        EXPECT_EQ(reader.GetPosition(), stoppedAt);
    }
}

// Puts raw bytes behind one good item of 6 bytes (head 4, data 2). With the tail {1, 0, 2} three
// bytes are left, one too few for another head.
Bytes itemThen(Bytes tail)
{
    Bytes run;
    appendItem(run, 2, {'x', 0});
    run.insert(run.end(), tail.begin(), tail.end());
    return run;
}

// The head claims 4 bytes but 3 follow, so the item ends one byte behind the run.
Bytes overrunning()
{
    Bytes run;
    appendItem(run, 3, {1, 2, 3}, 4);
    return run;
}

// A size that would wrap a 16-bit sum of position, head and data size.
Bytes wrapping()
{
    // The second item starts at position 6. Added in 16 bits, 6 + 4 + 0xFFFF gives 9, which lies
    // inside the 12-byte run, so a wrapped bounds check would accept the item.
    Bytes run = itemThen({});
    appendItem(run, 3, {1, 2}, 0xFFFF);
    return run;
}

// The item behind the type 0 is well formed, so a walk that went on past the zero would return it.
Bytes typeZeroThenMore()
{
    Bytes run;
    appendItem(run, 0, {1, 2});
    appendItem(run, 2, {'a', 0});
    return run;
}

// The case name becomes part of the test name, for which googletest takes no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecvPacketHelperEnd,
    ::testing::Values(EndCase {"EmptyRun", {}, 0}, EndCase {"ThreeBytesLeft", itemThen({1, 0, 2}), 1},
                      EndCase {"OverrunningItem", overrunning(), 0}, EndCase {"SizeThatWouldWrap", wrapping(), 1}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(RecvPacketHelper, ItemOfTypeZeroEndsTheWalkEvenWhenBytesFollow)
{
    EXPECT_TRUE(walk(typeZeroThenMore()).empty());
}

TEST(RecvPacketHelper, ItemThatEndsExactlyAtTheRunEndIsRead)
{
    Bytes run;
    // Head and data make 9 bytes, exactly the run. A bounds check that demanded at least one byte
    // behind the item would lose it.
    appendItem(run, 217, {1, 2, 3, 4, 5});
    std::vector<Walked> items = walk(run);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].data.size(), 5u);
}

// The field size is given in characters and the data size in bytes. The text is laid over the
// start of the field, and the last character is set to zero in every case.
TEST(CopyTextItem, CopiesOverTheStartAndTerminatesTheField)
{
    // The field starts as four CJK characters, so every byte of it shows.
    struct Case {
        const char* name;
        Bytes data;
        std::u16string expected;
    };
    // In the odd case the third byte replaces only the low half of the second character: 0x4E02
    // becomes 0x4E62. The third character stays, and the fourth becomes the terminator.
    const Case cases[] = {
        {"shorter text keeps the tail", {'a', 0, 0, 0}, {u'a', 0, 0x4E03, 0}},
        {"full width is cut by the terminator", {'a', 0, 'b', 0, 'c', 0, 'd', 0}, {u'a', u'b', u'c', 0}},
        {"longer data never passes the field", {'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0}, {u'a', u'b', u'c', 0}},
        {"odd size fills a low byte", {'a', 0, 'b'}, {u'a', 0x4E00 | 'b', 0x4E03, 0}},
        {"empty item only terminates", {}, {0x4E01, 0x4E02, 0x4E03, 0}},
    };
    for (const Case& c : cases) {
        char16_t field[4] = {0x4E01, 0x4E02, 0x4E03, 0x4E04};
        CopyTextItem(field, 4, c.data.data(), c.data.size());
        // The comparison covers all four characters by length, so what lies behind an inner zero
        // is checked as well.
        EXPECT_EQ(std::u16string(field, 4), c.expected) << c.name;
    }
}

} // namespace
