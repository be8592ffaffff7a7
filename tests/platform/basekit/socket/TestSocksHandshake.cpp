// The SOCKS 4 and SOCKS 5 handshakes as pure state machines: the exact
// bytes they send, each reply they accept or refuse with its error number,
// replies that come a byte at a time, and server bytes that follow the
// final reply in the same read.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IClientSocket.h"
#include "Socks4Handshake.h"
#include "Socks5Handshake.h"

namespace {

using Bytes = std::vector<BYTE>;
using State = ProxyHandshake::State;

// The tests play the proxy's side by hand: Start puts the first request into sent, and each
// Receive takes reply bytes, may put the next request there and returns the state. Once a
// handshake has failed, failure() tells why; once it is connected, TakeTunnelBytes hands over what
// came behind the final reply. Tests clear sent between steps when they compare what a single step
// wrote.
const Ipv4Octets kTarget = {10, 1, 2, 3};
constexpr WORD kPort = 8068; // 0x1F84

// Passes the whole reply in one Receive, as if it came in a single read. Taking the base class
// lets both protocol versions share it.
State Feed(ProxyHandshake& handshake, const Bytes& reply, Bytes& sent)
{
    return handshake.Receive(reply.data(), reply.size(), sent);
}

// Feeds the reply one byte at a time; every byte but the last must leave
// the handshake pending.
State FeedBytewise(ProxyHandshake& handshake, const Bytes& reply, Bytes& sent)
{
    // Starting from Pending lets the check before the first byte pass. The state after the last
    // byte is not checked here but returned, so the caller decides what the complete reply should
    // give.
    State state = State::Pending;
    for (std::size_t i = 0; i < reply.size(); ++i) {
        EXPECT_EQ(State::Pending, state) << "finished early, at byte " << i;
        state = handshake.Receive(&reply[i], 1, sent);
    }
    return state;
}

// The first argument is taken by value, so shared constants such as kSocks5Granted stay unchanged
// and calls can be nested.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Turns the stored failure into the error number of a connect result, so the tables can check the
// reason and the number separately.
int ErrorOf(const ProxyHandshake& handshake)
{
    return DescribeConnectFailure(handshake.failure()).code;
}

// Version 5, connect, a reserved zero and address type 1 for IPv4, then the address and the port.
// The port goes high byte first, unlike the WORDs in our own packets.
const Bytes kSocks5ConnectRequest = {5, 1, 0, 1, 10, 1, 2, 3, 0x1F, 0x84};
const Bytes kSocks5Granted = {5, 0, 0, 1, 127, 0, 0, 1, 0x04, 0x38};

}

TEST(Socks4Handshake, SendsConnectWithAddressPortAndUserId)
{
    Socks4Handshake handshake(kTarget, kPort, "bob");
    Bytes sent;
    ASSERT_EQ(State::Pending, handshake.Start(sent));
    // SOCKS 4 puts the port before the address, the reverse of SOCKS 5. The user id ends with a
    // zero byte, which is sent even when the id is empty, as the anonymous case shows.
    EXPECT_EQ((Bytes{4, 1, 0x1F, 0x84, 10, 1, 2, 3, 'b', 'o', 'b', 0}), sent);

    Socks4Handshake anonymous(kTarget, kPort, "");
    Bytes anonymousSent;
    anonymous.Start(anonymousSent);
    EXPECT_EQ((Bytes{4, 1, 0x1F, 0x84, 10, 1, 2, 3, 0}), anonymousSent);
}

