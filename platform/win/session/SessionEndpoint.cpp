#include "SessionEndpoint.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How many datagrams one connection may hand over in one pass, so that one
// busy peer cannot starve the others or the event loop.
constexpr int kFramesPerPass = 64;
constexpr int kListenBacklog = 64;

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

bool FillAddress(const std::string& path, sockaddr_un* address)
{
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof(address->sun_path))
        return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

std::optional<ucred> PeerCredentials(int descriptor)
{
    ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof(credentials))
        return std::nullopt;
    return credentials;
}

// Sends one datagram, waiting for room in the socket until the deadline.
bool SendDatagram(int descriptor, const std::vector<std::uint8_t>& bytes, Clock::time_point deadline)
{
    for (;;) {
        ssize_t sent = send(descriptor, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent == static_cast<ssize_t>(bytes.size()))
            return true;
        if (sent >= 0 || (errno != EAGAIN && errno != EINTR))
            return false;
        pollfd waiting {descriptor, POLLOUT, 0};
        int left = MillisecondsLeft(deadline);
        if (left == 0 || poll(&waiting, 1, left) <= 0 || (waiting.revents & (POLLERR | POLLHUP)))
            return false;
    }
}

enum class ReadResult { Frame, Malformed, Empty, Closed };

// Reads one datagram; a datagram longer than the largest frame is reported
// (MSG_TRUNC gives its real length) and refused.
ReadResult ReadDatagram(int descriptor, std::vector<std::uint8_t>& buffer, std::optional<SessionFrame>* frame)
{
    buffer.resize(SessionFrame::kMaxSize);
    ssize_t length = recv(descriptor, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC);
    if (length < 0)
        return errno == EAGAIN || errno == EINTR ? ReadResult::Empty : ReadResult::Closed;
    if (length == 0)
        return ReadResult::Closed;
    if (static_cast<std::size_t>(length) > buffer.size())
        return ReadResult::Malformed;
    *frame = DecodeFrame(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(length)));
    return *frame ? ReadResult::Frame : ReadResult::Malformed;
}

bool HasConnection(const std::map<std::string, int>& connections, int connection)
{
    return std::any_of(connections.begin(), connections.end(),
                       [&](const auto& entry) { return entry.second == connection; });
}

// Closes a cached connection unless a nested wait has closed it already
// (its descriptor number may then belong to something else).
void DropConnection(std::map<std::string, int>& connections, int connection)
{
    if (std::erase_if(connections, [&](const auto& entry) { return entry.second == connection; }) > 0)
        close(connection);
}

DeliveryKind DeliveryKindOf(FrameKind kind)
{
    switch (kind) {
    case FrameKind::Send:
        return DeliveryKind::Sent;
    case FrameKind::Show:
        return DeliveryKind::Show;
    case FrameKind::Foreground:
        return DeliveryKind::Foreground;
    default:
        return DeliveryKind::Posted;
    }
}

}

SessionEndpoint::SessionEndpoint(WindowDirectory& directory, IWindowDelivery& delivery)
    : m_directory(directory)
    , m_delivery(delivery)
    , m_ownerThread(std::this_thread::get_id())
{
}

std::unique_ptr<SessionEndpoint> SessionEndpoint::Open(WindowDirectory& directory, IWindowDelivery& delivery)
{
    std::unique_ptr<SessionEndpoint> endpoint(new SessionEndpoint(directory, delivery));
    if (!endpoint->Listen())
        return nullptr;
    endpoint->RemoveStaleSockets();
    return endpoint;
}

SessionEndpoint::~SessionEndpoint()
{
    for (auto& [path, descriptor] : m_ownerConnections)
        close(descriptor);
    for (auto& [path, descriptor] : m_workerConnections)
        close(descriptor);
    for (auto& [descriptor, incoming] : m_incoming)
        close(descriptor);
    if (m_listener >= 0) {
        close(m_listener);
        unlink(m_socketPath.c_str());
    }
    if (m_wake >= 0)
        close(m_wake);
    if (m_receive >= 0)
        close(m_receive);
    if (m_epoll >= 0)
        close(m_epoll);
}

std::string SessionEndpoint::SocketPath(const SuiteSession& session, const ProcessIdentity& program)
{
    char name[48];
    std::snprintf(name, sizeof(name), "/%u-%llu", program.processId, static_cast<unsigned long long>(program.startTime));
    return session.SocketsFolder() + name;
}

