#include "SessionEndpoint.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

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

// Sends one datagram of a frame's head and its data (straight from the
// caller's bytes), waiting for room in the socket until the deadline.
bool SendDatagram(int descriptor, const std::uint8_t* head, std::span<const std::uint8_t> data,
                  Clock::time_point deadline)
{
    iovec parts[2] = {{const_cast<std::uint8_t*>(head), SessionFrame::kHeadSize},
                      {const_cast<std::uint8_t*>(data.data()), data.size()}};
    msghdr message {};
    message.msg_iov = parts;
    message.msg_iovlen = data.empty() ? 1 : 2;
    const ssize_t total = static_cast<ssize_t>(SessionFrame::kHeadSize + data.size());
    for (;;) {
        ssize_t sent = sendmsg(descriptor, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent == total)
            return true;
        if (sent >= 0 || (errno != EAGAIN && errno != EINTR))
            return false;
        pollfd waiting {descriptor, POLLOUT, 0};
        int left = MillisecondsLeft(deadline);
        if (left == 0 || poll(&waiting, 1, left) <= 0 || (waiting.revents & (POLLERR | POLLHUP)))
            return false;
    }
}

// What a connection may hold unread before a notify-send waits for its
// receiver: about one largest frame.
constexpr std::size_t kMaxBacklogBytes = SessionFrame::kMaxSize;

// At least what the kernel counts against the sender for one datagram of
// `size` bytes until it is read: its buffer, rounded up to the next
// allocation size (under twice the size), with its bookkeeping and, for
// the largest frames, a page beside it.
std::size_t UnreadShareBound(std::size_t size)
{
    return 2 * size + 1024;
}

enum class ReadResult { Frame, Malformed, Empty, Closed };

// Reads one datagram into `buffer` (SessionFrame::kMaxSize bytes); a
// datagram longer than the largest frame is reported (MSG_TRUNC gives its
// real length) and refused. The frame's data stays in `buffer`.
ReadResult ReadDatagram(int descriptor, std::uint8_t* buffer, std::optional<FrameInPlace>* frame)
{
    ssize_t length = recv(descriptor, buffer, SessionFrame::kMaxSize, MSG_DONTWAIT | MSG_TRUNC);
    if (length < 0)
        return errno == EAGAIN || errno == EINTR ? ReadResult::Empty : ReadResult::Closed;
    if (length == 0)
        return ReadResult::Closed;
    if (static_cast<std::size_t>(length) > SessionFrame::kMaxSize)
        return ReadResult::Malformed;
    *frame = DecodeFrameInPlace(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(length)));
    return *frame ? ReadResult::Frame : ReadResult::Malformed;
}

template <typename Connections> bool HasConnection(const Connections& connections, int connection)
{
    return std::any_of(connections.begin(), connections.end(),
                       [&](const auto& entry) { return entry.second.descriptor == connection; });
}

// Closes a cached connection unless a nested wait has closed it already
// (its descriptor number may then belong to something else).
template <typename Connections> void DropConnection(Connections& connections, int connection)
{
    if (std::erase_if(connections, [&](const auto& entry) { return entry.second.descriptor == connection; }) > 0)
        close(connection);
}

// True when the receiver has not yet read kMaxBacklogBytes of what was sent
// on the connection. The kernel is asked only when the bound of what is
// unread has reached the limit; its count replaces the bound.
template <typename Connection> bool IsBacklogged(Connection& connection)
{
    if (connection.unreadAtMost < kMaxBacklogBytes)
        return false;
    int queued = 0;
    if (ioctl(connection.descriptor, SIOCOUTQ, &queued) != 0)
        return false;
    connection.unreadAtMost = static_cast<std::size_t>(queued);
    return connection.unreadAtMost >= kMaxBacklogBytes;
}

