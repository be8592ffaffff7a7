// Two real programs of one session: this test and session_peer, started
// with CreateProcess. The test's own window ("room") lives in this process;
// the peer answers the PeerProtocol messages. No event loop is needed here:
// everything the peer sends back arrives as a synchronous send while this
// program waits in its own send, and is answered from that wait.
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PeerProtocol.h"
#include "Processes.h"
#include "ByteOrder.h"
#include "SessionEndpoint.h"
#include "SessionTestFolder.h"
#include "SharedMemory.h"
#include "WindowDirectory.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Received {
    DWORD dataWord = 0;
    WindowHandle sender = 0;
    std::vector<std::uint8_t> data;
};

class RoomWindow final : public IWindowDelivery {
public:
    std::optional<LRESULT> DeliverToWindow(const DeliveredMessage& message) override
    {
        if (message.target != window || message.message != kMessageCopyData)
            return std::nullopt;
        received.push_back({message.dataWord, message.sender, {message.data.begin(), message.data.end()}});
        return onCopyData ? onCopyData(message) : 77;
    }

    WindowHandle window = 0;
    std::vector<Received> received;
    std::function<LRESULT(const DeliveredMessage&)> onCopyData;
};

std::vector<std::uint8_t> U32Bytes(std::uint32_t value)
{
    std::vector<std::uint8_t> bytes(4);
    WriteU32(bytes.data(), 0, value);
    return bytes;
}

// What the peer's kRecordWhole takes as whole: the value, the size, and
// the value's low byte in every later byte.
std::vector<std::uint8_t> WholeBytes(std::uint32_t value, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size, static_cast<std::uint8_t>(value & 0xFF));
    WriteU32(bytes.data(), 0, value);
    WriteU32(bytes.data(), 4, static_cast<std::uint32_t>(size));
    return bytes;
}

class TwoPrograms : public testing::Test {
protected:
    void SetUp() override
    {
        m_directory.emplace(m_folder.Session());
        m_endpoint = SessionEndpoint::Open(*m_directory, m_room);
        ASSERT_TRUE(m_endpoint);
        m_room.window = m_directory->Register({u"JvTestRoom", u"room", 0, true, true});
        ASSERT_NE(m_room.window, 0u);
        m_peer = StartPeer(u"peer one", &m_peerProcess);
        ASSERT_NE(m_peer, 0u);
    }

    void TearDown() override { StopPeer(m_peerProcess); }

    // Starts a peer in the session JV_SESSION_DIR names and waits (bounded)
    // until its window is registered.
    WindowHandle StartPeer(const std::u16string& title, PROCESS_INFORMATION* process) const
    {
        std::u16string line = u"session_peer.exe serve \"" + title + u"\" /RoomToken:0x8123 /ServerType:3";
        STARTUPINFO startup;
        startup.cb = sizeof(startup);
        if (!CreateProcess(nullptr, line.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, process))
            return 0;
        WindowDirectory directory(*SuiteSession::FromEnvironment());
        for (int i = 0; i < 1000; ++i) {
            WindowHandle found = directory.FindWindow(PeerProtocol::kPeerClass, title.c_str());
            if (found != 0)
                return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    static void StopPeer(PROCESS_INFORMATION& process)
    {
        if (!process.hProcess)
            return;
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        process.hProcess = nullptr;
    }

    // The values the peer has recorded, in the order it recorded them.
    std::vector<std::uint32_t> Report()
    {
        m_room.received.clear();
        EXPECT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kReport, {}));
        std::vector<std::uint32_t> values;
        for (const Received& reply : m_room.received) {
            if (reply.dataWord != PeerProtocol::kReportReply)
                continue;
            for (std::size_t at = 0; at + 4 <= reply.data.size(); at += 4)
                values.push_back(ReadU32(reply.data.data(), at));
        }
        return values;
    }

    SessionTestFolder m_folder;
    std::optional<WindowDirectory> m_directory;
    RoomWindow m_room;
    std::unique_ptr<SessionEndpoint> m_endpoint;
    PROCESS_INFORMATION m_peerProcess;
    WindowHandle m_peer = 0;
};

