// The writer of tagged extension items: the bytes it writes, the capacity
// rule, and that the reader walks back what it wrote.
#include <gtest/gtest.h>

#include <vector>

#include "RecvPacketHelper.h"
#include "SendPacketHelper.h"

namespace {

using Bytes = std::vector<BYTE>;

// Three items fill the capacity exactly: 4 + 4, then 4 + 0, then 4 + 1 bytes make 17.
TEST(SendPacketHelper, WritesHeadAndDataAtTheUsedSize)
{
    // Three bytes more than the writer is told of; they must still be 0xEE at the end.
    Bytes buffer(20, 0xEE);
    CSendPacketHelper writer(buffer.data(), 17);
    const BYTE nickname[] = {'a', 0, 0, 0};
    const BYTE relation = 2;
    ASSERT_TRUE(writer.AppendItem(nickname, 4, 2));
    ASSERT_TRUE(writer.AppendItem(nullptr, 0, 1001));
    ASSERT_TRUE(writer.AppendItem(&relation, 1, 304));
    ASSERT_EQ(writer.GetDataSize(), 17);
    // Each head is the data size, then the type, both 16-bit with the low byte first: 1001 is
    // 0x03E9, so E9 03, and 304 is 0x0130, so 30 01.
    const Bytes expected = {4, 0, 2, 0, 'a', 0, 0, 0, 0, 0, 0xE9, 0x03, 1, 0, 0x30, 0x01, 2, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(buffer, expected);
}

TEST(SendPacketHelper, RefusesAnItemThatDoesNotFitAndWritesNothing)
{
    struct Case {
        WORD capacity;
        WORD used; // bytes of a first item's data, 0 for none
        WORD dataSize;
        bool fits;
    };
    const Case cases[] = {
        {8, 0, 4, true},       // exactly full
        {8, 0, 5, false},      // one byte over
        {3, 0, 0, false},      // not even the head
        {4, 0, 0, true},       // the head alone
        {20, 8, 8, true},      // 8 + 4 + 8 = 20
        {20, 8, 9, false},
        {0xFFFF, 0, 0xFFFF, false}, // would wrap a 16-bit sum
    };
    for (const Case& c : cases) {
        // The 8 spare bytes keep a small overrun inside the vector, where the comparison with
        // `before` shows it.
        Bytes buffer(size_t(c.capacity) + 8, 0xEE);
        Bytes data(c.dataSize > c.used ? c.dataSize : c.used, 0x11);
        CSendPacketHelper writer(buffer.data(), c.capacity);
        if (c.used > 0) {
            // `used` counts the 4-byte head too: 8 means 4 bytes of data here.
            ASSERT_TRUE(writer.AppendItem(data.data(), c.used - 4, 7));
        }
        // Taken after the first item, so a refusal must leave that item intact as well.
        Bytes before = buffer;
        WORD usedBefore = writer.GetDataSize();
        EXPECT_EQ(writer.AppendItem(data.data(), c.dataSize, 215), c.fits) << c.capacity << "/" << c.dataSize;
        if (!c.fits) {
            EXPECT_EQ(buffer, before);
            EXPECT_EQ(writer.GetDataSize(), usedBefore);
        }
    }
}

TEST(SendPacketHelper, ReaderWalksBackWhatWasWritten)
{
    Bytes buffer(64, 0);
    CSendPacketHelper writer(buffer.data(), 64);
    const BYTE signature[] = {'h', 0, 'i', 0, 0, 0};
    const BYTE gift[] = {1, 2, 3, 4};
    ASSERT_TRUE(writer.AppendItem(signature, sizeof signature, 215));
    ASSERT_TRUE(writer.AppendItem(gift, 4, 216));
    // The reader gets the 18 bytes written (4 + 6 + 4 + 4), not the buffer's 64, so its end falls
    // right after the second item.
    CRecvPacketHelper reader(buffer.data(), writer.GetDataSize());
    tagExtItemHead head {};
    const BYTE* data = reader.NextItem(head);
    EXPECT_EQ(head.wType, 215);
    EXPECT_EQ(head.wDataSize, sizeof signature);
    EXPECT_EQ(Bytes(data, data + sizeof signature), Bytes(signature, signature + sizeof signature));
    data = reader.NextItem(head);
    EXPECT_EQ(head.wType, 216);
    EXPECT_EQ(Bytes(data, data + 4), Bytes(gift, gift + 4));
    // The head still holds 216 from the last item, so the reader itself must set type 0 at the
    // end.
    reader.NextItem(head);
    EXPECT_EQ(head.wType, 0);
}

} // namespace
