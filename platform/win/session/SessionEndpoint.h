// The session transport: how messages reach the windows of other programs
// of the session. Each program listens on one AF_UNIX SOCK_SEQPACKET socket,
// sockets/<pid>-<start time> in the session folder (mode 0600, the folder
// 0700); a frame (SessionFrame) is one datagram, so message boundaries are
// the kernel's. A sender keeps one connection per receiving program, so the
// messages one thread sends to one program arrive in the order sent.
//
// The receive side is one epoll descriptor (the listener, the accepted
// connections, the directory watch and an eventfd for held-back posts)
// that the window layer watches in its event loop; when it is readable the
// layer calls DispatchIncoming on the thread that opened the endpoint. A
// peer that is the only one sending is read straight from its connection
// for a few frames at a time, without asking the set which descriptor is
// ready (see m_lastConnection); the directory's changes are taken after
// each frame is read and before it is handled (KnownWindows).
//
// A synchronous request waits for the receiver's reply for at most
// kSendTimeoutMs; a notify-send is answered with nothing and does not wait,
// unless the receiver has about one largest frame still unread: then it
// goes as a synchronous send and waits for it, so that what a receiver has
// not handled stays bounded. While it waits on the owning thread, that thread answers
// the synchronous requests that arrive for its own windows and nothing else:
// posted messages are held back (in order) until the next DispatchIncoming,
// so two programs that send to each other from inside their handlers never
// deadlock. A reply that comes after the limit is dropped; a dead receiver
// makes the request fail at once.
//
// The receiver learns the sending process from SO_PEERCRED and refuses a
// frame whose claimed sender window is not a live window of that process.
// Owners of targets and senders already shown are kept (KnownWindows), so
// a message reads the directory only when something has changed or failed.
// Every datagram is checked for size before it is read; a malformed one is
// dropped and changes nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "KnownWindows.h"
#include "SessionFrame.h"
#include "WindowDelivery.h"
#include "WindowDirectory.h"

class SessionEndpoint {
public:
    // The longest a synchronous request waits for its reply.
    static constexpr int kSendTimeoutMs = 5000;

    // Listens for this program; nothing when the socket cannot be made.
    // The directory and the delivery hook must outlive the endpoint.
    static std::unique_ptr<SessionEndpoint> Open(WindowDirectory& directory, IWindowDelivery& delivery);
    ~SessionEndpoint();
    SessionEndpoint(const SessionEndpoint&) = delete;
    SessionEndpoint& operator=(const SessionEndpoint&) = delete;

    // Readable when DispatchIncoming has something to do.
    int EventDescriptor() const { return m_receive; }
    // Accepts connections, answers synchronous requests and delivers posted
    // messages, in arrival order. Call it on the thread that opened the
    // endpoint.
    void DispatchIncoming();

    // PostMessage to a window of any program of the session (WM_COPYDATA
    // cannot be posted). True once the frame is on its way.
    bool PostMessage(WindowHandle target, UINT message, WPARAM wParam, LPARAM lParam);
    // SendMessage of WM_COPYDATA: data word, bytes (at most
    // kMaxCopyDataBytes) and the sender's window (0 for none). True when the
    // receiver handled it; its result goes to `result`.
    bool SendCopyData(WindowHandle target, WindowHandle sender, DWORD dataWord, std::span<const std::uint8_t> data,
                      LRESULT* result = nullptr);
    // SendNotifyMessage of WM_COPYDATA: the same message, handled on the
    // receiving side as a send, but nothing waits for or carries back its
    // result. True once the frame is on its way to the window's program;
    // false for a window the directory no longer lists or whose program is
    // gone.
    bool NotifyCopyData(WindowHandle target, WindowHandle sender, DWORD dataWord, std::span<const std::uint8_t> data);
    // SendMessage of WM_CLOSE.
    bool SendClose(WindowHandle target, LRESULT* result = nullptr);
    // ShowWindow of another program's window; `wasVisible` gets the previous
    // visibility.
    bool ShowWindow(WindowHandle target, int command, bool* wasVisible = nullptr);
    bool SetForegroundWindow(WindowHandle target);

    // The socket path of a program of the session.
    static std::string SocketPath(const SuiteSession& session, const ProcessIdentity& program);

private:
    struct Incoming {
        int descriptor = -1;
        std::uint32_t peerProcessId = 0;
        // Tells this connection from a later one that gets the same
        // descriptor number after this one is closed.
        std::uint64_t serial = 0;
    };
    struct Connection {
        int descriptor = -1;
        // At least what the receiver has not read yet, in the kernel's
        // bookkeeping bytes: the count last asked of the kernel plus a
        // bound of each datagram's share sent since. Only when it reaches
        // the backlog limit does a notify-send ask the kernel again.
        std::size_t unreadAtMost = 0;
    };
    // A sender's connections by receiving program (process id, start time).
    using Connections = std::map<std::pair<std::uint32_t, std::uint64_t>, Connection>;
    struct HeldPost {
        SessionFrame frame;
        std::uint32_t peerProcessId = 0;
    };

    SessionEndpoint(WindowDirectory& directory, IWindowDelivery& delivery);
    bool Listen();
    void RemoveStaleSockets() const;