bool SessionEndpoint::Listen()
{
    m_socketPath = SocketPath(m_directory.Session(), OwnProcessIdentity());
    sockaddr_un address;
    if (!FillAddress(m_socketPath, &address))
        return false;
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_receive = epoll_create1(EPOLL_CLOEXEC);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_epoll < 0 || m_receive < 0 || m_wake < 0 || m_listener < 0)
        return false;
    unlink(m_socketPath.c_str());
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(m_listener);
        m_listener = -1;
        return false;
    }
    // The session folder is already private; the socket's own mode says so too.
    if (chmod(m_socketPath.c_str(), 0600) != 0 || listen(m_listener, kListenBacklog) != 0)
        return false;
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = m_listener;
    if (epoll_ctl(m_receive, EPOLL_CTL_ADD, m_listener, &event) != 0)
        return false;
    event.data.fd = m_receive;
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_receive, &event) != 0)
        return false;
    event.data.fd = m_wake;
    return epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event) == 0;
}

void SessionEndpoint::RemoveStaleSockets() const
{
    const std::string folder = m_directory.Session().SocketsFolder();
    DIR* sockets = opendir(folder.c_str());
    if (!sockets)
        return;
    while (dirent* entry = readdir(sockets)) {
        unsigned processId = 0;
        unsigned long long startTime = 0;
        int consumed = 0;
        if (std::sscanf(entry->d_name, "%u-%llu%n", &processId, &startTime, &consumed) != 2
            || entry->d_name[consumed] != '\0')
            continue;
        if (!IsProcessAlive({processId, startTime}))
            unlink((folder + "/" + entry->d_name).c_str());
    }
    closedir(sockets);
}

// ---- sending ---------------------------------------------------------------

bool SessionEndpoint::PostMessage(WindowHandle target, UINT message, WPARAM wParam, LPARAM lParam)
{
    SessionFrame frame;
    frame.kind = FrameKind::Post;
    frame.target = target;
    frame.message = message;
    frame.wParam = wParam;
    frame.lParam = lParam;
    return Request(std::move(frame), nullptr);
}

bool SessionEndpoint::SendCopyData(WindowHandle target, WindowHandle sender, DWORD dataWord,
                                   std::span<const std::uint8_t> data, LRESULT* result)
{
    if (data.size() > kMaxCopyDataBytes)
        return false;
    SessionFrame frame;
    frame.kind = FrameKind::Send;
    frame.target = target;
    frame.sender = sender;
    frame.message = kMessageCopyData;
    frame.wParam = sender;
    frame.dataWord = dataWord;
    frame.data.assign(data.begin(), data.end());
    return Request(std::move(frame), result);
}

bool SessionEndpoint::SendClose(WindowHandle target, LRESULT* result)
{
    SessionFrame frame;
    frame.kind = FrameKind::Send;
    frame.target = target;
    frame.message = kMessageClose;
    return Request(std::move(frame), result);
}

bool SessionEndpoint::ShowWindow(WindowHandle target, int command, bool* wasVisible)
{
    SessionFrame frame;
    frame.kind = FrameKind::Show;
    frame.target = target;
    frame.wParam = static_cast<std::uint64_t>(command);
    LRESULT previous = 0;
    if (!Request(std::move(frame), &previous))
        return false;
    if (wasVisible)
        *wasVisible = previous != 0;
    return true;
}

bool SessionEndpoint::SetForegroundWindow(WindowHandle target)
{
    SessionFrame frame;
    frame.kind = FrameKind::Foreground;
    frame.target = target;
    LRESULT done = 0;
    return Request(std::move(frame), &done) && done != 0;
}

int SessionEndpoint::ConnectionTo(std::map<std::string, int>& connections, const WindowRecord& owner)
{
    std::string path = SocketPath(m_directory.Session(), owner.owner);
    if (auto found = connections.find(path); found != connections.end())
        return found->second;
    sockaddr_un address;
    if (!FillAddress(path, &address))
        return -1;
    int descriptor = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    // A socket file left by another process than the window's owner is not
    // the owner's: the listening side must be the process the entry names.
    if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(descriptor);
        return -1;
    }
    std::optional<ucred> peer = PeerCredentials(descriptor);
    if (!peer || static_cast<std::uint32_t>(peer->pid) != owner.owner.processId || peer->uid != getuid()) {
        close(descriptor);
        return -1;
    }
    connections[path] = descriptor;
    return descriptor;
}

