// The SOCKS 4 and SOCKS 5 handshakes over arbitrary proxy replies. The
// first byte picks the protocol, whether a login is offered and the size of
// the pieces the replies arrive in. A finished handshake must stay
// finished, and the server bytes it hands over must be the tail of what it
// was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Socks4Handshake.h"
#include "Socks5Handshake.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const BYTE control = data[0];
    const Ipv4Octets target = {127, 0, 0, 1};
    std::unique_ptr<ProxyHandshake> handshake;
    if (control & 1)
        handshake = std::make_unique<Socks4Handshake>(target, 8068, "player");
    else
        handshake = std::make_unique<Socks5Handshake>(target, 8068, (control & 2) ? "player" : "", "secret");
    const std::size_t piece = std::size_t(control >> 2) + 1;

    std::vector<BYTE> sent;
    if (handshake->Start(sent) == ProxyHandshake::State::Failed)
        std::abort();
    auto state = ProxyHandshake::State::Pending;
    for (std::size_t offset = 1; offset < size; offset += piece) {
        const std::size_t count = offset + piece < size ? piece : size - offset;
        const auto before = state;
        state = handshake->Receive(data + offset, count, sent);
        if (before != ProxyHandshake::State::Pending && state != before)
            std::abort();
    }
    if (state == ProxyHandshake::State::Connected) {
        const std::vector<BYTE> tunnel = handshake->TakeTunnelBytes();
        if (tunnel.size() > size - 1)
            std::abort();
        for (std::size_t i = 0; i < tunnel.size(); ++i)
            if (tunnel[i] != data[size - tunnel.size() + i])
                std::abort();
    }
    return 0;
}