DeliveryKind DeliveryKindOf(FrameKind kind)
{
    switch (kind) {
    case FrameKind::Send:
    case FrameKind::Notify:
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
    , m_known(directory)
    , m_ownerThread(std::this_thread::get_id())
    , m_workerBuffer(std::make_unique_for_overwrite<std::uint8_t[]>(SessionFrame::kMaxSize))
{
}

std::unique_ptr<SessionEndpoint> SessionEndpoint::Open(WindowDirectory& directory, IWindowDelivery& delivery)
{
    std::unique_ptr<SessionEndpoint> endpoint(new SessionEndpoint(directory, delivery));
    if (!endpoint->Listen())
        return nullptr;
    endpoint->RemoveStaleSockets();
    directory.RemoveDepartedEntries();
    return endpoint;
}

SessionEndpoint::~SessionEndpoint()
{
    for (auto& [path, connection] : m_ownerConnections)
        close(connection.descriptor);
    for (auto& [path, connection] : m_workerConnections)
        close(connection.descriptor);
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
    if (m_ownerWait >= 0)
        close(m_ownerWait);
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
    m_receive = epoll_create1(EPOLL_CLOEXEC);
    m_ownerWait = epoll_create1(EPOLL_CLOEXEC);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_receive < 0 || m_ownerWait < 0 || m_wake < 0 || m_listener < 0)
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
    // The directory's changes are read through the receive set, ahead of the
    // frames that came with them (see ReadIncoming).
    if (!WatchForReceiving(m_listener)
        || (m_known.WatchDescriptor() >= 0 && !WatchForReceiving(m_known.WatchDescriptor())))
        return false;
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = m_wake;
    return epoll_ctl(m_receive, EPOLL_CTL_ADD, m_wake, &event) == 0;
}

bool SessionEndpoint::WatchForReceiving(int descriptor)
{
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = descriptor;
    if (epoll_ctl(m_receive, EPOLL_CTL_ADD, descriptor, &event) != 0)
        return false;
    if (epoll_ctl(m_ownerWait, EPOLL_CTL_ADD, descriptor, &event) == 0)
        return true;
    epoll_ctl(m_receive, EPOLL_CTL_DEL, descriptor, nullptr);
    return false;
}

bool SessionEndpoint::IsReceiving(int descriptor) const
{
    return descriptor == m_listener || descriptor == m_known.WatchDescriptor() || m_incoming.count(descriptor) > 0;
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
    return Request(frame, {}, nullptr);
}

bool SessionEndpoint::SendCopyData(WindowHandle target, WindowHandle sender, DWORD dataWord,
                                   std::span<const std::uint8_t> data, LRESULT* result)
{
    return RequestCopyData(FrameKind::Send, target, sender, dataWord, data, result);
}

bool SessionEndpoint::NotifyCopyData(WindowHandle target, WindowHandle sender, DWORD dataWord,
                                     std::span<const std::uint8_t> data)
{
    return RequestCopyData(FrameKind::Notify, target, sender, dataWord, data, nullptr);
}

bool SessionEndpoint::RequestCopyData(FrameKind kind, WindowHandle target, WindowHandle sender, DWORD dataWord,
                                      std::span<const std::uint8_t> data, LRESULT* result)
{
    if (data.size() > kMaxCopyDataBytes)
        return false;
    SessionFrame frame;
    frame.kind = kind;
    frame.target = target;
    frame.sender = sender;
    frame.message = kMessageCopyData;
    frame.wParam = sender;
    frame.dataWord = dataWord;
    return Request(frame, data, result);
}

bool SessionEndpoint::SendClose(WindowHandle target, LRESULT* result)
{
    SessionFrame frame;
    frame.kind = FrameKind::Send;
    frame.target = target;
    frame.message = kMessageClose;
    return Request(frame, {}, result);
}

bool SessionEndpoint::ShowWindow(WindowHandle target, int command, bool* wasVisible)
{
    SessionFrame frame;
    frame.kind = FrameKind::Show;
    frame.target = target;
    frame.wParam = static_cast<std::uint64_t>(command);
    LRESULT previous = 0;
    if (!Request(frame, {}, &previous))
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
    return Request(frame, {}, &done) && done != 0;
}

SessionEndpoint::Connection* SessionEndpoint::ConnectionTo(Connections& connections, const ProcessIdentity& owner)
{
    const std::pair key(owner.processId, owner.startTime);
    if (auto found = connections.find(key); found != connections.end())
        return &found->second;
    std::string path = SocketPath(m_directory.Session(), owner);
    sockaddr_un address;
    if (!FillAddress(path, &address))
        return nullptr;
    int descriptor = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return nullptr;
    // A socket file left by another process than the window's owner is not
    // the owner's: the listening side must be the process the entry names.
    if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(descriptor);
        return nullptr;
    }
    std::optional<ucred> peer = PeerCredentials(descriptor);
    if (!peer || static_cast<std::uint32_t>(peer->pid) != owner.processId || peer->uid != getuid()) {
        close(descriptor);
        return nullptr;
    }
    if (&connections == &m_ownerConnections) {
        epoll_event event {};
        event.events = EPOLLIN;
        event.data.fd = descriptor;
        if (epoll_ctl(m_ownerWait, EPOLL_CTL_ADD, descriptor, &event) != 0) {
            close(descriptor);
            return nullptr;
        }
    }
    Connection& made = connections[key];
    made.descriptor = descriptor;
    return &made;
}