TEST(Socks4Handshake, GrantedReplyByteByByteKeepsFollowingServerBytes)
{
    Socks4Handshake handshake(kTarget, kPort, "");
    Bytes sent;
    handshake.Start(sent);
    // With the request removed, the empty check below proves that the granted reply makes the
    // handshake send nothing more.
    sent.clear();
    const Bytes granted = {0, 90, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(State::Connected, FeedBytewise(handshake, granted, sent));
    EXPECT_TRUE(sent.empty());

    Socks4Handshake withServerBytes(kTarget, kPort, "");
    withServerBytes.Start(sent);
    // Of these 12 bytes the first 8 are the reply. The other 4 already belong to the server's
    // stream and would be lost if the handshake swallowed them; taking them empties the store.
    EXPECT_EQ(State::Connected, Feed(withServerBytes, Concat(granted, {8, 0, 1, 0}), sent));
    EXPECT_EQ((Bytes{8, 0, 1, 0}), withServerBytes.TakeTunnelBytes());
    EXPECT_TRUE(withServerBytes.TakeTunnelBytes().empty());
}

TEST(Socks4Handshake, RepliesThatFail)
{
    struct Case {
        const char* name;
        Bytes reply;
        ConnectFailure failure;
        int error;
    };
    // The first byte must be 0 and the second is the status. 92 and 93 both count as a refused
    // login, while a status outside the known ones is a bad reply, not a refusal.
    const Case cases[] = {
        {"rejected", {0, 91, 0, 0, 0, 0, 0, 0}, ConnectFailure::ProxyTargetRefused, SOCKET_ERROR_REFUSED},
        {"no identd", {0, 92, 0, 0, 0, 0, 0, 0}, ConnectFailure::ProxyLoginRefused, 10013},
        {"user id mismatch", {0, 93, 0, 0, 0, 0, 0, 0}, ConnectFailure::ProxyLoginRefused, 10013},
        {"unknown status", {0, 1, 0, 0, 0, 0, 0, 0}, ConnectFailure::ProxyBadReply, 10053},
        {"a SOCKS 5 answer", {5, 0, 0, 1, 0, 0, 0, 0}, ConnectFailure::ProxyBadReply, 10053},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Socks4Handshake handshake(kTarget, kPort, "");
        Bytes sent;
        handshake.Start(sent);
        EXPECT_EQ(State::Failed, Feed(handshake, c.reply, sent));
        EXPECT_EQ(c.failure, handshake.failure());
        EXPECT_EQ(c.error, ErrorOf(handshake));
        EXPECT_TRUE(handshake.TakeTunnelBytes().empty());
        // Later bytes do not revive it.
        EXPECT_EQ(State::Failed, Feed(handshake, {0, 90, 0, 0, 0, 0, 0, 0}, sent));
    }
}

TEST(Socks4Handshake, UserIdLongerThan255BytesFailsAtStart)
{
    // 256 is the first length refused. The failure comes from Start itself, before any byte is
    // written, so a caller has to look at its result too.
    Socks4Handshake handshake(kTarget, kPort, std::string(256, 'u'));
    Bytes sent;
    EXPECT_EQ(State::Failed, handshake.Start(sent));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ConnectFailure::ProxyLoginTooLong, handshake.failure());
}

TEST(Socks5Handshake, WithoutUserOffersNoLoginAndConnectsByAddress)
{
    // An empty user name alone decides that no login is offered: the greeting lists one method, 0,
    // and the password is never used.
    Socks5Handshake handshake(kTarget, kPort, "", "ignored");
    Bytes sent;
    ASSERT_EQ(State::Pending, handshake.Start(sent));
    EXPECT_EQ((Bytes{5, 1, 0}), sent);
    sent.clear();
    EXPECT_EQ(State::Pending, Feed(handshake, {5, 0}, sent));
    EXPECT_EQ(kSocks5ConnectRequest, sent);
    sent.clear();
    EXPECT_EQ(State::Connected, FeedBytewise(handshake, kSocks5Granted, sent));
    EXPECT_TRUE(sent.empty());
}

TEST(Socks5Handshake, WithUserSendsLoginThenConnect)
{
    Socks5Handshake handshake(kTarget, kPort, "bob", "pwd!");
    Bytes sent;
    handshake.Start(sent);
    // Two methods are offered, 0 for no login and 2 for user name and password; the proxy picks
    // one.
    EXPECT_EQ((Bytes{5, 2, 0, 2}), sent);
    sent.clear();
    EXPECT_EQ(State::Pending, Feed(handshake, {5, 2}, sent));
    // Each string follows its own length byte. Name and password differ in length, 3 and 4, so a
    // mixed-up length would show.
    EXPECT_EQ((Bytes{1, 3, 'b', 'o', 'b', 4, 'p', 'w', 'd', '!'}), sent);
    sent.clear();
    EXPECT_EQ(State::Pending, Feed(handshake, {1, 0}, sent));
    EXPECT_EQ(kSocks5ConnectRequest, sent);
    sent.clear();
    EXPECT_EQ(State::Connected, Feed(handshake, kSocks5Granted, sent));

    // A proxy may still choose no login when one is offered.
    Socks5Handshake noLoginNeeded(kTarget, kPort, "bob", "pwd!");
    Bytes otherSent;
    noLoginNeeded.Start(otherSent);
    otherSent.clear();
    // Choosing method 0 skips the login step, and the connect request follows at once.
    Feed(noLoginNeeded, {5, 0}, otherSent);
    EXPECT_EQ(kSocks5ConnectRequest, otherSent);
}

TEST(Socks5Handshake, AllRepliesInOneReadWithServerBytesBehind)
{
    Socks5Handshake handshake(kTarget, kPort, "bob", "pwd");
    Bytes sent;
    handshake.Start(sent);
    // The read holds 2 + 2 + 10 reply bytes and 8 server bytes. One Receive must walk through all
    // three replies and keep exactly the last 8.
    const Bytes replies = Concat(Concat(Concat({5, 2}, {1, 0}), kSocks5Granted), {8, 0, 1, 0, 1, 0, 100, 0});
    EXPECT_EQ(State::Connected, Feed(handshake, replies, sent));
    EXPECT_EQ((Bytes{8, 0, 1, 0, 1, 0, 100, 0}), handshake.TakeTunnelBytes());
}

