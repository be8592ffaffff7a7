// The records that cross program boundaries (transport frames, window
// directory entries) and the command-line rules, without any other program.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "ByteOrder.h"
#include "SessionFrame.h"
#include "WindowRecord.h"

namespace {

// Gives a frame that encodes as it stands, for tests to alter one aspect at a time. The negative
// lParam and the dataWord with its top bit set show up sign or width mistakes.
SessionFrame CopyDataFrame(std::size_t size)
{
    SessionFrame frame;
    frame.kind = FrameKind::Send;
    frame.sequence = 7;
    frame.target = 0x10020;
    frame.sender = 0x10030;
    frame.message = kMessageCopyData;
    frame.wParam = 0x10030;
    frame.lParam = -5;
    frame.dataWord = 0xDEADBEEF;
    frame.data.assign(size, 0xA5);
    return frame;
}

TEST(SessionFrame, RoundTripsEveryFieldAtItsOffset)
{
    SessionFrame frame = CopyDataFrame(5136);
    std::vector<std::uint8_t> bytes = *EncodeFrame(frame);
    ASSERT_EQ(bytes.size(), SessionFrame::kHeadSize + 5136);
    // The first word counts the whole frame, head included, not just the data.
    EXPECT_EQ(ReadU32(bytes.data(), 0), bytes.size());
    EXPECT_EQ(bytes[5], static_cast<std::uint8_t>(FrameKind::Send));
    EXPECT_EQ(ReadU32(bytes.data(), 16), 0x10030u);
    // The sign must fill all 64 bits: -5 is stored as 0xFFFFFFFFFFFFFFFB.
    EXPECT_EQ(ReadU64(bytes.data(), 32), std::uint64_t(-5));
    EXPECT_EQ(ReadU32(bytes.data(), 40), 0xDEADBEEFu);
    EXPECT_EQ(DecodeFrame(bytes), frame);
    // Read in place, the data is the bytes behind the head themselves.
    std::optional<FrameInPlace> inPlace = DecodeFrameInPlace(bytes);
    ASSERT_TRUE(inPlace);
    EXPECT_EQ(inPlace->data.data(), bytes.data() + SessionFrame::kHeadSize);
    EXPECT_EQ(inPlace->data.size(), 5136u);
    // The in-place form leaves frame.data empty and hands out a view into bytes instead, so that
    // buffer must outlive the view.
    EXPECT_TRUE(inPlace->frame.data.empty());

    SessionFrame post;
    post.kind = FrameKind::Post;
    post.target = 1;
    post.message = 0x401;
    // Extreme values: every bit of wParam set and the lowest lParam, so a field narrowed to 32
    // bits would not come back equal.
    post.wParam = 0xFFFFFFFFFFFFFFFFull;
    post.lParam = INT64_MIN;
    EXPECT_EQ(DecodeFrame(*EncodeFrame(post)), post);

    // A notify-send carries its data as a send does; only the kind differs.
    SessionFrame notify = frame;
    notify.kind = FrameKind::Notify;
    std::vector<std::uint8_t> notifyBytes = *EncodeFrame(notify);
    EXPECT_EQ(notifyBytes[5], static_cast<std::uint8_t>(FrameKind::Notify));
    // With the kind byte made equal, one comparison of the whole buffers proves that no other byte
    // depends on the kind.
    notifyBytes[5] = bytes[5];
    EXPECT_EQ(notifyBytes, bytes);
    EXPECT_EQ(DecodeFrame(*EncodeFrame(notify)), notify);
}

TEST(SessionFrame, LargestCopyDataFitsAndOneByteMoreIsRefused)
{
    EXPECT_TRUE(EncodeFrame(CopyDataFrame(kMaxCopyDataBytes)).has_value());
    EXPECT_FALSE(EncodeFrame(CopyDataFrame(kMaxCopyDataBytes + 1)).has_value());
}

TEST(SessionFrame, MalformedFramesAreRefused)
{
    const std::vector<std::uint8_t> good = *EncodeFrame(CopyDataFrame(8));
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
    };
    // Each case overwrites one byte of a good frame, so the refusal can be put down to that byte.
    // For example, the frame carries 8 bytes of data, and a 9 written into its data size no longer
    // agrees with them.
    const Case cases[] = {
        {"size word", 0, 0x39},
        {"version", 4, 2},
        {"unknown kind", 5, 9},
        {"status in a request", 6, 1},
        {"reserved byte", 7, 1},
        {"data size", 44, 9},
        {"message neither copy-data nor close", 20, 0x11},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = good;
        bad[c.offset] = c.value;
        EXPECT_FALSE(DecodeFrame(bad).has_value()) << c.name;
    }
    EXPECT_FALSE(DecodeFrame(std::span(good.data(), good.size() - 1)).has_value()) << "truncated";
    EXPECT_FALSE(DecodeFrame(std::span(good.data(), 47)).has_value()) << "shorter than the head";

