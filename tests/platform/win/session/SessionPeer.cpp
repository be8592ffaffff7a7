// The other program of the two-program tests. Modes:
//   serve TITLE [...]  registers a top-level window of class kPeerClass with
//                      that title and answers PeerProtocol messages until
//                      WM_CLOSE;
//   linger MS          sleeps, then exits with code 0;
//   exit CODE          exits at once with the code;
//   count-fds          exits with the number of open descriptors above 2.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "PeerProtocol.h"
#include "ByteOrder.h"
#include "SessionEndpoint.h"
#include "SharedMemory.h"
#include "TextCodec.h"
#include "WindowDirectory.h"

#include <poll.h>

namespace {

// Answers for up to two windows of this process. Serve fills in the endpoint, the directory and
// the first window's handle, then dispatches incoming messages. DeliverToWindow sorts them by
// target and kind and hands copy-data to OnCopyData, whose cases may send to the caller before
// they return their own result. An empty result means that the target is not a window of this
// peer, while 0 is an ordinary answer.
class PeerWindow final : public IWindowDelivery {
public:
    std::optional<LRESULT> DeliverToWindow(const DeliveredMessage& message) override
    {
        // The second window is tested first because everything below assumes the first one. The
        // check for 0 keeps a message with target 0 from matching while no second window is open.
        if (second != 0 && message.target == second)
            return OnSecondWindow(message);
        if (message.target != window)
            return std::nullopt;
        if (message.kind == DeliveryKind::Show) {
            // The answer is the visibility before the change, as ShowWindow gives it. The
            // directory is updated too, so that the state shown there matches.
            bool was = visible;
            visible = message.wParam != 0;
            directory->SetVisible(window, visible);
            return was ? 1 : 0;
        }
        if (message.kind == DeliveryKind::Foreground)
            return 1;
        if (message.message == kMessageClose) {
            // Only ends the loop in Serve after this dispatch, so the sender still gets its answer
            // and the window is unregistered there.
            running = false;
            return 0;
        }
        if (message.kind == DeliveryKind::Posted && message.message == PeerProtocol::kPostedRecord) {
            // Keeps the low 32 bits of wParam, in the same list as the copy-data records, so a
            // report shows the order in which both kinds arrived.
            recorded.push_back(static_cast<std::uint32_t>(message.wParam));
            return 0;
        }
        if (message.message != kMessageCopyData)
            return 0;
        return OnCopyData(message);
    }

    // Answers a ping with the data size and everything else with 0, so requests such as kRecord
    // sent to this window leave the peer's state alone.
    std::optional<LRESULT> OnSecondWindow(const DeliveredMessage& message)
    {
        if (message.kind == DeliveryKind::Posted)
            return 0;
        if (message.message == kMessageCopyData && message.dataWord == PeerProtocol::kPing)
            return static_cast<LRESULT>(message.data.size());
        return 0;
    }