bool SessionEndpoint::Request(SessionFrame frame, std::span<const std::uint8_t> data, LRESULT* result)
{
    // A post or notify-send reads the directory's changes first: no reply
    // would tell that its window went. A receiver refuses a request for a
    // window it no longer has, and that failure makes the owner be looked
    // up again.
    const bool unanswered = frame.kind == FrameKind::Post || frame.kind == FrameKind::Notify;
    std::optional<ProcessIdentity> owner = m_known.Owner(frame.target, unanswered);
    if (!owner)
        return false;
    frame.sequence = m_nextSequence.fetch_add(1);
    std::uint8_t head[SessionFrame::kHeadSize];
    if (!EncodeFrameHead(frame, data.size(), head))
        return false;

    const bool onOwnerThread = std::this_thread::get_id() == m_ownerThread;
    std::unique_lock<std::mutex> workerLock(m_workerMutex, std::defer_lock);
    if (!onOwnerThread)
        workerLock.lock();
    Connections& connections = onOwnerThread ? m_ownerConnections : m_workerConnections;
    auto attempt = [&](const ProcessIdentity& to) {
        return Attempt(connections, to, head, data, frame, result, onOwnerThread);
    };
    Outcome outcome = attempt(*owner);
    if (outcome == Outcome::Delivered)
        return true;
    // What was learned of the window may be what failed: the next message
    // reads the directory again.
    m_known.Forget(frame.target);
    // After the limit the receiver may still act on the message, so it is
    // not sent again anywhere.
    if (outcome == Outcome::TimedOut)
        return false;
    // Nothing reached a window there. When the directory now names another
    // live program for the handle, the message goes to that one.
    std::optional<ProcessIdentity> fresh = m_known.Owner(frame.target, true);
    if (!fresh || *fresh == *owner)
        return false;
    return attempt(*fresh) == Outcome::Delivered;
}