TEST(Socks5Handshake, BoundAddressOfEveryKindIsSkipped)
{
    struct Case {
        const char* name;
        Bytes reply;
    };
    // The length of the reply depends on its address type: 10 bytes for IPv4, 11 for the name
    // "host", 7 for the empty name and 22 for IPv6.
    const Case cases[] = {
        {"IPv4", kSocks5Granted},
        {"name", {5, 0, 0, 3, 4, 'h', 'o', 's', 't', 0x04, 0x38}},
        {"empty name", {5, 0, 0, 3, 0, 0x04, 0x38}},
        {"IPv6", Concat(Concat({5, 0, 0, 4}, Bytes(16, 0xFE)), {0x04, 0x38})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Socks5Handshake handshake(kTarget, kPort, "", "");
        Bytes sent;
        handshake.Start(sent);
        Feed(handshake, {5, 0}, sent);
        // Bytewise feeding pins the length: counting too few bytes would finish early, counting
        // too many would stay pending. The 0x77 fed next must then come out alone, with no address
        // byte before it.
        EXPECT_EQ(State::Connected, FeedBytewise(handshake, c.reply, sent));
        EXPECT_EQ(State::Connected, Feed(handshake, {0x77}, sent));
        EXPECT_EQ((Bytes{0x77}), handshake.TakeTunnelBytes());
    }
}

TEST(Socks5Handshake, RepliesThatFail)
{
    struct Case {
        const char* name;
        const char* user;
        Bytes replies;
        ConnectFailure failure;
        int error;
    };
    // Replies of successive steps are joined, so {5, 2, 1, 1} is the method choice followed by the
    // login answer. The user name decides whether method 2 was offered. A bad version or status
    // fails after two bytes of the connect reply, without waiting for an address; an unknown
    // address type fails at the fourth.
    const Case cases[] = {
        {"no acceptable method", "bob", {5, 0xFF}, ConnectFailure::ProxyNoMethod, 10013},
        {"login refused", "bob", {5, 2, 1, 1}, ConnectFailure::ProxyLoginRefused, 10013},
        {"login chosen but not offered", "", {5, 2}, ConnectFailure::ProxyBadReply, 10053},
        {"unknown method", "bob", {5, 1}, ConnectFailure::ProxyBadReply, 10053},
        {"wrong version", "", {4, 0}, ConnectFailure::ProxyBadReply, 10053},
        {"bad login reply version", "bob", {5, 2, 2, 0}, ConnectFailure::ProxyBadReply, 10053},
        {"general failure", "", {5, 0, 5, 1}, ConnectFailure::ProxyGeneralFailure, 10050},
        {"not allowed", "", {5, 0, 5, 2}, ConnectFailure::ProxyRuleRefused, 10013},
        {"network unreachable", "", {5, 0, 5, 3}, ConnectFailure::ProxyNetworkUnreachable, 10051},
        {"host unreachable", "", {5, 0, 5, 4}, ConnectFailure::ProxyTargetUnreachable, 10065},
        {"target refused", "", {5, 0, 5, 5}, ConnectFailure::ProxyTargetRefused, SOCKET_ERROR_REFUSED},
        {"target timed out", "", {5, 0, 5, 6}, ConnectFailure::ProxyTimedOut, SOCKET_ERROR_TIMED_OUT},
        {"command not supported", "", {5, 0, 5, 7}, ConnectFailure::ProxyUnsupported, 10045},
        {"address type not supported", "", {5, 0, 5, 8}, ConnectFailure::ProxyUnsupported, 10045},
        {"unknown status", "", {5, 0, 5, 9}, ConnectFailure::ProxyBadReply, 10053},
        {"connect reply version", "", {5, 0, 4, 0}, ConnectFailure::ProxyBadReply, 10053},
        {"unknown address type", "", {5, 0, 5, 0, 0, 2}, ConnectFailure::ProxyBadReply, 10053},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Socks5Handshake handshake(kTarget, kPort, c.user, "pwd");
        Bytes sent;
        handshake.Start(sent);
        EXPECT_EQ(State::Failed, Feed(handshake, c.replies, sent));
        EXPECT_EQ(c.failure, handshake.failure());
        EXPECT_EQ(c.error, ErrorOf(handshake));
        // Even a complete granted reply must not turn a failed handshake into a connected one.
        EXPECT_EQ(State::Failed, Feed(handshake, kSocks5Granted, sent));
    }
}

TEST(Socks5Handshake, LoginLongerThan255BytesFailsAtStart)
{
    // Each pair exceeds the limit in one string only, so both lengths have to be checked. A length
    // is sent as a single byte, which cannot hold 256.
    for (const auto& [user, password] : {std::pair{std::string(256, 'u'), std::string("p")},
                                         std::pair{std::string("u"), std::string(256, 'p')}}) {
        Socks5Handshake handshake(kTarget, kPort, user, password);
        Bytes sent;
        EXPECT_EQ(State::Failed, handshake.Start(sent));
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(ConnectFailure::ProxyLoginTooLong, handshake.failure());
    }
    // Both strings at exactly 255 are still accepted.
    Socks5Handshake longest(kTarget, kPort, std::string(255, 'u'), std::string(255, 'p'));
    Bytes sent;
    EXPECT_EQ(State::Pending, longest.Start(sent));
}