TEST_F(TwoPrograms, SendsAnsweredFromInsideHandlersOnBothSidesDoNotDeadlock)
{
    // The peer answers "ready" with a send back from inside its handler;
    // this side, inside that, sends to the peer again while the peer waits,
    // and the peer's "ready" is still whole when its send returns.
    m_room.onCopyData = [&](const DeliveredMessage& message) -> LRESULT {
        if (message.dataWord == PeerProtocol::kEchoReply) {
            EXPECT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kRecord, U32Bytes(5)));
        }
        return 77;
    };
    const std::vector<std::uint8_t> ready = {'r', 'e', 'a', 'd', 'y'};
    LRESULT result = 0;
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kEcho, ready, &result));
    EXPECT_EQ(result, 78);
    ASSERT_EQ(m_room.received.size(), 1u);
    EXPECT_EQ(m_room.received[0].dataWord, PeerProtocol::kEchoReply);
    EXPECT_EQ(m_room.received[0].sender, m_peer);
    EXPECT_EQ(m_room.received[0].data, ready);
    m_room.onCopyData = nullptr;
    EXPECT_EQ(Report(), std::vector<std::uint32_t> {5});
}

TEST_F(TwoPrograms, PostsAndSendsArriveInTheOrderSent)
{
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < 300; ++i) {
        if (i % 3 == 0)
            ASSERT_TRUE(m_endpoint->PostMessage(m_peer, PeerProtocol::kPostedRecord, i, 0));
        else
            ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kRecord, U32Bytes(i)));
        expected.push_back(i);
    }
    EXPECT_EQ(Report(), expected);
}

// A notify-send returns without waiting for the peer; what it carries
// arrives whole and is handled in order with the sends and posts around it,
// from the owning thread and from a worker alike.
TEST_F(TwoPrograms, NotifySendsArriveWholeAndInOrderWithSendsAndPosts)
{
    const std::size_t sizes[] = {8, 301, 5136, kMaxCopyDataBytes};
    auto sendMixed = [&](std::uint32_t first, std::uint32_t count, WindowHandle sender) {
        for (std::uint32_t i = first; i < first + count; ++i) {
            switch (i % 4) {
            case 0:
                EXPECT_TRUE(m_endpoint->PostMessage(m_peer, PeerProtocol::kPostedRecord, i, 0));
                break;
            case 1:
                EXPECT_TRUE(m_endpoint->SendCopyData(m_peer, sender, PeerProtocol::kRecord, U32Bytes(i)));
                break;
            default:
                EXPECT_TRUE(m_endpoint->NotifyCopyData(m_peer, sender, PeerProtocol::kRecordWhole,
                                                       WholeBytes(i, sizes[(i / 4) % 4])));
            }
        }
    };
    // Order holds per sending thread; each run ends with a send, whose
    // answer says that what came before it on that thread was handled.
    sendMixed(0, 198, m_room.window);
    std::thread worker([&] { sendMixed(198, 40, 0); });
    worker.join();
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < 238; ++i)
        expected.push_back(i);
    EXPECT_EQ(Report(), expected);
}

TEST_F(TwoPrograms, AWorkerThreadSendsAndPostsInOrderToo)
{
    std::thread worker([&] {
        for (std::uint32_t i = 0; i < 20; ++i) {
            if (i % 2 == 0)
                EXPECT_TRUE(m_endpoint->PostMessage(m_peer, PeerProtocol::kPostedRecord, i, 0));
            else
                EXPECT_TRUE(m_endpoint->SendCopyData(m_peer, 0, PeerProtocol::kRecord, U32Bytes(i)));
        }
    });
    worker.join();
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < 20; ++i)
        expected.push_back(i);
    EXPECT_EQ(Report(), expected);
}

TEST_F(TwoPrograms, ADeadPeerFailsAtOnce)
{
    StopPeer(m_peerProcess);
    Clock::time_point start = Clock::now();
    EXPECT_FALSE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kRecord, U32Bytes(1)));
    EXPECT_FALSE(m_endpoint->PostMessage(m_peer, PeerProtocol::kPostedRecord, 1, 0));
    EXPECT_FALSE(m_endpoint->NotifyCopyData(m_peer, m_room.window, PeerProtocol::kRecordWhole, WholeBytes(1, 8)));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(SessionEndpoint::kSendTimeoutMs));
    EXPECT_FALSE(m_directory->IsWindow(m_peer));
}

