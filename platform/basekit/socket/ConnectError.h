// Why a connect attempt failed, and the error number and readable text that
// the connect result carries for it. The numbers are the socket error
// numbers of the platform the callers were written for (10060 timed out,
// 10061 refused, ...), which the callers compare against.
#pragma once

#include "WinTypes.h"

enum class ConnectFailure {
    TimedOut,
    Refused,
    HostNotFound,
    NetworkUnreachable,
    AccessDenied,
    OutOfResources,
    Aborted,
    ProxyRefused,        // the proxy server itself refused the connection
    ProxyNotFound,       // the proxy server's name did not resolve
    ProxyClosed,         // the proxy closed the link during the handshake
    ProxyBadReply,       // the proxy answered outside its protocol
    ProxyNoMethod,       // no login method offered was acceptable
    ProxyLoginRefused,   // the user name or password was refused
    ProxyLoginTooLong,   // user name or password over 255 bytes
    ProxyRuleRefused,    // the proxy's rules forbid the connection
    ProxyGeneralFailure, // the proxy failed without saying why
    ProxyUnsupported,    // the proxy does not support the request
    ProxyTargetRefused,  // the target refused the proxy's connection
    ProxyTargetUnreachable,
    ProxyNetworkUnreachable,
    ProxyTimedOut,       // the proxy gave up reaching the target
};

struct ConnectError {
    int code;
    const WCHAR* text;
};

ConnectError DescribeConnectFailure(ConnectFailure failure);
