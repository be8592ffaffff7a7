// The framing codec alone: the packet layout, splitting a stream however it
// arrives, and refusing a bad head without losing the packets before it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PacketFraming.h"

namespace {

// These helpers and tests run the framing codec in both directions without a socket. Stream
// encodes a list of messages into one run of bytes with AppendPacket, Split feeds that run to a
// PacketSplitter in pieces and decodes it again, and ExpectSameMessages compares the two lists.
// Message keeps its own data, so it outlives the buffers of both sides.
struct Message {
    WORD mainCommand;
    WORD subCommand;
    std::vector<BYTE> data;
};

std::vector<BYTE> Stream(const std::vector<Message>& messages)
{
    std::vector<BYTE> bytes;
    for (const auto& message : messages)
        EXPECT_TRUE(AppendPacket(bytes, message.mainCommand, message.subCommand, message.data.data(), message.data.size()));
    return bytes;
}

// Feeds the stream in pieces of `chunk` bytes, taking packets out after
// each piece; stops at the first framing error.
std::vector<Message> Split(const std::vector<BYTE>& stream, std::size_t chunk, bool* framingError = nullptr)
{
    // One splitter serves the whole stream, because a packet cut by a piece boundary must be
    // completed by the next Append. A chunk of zero would never advance the offset, so callers
    // pass at least 1.
    PacketSplitter splitter;
    std::vector<Message> messages;
    ReceivedPacket packet;
    for (std::size_t offset = 0; offset < stream.size(); offset += chunk) {
        splitter.Append(stream.data() + offset, std::min(chunk, stream.size() - offset));
        // One piece can complete several packets, so Next is asked until it wants more bytes.
        // Taking a single packet per piece would leave the rest behind when the whole stream comes
        // at once.
        for (;;) {
            const auto result = splitter.Next(packet);
            if (result == PacketSplitter::Result::Packet) {
                messages.push_back(
                    {packet.mainCommand, packet.subCommand, std::vector<BYTE>(packet.data, packet.data + packet.size)});
                continue;
            }
            if (result == PacketSplitter::Result::FramingError) {
                // The flag is only ever set, never reset, so the caller must start it at false.
                // Messages decoded before the error are still returned.
                if (framingError)
                    *framingError = true;
                return messages;
            }
            break;
        }
    }
    return messages;
}

// Steps of 7 make neighbouring bytes differ, so shifted or swapped data is noticed: Filled(4, 1)
// gives 1, 8, 15, 22. Values wrap at 256.
std::vector<BYTE> Filled(std::size_t size, BYTE seed)
{
    std::vector<BYTE> data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = BYTE(seed + i * 7);
    return data;
}

void ExpectSameMessages(const std::vector<Message>& expected, const std::vector<Message>& actual)
{
    // ASSERT leaves this helper when the counts differ, which keeps the loop from indexing past
    // the end of the shorter list.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].mainCommand, actual[i].mainCommand) << "message " << i;
        EXPECT_EQ(expected[i].subCommand, actual[i].subCommand) << "message " << i;
        EXPECT_EQ(expected[i].data, actual[i].data) << "message " << i;
    }
}

}

TEST(PacketFraming, PacketLayoutIsSizeVersionZeroMainSubData)
{
    std::vector<BYTE> bytes;
    const BYTE data[] = {0xAA, 0xBB, 0xCC};
    ASSERT_TRUE(AppendPacket(bytes, 0x0102, 0xA0B0, data, sizeof(data)));
    // The size counts the 8-byte head as well, 8 + 3 = 11, and each WORD goes low byte first, so
    // 0x0102 becomes 02 01.
    const std::vector<BYTE> expected = {11, 0, 1, 0, 0x02, 0x01, 0xB0, 0xA0, 0xAA, 0xBB, 0xCC};
    EXPECT_EQ(expected, bytes);

    std::vector<BYTE> empty;
    ASSERT_TRUE(AppendPacket(empty, 3, 100, nullptr, 0));
    EXPECT_EQ((std::vector<BYTE>{8, 0, 1, 0, 3, 0, 100, 0}), empty);
}

TEST(PacketFraming, DataLimitIs16376Bytes)
{
    // The byte already present shows that AppendPacket adds behind existing content. It also moves
    // the size field to bytes[1] and bytes[2], where 16384 = 0x4000 reads 00 40.
    std::vector<BYTE> bytes = {0x55};
    const auto largest = Filled(kPacketMaxDataSize, 1);
    ASSERT_TRUE(AppendPacket(bytes, 1, 2, largest.data(), largest.size()));
    EXPECT_EQ(1 + kPacketMaxSize, bytes.size());
    EXPECT_EQ(0x00, bytes[1]);
    EXPECT_EQ(0x40, bytes[2]) << "size 16384 little-endian";

    const auto tooLarge = Filled(kPacketMaxDataSize + 1, 1);
    // A refused packet must leave the buffer as it was; half a head left in it would spoil the
    // packets appended later.
    std::vector<BYTE> untouched = {0x55};
    EXPECT_FALSE(AppendPacket(untouched, 1, 2, tooLarge.data(), tooLarge.size()));
    EXPECT_EQ(std::vector<BYTE>{0x55}, untouched);
}

