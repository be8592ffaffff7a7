/*
 * Turns a connect failure into the number and the user-readable text that go out with the connect
 * result. It is a plain lookup without state: each failure has its own text, but several share a
 * number, so the number alone does not tell a proxy fault from a direct one. The texts are string
 * literals, so the returned pointer stays valid for the whole run and must not be freed.
 */
#include "ConnectError.h"

#include "IClientSocket.h"

namespace {

// The further error numbers of the same family.
constexpr int kErrorAccessDenied = 10013;
constexpr int kErrorUnsupported = 10045;
constexpr int kErrorNetworkDown = 10050;
constexpr int kErrorNetworkUnreachable = 10051;
constexpr int kErrorAborted = 10053;
constexpr int kErrorReset = 10054;
constexpr int kErrorNoBuffers = 10055;
constexpr int kErrorHostUnreachable = 10065;
constexpr int kErrorHostNotFound = 11001;

}

// The texts are shown to the user in the lobby's message box, so they are
// in the lobby's language.
ConnectError DescribeConnectFailure(ConnectFailure failure)
{
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added failure without a case.
    switch (failure) {
    case ConnectFailure::TimedOut:
        return {SOCKET_ERROR_TIMED_OUT, u"连接服务器超时，请稍后再试！"};
    case ConnectFailure::Refused:
        return {SOCKET_ERROR_REFUSED, u"服务器拒绝了连接请求，请稍后再试！"};
    case ConnectFailure::HostNotFound:
        return {kErrorHostNotFound, u"无法解析服务器地址，请检查网络设置！"};
    case ConnectFailure::NetworkUnreachable:
        return {kErrorNetworkUnreachable, u"网络不可达，请检查网络连接！"};
    case ConnectFailure::AccessDenied:
        return {kErrorAccessDenied, u"系统拒绝了网络访问，请检查防火墙设置！"};
    case ConnectFailure::OutOfResources:
        return {kErrorNoBuffers, u"系统网络资源不足，请关闭其他程序后再试！"};
    case ConnectFailure::Aborted:
        return {kErrorAborted, u"网络连接意外中断，请稍后再试！"};
    // Shares 10061 with Refused and ProxyTargetRefused; only the text says which side refused.
    case ConnectFailure::ProxyRefused:
        return {SOCKET_ERROR_REFUSED, u"代理服务器拒绝了连接，请检查代理服务器地址和端口！"};
    case ConnectFailure::ProxyNotFound:
        return {kErrorHostNotFound, u"无法解析代理服务器地址，请检查代理设置！"};
    case ConnectFailure::ProxyClosed:
        return {kErrorReset, u"代理服务器关闭了连接，请检查代理设置！"};
    case ConnectFailure::ProxyBadReply:
        return {kErrorAborted, u"代理服务器的应答无法识别，请检查代理类型！"};
    // This case and the next three all give 10013, so a caller comparing numbers sees them as
    // AccessDenied.
    case ConnectFailure::ProxyNoMethod:
        return {kErrorAccessDenied, u"代理服务器不接受所提供的验证方式，请检查代理用户名！"};
    case ConnectFailure::ProxyLoginRefused:
        return {kErrorAccessDenied, u"代理服务器拒绝了用户名或密码，请检查代理设置！"};
    case ConnectFailure::ProxyLoginTooLong:
        return {kErrorAccessDenied, u"代理用户名或密码过长，请检查代理设置！"};
    case ConnectFailure::ProxyRuleRefused:
        return {kErrorAccessDenied, u"代理服务器不允许此连接！"};
    case ConnectFailure::ProxyGeneralFailure:
        return {kErrorNetworkDown, u"代理服务器连接目标服务器失败！"};
    case ConnectFailure::ProxyUnsupported:
        return {kErrorUnsupported, u"代理服务器不支持此连接请求，请检查代理类型！"};
    case ConnectFailure::ProxyTargetRefused:
        return {SOCKET_ERROR_REFUSED, u"服务器拒绝了代理的连接请求，请稍后再试！"};
    case ConnectFailure::ProxyTargetUnreachable:
        return {kErrorHostUnreachable, u"代理服务器无法到达目标服务器！"};
    case ConnectFailure::ProxyNetworkUnreachable:
        return {kErrorNetworkUnreachable, u"代理服务器的网络不可达！"};
    case ConnectFailure::ProxyTimedOut:
        return {SOCKET_ERROR_TIMED_OUT, u"代理服务器连接目标服务器超时！"};
    }
    // Reached only by a value outside the enumerators, since each has a case above; the text is
    // thus never null.
    return {kErrorAborted, u"网络连接失败！"};
}
