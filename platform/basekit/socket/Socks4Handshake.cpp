/*
 * Speaks the client side of SOCKS 4, which is one request and one reply. Start appends the whole
 * request, and Advance waits for the fixed-size reply and turns its status into Connected or a
 * failure reason.
 */
#include "Socks4Handshake.h"

#include <utility>

#include "ByteOffsets.h"

namespace {

constexpr BYTE kVersion = 4;
constexpr BYTE kCommandConnect = 1;
constexpr std::size_t kReplySize = 8;
constexpr std::size_t kReplyVersionOffset = 0;
constexpr std::size_t kReplyStatusOffset = 1;
constexpr BYTE kStatusGranted = 90;
constexpr BYTE kStatusRejected = 91;
constexpr BYTE kStatusNoIdentd = 92;
constexpr BYTE kStatusIdentMismatch = 93;
// The user id is a short name; proxies refuse long ones anyway.
constexpr std::size_t kMaxUserIdSize = 255;

}

Socks4Handshake::Socks4Handshake(Ipv4Octets target, WORD port, std::string userId)
    : m_target(target)
    , m_port(port)
    , m_userId(std::move(userId))
{
}

ProxyHandshake::State Socks4Handshake::Start(std::vector<BYTE>& send)
{
    if (m_userId.size() > kMaxUserIdSize)
        return Fail(ConnectFailure::ProxyLoginTooLong);
    send.push_back(kVersion);
    send.push_back(kCommandConnect);
    AppendU16BE(send, m_port);
    send.insert(send.end(), m_target.begin(), m_target.end());
    send.insert(send.end(), m_userId.begin(), m_userId.end());
    // The user id has no length field, so this zero marks its end and is sent even for an empty
    // id, making the shortest request 9 bytes.
    send.push_back(0);
    return state();
}

ProxyHandshake::State Socks4Handshake::Advance(std::vector<BYTE>&)
{
    // A partial reply stays in input() and is looked at again when more bytes arrive.
    if (input().size() < kReplySize)
        return state();
    const BYTE version = input()[kReplyVersionOffset];
    const BYTE status = input()[kReplyStatusOffset];
    // The reply version is 0; some proxies answer with 4, which means the same.
    if (version != 0 && version != kVersion)
        return Fail(ConnectFailure::ProxyBadReply);
    switch (status) {
    case kStatusGranted:
        // Only the reply is removed: if 10 bytes came in, the last 2 stay for TakeTunnelBytes.
        Consume(kReplySize);
        return Succeed();
    case kStatusRejected:
        return Fail(ConnectFailure::ProxyTargetRefused);
    case kStatusNoIdentd:
    case kStatusIdentMismatch:
        return Fail(ConnectFailure::ProxyLoginRefused);
    default:
        return Fail(ConnectFailure::ProxyBadReply);
    }
}