    // Size 0 rules out the data bytes as the reason for the refusal: copy-data cannot be posted
    // even when empty.
    SessionFrame postedCopyData = CopyDataFrame(0);
    postedCopyData.kind = FrameKind::Post;
    EXPECT_FALSE(EncodeFrame(postedCopyData).has_value());
    SessionFrame closeWithData = CopyDataFrame(4);
    closeWithData.message = kMessageClose;
    EXPECT_FALSE(EncodeFrame(closeWithData).has_value());
}

TEST(WindowRecord, RoundTripsAndRefusesDamagedEntries)
{
    WindowRecord record;
    record.handle = 0x10010;
    // The second number needs more than 32 bits, so cutting it short would break the round trip.
    // The two flags below differ, so swapping them would show as well.
    record.owner = {4242, 987654321012ull};
    record.threadId = 4243;
    record.parent = 0x10000;
    record.visible = true;
    record.topLevel = false;
    record.className = u"Miranda";
    record.title = u"好友系统";
    std::vector<std::uint8_t> bytes = EncodeWindowRecord(record);
    // Lengths count UTF-16 units, not characters of some other encoding: 7 for the class name and
    // 4 for the title, at 2 bytes each, make 22 bytes behind the head.
    ASSERT_EQ(bytes.size(), WindowRecord::kHeadSize + 2 * (7 + 4));
    EXPECT_EQ(DecodeWindowRecord(bytes), record);

    std::vector<std::uint8_t> badFlag = bytes;
    // A flag value of 2 is refused rather than read as merely nonzero.
    badFlag[28] = 2;
    EXPECT_FALSE(DecodeWindowRecord(badFlag));
    std::vector<std::uint8_t> longerTitle = bytes;
    // The title now claims 5 units, 10 bytes, while 8 bytes are left for it.
    WriteU16(longerTitle.data(), 32, 5);
    EXPECT_FALSE(DecodeWindowRecord(longerTitle));
    EXPECT_FALSE(DecodeWindowRecord(std::span(bytes.data(), bytes.size() - 2)));

    // An overlong title is no error: it is cut to the limit, and the entry still decodes.
    record.title.assign(WindowRecord::kMaxTitleLength + 10, u'x');
    EXPECT_EQ(DecodeWindowRecord(EncodeWindowRecord(record))->title.size(), WindowRecord::kMaxTitleLength);
}

TEST(CommandLine, SplitsAsThePlatformDoes)
{
    struct Case {
        std::u16string line;
        std::vector<std::u16string> words;
    };
    // Backslashes are special just before a quote: three and a quote give one backslash and a
    // literal quote, two and a quote give one backslash and end the quoted part, and the one in
    // d\e stays. Inside quotes a doubled quote stands for one. Quotes may open in mid-word, so c"d
    // e"f is the single word cd ef. An empty pair still makes a word, and an unclosed quote runs
    // to the end of the line.
    const Case cases[] = {
        {u"torvane10.exe /RoomToken:0x8123 /ServerType:3", {u"torvane10.exe", u"/RoomToken:0x8123", u"/ServerType:3"}},
        {u"  \"C:\\Program Files\\x.exe\"  a\tb ", {u"C:\\Program Files\\x.exe", u"a", u"b"}},
        {u"p \"a b\" c\"d e\"f", {u"p", u"a b", u"cd ef"}},
        {u"p a\\\\\\\"b \"c\\\\\" d\\e", {u"p", u"a\\\"b", u"c\\", u"d\\e"}},
        {u"p \"say \"\"hi\"\"\"", {u"p", u"say \"hi\""}},
        {u"p \"\" x", {u"p", u"", u"x"}},
        {u"p \"unclosed tail", {u"p", u"unclosed tail"}},
        {u"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.words) << std::string(c.line.begin(), c.line.end());
}

TEST(CommandLine, JoinedArgumentsSplitBackUnchanged)
{
    // Unquoted, the empty argument would vanish and the ones with a space would split in two.
    // Backslashes before a quote or at the end are the hard part, since they could escape a quote
    // that the joining adds.
    const std::vector<std::u16string> arguments = {u"plain", u"with space", u"", u"quote\"inside", u"trailing\\",
                                                   u"mid\\\\\"mix", u"房间 一"};
    std::vector<std::u16string> split = SplitCommandLine(u"prog " + JoinCommandLineArguments(arguments));
    // The word "prog" stands in the program's place and is no argument, so it goes before the
    // comparison.
    split.erase(split.begin());
    EXPECT_EQ(split, arguments);
    // Arguments that need no quoting are joined bare, with one space between them; the exact text
    // matters here, not just how it splits.
    EXPECT_EQ(JoinCommandLineArguments({u"/RoomToken:0x8123", u"/ServerType:3"}), u"/RoomToken:0x8123 /ServerType:3");
}

}