    LRESULT OnCopyData(const DeliveredMessage& message)
    {
        switch (message.dataWord) {
        case PeerProtocol::kEcho: {
            // The message's data must stay as it came while this handler's
            // own send waits and answers the other side's requests.
            const std::vector<std::uint8_t> handed(message.data.begin(), message.data.end());
            LRESULT result = 0;
            bool sent = endpoint->SendCopyData(message.sender, window, PeerProtocol::kEchoReply, message.data, &result);
            if (!std::equal(handed.begin(), handed.end(), message.data.begin(), message.data.end()))
                return -2;
            // Three outcomes stay apart: -2 when the data changed during the nested send, -1 when
            // the send failed, and otherwise the reply's result plus 1, so a handled reply of 0
            // comes back as 1.
            return sent ? result + 1 : -1;
        }
        case PeerProtocol::kRecord:
            // Data shorter than 4 bytes is not recorded. The sender can tell, because the returned
            // count has not grown.
            if (message.data.size() >= 4)
                recorded.push_back(ReadU32(message.data.data(), 0));
            return static_cast<LRESULT>(recorded.size());
        case PeerProtocol::kRecordWhole: {
            const std::span<const std::uint8_t> bytes = message.data;
            const std::uint32_t value = bytes.size() >= 8 ? ReadU32(bytes.data(), 0) : 0xFFFFFFFFu;
            // The size test comes first, so short data is never read at byte 4. For example, 12
            // bytes holding 0x203, then 12, then four bytes of 03 are recorded as 0x203. A wrong
            // size or a single differing byte records 0xFFFFFFFF, so a torn message still leaves a
            // trace in the list.
            const bool whole = bytes.size() >= 8 && ReadU32(bytes.data(), 4) == bytes.size()
                && std::all_of(bytes.begin() + 8, bytes.end(), [&](std::uint8_t b) { return b == (value & 0xFF); });
            recorded.push_back(whole ? value : 0xFFFFFFFFu);
            return static_cast<LRESULT>(recorded.size());
        }
        case PeerProtocol::kReport: {
            // Four bytes for each value, in order of arrival, so three values make 12 bytes. The
            // list is not cleared, and a later report repeats them.
            std::vector<std::uint8_t> bytes(4 * recorded.size());
            for (std::size_t i = 0; i < recorded.size(); ++i)
                WriteU32(bytes.data(), 4 * i, recorded[i]);
            endpoint->SendCopyData(message.sender, window, PeerProtocol::kReportReply, bytes);
            return static_cast<LRESULT>(recorded.size());
        }
        case PeerProtocol::kHang:
            // Answers, but a second after the sender has stopped waiting.
            std::this_thread::sleep_for(std::chrono::milliseconds(SessionEndpoint::kSendTimeoutMs + 1000));
            return 0;
        case PeerProtocol::kSharedMemory: {
            std::u16string name;
            // Joins byte pairs into UTF-16 units and needs no terminator. An odd last byte is
            // ignored: 5 bytes give 2 units.
            for (std::size_t i = 0; i + 1 < message.data.size(); i += 2)
                name += static_cast<char16_t>(ReadU16(message.data.data(), i));
            HANDLE mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
            auto* block = static_cast<std::uint8_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
            if (!block)
                return -1;
            std::uint32_t value = ReadU32(block, 0);
            // Reading at byte 0 and writing at byte 4 proves the block is shared in both
            // directions. If the sender put 21 there, it gets 21 as the result and finds 42 in the
            // block.
            WriteU32(block, 4, 2 * value);
            UnmapViewOfFile(block);
            CloseHandle(mapping);
            return value;
        }
        case PeerProtocol::kCommandLine: {
            // The span below only points into this string, so the string has to live until the
            // send returns.
            std::string text = GetCommandLineArguments().ToUtf8();
            endpoint->SendCopyData(message.sender, window, PeerProtocol::kCommandLineReply,
                                   std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
            return 1;
        }
        case PeerProtocol::kPing:
            return static_cast<LRESULT>(message.data.size());
        case PeerProtocol::kOpenSecond:
            // The second window can be opened once in the life of the process. Asking again while
            // it is open returns the same handle, and after closing the answer is 0.
            if (second == 0 && secondClosed == 0)
                second = directory->Register({PeerProtocol::kPeerClass, u"second", 0, true, true});
            return static_cast<LRESULT>(second);
        case PeerProtocol::kCloseSecond:
            if (second == 0)
                return 0;
            directory->Unregister(second);
            // The handle is kept so that later sends can name a closed window as sender. Clearing
            // second makes DeliverToWindow treat the handle as unknown from now on.
            secondClosed = second;
            second = 0;
            return 1;
        case PeerProtocol::kCloseSecondThenNotify: {
            if (second == 0)
                return 0;
            directory->Unregister(second);
            secondClosed = second;
            second = 0;
            // The window is already unregistered when this notification names it. Both calls are
            // made before either result is looked at, so the one from the first window goes out
            // even if this one fails.
            const bool asClosed = endpoint->NotifyCopyData(message.sender, secondClosed, PeerProtocol::kEchoReply, message.data);
            const bool asFirst = endpoint->NotifyCopyData(message.sender, window, PeerProtocol::kEchoReply, message.data);
            return asClosed && asFirst ? 1 : 0;
        }
        case PeerProtocol::kNotifyBurst: {
            // Data too short to hold a count means no notifications. Each one carries the full
            // data, count included.
            const std::uint32_t count = message.data.size() >= 4 ? ReadU32(message.data.data(), 0) : 0;
            LRESULT sent = 0;
            for (std::uint32_t i = 0; i < count; ++i)
                sent += endpoint->NotifyCopyData(message.sender, window, PeerProtocol::kEchoReply, message.data) ? 1 : 0;
            return sent;
        }
        case PeerProtocol::kEchoAsSecond: {
            // Names the window as its sender, whether or not it is still open.
            WindowHandle named = second != 0 ? second : secondClosed;
            return endpoint->SendCopyData(message.sender, named, PeerProtocol::kEchoReply, message.data) ? 1 : 0;
        }
        default:
            return 0;
        }
    }

    WindowHandle window = 0;
    // The second window while it is open, and its handle once it is closed.
    WindowHandle second = 0;
    WindowHandle secondClosed = 0;
    // Neither pointer is owned. Serve sets both before its first dispatch, and the objects outlive
    // the loop.
    SessionEndpoint* endpoint = nullptr;
    WindowDirectory* directory = nullptr;
    bool visible = true;
    bool running = true;
    // Filled by kRecord, kRecordWhole and the posted record message, and kept until the process
    // ends.
    std::vector<std::uint32_t> recorded;
};

// Runs the peer until it is closed. Exit codes 10, 11 and 12 tell the starting test whether the
// session, the endpoint or the window registration failed.
int Serve(const char* title)
{
    std::optional<SuiteSession> session = SuiteSession::FromEnvironment();
    if (!session)
        return 10;
    WindowDirectory directory(*session);
    PeerWindow peer;
    // Declared after the directory and the peer it is given, so it is destroyed before them on
    // every return.
    std::unique_ptr<SessionEndpoint> endpoint = SessionEndpoint::Open(directory, peer);
    if (!endpoint)
        return 11;
    peer.endpoint = endpoint.get();
    peer.directory = &directory;
    peer.window = directory.Register({PeerProtocol::kPeerClass, Utf8ToUtf16(title), 0, true, true});
    if (peer.window == 0)
        return 12;
    // Waits without a time limit. If a signal interrupts poll, it returns -1, nothing is
    // dispatched and the loop waits again.
    while (peer.running) {
        pollfd waiting {endpoint->EventDescriptor(), POLLIN, 0};
        if (poll(&waiting, 1, -1) > 0)
            endpoint->DispatchIncoming();
    }
    directory.Unregister(peer.window);
    return 0;
}

// Shows which descriptors the process was started with. With only 0, 1 and 2 open, the iterator
// takes 3, the count is 1 and the result 0, so a higher number means that something was inherited.
int CountDescriptors()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        int descriptor = std::atoi(entry.path().filename().c_str());
        if (descriptor > 2)
            ++count;
    }
    // The iterator's own descriptor on /proc/self/fd is counted too.
    return count - 1;
}

}

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "serve") == 0)
        return Serve(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "linger") == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        return 0;
    }
    // The parent sees only the low 8 bits of an exit code, so 256 would arrive as 0. This holds
    // for the descriptor count as well.
    if (argc >= 3 && std::strcmp(argv[1], "exit") == 0)
        return std::atoi(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "count-fds") == 0)
        return CountDescriptors();
    // Reached for an unknown mode or a missing argument. The number differs from the codes that
    // Serve returns.
    return 64;
}
