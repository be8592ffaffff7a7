/*
 * Speaks the client side of SOCKS 5 as a sequence of replies tracked by m_step. Start offers the
 * login methods, TakeMethodReply sends either the login or the connect request, TakeLoginReply
 * sends the connect request after an accepted login, and TakeConnectReply ends the handshake. Each
 * step leaves an incomplete reply in input() and returns the unchanged state, so a reply may
 * arrive in pieces.
 */
#include "Socks5Handshake.h"

#include <utility>

#include "ByteOffsets.h"

namespace {

constexpr BYTE kVersion = 5;
constexpr BYTE kMethodNone = 0x00;
constexpr BYTE kMethodPassword = 0x02;
constexpr BYTE kMethodNoneAcceptable = 0xFF;
constexpr BYTE kLoginVersion = 1;
constexpr BYTE kCommandConnect = 1;
constexpr BYTE kAddressIpv4 = 1;
constexpr BYTE kAddressName = 3;
constexpr BYTE kAddressIpv6 = 4;
constexpr std::size_t kMaxLoginFieldSize = 255;

constexpr std::size_t kMethodReplySize = 2;
constexpr std::size_t kLoginReplySize = 2;
// Version, status, reserved, address type; then the bound address and port.
constexpr std::size_t kConnectReplyFixedSize = 4;
constexpr std::size_t kReplyStatusOffset = 1;
constexpr std::size_t kReplyAddressTypeOffset = 3;
constexpr std::size_t kReplyNameLengthOffset = 4;
constexpr std::size_t kPortSize = 2;

// Maps a nonzero connect status to a failure reason; statuses 7 and 8 share one, and a value
// outside 1 to 8 counts as a malformed reply.
ConnectFailure failureOfReplyStatus(BYTE status)
{
    switch (status) {
    case 1: return ConnectFailure::ProxyGeneralFailure;
    case 2: return ConnectFailure::ProxyRuleRefused;
    case 3: return ConnectFailure::ProxyNetworkUnreachable;
    case 4: return ConnectFailure::ProxyTargetUnreachable;
    case 5: return ConnectFailure::ProxyTargetRefused;
    case 6: return ConnectFailure::ProxyTimedOut;
    case 7:
    case 8: return ConnectFailure::ProxyUnsupported;
    default: return ConnectFailure::ProxyBadReply;
    }
}

}

Socks5Handshake::Socks5Handshake(Ipv4Octets target, WORD port, std::string user, std::string password)
    : m_target(target)
    , m_port(port)
    , m_user(std::move(user))
    , m_password(std::move(password))
{
}

ProxyHandshake::State Socks5Handshake::Start(std::vector<BYTE>& send)
{
    // Each length travels in a single byte, so a field of 256 bytes would be announced as 0.
    if (m_user.size() > kMaxLoginFieldSize || m_password.size() > kMaxLoginFieldSize)
        return Fail(ConnectFailure::ProxyLoginTooLong);
    send.push_back(kVersion);
    // The user name alone decides whether a login is offered; with an empty one the password is
    // not sent.
    if (m_user.empty()) {
        send.push_back(1);
        send.push_back(kMethodNone);
    } else {
        send.push_back(2);
        send.push_back(kMethodNone);
        send.push_back(kMethodPassword);
    }
    return state();
}

ProxyHandshake::State Socks5Handshake::Advance(std::vector<BYTE>& send)
{
    switch (m_step) {
    case Step::MethodReply:
        return TakeMethodReply(send);
    case Step::LoginReply:
        return TakeLoginReply(send);
    case Step::ConnectReply:
        return TakeConnectReply();
    }
    return state();
}