// What each side has learned of a window (its owner, or that a connection's
// process owns it as a sender) stops counting once the window closes, even
// though its program goes on running and the connections stay open.
TEST_F(TwoPrograms, AClosedWindowIsNotReachedOrClaimedThroughWhatWasLearnedOfIt)
{
    LRESULT opened = 0;
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kOpenSecond, {}, &opened));
    const WindowHandle second = static_cast<WindowHandle>(opened);
    ASSERT_NE(second, 0u);
    const std::vector<std::uint8_t> four(4, 0x11);
    LRESULT answer = 0;
    ASSERT_TRUE(m_endpoint->SendCopyData(second, m_room.window, PeerProtocol::kPing, four, &answer));
    EXPECT_EQ(answer, 4);
    EXPECT_TRUE(m_endpoint->PostMessage(second, PeerProtocol::kPostedRecord, 1, 0));
    // The peer names its second window as the sender of a send to this side,
    // which takes it as shown.
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kEchoAsSecond, four, &answer));
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(m_room.received.size(), 1u);
    EXPECT_EQ(m_room.received[0].sender, second);

    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kCloseSecond, {}, &answer));
    EXPECT_EQ(answer, 1);
    // The post goes first: no reply could tell it that the window went.
    EXPECT_FALSE(m_endpoint->PostMessage(second, PeerProtocol::kPostedRecord, 2, 0));
    EXPECT_FALSE(m_endpoint->NotifyCopyData(second, m_room.window, PeerProtocol::kPing, four));
    EXPECT_FALSE(m_endpoint->SendCopyData(second, m_room.window, PeerProtocol::kPing, four));
    // The closed window no longer counts as the peer's, so this side refuses
    // a message that names it as the sender.
    m_room.received.clear();
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kEchoAsSecond, four, &answer));
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(m_room.received.empty());
    // The peer's first window is still reached over the same connection.
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kPing, four, &answer));
    EXPECT_EQ(answer, 4);
}

// A program that dies and a new one under the same title: the old handle
// fails at once, the new one (found by name) is reached, whatever was
// learned of the old program.
TEST_F(TwoPrograms, AProgramThatDiesAndAnotherThatTakesItsNameAreToldApart)
{
    const std::vector<std::uint8_t> four(4, 0x22);
    LRESULT answer = 0;
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kPing, four, &answer));
    ASSERT_TRUE(m_endpoint->PostMessage(m_peer, PeerProtocol::kPostedRecord, 1, 0));
    const WindowHandle old = m_peer;
    StopPeer(m_peerProcess);
    m_peer = StartPeer(u"peer one", &m_peerProcess);
    ASSERT_NE(m_peer, 0u);
    EXPECT_NE(m_peer, old);
    EXPECT_EQ(m_directory->FindWindow(PeerProtocol::kPeerClass, u"peer one"), m_peer);

    Clock::time_point start = Clock::now();
    EXPECT_FALSE(m_endpoint->SendCopyData(old, m_room.window, PeerProtocol::kPing, four));
    EXPECT_FALSE(m_endpoint->PostMessage(old, PeerProtocol::kPostedRecord, 2, 0));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(SessionEndpoint::kSendTimeoutMs));

    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kPing, four, &answer));
    EXPECT_EQ(answer, 4);
    ASSERT_TRUE(m_endpoint->PostMessage(m_peer, PeerProtocol::kPostedRecord, 3, 0));
    EXPECT_EQ(Report(), std::vector<std::uint32_t>({3})) << "only the new program's own post reached it";
    // It answers from inside its handler, naming its own window as the sender.
    m_room.received.clear();
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kEcho, four, &answer));
    ASSERT_EQ(m_room.received.size(), 1u);
    EXPECT_EQ(m_room.received[0].sender, m_peer);
}

TEST_F(TwoPrograms, AHangingPeerFailsAfterTheLimitAndItsLateReplyIsDropped)
{
    Clock::time_point start = Clock::now();
    EXPECT_FALSE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kHang, {}));
    auto waited = Clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(SessionEndpoint::kSendTimeoutMs - 100));
    EXPECT_LT(waited, std::chrono::milliseconds(SessionEndpoint::kSendTimeoutMs + 20000));
    // The next send gets its own answer (the count of recorded values), not
    // the hung one's late 0.
    LRESULT recorded = 0;
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kRecord, U32Bytes(9), &recorded));
    EXPECT_EQ(recorded, 1);
}

