// The relay bench's floors: a forwarder between the server's loopback TCP
// connection and a local socket, with an echo process behind it that sends
// every datagram back, in two makes.
//
// The bare forwarder is plain C: one poll on its two sockets, one recv for
// each packet. The Qt forwarder and its echo are plain Qt programs: the
// same work from notifiers on their event loops, as the room and its client
// wait on theirs. Against the Qt floor the ratio is what our layers add to
// the platform's loop; against the bare one it is that and the loop
// together.
//
// The echoes are forked before any thread of the bench exists, and
// pinned to the far CPU when the bench is.
#pragma once
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sys/types.h>

#include "BenchPinning.h"
#include "WinTypes.h"

// The ends every floor holds: the server's end of a loopback TCP
// connection, the forwarder's end of it and of its local link, and the echo
// process on the link's far end.
struct ForwarderEnds {
    enum class Echo { Bare, Qt };
    ForwarderEnds(const std::optional<CpuPair>& pin, Echo echoKind);
    ~ForwarderEnds();
    ForwarderEnds(const ForwarderEnds&) = delete;
    ForwarderEnds& operator=(const ForwarderEnds&) = delete;

    int server = -1;
    int link = -1;
    int echoLink = -1;
    pid_t echo = 0;
};

// One message at a time through the bare forwarder: the forwarder on a
// thread of the bench, as the room is a thread beside its server end's;
// the server's end (`ServerEnd`) is the bench's main thread. The forwarder's
// thread starts once every process of the bench is forked.
class BareForwarderThread {
public:
    explicit BareForwarderThread(const std::optional<CpuPair>& pin);
    ~BareForwarderThread();
    void Start();
    int ServerEnd() const { return m_ends.server; }

private:
    void Forward();

    std::optional<CpuPair> m_pin;
    ForwarderEnds m_ends;
    std::thread m_forwarder;
};

// Back to back through the bare forwarder: both ends of the TCP connection
// and the forwarder on the calling thread, as the server's end and the room
// share the room's thread.
class BareForwarderInThread {
public:
    explicit BareForwarderInThread(const std::optional<CpuPair>& pin);
    // The server's end sends the packet, the forwarder makes its passes
    // until the echo's answer has gone back, and the server's end reads it.
    bool RoundTrip(const std::vector<BYTE>& packet, std::vector<BYTE>& reply);

private:
    ForwarderEnds m_ends;
    std::vector<BYTE> m_buffer = std::vector<BYTE>(16384);
};

class QtForwarder;

// The Qt floor: the forwarder on the event loop of the room's thread, the
// bench's main one, so that both wait in one loop; the server's end is that
// thread back to back and a thread of its own one message at a time, as
// the room's is.
class QtForwarderFloor {
public:
    explicit QtForwarderFloor(const std::optional<CpuPair>& pin);
    ~QtForwarderFloor();
    // Once the application exists.
    void Start();
    int ServerEnd() const { return m_ends.server; }
    bool RoundTrip(const std::vector<BYTE>& packet, std::vector<BYTE>& reply);

private:
    ForwarderEnds m_ends;
    std::unique_ptr<QtForwarder> m_forwarder;
};
