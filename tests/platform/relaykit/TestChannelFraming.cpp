// The receiving end of the copy-data channel: only a well-framed channel
// message reaches the sink, and it reaches it with its head, its data and
// its sender.
#include <vector>

#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "ChannelMessage.h"
#include "IPCRecvCopyData.h"
#include "WindowMessages.h"

namespace {

// Each accepted message adds one entry to all three vectors, so the same index in heads, bodies
// and senders describes the same message.
class RecordingSink final : public IChannelMessageSink {
public:
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override
    {
        return QueryOwnInterface<IChannelMessageSink>(this, IID_IChannelMessageSink, VER_IChannelMessageSink_Main,
                                                      iid, version);
    }
    bool HandleChannelMessage(const tagChannelHead& head, const void* data, WORD size, HWND sender) override
    {
        heads.push_back(head);
        const BYTE* bytes = static_cast<const BYTE*>(data);
        // The bytes are copied, so the test can compare them after the call has returned; a
        // message with no data still adds an empty body.
        bodies.emplace_back(bytes, bytes + size);
        senders.push_back(sender);
        return answer;
    }
    std::vector<tagChannelHead> heads;
    std::vector<std::vector<BYTE>> bodies;
    std::vector<HWND> senders;
    bool answer = true;
};

// The head is four 16-bit words, 8 bytes in all, followed by dataSize filler bytes. packetSize is
// written as given and never checked against the real length, which lets a case claim a false
// size.
std::vector<BYTE> Message(WORD version, WORD packetSize, WORD main, WORD sub, size_t dataSize)
{
    std::vector<BYTE> bytes(8 + dataSize, 0x5A);
    WriteU16(bytes.data(), 0, version);
    WriteU16(bytes.data(), 2, packetSize);
    WriteU16(bytes.data(), 4, main);
    WriteU16(bytes.data(), 6, sub);
    return bytes;
}

struct FramingCase {
    const char* name;
    DWORD dataWord;
    std::vector<BYTE> bytes;
    bool reachesSink;
};

class ChannelFraming : public ::testing::TestWithParam<FramingCase> {};

} // namespace

TEST_P(ChannelFraming, OnlyAWellFramedMessageReachesTheSink)
{
    const FramingCase& c = GetParam();
    // Declared before the receiver, so the sink outlives the object that is given its address.
    RecordingSink sink;
    CIPCRecvCopyData receiver;
    ASSERT_TRUE(receiver.SetChannelMessageSink(&sink));
    // The parameter is const, while the copy-data structure takes a pointer to writable bytes.
    std::vector<BYTE> bytes = c.bytes;
    COPYDATASTRUCT message {c.dataWord, DWORD(bytes.size()), bytes.data()};
    const HWND sender = HandleFromValue(0x10020);
    EXPECT_EQ(receiver.OnCopyData(sender, &message), c.reachesSink);
    // This must stop the test on a mismatch, since the checks below read element 0.
    ASSERT_EQ(sink.heads.size(), c.reachesSink ? 1u : 0u);
    if (c.reachesSink) {
        EXPECT_EQ(sink.heads[0].wMainCmdID, ReadU16(bytes.data(), 4));
        EXPECT_EQ(sink.heads[0].wSubCmdID, ReadU16(bytes.data(), 6));
        EXPECT_EQ(sink.bodies[0], std::vector<BYTE>(bytes.begin() + 8, bytes.end()));
        EXPECT_EQ(sink.senders[0], sender);
    }
}

// Each refused case breaks one rule and keeps the others. The largest message is 8 + 5128 = 5136
// bytes; one data byte more gives 5137, refused although its size word is true. The two false
// sizes claim 20 and 8 for a message of 8 + 4 = 12 bytes.
INSTANTIATE_TEST_SUITE_P(
    Messages, ChannelFraming,
    ::testing::Values(FramingCase {"Ready", 1, Message(1, 8, 0, 1, 0), true},
                      FramingCase {"LargestGameMessage", 1, Message(1, 5136, 1, 2, 5128), true},
                      FramingCase {"OtherDataWord", 2, Message(1, 8, 0, 1, 0), false},
                      FramingCase {"ShorterThanItsHead", 1, std::vector<BYTE> {1, 0, 7, 0, 0, 0, 1}, false},
                      FramingCase {"LongerThanTheChannel", 1, Message(1, 5137 & 0xFFFF, 1, 2, 5129), false},
                      FramingCase {"OtherVersion", 1, Message(2, 8, 0, 1, 0), false},
                      FramingCase {"PacketSizeClaimsMore", 1, Message(1, 20, 1, 1, 4), false},
                      FramingCase {"PacketSizeClaimsLess", 1, Message(1, 8, 1, 1, 4), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChannelReceiver, WithoutASinkNothingIsTaken)
{
    CIPCRecvCopyData receiver;
    EXPECT_FALSE(receiver.SetChannelMessageSink(nullptr));
    // The same bytes as the accepted "Ready" case, so only the absent sink can account for the
    // refusal.
    std::vector<BYTE> bytes = Message(1, 8, 0, 1, 0);
    COPYDATASTRUCT message {1, DWORD(bytes.size()), bytes.data()};
    EXPECT_FALSE(receiver.OnCopyData(nullptr, &message));
    EXPECT_FALSE(receiver.OnCopyData(nullptr, nullptr));
}
