#include "ForwarderFloors.h"

#include <cerrno>
#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ByteOrder.h"
#include "RelaySockets.h"

namespace {

[[noreturn]] void RunBareEcho(int link)
{
    std::vector<BYTE> buffer(16384);
    for (;;) {
        const ssize_t got = ::recv(link, buffer.data(), buffer.size(), 0);
        if (got <= 0 || ::send(link, buffer.data(), size_t(got), 0) != got)
            ::_exit(0);
    }
}

// A QApplication on the platform the clients run on here, which answers
// every datagram from a notifier on its event loop.
[[noreturn]] void RunQtEcho(int link)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "echo";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    std::vector<BYTE> buffer(16384);
    QSocketNotifier notifier(link, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        const ssize_t got = ::recv(link, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got <= 0 || ::send(link, buffer.data(), size_t(got), 0) != got)
            ::_exit(0);
    });
    application.exec();
    ::_exit(0);
}

// Takes one framed packet from `link` with one recv, as the room's socket
// takes it (another only for a packet TCP split), and hands it to the echo.
bool ForwardFramedPacket(int link, int echoLink, std::vector<BYTE>& buffer)
{
    size_t have = 0;
    do {
        const ssize_t got = ::recv(link, buffer.data() + have, buffer.size() - have, 0);
        if (got <= 0)
            return false;
        have += size_t(got);
    } while (have < kPacketHeadSize || have < ReadU16(buffer.data(), 0));
    const size_t size = ReadU16(buffer.data(), 0);
    return size >= kPacketHeadSize && have == size && ::send(echoLink, buffer.data(), size, 0) == ssize_t(size);
}

// Takes the echo's datagram and writes it back to `link`.
bool ForwardAnswer(int echoLink, int link, std::vector<BYTE>& buffer)
{
    const ssize_t back = ::recv(echoLink, buffer.data(), buffer.size(), 0);
    return back > 0 && WriteAll(link, buffer.data(), size_t(back));
}

// The bare forwarder's pass, as any relay between two peers makes it:
// neither side waits for the other's turn (a game client speaks when its
// player moves, the server when another player does), so it waits on both
// its sockets at once, as the room's event loop does, and then forwards
// what has come. Says whether an answer went back; false once either side
// has closed.
bool ForwarderPass(int link, int echoLink, std::vector<BYTE>& buffer, bool& answered)
{
    pollfd sides[2] = {{link, POLLIN, 0}, {echoLink, POLLIN, 0}};
    if (::poll(sides, 2, -1) < 0)
        return errno == EINTR;
    if (sides[0].revents != 0 && !ForwardFramedPacket(link, echoLink, buffer))
        return false;
    if (sides[1].revents != 0) {
        if (!ForwardAnswer(echoLink, link, buffer))
            return false;
        answered = true;
    }
    return true;
}

} // namespace

// The echo is forked onto the far end of a local datagram link holding no
// other descriptor of the bench: a connection it kept open would never end
// for its other side.
ForwarderEnds::ForwarderEnds(const std::optional<CpuPair>& pin, Echo echoKind)
{
    int pair[2];
    ::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair);
    echo = ::fork();
    if (echo == 0) {
        if (pin)
            PinProcess(0, pin->far);
        constexpr int kLink = 3;
        if (pair[1] != kLink)
            ::dup2(pair[1], kLink);
        ::close_range(kLink + 1, ~0U, 0);
        if (echoKind == Echo::Qt)
            RunQtEcho(kLink);
        RunBareEcho(kLink);
    }
    ::close(pair[1]);
    echoLink = pair[0];
    ConnectLoopback(server, link);
}

// Closing the server's end ends a forwarder's pass; closing the link ends
// the echo.
ForwarderEnds::~ForwarderEnds()
{
    ::close(server);
    ::close(link);
    ::close(echoLink);
    ::waitpid(echo, nullptr, 0);
}

BareForwarderThread::BareForwarderThread(const std::optional<CpuPair>& pin)
    : m_pin(pin)
    , m_ends(pin, ForwarderEnds::Echo::Bare)
{
}

void BareForwarderThread::Start()
{
    m_forwarder = std::thread([this] { Forward(); });
}

BareForwarderThread::~BareForwarderThread()
{
    // The forwarder's pass sees the server's end close and ends.
    ::shutdown(m_ends.server, SHUT_RDWR);
    if (m_forwarder.joinable())
        m_forwarder.join();
}

void BareForwarderThread::Forward()
{
    if (m_pin)
        PinProcess(0, m_pin->own);
    std::vector<BYTE> buffer(16384);
    bool answered = false;
    while (ForwarderPass(m_ends.link, m_ends.echoLink, buffer, answered)) {
    }
}

BareForwarderInThread::BareForwarderInThread(const std::optional<CpuPair>& pin)
    : m_ends(pin, ForwarderEnds::Echo::Bare)
{
}

bool BareForwarderInThread::RoundTrip(const std::vector<BYTE>& packet, std::vector<BYTE>& reply)
{
    if (!WriteAll(m_ends.server, packet.data(), packet.size()))
        return false;
    bool answered = false;
    while (!answered)
        if (!ForwarderPass(m_ends.link, m_ends.echoLink, m_buffer, answered))
            return false;
    return ReadAll(m_ends.server, reply.data(), reply.size());
}

// The Qt forwarder's two sockets, watched by notifiers on the event loop of
// the thread that makes it, each taking what has come as the bare
// forwarder's pass does.
class QtForwarder {
public:
    QtForwarder(int link, int echoLink)
        : m_fromServer(link, QSocketNotifier::Read)
        , m_fromEcho(echoLink, QSocketNotifier::Read)
    {
        QObject::connect(&m_fromServer, &QSocketNotifier::activated, [this, link, echoLink] {
            if (!ForwardFramedPacket(link, echoLink, m_buffer))
                Fail();
        });
        QObject::connect(&m_fromEcho, &QSocketNotifier::activated, [this, link, echoLink] {
            if (!ForwardAnswer(echoLink, link, m_buffer))
                Fail();
            m_answered = true;
        });
    }

    // Runs the event loop until an answer has gone back to the server's
    // end; false once either side has closed.
    bool RunUntilAnswered()
    {
        m_answered = false;
        while (!m_answered && !m_failed)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return !m_failed;
    }

private:
    void Fail()
    {
        m_failed = true;
        m_fromServer.setEnabled(false);
        m_fromEcho.setEnabled(false);
    }

    QSocketNotifier m_fromServer;
    QSocketNotifier m_fromEcho;
    std::vector<BYTE> m_buffer = std::vector<BYTE>(16384);
    bool m_answered = false;
    bool m_failed = false;
};

QtForwarderFloor::QtForwarderFloor(const std::optional<CpuPair>& pin) : m_ends(pin, ForwarderEnds::Echo::Qt) {}

QtForwarderFloor::~QtForwarderFloor() = default;

void QtForwarderFloor::Start()
{
    m_forwarder = std::make_unique<QtForwarder>(m_ends.link, m_ends.echoLink);
}

bool QtForwarderFloor::RoundTrip(const std::vector<BYTE>& packet, std::vector<BYTE>& reply)
{
    return WriteAll(m_ends.server, packet.data(), packet.size()) && m_forwarder->RunUntilAnswered()
           && ReadAll(m_ends.server, reply.data(), reply.size());
}
