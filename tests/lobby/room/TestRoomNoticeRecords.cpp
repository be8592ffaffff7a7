// The room server's short notices read at their offsets: the bytes are
// written here from the record table, with a filler in every unread byte,
// and a refused notice leaves what it would have filled unchanged.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "RoomServerRecords.h"

namespace {

using Bytes = std::vector<BYTE>;

// The buffer must already hold the text and its NUL from `at` on, since nothing here grows it. The
// NUL is written explicitly because the filler around it is not zero.
void PutText(Bytes& bytes, size_t at, const std::u16string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
        WriteU16(bytes.data(), at + 2 * i, text[i]);
    WriteU16(bytes.data(), at + 2 * text.size(), 0);
}

TEST(RoomNoticeRecords, TwoNoticesAreTwoHalvesOfExactly1024Bytes)
{
    Bytes notices(kTwoNoticesSize, 0x41);
    PutText(notices, 0, u"第一条");
    PutText(notices, 512, u"第二条");
    TwoNotices read;
    ASSERT_TRUE(ReadTwoNotices(notices.data(), notices.size(), read));
    EXPECT_EQ(read.first, u"第一条");
    EXPECT_EQ(read.second, u"第二条");

    // A first text without its NUL ends with its half.
    Bytes full(kTwoNoticesSize, 0);
    // 512 bytes hold 256 characters, so the half is full with no room for a NUL; reading on would
    // run into the second half.
    for (size_t at = 0; at < 512; at += 2)
        WriteU16(full.data(), at, u'字');
    ASSERT_TRUE(ReadTwoNotices(full.data(), full.size(), read));
    EXPECT_EQ(read.first, std::u16string(256, u'字'));
    EXPECT_EQ(read.second, u"");

    for (size_t size : {kTwoNoticesSize - 1, kTwoNoticesSize + 1}) {
        // Given known texts first, so that a refused read which touched either one would show.
        TwoNotices kept{u"甲", u"乙"};
        Bytes wrong(size, 0x41);
        EXPECT_FALSE(ReadTwoNotices(wrong.data(), wrong.size(), kept)) << size;
        EXPECT_EQ(kept.first, u"甲");
        EXPECT_EQ(kept.second, u"乙");
    }
}

TEST(RoomNoticeRecords, TheCaptainNoticeHoldsTheCaptainsIdAndTheText)
{
    // Four bytes of id, then six characters and their NUL.
    Bytes notice(4 + 2 * 7, 0x41);
    WriteU32(notice.data(), 0, 1000);
    PutText(notice, 4, u"你成为了队长");
    CaptainNotice read;
    ASSERT_TRUE(ReadCaptainNotice(notice.data(), notice.size(), read));
    EXPECT_EQ(read.userId, 1000u);
    EXPECT_EQ(read.text, u"你成为了队长");

    CaptainNotice kept{7, u"甲"};
    EXPECT_FALSE(ReadCaptainNotice(notice.data(), 3, kept));
    EXPECT_EQ(kept.userId, 7u);
    EXPECT_EQ(kept.text, u"甲");
    // The id alone is enough and gives an empty text. `read` still held the earlier text, so this
    // also shows that it is replaced.
    ASSERT_TRUE(ReadCaptainNotice(notice.data(), 4, read));
    EXPECT_EQ(read.text, u"");
}

TEST(RoomNoticeRecords, TheChallengeStateIsTheFirstFourBytes)
{
    // The fifth byte is filler: more than four bytes are accepted and the rest ignored, while
    // three are refused.
    const Bytes state{2, 0, 0, 0, 0x41};
    DWORD read = 9;
    EXPECT_FALSE(ReadChallengeState(state.data(), 3, read));
    EXPECT_EQ(read, 9u);
    ASSERT_TRUE(ReadChallengeState(state.data(), state.size(), read));
    EXPECT_EQ(read, 2u);
}

TEST(RoomNoticeRecords, ThePrizeListReadsTheWholeRecordsItCarries)
{
    // Ten records of 44 bytes and five bytes over, 445 in all, which is as far as the longest case
    // reads.
    Bytes list(kBossPrizeCount * kBossPrizeSize + 5, 0x41);
    for (size_t record = 0; record < kBossPrizeCount; ++record) {
        WriteU32(list.data(), record * 44, DWORD(2000 + record));
        // Each prize gets its own number, record 1's prize 2 being 102, so a wrong offset or
        // record size shows up as a wrong value.
        for (size_t prize = 0; prize < 10; ++prize)
            WriteU32(list.data(), record * 44 + 4 + 4 * prize, DWORD(100 * record + prize));
    }
    // The number of records is the size divided by 44, rounded down: 43 gives 0, 98 gives 2, and
    // the five bytes after the tenth add none.
    const struct {
        const char* name;
        size_t size;
        size_t records;
    } cases[] = {
        {"none whole", 43, 0},
        {"two and a part", 2 * 44 + 10, 2},
        {"ten", 440, 10},
        {"ten and more bytes", 445, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BossPrize> prizes = ReadBossPrizes(list.data(), c.size);
        // Stops the test on a wrong count, since the loop below runs over what was returned and
        // would pass on an empty list.
        ASSERT_EQ(prizes.size(), c.records);
        for (size_t record = 0; record < prizes.size(); ++record) {
            EXPECT_EQ(prizes[record].winnerId, 2000 + record);
            for (size_t prize = 0; prize < 10; ++prize)
                EXPECT_EQ(prizes[record].prizes[prize], 100 * record + prize);
        }
    }
}

} // namespace