TEST_F(TwoPrograms, FindsAndDrivesTheOtherProgramsWindow)
{
    EXPECT_EQ(m_directory->FindWindow(PeerProtocol::kPeerClass, u"peer one"), m_peer);
    EXPECT_EQ(m_directory->FindWindow(u"JVSESSIONPEER", nullptr), m_peer);
    EXPECT_EQ(m_directory->FindWindow(nullptr, u"peer two"), 0u);
    DWORD processId = 0;
    EXPECT_NE(m_directory->GetWindowThreadProcessId(m_peer, &processId), 0u);
    EXPECT_EQ(processId, m_peerProcess.dwProcessId);

    bool wasVisible = false;
    ASSERT_TRUE(m_endpoint->ShowWindow(m_peer, 0, &wasVisible));
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(m_directory->IsWindowVisible(m_peer));
    EXPECT_TRUE(m_endpoint->SetForegroundWindow(m_peer));

    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kCommandLine, {}));
    ASSERT_EQ(m_room.received.size(), 1u);
    EXPECT_EQ(std::string(m_room.received[0].data.begin(), m_room.received[0].data.end()),
              "serve \"peer one\" /RoomToken:0x8123 /ServerType:3");

    EXPECT_TRUE(m_endpoint->SendClose(m_peer));
    EXPECT_EQ(WaitForSingleObject(m_peerProcess.hProcess, 5000), WAIT_OBJECT_0);
    EXPECT_FALSE(m_directory->IsWindow(m_peer));
}

TEST_F(TwoPrograms, SharedMemoryBetweenTheTwo)
{
    const std::u16string name = u"0x8" + std::u16string(u"127001") + u"4000";
    HANDLE block = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, name.c_str());
    ASSERT_NE(block, nullptr);
    auto* view = static_cast<std::uint8_t*>(MapViewOfFile(block, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    WriteU32(view, 0, 21);
    std::vector<std::uint8_t> nameBytes(2 * name.size());
    for (std::size_t i = 0; i < name.size(); ++i)
        WriteU16(nameBytes.data(), 2 * i, name[i]);
    LRESULT seen = 0;
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kSharedMemory, nameBytes, &seen));
    EXPECT_EQ(seen, 21);
    EXPECT_EQ(ReadU32(view, 4), 42u);
    UnmapViewOfFile(view);
    CloseHandle(block);
}

// Writes datagrams to the peer's socket directly, as a program that does
// not use the endpoint could, and reads the replies.
class RawConnection {
public:
    explicit RawConnection(const std::string& path)
    {
        m_descriptor = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
        m_connected = connect(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() { close(m_descriptor); }

    bool Connected() const { return m_connected; }
    void Send(const std::vector<std::uint8_t>& bytes) { send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // The next reply, or nothing when none comes within the send limit.
    std::optional<SessionFrame> Reply()
    {
        pollfd waiting {m_descriptor, POLLIN, 0};
        if (poll(&waiting, 1, SessionEndpoint::kSendTimeoutMs) <= 0)
            return std::nullopt;
        std::vector<std::uint8_t> buffer(SessionFrame::kMaxSize);
        ssize_t length = recv(m_descriptor, buffer.data(), buffer.size(), 0);
        if (length <= 0)
            return std::nullopt;
        return DecodeFrame(std::span(buffer.data(), static_cast<std::size_t>(length)));
    }

private:
    int m_descriptor = -1;
    bool m_connected = false;
};

TEST_F(TwoPrograms, OversizedAndForgedMessagesAreRefusedAndChangeNothing)
{
    std::vector<std::uint8_t> tooLarge(kMaxCopyDataBytes + 1, 0);
    EXPECT_FALSE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kRecord, tooLarge));
    std::vector<std::uint8_t> largest(kMaxCopyDataBytes, 0);
    WriteU32(largest.data(), 0, 1);
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kRecord, largest));

    std::optional<WindowRecord> owner = m_directory->Lookup(m_peer);
    ASSERT_TRUE(owner);
    RawConnection raw(SessionEndpoint::SocketPath(m_folder.Session(), owner->owner));
    ASSERT_TRUE(raw.Connected());
    auto forged = [&](WindowHandle claimedSender, std::uint32_t sequence) {
        SessionFrame frame;
        frame.kind = FrameKind::Send;
        frame.sequence = sequence;
        frame.target = m_peer;
        frame.sender = claimedSender;
        frame.message = kMessageCopyData;
        frame.dataWord = PeerProtocol::kRecord;
        frame.data = U32Bytes(666);
        return *EncodeFrame(frame);
    };
    // The peer's own window is not this program's to claim, and an unknown
    // window is nobody's.
    for (WindowHandle claimed : {m_peer, WindowHandle(0x7FFFFF00)}) {
        raw.Send(forged(claimed, claimed));
        std::optional<SessionFrame> reply = raw.Reply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->sequence, claimed);
        EXPECT_FALSE(reply->delivered);
    }
    // A datagram over the largest frame and a damaged one get no answer.
    std::vector<std::uint8_t> oversized = forged(m_room.window, 1);
    oversized.resize(SessionFrame::kMaxSize + 100);
    WriteU32(oversized.data(), 0, static_cast<std::uint32_t>(oversized.size()));
    raw.Send(oversized);
    std::vector<std::uint8_t> damaged = forged(m_room.window, 2);
    damaged[4] = 9;
    raw.Send(damaged);
    // The same frame from the real owner of the claimed sender is taken.
    raw.Send(forged(m_room.window, 3));
    std::optional<SessionFrame> reply = raw.Reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->sequence, 3u);
    EXPECT_TRUE(reply->delivered);

    EXPECT_EQ(Report(), (std::vector<std::uint32_t> {1, 666}));
}

