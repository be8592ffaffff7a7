// The SOCKS 5 connect handshake (RFC 1928), with the user name and password
// login of RFC 1929 when a user name is given. The target is always sent
// as an IPv4 address, resolved before the handshake starts.
//   greeting:      u8 5, u8 method count, methods (0 none, 2 password)
//   method reply:  u8 5, u8 method chosen (255: none acceptable)
//   login:         u8 1, u8 length, user, u8 length, password
//   login reply:   u8 1, u8 status (0 accepted)
//   request:       u8 5, u8 1 (connect), u8 0, u8 1 (IPv4), 4 octets, u16 port
//   reply:         u8 5, u8 status (0 succeeded), u8 0, u8 address type,
//                  bound address (4 octets, u8 length and name, or 16
//                  octets), u16 port
#pragma once

#include <string>

#include "ProxyHandshake.h"

class Socks5Handshake final : public ProxyHandshake {
public:
    // user and password as UTF-8; an empty user offers no login.
    Socks5Handshake(Ipv4Octets target, WORD port, std::string user, std::string password);

    State Start(std::vector<BYTE>& send) override;

protected:
    State Advance(std::vector<BYTE>& send) override;

private:
    enum class Step { MethodReply, LoginReply, ConnectReply };

    State TakeMethodReply(std::vector<BYTE>& send);
    State TakeLoginReply(std::vector<BYTE>& send);
    State TakeConnectReply();
    void AppendConnectRequest(std::vector<BYTE>& send) const;

    Ipv4Octets m_target;
    WORD m_port;
    std::string m_user;
    std::string m_password;
    Step m_step = Step::MethodReply;
};
