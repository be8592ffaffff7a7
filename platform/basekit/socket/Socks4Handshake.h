// The SOCKS 4 connect handshake. The protocol carries only an IPv4 address,
// so the target's name is resolved before the handshake starts.
//   request: u8 4, u8 1 (connect), u16 port (network order), 4 address
//            octets, the user id, NUL
//   reply:   u8 0, u8 status (90 granted), u16 port, 4 address octets
#pragma once

#include <string>

#include "ProxyHandshake.h"

class Socks4Handshake final : public ProxyHandshake {
public:
    // userId: the proxy user name as UTF-8; it may be empty.
    Socks4Handshake(Ipv4Octets target, WORD port, std::string userId);

    State Start(std::vector<BYTE>& send) override;

protected:
    State Advance(std::vector<BYTE>& send) override;

private:
    Ipv4Octets m_target;
    WORD m_port;
    std::string m_userId;
};