ProxyHandshake::State Socks5Handshake::TakeMethodReply(std::vector<BYTE>& send)
{
    if (input().size() < kMethodReplySize)
        return state();
    const BYTE version = input()[0];
    const BYTE method = input()[1];
    if (version != kVersion)
        return Fail(ConnectFailure::ProxyBadReply);
    // Tested before the check for offered methods, which would otherwise report 255 as a bad reply
    // instead of as no common method.
    if (method == kMethodNoneAcceptable)
        return Fail(ConnectFailure::ProxyNoMethod);
    // Only a method that was offered may be chosen.
    const bool offered = method == kMethodNone || (method == kMethodPassword && !m_user.empty());
    if (!offered)
        return Fail(ConnectFailure::ProxyBadReply);
    // The reply must be gone before the next step runs, since each step reads its reply from the
    // front of input().
    Consume(kMethodReplySize);
    if (method == kMethodPassword) {
        send.push_back(kLoginVersion);
        send.push_back(BYTE(m_user.size()));
        send.insert(send.end(), m_user.begin(), m_user.end());
        send.push_back(BYTE(m_password.size()));
        send.insert(send.end(), m_password.begin(), m_password.end());
        m_step = Step::LoginReply;
        // The next reply may already be buffered, and Receive only runs again when it is called
        // with more bytes, so the next step is tried at once.
        return TakeLoginReply(send);
    }
    AppendConnectRequest(send);
    m_step = Step::ConnectReply;
    return TakeConnectReply();
}

ProxyHandshake::State Socks5Handshake::TakeLoginReply(std::vector<BYTE>& send)
{
    if (input().size() < kLoginReplySize)
        return state();
    // The login reply carries the login version 1; some proxies put the
    // protocol version 5 there instead.
    const BYTE version = input()[0];
    const BYTE status = input()[1];
    if (version != kLoginVersion && version != kVersion)
        return Fail(ConnectFailure::ProxyBadReply);
    // Any nonzero status is a refusal.
    if (status != 0)
        return Fail(ConnectFailure::ProxyLoginRefused);
    Consume(kLoginReplySize);
    AppendConnectRequest(send);
    m_step = Step::ConnectReply;
    return TakeConnectReply();
}

ProxyHandshake::State Socks5Handshake::TakeConnectReply()
{
    // A refusal is final as soon as its status byte is in, whatever follows.
    if (input().size() < kReplyStatusOffset + 1)
        return state();
    if (input()[0] != kVersion)
        return Fail(ConnectFailure::ProxyBadReply);
    const BYTE status = input()[kReplyStatusOffset];
    if (status != 0)
        return Fail(failureOfReplyStatus(status));
    // The address type is the fourth byte, so it can be read only once these four are in.
    if (input().size() < kConnectReplyFixedSize)
        return state();
    std::size_t addressSize = 0;
    switch (input()[kReplyAddressTypeOffset]) {
    case kAddressIpv4:
        addressSize = 4;
        break;
    case kAddressIpv6:
        addressSize = 16;
        break;
    case kAddressName:
        if (input().size() < kReplyNameLengthOffset + 1)
            return state();
        // A name is preceded by its length byte, which is part of the address: a name of 11
        // characters gives 12, and a whole reply of 4 + 12 + 2 = 18 bytes.
        addressSize = 1 + std::size_t(input()[kReplyNameLengthOffset]);
        break;
    default:
        return Fail(ConnectFailure::ProxyBadReply);
    }
    // This gives 10 bytes for an IPv4 address and 22 for an IPv6 one.
    const std::size_t replySize = kConnectReplyFixedSize + addressSize + kPortSize;
    if (input().size() < replySize)
        return state();
    // The bound address and port are not used, but they must be removed with the rest, or
    // TakeTunnelBytes would return them as the start of the server's stream.
    Consume(replySize);
    return Succeed();
}

// Appends a request of 10 bytes: four fixed ones, four address octets and the port in network
// order. Both the path without login and the path after a login end here.
void Socks5Handshake::AppendConnectRequest(std::vector<BYTE>& send) const
{
    send.push_back(kVersion);
    send.push_back(kCommandConnect);
    send.push_back(0);
    send.push_back(kAddressIpv4);
    send.insert(send.end(), m_target.begin(), m_target.end());
    AppendU16BE(send, m_port);
}
