/*
 * Moves framed packets over blocking or loopback TCP sockets for both the room's server end and
 * the floors. Outgoing messages are framed in memory and then written whole. Incoming bytes
 * collect in a caller's PacketSplitter, which must live as long as its connection, since it
 * carries unread packets and partial ones from one call to the next.
 */
#include "RelaySockets.h"

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>


bool WriteAll(int fd, const BYTE* data, size_t size)
{
    // A send may take only part: if 4096 of 5120 bytes go, the loop sends the last 1024.
    // MSG_NOSIGNAL turns a closed peer into a false return instead of a SIGPIPE that would end the
    // process.
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

bool ReadAll(int fd, BYTE* data, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::recv(fd, data, size, 0);
        // Zero means the peer closed; bytes already read stay in `data`.
        if (got <= 0)
            return false;
        data += got;
        size -= size_t(got);
    }
    return true;
}

std::vector<BYTE> Packet(WORD main, WORD sub, const std::vector<BYTE>& data)
{
    std::vector<BYTE> bytes;
    AppendPacket(bytes, main, sub, data.data(), data.size());
    return bytes;
}

std::vector<BYTE> GameMessage(size_t size)
{
    return Packet(kGameMain, 7, std::vector<BYTE>(size, 0x5A));
}

PacketsAwaited TakePacketsUntil(PacketSplitter& splitter, WORD main)
{
    ReceivedPacket packet;
    for (;;) {
        switch (splitter.Next(packet)) {
        case PacketSplitter::Result::Packet:
            if (packet.mainCommand == main)
                return PacketsAwaited::Came;
            // Leaves only the switch, so the loop drops this packet and tries the next.
            break;
        case PacketSplitter::Result::NeedMore:
            return PacketsAwaited::NeedMore;
        case PacketSplitter::Result::FramingError:
            return PacketsAwaited::Broken;
        }
    }
}

bool ReadGameMessage(int fd, PacketSplitter& splitter)
{
    for (;;) {
        // Asked before any recv: if one read brought two game messages, the second is already
        // here, and reading first could block forever.
        switch (TakePacketsUntil(splitter, kGameMain)) {
        case PacketsAwaited::Came:
            return true;
        case PacketsAwaited::Broken:
            return false;
        case PacketsAwaited::NeedMore:
            break;
        }
        const ssize_t got = ::recv(fd, splitter.Reserve(kReadSize), kReadSize, 0);
        if (got <= 0)
            return false;
        splitter.Commit(size_t(got));
    }
}

void NoDelay(int fd)
{
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

int Listen(WORD& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the kernel pick a free one, which getsockname reads back.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(fd, 1);
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

void ConnectLoopback(int& near, int& far)
{
    WORD port = 0;
    const int listener = Listen(port);
    near = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    ::connect(near, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // One thread can do both ends, because the kernel completes the connect from the listener's
    // backlog before accept is called.
    far = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    NoDelay(near);
    NoDelay(far);
}