    // How one attempt to reach a window's program ended.
    enum class Outcome {
        Delivered,  // posted or notify-sent, or handled by the window
        Refused,    // the receiver has no such window (or refused the sender)
        Broken,     // no connection, or it broke before a reply
        TimedOut,   // no reply within kSendTimeoutMs
    };

    bool Request(SessionFrame frame, std::span<const std::uint8_t> data, LRESULT* result);
    // A copy-data frame of `kind` (a send or a notify-send) to the target.
    bool RequestCopyData(FrameKind kind, WindowHandle target, WindowHandle sender, DWORD dataWord,
                         std::span<const std::uint8_t> data, LRESULT* result);
    Outcome Attempt(Connections& connections, const ProcessIdentity& owner, const std::uint8_t* head,
                    std::span<const std::uint8_t> data, const SessionFrame& frame, LRESULT* result,
                    bool onOwnerThread);
    // The connection to the owner's program, made when there is none; null
    // when it cannot be made.
    Connection* ConnectionTo(Connections& connections, const ProcessIdentity& owner);
    Outcome AwaitReply(Connections& connections, int connection, std::uint32_t sequence,
                       LRESULT* result, bool onOwnerThread);
    // False when the connection has closed.
    bool DrainReplies(int connection, std::uint8_t* buffer, std::uint32_t sequence, std::optional<SessionFrame>* mine);

    // Reads what is waiting on the receive side: answers synchronous
    // requests at once and holds posts back.
    void ReadIncoming();
    // Adds a receiving descriptor (the listener, the watch, an incoming
    // connection) to the event loop's set and to the owner's wait.
    bool WatchForReceiving(int descriptor);
    bool IsReceiving(int descriptor) const;
    // Reads the next frame of the connection that gave the last one without
    // asking the receive set (see m_lastConnection); false when that is not
    // allowed now or nothing was there, and a pass must look.
    bool ReadLastConnection();
    void AcceptConnections();
    // False when nothing was waiting on the connection.
    bool ReadConnection(int descriptor);
    void HandleFrame(const Incoming& from, const SessionFrame& frame, std::span<const std::uint8_t> data);
    bool IsSenderSound(const SessionFrame& frame, const Incoming& from);
    std::optional<LRESULT> Deliver(const SessionFrame& frame, std::span<const std::uint8_t> data,
                                   std::uint32_t peerProcessId);
    // The owning thread's receive buffer for a read at the present depth.
    std::uint8_t* OwnerBuffer();
    void CloseIncoming(int descriptor);
    void WakeForHeldPosts();
    void DeliverHeldPosts();

    WindowDirectory& m_directory;
    IWindowDelivery& m_delivery;
    // Owners of the windows sent to and senders already shown, so that a
    // message reads neither the directory nor /proc.
    KnownWindows m_known;
    std::thread::id m_ownerThread;
    // Receive buffers of SessionFrame::kMaxSize bytes, each made once. A
    // received message is handed to its window where it lies, so the owning
    // thread has one per depth of handlers that read (a handler's send
    // answers requests while it waits): m_readDepth frames are being
    // handled, each from its own buffer, and the next read takes the next.
    // The other threads share one (under m_workerMutex); they read replies
    // alone.
    std::vector<std::unique_ptr<std::uint8_t[]>> m_ownerBuffers;
    std::size_t m_readDepth = 0;
    std::unique_ptr<std::uint8_t[]> m_workerBuffer;
    std::string m_socketPath;
    int m_listener = -1;
    // The set the event loop watches: the listener, the directory's watch,
    // the incoming connections, and m_wake, readable while posts are held
    // back. Each descriptor sits in it directly, so a frame wakes the loop
    // through one set, not through a set inside another.
    int m_receive = -1;
    // What the owning thread's synchronous wait watches: the same receiving
    // descriptors without m_wake (held posts do not wake a wait), and the
    // thread's connections.
    int m_ownerWait = -1;
    int m_wake = -1;
    std::uint64_t m_nextSerial = 1;
    std::map<int, Incoming> m_incoming;
    // The connection that gave the last frame, or -1. A peer that sends one
    // request after another is read straight from its connection, up to
    // kMaxDirectReads times before the next pass through the receive set,
    // and only while the last pass found that connection alone ready: so
    // whatever else becomes ready (another connection, the listener, the
    // watch) waits behind at most that many of its frames, and from then
    // on, while more than one is ready, each pass reads one frame of each,
    // as without direct reads. Only with a count of the directory's
    // changes (KnownWindows::CountsChanges), which stands in for the watch.
    static constexpr int kMaxDirectReads = 4;
    int m_lastConnection = -1;
    int m_directReads = 0;
    bool m_readDirectly = false;
    std::deque<HeldPost> m_heldPosts;
    // True while m_wake holds a count not read yet.
    bool m_wakeRaised = false;
    std::atomic<std::uint32_t> m_nextSequence {1};

    // The owning thread's connections, used only on that thread; other
    // threads share the second set under the mutex, one request at a time.
    Connections m_ownerConnections;
    // Waits nest on the owning thread (a send from inside a handler that a
    // wait is running); a reply read by an inner wait for an outer one is
    // kept here until the outer wait looks for it.
    std::set<std::uint32_t> m_awaitedSequences;
    std::map<std::uint32_t, SessionFrame> m_earlyReplies;
    std::mutex m_workerMutex;
    Connections m_workerConnections;
};