bool SessionEndpoint::Request(SessionFrame frame, LRESULT* result)
{
    std::optional<WindowRecord> owner = m_directory.Lookup(frame.target);
    if (!owner)
        return false;
    frame.sequence = m_nextSequence.fetch_add(1);
    std::optional<std::vector<std::uint8_t>> bytes = EncodeFrame(frame);
    if (!bytes)
        return false;

    const bool onOwnerThread = std::this_thread::get_id() == m_ownerThread;
    std::unique_lock<std::mutex> workerLock(m_workerMutex, std::defer_lock);
    if (!onOwnerThread)
        workerLock.lock();
    std::map<std::string, int>& connections = onOwnerThread ? m_ownerConnections : m_workerConnections;
    int connection = ConnectionTo(connections, *owner);
    if (connection < 0)
        return false;

    auto forget = [&] { DropConnection(connections, connection); };
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kSendTimeoutMs);
    if (!SendDatagram(connection, *bytes, deadline)) {
        forget();
        return false;
    }
    if (frame.kind == FrameKind::Post)
        return true;
    return AwaitReply(connections, connection, frame.sequence, result, onOwnerThread);
}

bool SessionEndpoint::AwaitReply(std::map<std::string, int>& connections, int connection, std::uint32_t sequence,
                                 LRESULT* result, bool onOwnerThread)
{
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kSendTimeoutMs);
    std::vector<std::uint8_t> buffer;
    if (onOwnerThread)
        m_awaitedSequences.insert(sequence);
    auto finish = [&](const SessionFrame* reply) {
        if (onOwnerThread) {
            m_awaitedSequences.erase(sequence);
            m_earlyReplies.erase(sequence);
        }
        if (reply && result)
            *result = static_cast<LRESULT>(reply->lParam);
        return reply && reply->delivered;
    };
    auto forget = [&] { DropConnection(connections, connection); };
    for (;;) {
        if (auto early = m_earlyReplies.find(sequence); onOwnerThread && early != m_earlyReplies.end()) {
            SessionFrame reply = std::move(early->second);
            return finish(&reply);
        }
        int left = MillisecondsLeft(deadline);
        if (left == 0)
            return finish(nullptr);
        if (!HasConnection(connections, connection))
            return finish(nullptr);  // a nested wait found the receiver gone
        pollfd watched[2] = {{connection, POLLIN, 0}, {m_receive, POLLIN, 0}};
        int ready = poll(watched, onOwnerThread ? 2 : 1, left);
        if (ready < 0 && errno != EINTR) {
            forget();
            return finish(nullptr);
        }
        if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            // Drain what the receiver wrote. A reply that an outer wait is
            // still waiting for is kept for it; one whose wait has ended
            // (it came after the limit) is dropped.
            for (;;) {
                std::optional<SessionFrame> frame;
                ReadResult read = ReadDatagram(connection, buffer, &frame);
                if (read == ReadResult::Closed) {
                    forget();
                    return finish(nullptr);
                }
                if (read == ReadResult::Empty)
                    break;
                if (read != ReadResult::Frame || frame->kind != FrameKind::Reply)
                    continue;
                if (frame->sequence == sequence)
                    return finish(&*frame);
                if (onOwnerThread && m_awaitedSequences.count(frame->sequence))
                    m_earlyReplies[frame->sequence] = std::move(*frame);
            }
        }
        if (onOwnerThread && (watched[1].revents & POLLIN))
            ReadIncoming();
    }
}

// ---- receiving -------------------------------------------------------------

void SessionEndpoint::DispatchIncoming()
{
    ReadIncoming();
    DeliverHeldPosts();
}

void SessionEndpoint::DeliverHeldPosts()
{
    // Posts are delivered one at a time from the front, so a handler that
    // re-enters (a modal loop, a synchronous send) sees the rest in order.
    while (!m_heldPosts.empty()) {
        HeldPost post = std::move(m_heldPosts.front());
        m_heldPosts.pop_front();
        Deliver(post.frame, post.peerProcessId);
    }
    std::uint64_t count = 0;
    if (m_heldPosts.empty())
        [[maybe_unused]] ssize_t drained = read(m_wake, &count, sizeof(count));
}

void SessionEndpoint::WakeForHeldPosts()
{
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(m_wake, &one, sizeof(one));
}