TEST(PacketFraming, StreamSplitsTheSameWhateverThePieces)
{
    const std::vector<Message> messages = {
        {1, 100, Filled(40, 3)},
        {2, 0, {}},
        {0xFFFF, 0xFFFF, Filled(kPacketMaxDataSize, 9)},
        {3, 100, Filled(1, 200)},
    };
    const auto stream = Stream(messages);
    // Pieces of 1 and 2 cut inside the head, 7, 8 and 9 lie around its 8 bytes, and the last size
    // delivers all four packets in one Append.
    for (std::size_t chunk : {std::size_t(1), std::size_t(2), std::size_t(7), std::size_t(8), std::size_t(9),
                              std::size_t(4096), kPacketMaxSize, stream.size()}) {
        SCOPED_TRACE("pieces of " + std::to_string(chunk));
        bool framingError = false;
        ExpectSameMessages(messages, Split(stream, chunk, &framingError));
        EXPECT_FALSE(framingError);
    }
}

TEST(PacketFraming, IncompletePacketWaits)
{
    auto stream = Stream({{5, 6, Filled(20, 1)}});
    // The packet is 8 + 20 = 28 bytes, so 27 remain. Next must neither hand out a short packet nor
    // drop what it has buffered.
    stream.pop_back();
    PacketSplitter splitter;
    splitter.Append(stream.data(), stream.size());
    ReceivedPacket packet;
    EXPECT_EQ(PacketSplitter::Result::NeedMore, splitter.Next(packet));
    EXPECT_EQ(stream.size(), splitter.BufferedBytes());
    const BYTE last = Filled(20, 1).back();
    splitter.Append(&last, 1);
    EXPECT_EQ(PacketSplitter::Result::Packet, splitter.Next(packet));
    EXPECT_EQ(Filled(20, 1), std::vector<BYTE>(packet.data, packet.data + packet.size));
    EXPECT_EQ(0u, splitter.BufferedBytes());
}

TEST(PacketFraming, BadHeadAfterGoodPacketsLosesNoneOfThem)
{
    struct BadHead {
        const char* name;
        std::vector<BYTE> head;
    };
    // Each head departs from a valid one in a single field, so a case passes only if that field is
    // checked. 0x01, 0x40 is 16385, one above the limit.
    const BadHead cases[] = {
        {"size below the head", {7, 0, 1, 0, 1, 0, 1, 0}},
        {"size zero", {0, 0, 1, 0, 1, 0, 1, 0}},
        {"size above 16384", {0x01, 0x40, 1, 0, 1, 0, 1, 0}},
        {"size 0xFFFF", {0xFF, 0xFF, 1, 0, 1, 0, 1, 0}},
        {"version 0", {8, 0, 0, 0, 1, 0, 1, 0}},
        {"version 2", {8, 0, 2, 0, 1, 0, 1, 0}},
        {"byte 3 set", {8, 0, 1, 1, 1, 0, 1, 0}},
    };
    const std::vector<Message> good = {{1, 100, Filled(30, 5)}, {1, 101, {}}};
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        auto stream = Stream(good);
        stream.insert(stream.end(), bad.head.begin(), bad.head.end());
        // A good packet after the bad head must not come out either.
        const auto after = Stream({{9, 9, Filled(4, 1)}});
        stream.insert(stream.end(), after.begin(), after.end());
        // In one piece, the good packets and the bad head are buffered together, and Next must
        // still return both packets before it reports the error.
        for (std::size_t chunk : {std::size_t(1), std::size_t(5), stream.size()}) {
            bool framingError = false;
            ExpectSameMessages(good, Split(stream, chunk, &framingError));
            EXPECT_TRUE(framingError) << "pieces of " << chunk;
        }
    }
}

TEST(PacketFraming, FramingErrorStaysUntilCleared)
{
    PacketSplitter splitter;
    const BYTE bad[] = {8, 0, 9, 0, 0, 0, 0, 0};
    splitter.Append(bad, sizeof(bad));
    ReceivedPacket packet;
    EXPECT_EQ(PacketSplitter::Result::FramingError, splitter.Next(packet));

    const auto good = Stream({{1, 2, Filled(3, 3)}});
    splitter.Append(good.data(), good.size());
    EXPECT_EQ(PacketSplitter::Result::FramingError, splitter.Next(packet));

    // After a bad head the packet boundaries are lost, so appending good bytes does not help.
    // Clear drops the error along with the buffered bytes, and the good packet has to be appended
    // anew.
    splitter.Clear();
    splitter.Append(good.data(), good.size());
    ASSERT_EQ(PacketSplitter::Result::Packet, splitter.Next(packet));
    EXPECT_EQ(2, packet.subCommand);
}