SessionEndpoint::Outcome SessionEndpoint::Attempt(Connections& connections, const ProcessIdentity& owner,
                                                  const std::uint8_t* head, std::span<const std::uint8_t> data,
                                                  const SessionFrame& frame, LRESULT* result, bool onOwnerThread)
{
    Connection* to = ConnectionTo(connections, owner);
    if (!to)
        return Outcome::Broken;
    const int connection = to->descriptor;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kSendTimeoutMs);
    // Whatever is sent counts towards the bound of what is unread.
    auto send = [&](const std::uint8_t* frameHead) {
        if (!SendDatagram(connection, frameHead, data, deadline)) {
            DropConnection(connections, connection);
            return false;
        }
        to->unreadAtMost += UnreadShareBound(SessionFrame::kHeadSize + data.size());
        return true;
    };
    // A notify-send to a receiver that has not read what came before goes
    // as a send and waits for it, so the unhandled backlog stays bounded and
    // a later synchronous request is not stuck behind a long queue.
    if (frame.kind == FrameKind::Notify && IsBacklogged(*to)) {
        SessionFrame waited = frame;
        waited.kind = FrameKind::Send;
        std::uint8_t sendHead[SessionFrame::kHeadSize];
        if (!EncodeFrameHead(waited, data.size(), sendHead))
            return Outcome::Refused;
        if (!send(sendHead))
            return Outcome::Broken;
        return AwaitReply(connections, connection, waited.sequence, result, onOwnerThread);
    }
    if (!send(head))
        return Outcome::Broken;
    if (frame.kind == FrameKind::Post || frame.kind == FrameKind::Notify)
        return Outcome::Delivered;
    return AwaitReply(connections, connection, frame.sequence, result, onOwnerThread);
}

SessionEndpoint::Outcome SessionEndpoint::AwaitReply(Connections& connections, int connection,
                                                     std::uint32_t sequence, LRESULT* result, bool onOwnerThread)
{
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kSendTimeoutMs);
    std::uint8_t* buffer = onOwnerThread ? OwnerBuffer() : m_workerBuffer.get();
    if (onOwnerThread)
        m_awaitedSequences.insert(sequence);
    auto finish = [&](const SessionFrame* reply, Outcome otherwise) {
        if (onOwnerThread) {
            m_awaitedSequences.erase(sequence);
            m_earlyReplies.erase(sequence);
        }
        if (!reply)
            return otherwise;
        if (result)
            *result = static_cast<LRESULT>(reply->lParam);
        return reply->delivered ? Outcome::Delivered : Outcome::Refused;
    };
    auto forget = [&] { DropConnection(connections, connection); };
    for (;;) {
        if (auto early = m_earlyReplies.find(sequence); onOwnerThread && early != m_earlyReplies.end()) {
            SessionFrame reply = std::move(early->second);
            return finish(&reply, Outcome::Broken);
        }
        int left = MillisecondsLeft(deadline);
        if (left == 0)
            return finish(nullptr, Outcome::TimedOut);
        if (!HasConnection(connections, connection))
            return finish(nullptr, Outcome::Broken);  // a nested wait found the receiver gone
        // The owning thread waits on one set that holds its connections and
        // the receive side, kept from wait to wait; another thread waits on
        // its one connection.
        epoll_event ready[8];
        int count = 0;
        if (onOwnerThread) {
            count = epoll_wait(m_ownerWait, ready, 8, left);
        } else {
            pollfd watched {connection, POLLIN, 0};
            count = poll(&watched, 1, left);
            if (count > 0) {
                ready[0].data.fd = connection;
                count = 1;
            }
        }
        if (count < 0 && errno != EINTR) {
            forget();
            return finish(nullptr, Outcome::Broken);
        }
        bool incoming = false;
        for (int i = 0; i < count; ++i) {
            const int descriptor = ready[i].data.fd;
            if (IsReceiving(descriptor)) {
                incoming = true;
                continue;
            }
            std::optional<SessionFrame> reply;
            if (!DrainReplies(descriptor, buffer, descriptor == connection ? sequence : 0, &reply)) {
                DropConnection(connections, descriptor);
                if (descriptor == connection)
                    return finish(nullptr, Outcome::Broken);
            }
            if (reply)
                return finish(&*reply, Outcome::Broken);
        }
        if (incoming)
            ReadIncoming();
    }
}