void SessionEndpoint::ReadIncoming()
{
    epoll_event events[32];
    int count = epoll_wait(m_receive, events, 32, 0);
    for (int i = 0; i < count; ++i) {
        int descriptor = events[i].data.fd;
        if (descriptor == m_listener)
            AcceptConnections();
        else
            ReadConnection(descriptor);
    }
}

void SessionEndpoint::AcceptConnections()
{
    for (;;) {
        int descriptor = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0)
            return;
        std::optional<ucred> peer = PeerCredentials(descriptor);
        epoll_event event {};
        event.events = EPOLLIN;
        event.data.fd = descriptor;
        if (!peer || peer->uid != getuid() || epoll_ctl(m_receive, EPOLL_CTL_ADD, descriptor, &event) != 0) {
            close(descriptor);
            continue;
        }
        m_incoming[descriptor] = Incoming {descriptor, static_cast<std::uint32_t>(peer->pid), m_nextSerial++};
    }
}

void SessionEndpoint::CloseIncoming(int descriptor)
{
    epoll_ctl(m_receive, EPOLL_CTL_DEL, descriptor, nullptr);
    close(descriptor);
    m_incoming.erase(descriptor);
}

void SessionEndpoint::ReadConnection(int descriptor)
{
    std::vector<std::uint8_t> buffer;
    for (int pass = 0; pass < kFramesPerPass; ++pass) {
        // The connection may have been closed by a nested pass while a
        // handler ran; look it up again for every frame.
        auto found = m_incoming.find(descriptor);
        if (found == m_incoming.end())
            return;
        Incoming from = found->second;
        std::optional<SessionFrame> frame;
        ReadResult read = ReadDatagram(descriptor, buffer, &frame);
        if (read == ReadResult::Empty)
            return;
        if (read == ReadResult::Closed) {
            CloseIncoming(descriptor);
            return;
        }
        if (read == ReadResult::Frame)
            HandleFrame(from, std::move(*frame));
    }
}

bool SessionEndpoint::IsSenderSound(const SessionFrame& frame, std::uint32_t peerProcessId) const
{
    if (frame.sender == 0)
        return true;
    std::optional<WindowRecord> sender = m_directory.Lookup(frame.sender);
    return sender && sender->owner.processId == peerProcessId;
}

std::optional<LRESULT> SessionEndpoint::Deliver(const SessionFrame& frame, std::uint32_t peerProcessId)
{
    DeliveredMessage message;
    message.kind = DeliveryKindOf(frame.kind);
    message.target = frame.target;
    message.sender = frame.sender;
    message.senderProcessId = peerProcessId;
    message.message = frame.message;
    message.wParam = static_cast<WPARAM>(frame.wParam);
    message.lParam = static_cast<LPARAM>(frame.lParam);
    message.dataWord = frame.dataWord;
    message.data = frame.data;
    return m_delivery.DeliverToWindow(message);
}

void SessionEndpoint::HandleFrame(const Incoming& from, SessionFrame frame)
{
    if (frame.kind == FrameKind::Reply)
        return;
    bool sound = IsSenderSound(frame, from.peerProcessId);
    if (frame.kind == FrameKind::Post) {
        if (sound) {
            m_heldPosts.push_back(HeldPost {std::move(frame), from.peerProcessId});
            WakeForHeldPosts();
        }
        return;
    }
    // Outside a wait, posts that came before this request are delivered
    // first, so one sender's posts and sends keep their order. Inside a
    // wait only the request is answered; the posts stay held.
    if (m_awaitedSequences.empty())
        DeliverHeldPosts();
    SessionFrame reply;
    reply.kind = FrameKind::Reply;
    reply.sequence = frame.sequence;
    if (sound) {
        std::optional<LRESULT> result = Deliver(frame, from.peerProcessId);
        reply.delivered = result.has_value();
        reply.lParam = result.value_or(0);
    }
    // The handler may have run a nested pass that closed this connection.
    auto still = m_incoming.find(from.descriptor);
    if (still == m_incoming.end() || still->second.serial != from.serial)
        return;
    // The sender may have given up already; a reply that cannot be written
    // at once is dropped rather than blocking this thread.
    if (std::optional<std::vector<std::uint8_t>> bytes = EncodeFrame(reply))
        [[maybe_unused]] ssize_t sent = send(from.descriptor, bytes->data(), bytes->size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}
