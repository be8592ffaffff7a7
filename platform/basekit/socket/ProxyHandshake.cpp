/*
 * Collects the proxy's bytes and runs the subclass's Advance on them while the state is Pending;
 * the subclass removes what it has parsed with Consume and finishes through Succeed or Fail.
 */
#include "ProxyHandshake.h"

#include <utility>

ProxyHandshake::State ProxyHandshake::Receive(const BYTE* data, std::size_t size, std::vector<BYTE>& send)
{
    m_input.insert(m_input.end(), data, data + size);
    // Once the handshake is over its bytes belong to the tunnel or to nobody.
    if (m_state != State::Pending)
        return m_state;
    return Advance(send);
}

std::vector<BYTE> ProxyHandshake::TakeTunnelBytes()
{
    if (m_state != State::Connected)
        return {};
    // The exchange empties m_input, so the same bytes are not handed out twice.
    return std::exchange(m_input, {});
}

void ProxyHandshake::Consume(std::size_t count)
{
    m_input.erase(m_input.begin(), m_input.begin() + std::ptrdiff_t(count));
}

ProxyHandshake::State ProxyHandshake::Fail(ConnectFailure failure)
{
    m_failure = failure;
    m_state = State::Failed;
    m_input.clear();
    return m_state;
}

ProxyHandshake::State ProxyHandshake::Succeed()
{
    m_state = State::Connected;
    return m_state;
}