bool SessionEndpoint::DrainReplies(int connection, std::uint8_t* buffer, std::uint32_t sequence,
                                   std::optional<SessionFrame>* mine)
{
    // Reads what the receiver wrote until `sequence`'s reply (0: none is
    // looked for here) or until nothing is left. A reply that an outer wait
    // is still waiting for is kept for it; one whose wait has ended (it came
    // after the limit) is dropped.
    for (;;) {
        std::optional<FrameInPlace> read;
        ReadResult result = ReadDatagram(connection, buffer, &read);
        if (result == ReadResult::Closed)
            return false;
        if (result == ReadResult::Empty)
            return true;
        // A reply carries no data: its fields are all there is to keep.
        if (result != ReadResult::Frame || read->frame.kind != FrameKind::Reply)
            continue;
        if (sequence != 0 && read->frame.sequence == sequence) {
            *mine = std::move(read->frame);
            return true;
        }
        if (std::this_thread::get_id() == m_ownerThread && m_awaitedSequences.count(read->frame.sequence))
            m_earlyReplies[read->frame.sequence] = std::move(read->frame);
    }
}

// ---- receiving -------------------------------------------------------------

void SessionEndpoint::DispatchIncoming()
{
    if (!ReadLastConnection())
        ReadIncoming();
    DeliverHeldPosts();
}

bool SessionEndpoint::ReadLastConnection()
{
    // Only a count of the directory's changes lets a frame be read without
    // the receive set, whose watch would otherwise be read first.
    if (!m_readDirectly || m_lastConnection < 0 || m_directReads >= kMaxDirectReads || !m_known.CountsChanges())
        return false;
    ++m_directReads;
    return ReadConnection(m_lastConnection);
}

void SessionEndpoint::DeliverHeldPosts()
{
    // Posts are delivered one at a time from the front, so a handler that
    // re-enters (a modal loop, a synchronous send) sees the rest in order.
    while (!m_heldPosts.empty()) {
        HeldPost post = std::move(m_heldPosts.front());
        m_heldPosts.pop_front();
        Deliver(post.frame, {}, post.peerProcessId);
    }
    // The wake descriptor is touched only when posts were held, not on
    // every pass.
    if (m_heldPosts.empty() && m_wakeRaised) {
        std::uint64_t count = 0;
        [[maybe_unused]] ssize_t drained = read(m_wake, &count, sizeof(count));
        m_wakeRaised = false;
    }
}

void SessionEndpoint::WakeForHeldPosts()
{
    if (m_wakeRaised)
        return;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(m_wake, &one, sizeof(one));
    m_wakeRaised = true;
}

void SessionEndpoint::ReadIncoming()
{
    m_directReads = 0;
    epoll_event events[32];
    int count = epoll_wait(m_receive, events, 32, 0);
    // Only one peer that is busy alone is read straight; while anything
    // else waits too, every pass goes through the set.
    m_readDirectly = count == 1 && m_incoming.count(events[0].data.fd) > 0;
    // A change of the directory that came before a frame is taken before
    // that frame is read, so no sender proof outlives the window it names.
    // With a count of changes the frame's own check does it too; the watch
    // is still read here, so that it does not stay readable.
    const int watch = m_known.WatchDescriptor();
    for (int i = 0; i < count; ++i) {
        if (watch >= 0 && events[i].data.fd == watch)
            m_known.TakeWatchedChanges();
    }
    for (int i = 0; i < count; ++i) {
        int descriptor = events[i].data.fd;
        if (descriptor == m_listener)
            AcceptConnections();
        else if (descriptor != watch && descriptor != m_wake)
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
        if (!peer || peer->uid != getuid() || !WatchForReceiving(descriptor)) {
            close(descriptor);
            continue;
        }
        m_incoming[descriptor] = Incoming {descriptor, static_cast<std::uint32_t>(peer->pid), m_nextSerial++};
    }
}

void SessionEndpoint::CloseIncoming(int descriptor)
{
    if (descriptor == m_lastConnection)
        m_lastConnection = -1;
    epoll_ctl(m_receive, EPOLL_CTL_DEL, descriptor, nullptr);
    epoll_ctl(m_ownerWait, EPOLL_CTL_DEL, descriptor, nullptr);
    close(descriptor);
    m_incoming.erase(descriptor);
}

