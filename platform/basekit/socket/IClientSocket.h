// The lobby's client socket and the sink that hears from it: one framed TCP
// link to a server, optionally through a SOCKS 4 or SOCKS 5 proxy, created
// by CreateClientSocket (Basekit.so). Every sink call comes on the thread
// that created the socket, from its event loop.
#pragma once

#include "CString.h"
#include "GameBase.h"
#include "WinTypes.h"

class IClientSocket;

// The proxy that the logon dialog fills and both server connections use.
enum ProxyType : BYTE {
    PROXY_NONE = 0,
    PROXY_SOCKS4 = 1,
    PROXY_SOCKS5 = 2,
};

struct ProxySettings {
    BYTE type = PROXY_NONE;
    WORD port = 0;
    CString user;
    CString password;
    CString server;
};

// Connect-result error numbers the callers test for; the socket reports
// other failures with their own numbers of the same family.
constexpr int SOCKET_ERROR_TIMED_OUT = 10060;
constexpr int SOCKET_ERROR_REFUSED = 10061;

// Resolving, connecting and any proxy handshake together must finish within
// this time, else the connect result is SOCKET_ERROR_TIMED_OUT.
constexpr int kConnectTimeoutMilliseconds = 10000;

// {8B0E3918-5139-48DA-BF40-BA95ADCE5964}
inline constexpr GUID IID_IClientSocket = {0x8B0E3918, 0x5139, 0x48DA, {0xBF, 0x40, 0xBA, 0x95, 0xAD, 0xCE, 0x59, 0x64}};
constexpr BYTE VER_IClientSocket_Main = 1;
constexpr DWORD VER_IClientSocket = 0x01010100;

// {55FCF8AA-526A-44C2-9AD1-040E07D68A2A}
inline constexpr GUID IID_IClientSocketSink = {0x55FCF8AA, 0x526A, 0x44C2, {0x9A, 0xD1, 0x04, 0x0E, 0x07, 0xD6, 0x8A, 0x2A}};
constexpr BYTE VER_IClientSocketSink_Main = 1;
constexpr DWORD VER_IClientSocketSink = 0x01010100;

class IClientSocketSink : public IGameBase {
public:
    // error 0: the link stands and messages may be sent. Otherwise the
    // attempt is over; errorText says why in words a user can read.
    virtual void OnConnectResult(int error, const WCHAR* errorText, IClientSocket* socket) = 0;
    // One received message; command is main | sub << 16. Returning false
    // closes the link, and OnLinkClosed(socket, false) follows. No other
    // message and no close come during the call (also when it runs a modal
    // loop); what the server sent meanwhile follows as soon as it returns.
    // The data is the socket's own and is readable during the call only.
    // A link reset while messages wait is told at once (OnLinkClosed with
    // true); the waiting messages of the dead link are dropped.
    virtual bool OnServerMessage(DWORD command, const void* data, WORD size, IClientSocket* socket) = 0;
    // The link is gone: closedByPeer is true when the server ended it, false
    // when this side closed it (a message refused or badly framed).
    virtual void OnLinkClosed(IClientSocket* socket, bool closedByPeer) = 0;

protected:
    ~IClientSocketSink() = default;
};

class IClientSocket : public IGameBase {
public:
    // Used by the next Connect or ConnectIP; type 1 and 2 go through the proxy.
    virtual void ApplyProxy(const ProxySettings& proxy) = 0;
    // The sink is asked for IClientSocketSink; false when it does not offer it.
    // The socket does not own the sink.
    virtual bool BindSink(IGameBase* sink) = 0;
    // Messages delivered to the sink since the last connect was started.
    virtual DWORD CountReceivedPackets() = 0;
    // Both connect calls return false when nothing was started (no sink, an
    // empty address, port 0, a proxy without server, a link already open or
    // opening); true means OnConnectResult follows. The address is resolved
    // here, also when a proxy is used.
    virtual bool Connect(const WCHAR* address, WORD port) = 0;
    // address is an IPv4 address in network byte order (first octet in the
    // low byte).
    virtual bool ConnectIP(DWORD address, WORD port) = 0;
    // False, and nothing sent, when not connected or size exceeds 16376.
    virtual bool SendData(WORD mainCommand, WORD subCommand, const void* data, WORD size) = 0;
    // A message without data.
    virtual bool SendData(WORD mainCommand, WORD subCommand) = 0;
    // Ends the link or the attempt at once and drops received messages not
    // yet delivered. The sink is never called for it, whatever the flag,
    // which callers pass as false.
    virtual void Close(bool) = 0;

protected:
    ~IClientSocket() = default;
};
