#include "RelaySockets.h"

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ByteOrder.h"

bool WriteAll(int fd, const BYTE* data, size_t size)
{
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
        if (got <= 0)
            return false;
        data += got;
        size -= size_t(got);
    }
    return true;
}

std::vector<BYTE> Packet(WORD main, WORD sub, const std::vector<BYTE>& data)
{
    std::vector<BYTE> bytes(kHead + data.size());
    WriteU16(bytes.data(), 0, WORD(bytes.size()));
    bytes[2] = 1;
    bytes[3] = 0;
    WriteU16(bytes.data(), 4, main);
    WriteU16(bytes.data(), 6, sub);
    std::memcpy(bytes.data() + kHead, data.data(), data.size());
    return bytes;
}

std::vector<BYTE> GameMessage(size_t size)
{
    return Packet(102, 7, std::vector<BYTE>(size, 0x5A));
}

bool ReadGameMessage(int fd, std::vector<BYTE>& buffer, size_t& have)
{
    for (;;) {
        while (have >= kHead) {
            const size_t size = ReadU16(buffer.data(), 0);
            if (size < kHead)
                return false;
            if (have < size)
                break;
            const bool game = ReadU16(buffer.data(), 4) == 102;
            std::memmove(buffer.data(), buffer.data() + size, have - size);
            have -= size;
            if (game)
                return true;
        }
        const ssize_t got = ::recv(fd, buffer.data() + have, buffer.size() - have, 0);
        if (got <= 0)
            return false;
        have += size_t(got);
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
    far = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    NoDelay(near);
    NoDelay(far);
}