TEST_F(TwoPrograms, TwoSessionsSideBySideDoNotSeeEachOther)
{
    PROCESS_INFORMATION otherProcess;
    {
        SessionTestFolder other;
        WindowHandle otherPeer = StartPeer(u"peer one", &otherProcess);
        ASSERT_NE(otherPeer, 0u);
        WindowDirectory otherDirectory(other.Session());
        DWORD seenHere = 0;
        DWORD seenThere = 0;
        m_directory->GetWindowThreadProcessId(m_directory->FindWindow(nullptr, u"peer one"), &seenHere);
        otherDirectory.GetWindowThreadProcessId(otherDirectory.FindWindow(nullptr, u"peer one"), &seenThere);
        EXPECT_EQ(seenHere, m_peerProcess.dwProcessId);
        EXPECT_EQ(seenThere, otherProcess.dwProcessId);
        EXPECT_EQ(otherDirectory.FindWindow(nullptr, u"room"), 0u);
        StopPeer(otherProcess);
    }
    EXPECT_EQ(m_directory->FindWindow(u"JvTestRoom", u"room"), m_room.window);
}

// Frames read straight from the connection that gave the last one do not
// hold back another connection for long: a burst of one peer's frames
// waits unread, and a frame on a new connection that came after it is
// handled well before the burst's end.
TEST_F(TwoPrograms, ABurstOnOneConnectionDoesNotHoldBackAnother)
{
    LRESULT answer = 0;
    // The peer's connection gives a frame first (the send back from inside
    // its handler).
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kEcho, U32Bytes(0), &answer));
    m_room.received.clear();
    constexpr std::uint32_t kBurst = 15;
    bool queued = false;
    std::thread([&] {
        // A worker's sends read nothing that comes to this side, so the
        // burst and the worker's own notify-send to this program's window
        // (over a connection of their own) wait here unread.
        LRESULT sent = 0;
        queued = m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kNotifyBurst, U32Bytes(kBurst), &sent)
            && sent == LRESULT(kBurst)
            && m_endpoint->NotifyCopyData(m_room.window, 0, PeerProtocol::kPing, U32Bytes(0));
    }).join();
    ASSERT_TRUE(queued);
    for (int pass = 0; pass < 200 && m_room.received.size() < kBurst + 1; ++pass) {
        pollfd waiting {m_endpoint->EventDescriptor(), POLLIN, 0};
        if (poll(&waiting, 1, 2000) <= 0)
            break;
        m_endpoint->DispatchIncoming();
    }
    ASSERT_EQ(m_room.received.size(), kBurst + 1);
    std::size_t own = 0;
    while (own < m_room.received.size() && m_room.received[own].dataWord != PeerProtocol::kPing)
        ++own;
    EXPECT_LT(own, kBurst / 2 + 1) << "the other connection's frame waited behind most of the burst";
}

