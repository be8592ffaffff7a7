// The common shape of the SOCKS handshakes: pure state machines that take
// the proxy's bytes and say what to send next, so they run and are tested
// without a network. The socket feeds them once its TCP link to the proxy
// stands and hands the stream over to the framing once they report
// Connected.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "ConnectError.h"
#include "WinTypes.h"

using Ipv4Octets = std::array<BYTE, 4>;

class ProxyHandshake {
public:
    enum class State { Pending, Connected, Failed };

    virtual ~ProxyHandshake() = default;

    // Appends the first request to send; Failed when the settings cannot be
    // sent at all.
    virtual State Start(std::vector<BYTE>& send) = 0;
    // Bytes from the proxy, in order; appends what must be sent next.
    State Receive(const BYTE* data, std::size_t size, std::vector<BYTE>& send);

    State state() const { return m_state; }
    // Meaningful once the state is Failed.
    ConnectFailure failure() const { return m_failure; }
    // Bytes that followed the proxy's final reply: the start of the
    // server's own stream.
    std::vector<BYTE> TakeTunnelBytes();

protected:
    // Consumes what it can of input(); returns the new state.
    virtual State Advance(std::vector<BYTE>& send) = 0;

    const std::vector<BYTE>& input() const { return m_input; }
    void Consume(std::size_t count);
    State Fail(ConnectFailure failure);
    State Succeed();

private:
    std::vector<BYTE> m_input;
    State m_state = State::Pending;
    ConnectFailure m_failure = ConnectFailure::ProxyBadReply;
};