bool SessionEndpoint::ReadConnection(int descriptor)
{
    // One datagram per connection and pass: the epoll set is level-triggered,
    // so what is left raises it again. Inside a pass no read is spent on
    // finding the queue empty, and one busy peer cannot starve the others or
    // the event loop.
    auto found = m_incoming.find(descriptor);
    if (found == m_incoming.end())
        return false;
    Incoming from = found->second;
    std::optional<FrameInPlace> read;
    ReadResult result = ReadDatagram(descriptor, OwnerBuffer(), &read);
    if (result == ReadResult::Closed) {
        CloseIncoming(descriptor);
        return true;
    }
    if (result != ReadResult::Frame)
        return result == ReadResult::Malformed;
    m_lastConnection = descriptor;
    // A change counted before this frame was sent is taken before the frame
    // is handled (without a count, the pass read the watch first).
    if (m_known.CountsChanges())
        m_known.TakeChanges();
    // The frame's data lies in the buffer of this depth until it has been
    // handled; what the handlers read meanwhile goes to the next one.
    ++m_readDepth;
    HandleFrame(from, read->frame, read->data);
    --m_readDepth;
    return true;
}

std::uint8_t* SessionEndpoint::OwnerBuffer()
{
    while (m_ownerBuffers.size() <= m_readDepth)
        m_ownerBuffers.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(SessionFrame::kMaxSize));
    return m_ownerBuffers[m_readDepth].get();
}

bool SessionEndpoint::IsSenderSound(const SessionFrame& frame, const Incoming& from)
{
    if (frame.sender == 0)
        return true;
    return m_known.IsSenderOf(frame.sender, from.peerProcessId, from.serial);
}

std::optional<LRESULT> SessionEndpoint::Deliver(const SessionFrame& frame, std::span<const std::uint8_t> data,
                                                std::uint32_t peerProcessId)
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
    message.data = data;
    return m_delivery.DeliverToWindow(message);
}

void SessionEndpoint::HandleFrame(const Incoming& from, const SessionFrame& frame, std::span<const std::uint8_t> data)
{
    if (frame.kind == FrameKind::Reply)
        return;
    bool sound = IsSenderSound(frame, from);
    if (frame.kind == FrameKind::Post) {
        // A post carries no data, so the held frame needs no buffer.
        if (sound) {
            m_heldPosts.push_back(HeldPost {frame, from.peerProcessId});
            WakeForHeldPosts();
        }
        return;
    }
    // Outside a wait, posts that came before this request are delivered
    // first, so one sender's posts and sends keep their order. Inside a
    // wait only the request is answered; the posts stay held.
    if (m_awaitedSequences.empty())
        DeliverHeldPosts();
    if (frame.kind == FrameKind::Notify) {
        if (sound)
            Deliver(frame, data, from.peerProcessId);
        return;
    }
    SessionFrame reply;
    reply.kind = FrameKind::Reply;
    reply.sequence = frame.sequence;
    if (sound) {
        std::optional<LRESULT> result = Deliver(frame, data, from.peerProcessId);
        reply.delivered = result.has_value();
        reply.lParam = result.value_or(0);
    }
    // The handler may have run a nested pass that closed this connection.
    auto still = m_incoming.find(from.descriptor);
    if (still == m_incoming.end() || still->second.serial != from.serial)
        return;
    // The result may name a window of this program the handler just made,
    // which the sender can then look up.
    m_directory.WriteHeld();
    // The sender may have given up already; a reply that cannot be written
    // at once is dropped rather than blocking this thread.
    std::uint8_t head[SessionFrame::kHeadSize];
    if (EncodeFrameHead(reply, 0, head))
        [[maybe_unused]] ssize_t sent = send(from.descriptor, head, sizeof(head), MSG_DONTWAIT | MSG_NOSIGNAL);
}