// A receiver that reads nothing holds at most about one largest frame of
// notify-sends: the next goes as a synchronous send and waits, and is
// handled, in order, once the receiver reads again.
TEST_F(TwoPrograms, NotifySendsToAReceiverThatReadsNothingWaitOnceItHoldsAboutOneLargestFrame)
{
    constexpr std::uint32_t kFrames = 60;
    constexpr std::size_t kSize = 1024;
    std::atomic<std::uint32_t> returned {0};
    std::atomic<bool> allSent {true};
    // A worker sends to this program's own window; this thread, its
    // receiver, does not read until the worker has stopped moving.
    std::thread worker([&] {
        for (std::uint32_t i = 0; i < kFrames; ++i) {
            if (!m_endpoint->NotifyCopyData(m_room.window, 0, PeerProtocol::kRecordWhole, WholeBytes(i, kSize)))
                allSent = false;
            ++returned;
        }
    });
    std::uint32_t seen = 0;
    for (auto still = Clock::now(); Clock::now() - still < std::chrono::milliseconds(300);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (returned != seen) {
            seen = returned;
            still = Clock::now();
        }
    }
    const std::uint32_t beforeReading = returned;
    // About one largest frame (16 KiB of data) of 1 KiB frames, with the
    // kernel's bookkeeping, went before a notify had to wait.
    EXPECT_GE(beforeReading, 4u);
    EXPECT_LE(beforeReading, std::uint32_t(2 * SessionFrame::kMaxSize / kSize));
    while (m_room.received.size() < kFrames) {
        pollfd waiting {m_endpoint->EventDescriptor(), POLLIN, 0};
        if (poll(&waiting, 1, 2000) <= 0)
            break;
        m_endpoint->DispatchIncoming();
    }
    worker.join();
    EXPECT_TRUE(allSent);
    ASSERT_EQ(m_room.received.size(), kFrames);
    for (std::uint32_t i = 0; i < kFrames; ++i)
        EXPECT_EQ(m_room.received[i].data, WholeBytes(i, kSize)) << i;
}

// What the count of the directory's changes file holds when the session
// starts, for this program and the peer alike.
struct CounterFileState {
    const char* name;
    // Nothing for a missing file, which the first program makes.
    std::optional<std::string> bytes;
};

void PrintTo(const CounterFileState& state, std::ostream* out)
{
    *out << state.name;
}

class TwoProgramsOverCounterFile : public TwoPrograms, public testing::WithParamInterface<CounterFileState> {
protected:
    void SetUp() override
    {
        if (const std::optional<std::string>& bytes = GetParam().bytes) {
            const std::string path = m_folder.Session().DirectoryChangesFile();
            std::ofstream(path, std::ios::binary).write(bytes->data(), std::streamsize(bytes->size()));
            chmod(path.c_str(), 0600);
        }
        TwoPrograms::SetUp();
    }

    // Runs this side's event loop until a message has come or nothing more
    // comes for a while.
    void DispatchUntilReceived()
    {
        for (int pass = 0; pass < 50 && m_room.received.empty(); ++pass) {
            pollfd waiting {m_endpoint->EventDescriptor(), POLLIN, 0};
            if (poll(&waiting, 1, 2000) <= 0)
                return;
            m_endpoint->DispatchIncoming();
        }
    }
};

// With a count of the changes, the frame after the one that proved the
// sender is read straight from its connection, without a look at the
// receive set and the watch in it: the count alone must tell that the
// window it names closed before it was sent. Without a usable count the
// watch tells it, as before.
TEST_P(TwoProgramsOverCounterFile, ASenderProofDoesNotOutliveAChangeThatCameBeforeTheFrame)
{
    LRESULT answer = 0;
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kOpenSecond, {}, &answer));
    const WindowHandle second = static_cast<WindowHandle>(answer);
    ASSERT_NE(second, 0u);
    const std::vector<std::uint8_t> four(4, 0x33);
    // The peer sends as its second window: the proof is learned, and the
    // peer's connection is the one that gave the last frame.
    ASSERT_TRUE(m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kEchoAsSecond, four, &answer));
    ASSERT_EQ(answer, 1);
    ASSERT_EQ(m_room.received.size(), 1u);
    ASSERT_EQ(m_room.received[0].sender, second);
    m_room.received.clear();

    // A worker's send waits for the peer's answer alone and reads nothing
    // that comes to this side: once it returns, the peer has closed the
    // window and both its notify-sends wait here unread.
    bool queued = false;
    std::thread([&] {
        LRESULT closed = 0;
        queued = m_endpoint->SendCopyData(m_peer, m_room.window, PeerProtocol::kCloseSecondThenNotify, four, &closed)
            && closed == 1;
    }).join();
    ASSERT_TRUE(queued);
    DispatchUntilReceived();
    ASSERT_EQ(m_room.received.size(), 1u) << "the peer's send as its first window comes";
    EXPECT_EQ(m_room.received[0].sender, m_peer) << "the send as the closed window was refused";
}

INSTANTIATE_TEST_SUITE_P(States, TwoProgramsOverCounterFile,
                         testing::Values(CounterFileState {"missing", std::nullopt},
                                         CounterFileState {"too_small", std::string("JvDirChg")},
                                         CounterFileState {"wrong_tag", std::string(16, '\x7f')}),
                         [](const testing::TestParamInfo<CounterFileState>& info) { return std::string(info.param.name); });

}
