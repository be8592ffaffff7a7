#include "ClientSocket.h"

#include <cerrno>

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <QAbstractSocket>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkProxy>
#include <QScopedValueRollback>
#include <QTcpSocket>

#include "Socks4Handshake.h"
#include "Socks5Handshake.h"

namespace {

Ipv4Octets octetsOfHostOrder(quint32 address)
{
    return {BYTE(address >> 24), BYTE(address >> 16), BYTE(address >> 8), BYTE(address)};
}

quint32 hostOrderOf(const Ipv4Octets& octets)
{
    return (quint32(octets[0]) << 24) | (quint32(octets[1]) << 16) | (quint32(octets[2]) << 8) | quint32(octets[3]);
}

QString qtText(const CString& text)
{
    return QString::fromUtf16(text.GetString(), text.GetLength());
}

ConnectFailure failureOfSocketError(QAbstractSocket::SocketError error, bool toProxy)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return toProxy ? ConnectFailure::ProxyRefused : ConnectFailure::Refused;
    case QAbstractSocket::HostNotFoundError:
        return toProxy ? ConnectFailure::ProxyNotFound : ConnectFailure::HostNotFound;
    case QAbstractSocket::RemoteHostClosedError:
        return toProxy ? ConnectFailure::ProxyClosed : ConnectFailure::Aborted;
    case QAbstractSocket::SocketTimeoutError:
        return ConnectFailure::TimedOut;
    case QAbstractSocket::NetworkError:
        return ConnectFailure::NetworkUnreachable;
    case QAbstractSocket::SocketAccessError:
        return ConnectFailure::AccessDenied;
    case QAbstractSocket::SocketResourceError:
        return ConnectFailure::OutOfResources;
    default:
        return ConnectFailure::Aborted;
    }
}

}

template <typename Handler>
void ClientSocket::runEntry(Handler handler)
{
    ++m_entryDepth;
    if (!m_released)
        handler();
    if (--m_entryDepth == 0 && m_released)
        deleteLater();
}

ClientSocket::ClientSocket(int connectTimeoutMilliseconds)
    : m_connectTimeoutMilliseconds(connectTimeoutMilliseconds)
    , m_readBuffer(kReadChunkSize)
{
    m_connectTimer.setSingleShot(true);
    QObject::connect(&m_connectTimer, &QTimer::timeout, this, [this] { runEntry([this] { onConnectTimeout(); }); });
}

ClientSocket::~ClientSocket()
{
    closeLink();
}

bool ClientSocket::IsValid()
{
    return !m_released;
}

bool ClientSocket::Release()
{
    if (m_released)
        return true;
    closeLink();
    m_sink = nullptr;
    if (m_entryDepth > 0) {
        // The sink released the socket from inside a callback: the event
        // loop entry that called it is still running on this object.
        m_released = true;
        return true;
    }
    delete this;
    return true;
}

void* ClientSocket::QueryInterface(REFGUID iid, DWORD version)
{
    return QueryOwnInterface<IClientSocket>(this, IID_IClientSocket, VER_IClientSocket_Main, iid, version);
}

void ClientSocket::ApplyProxy(const ProxySettings& proxy)
{
    m_proxy = proxy;
}

bool ClientSocket::BindSink(IGameBase* sink)
{
    m_sink = sink ? static_cast<IClientSocketSink*>(sink->QueryInterface(IID_IClientSocketSink, VER_IClientSocketSink))
                  : nullptr;
    return m_sink != nullptr;
}

DWORD ClientSocket::CountReceivedPackets()
{
    return m_receivedPackets;
}

bool ClientSocket::Connect(const WCHAR* address, WORD port)
{
    const QString host = QString::fromUtf16(address ? address : u"").trimmed();
    if (host.isEmpty() || !canStart(port))
        return false;
    beginAttempt(port);
    // The first step runs from the event loop, so the connect result never
    // comes from inside this call.
    const quint64 generation = m_linkGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, host, generation] {
            if (generation == m_linkGeneration)
                runEntry([this, host] { resolveAndConnect(host); });
        },
        Qt::QueuedConnection);
    return true;
}

bool ClientSocket::ConnectIP(DWORD address, WORD port)
{
    if (!canStart(port))
        return false;
    beginAttempt(port);
    // Network order: the first octet is the lowest byte of the value.
    const Ipv4Octets target = {BYTE(address), BYTE(address >> 8), BYTE(address >> 16), BYTE(address >> 24)};
    const quint64 generation = m_linkGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, target, generation] {
            if (generation == m_linkGeneration)
                runEntry([this, target] { openTransport(target); });
        },
        Qt::QueuedConnection);
    return true;
}

bool ClientSocket::SendData(WORD mainCommand, WORD subCommand, const void* data, WORD size)
{
    if (m_phase != Phase::Connected || m_linkLost || size > kPacketMaxDataSize || (size > 0 && data == nullptr))
        return false;
    BYTE head[kPacketHeadSize];
    WritePacketHead(head, mainCommand, subCommand, size);
    const qint64 sent = sendPacket(head, static_cast<const BYTE*>(data), size);
    if (sent < 0) {
        // The link is reset or failed. No read notice need come after a
        // failed send, so the loss is told from here.
        noteLinkLost();
        return false;
    }
    return true;
}

qint64 ClientSocket::sendPacket(const BYTE* head, const BYTE* data, std::size_t size)
{
    // Bytes that Qt still holds for its write notifier go first, and so
    // does the rest of this packet after them.
    if (m_transport->bytesToWrite() > 0)
        return queueForTransport(head, data, size, 0);
    // Qt lets the descriptor go when it finds the link broken (inside a
    // sink call the socket learns of it only after the call).
    const qintptr descriptor = m_transport->socketDescriptor();
    if (descriptor < 0)
        return -1;
    // Otherwise one sendmsg(2) of the head and the caller's data: nothing
    // is copied on the way and the common case costs one system call.
    iovec parts[2] = {{const_cast<BYTE*>(head), kPacketHeadSize}, {const_cast<BYTE*>(data), size}};
    msghdr message {};
    message.msg_iov = parts;
    message.msg_iovlen = size > 0 ? 2 : 1;
    ssize_t sent;
    do
        sent = ::sendmsg(int(descriptor), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (sent < 0 && errno == EINTR);
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
        return -1;
    const std::size_t done = sent < 0 ? 0 : std::size_t(sent);
    if (done == kPacketHeadSize + size)
        return qint64(done);
    // The kernel took only part of it: the rest waits in Qt for the write
    // notifier, in order.
    return queueForTransport(head, data, size, done);
}

qint64 ClientSocket::queueForTransport(const BYTE* head, const BYTE* data, std::size_t size, std::size_t done)
{
    if (done < kPacketHeadSize
        && m_transport->write(reinterpret_cast<const char*>(head + done), qint64(kPacketHeadSize - done)) < 0)
        return -1;
    const std::size_t dataDone = done > kPacketHeadSize ? done - kPacketHeadSize : 0;
    if (dataDone < size
        && m_transport->write(reinterpret_cast<const char*>(data + dataDone), qint64(size - dataDone)) < 0)
        return -1;
    return qint64(kPacketHeadSize + size);
}

bool ClientSocket::SendData(WORD mainCommand, WORD subCommand)
{
    return SendData(mainCommand, subCommand, nullptr, 0);
}

void ClientSocket::Close(bool)
{
    closeLink();
}

bool ClientSocket::usesProxy() const
{
    return m_proxy.type == PROXY_SOCKS4 || m_proxy.type == PROXY_SOCKS5;
}

bool ClientSocket::canStart(WORD port) const
{
    if (m_sink == nullptr || m_released || m_phase != Phase::Idle || port == 0)
        return false;
    if (usesProxy() && (qtText(m_proxy.server).trimmed().isEmpty() || m_proxy.port == 0))
        return false;
    return true;
}

void ClientSocket::beginAttempt(WORD port)
{
    ++m_linkGeneration;
    m_receivedPackets = 0;
    m_splitter.Clear();
    m_targetPort = port;
    m_phase = Phase::Resolving;
    m_connectTimer.start(m_connectTimeoutMilliseconds);
}

void ClientSocket::resolveAndConnect(const QString& host)
{
    // A SOCKS 4 proxy cannot take a name and the SOCKS 5 request is sent
    // with an address, so the name is always resolved here.
    QHostAddress literal;
    if (literal.setAddress(host) && literal.protocol() == QAbstractSocket::IPv4Protocol) {
        openTransport(octetsOfHostOrder(literal.toIPv4Address()));
        return;
    }
    const quint64 generation = m_linkGeneration;
    m_lookupId = QHostInfo::lookupHost(host, this, [this, generation](const QHostInfo& info) {
        if (generation != m_linkGeneration)
            return;
        m_lookupId = -1;
        runEntry([this, info] {
            for (const QHostAddress& address : info.addresses()) {
                if (address.protocol() == QAbstractSocket::IPv4Protocol) {
                    openTransport(octetsOfHostOrder(address.toIPv4Address()));
                    return;
                }
            }
            failConnect(ConnectFailure::HostNotFound);
        });
    });
}

void ClientSocket::openTransport(Ipv4Octets target)
{
    m_target = target;
    m_phase = Phase::Connecting;
    m_transport = new QTcpSocket(this);
    // The application's proxy settings are not ours: this link goes where
    // ApplyProxy says.
    m_transport->setProxy(QNetworkProxy::NoProxy);
    QTcpSocket* transport = m_transport;
    QObject::connect(transport, &QTcpSocket::connected, this, [this] { runEntry([this] { onTransportConnected(); }); });
    // channelReadyRead, unlike readyRead, also comes inside a modal loop
    // that a sink call runs from this very notice, so the delivery learns
    // that the kernel holds bytes again (it reads them once the call returns).
    QObject::connect(transport, &QTcpSocket::channelReadyRead, this,
                     [this](int) { runEntry([this] { onTransportReadable(); }); });
    QObject::connect(transport, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        runEntry([this, error] { onTransportGone(error); });
    });
    QObject::connect(transport, &QTcpSocket::disconnected, this,
                     [this] { runEntry([this] { onTransportGone(QAbstractSocket::RemoteHostClosedError); }); });
    // Unbuffered: reads and writes go straight to the kernel, so a message
    // costs one system call each way and no wake-up of Qt's write notifier.
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (usesProxy())
        transport->connectToHost(qtText(m_proxy.server).trimmed(), m_proxy.port, mode);
    else
        transport->connectToHost(QHostAddress(hostOrderOf(target)), m_targetPort, mode);
}

void ClientSocket::onTransportConnected()
{
    if (m_phase != Phase::Connecting)
        return;
    // Messages are small and answered one by one; waiting to coalesce them
    // only adds delay.
    m_transport->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (!usesProxy()) {
        establish({});
        return;
    }
    const std::string user = m_proxy.user.ToUtf8();
    if (m_proxy.type == PROXY_SOCKS4)
        m_handshake = std::make_unique<Socks4Handshake>(m_target, m_targetPort, user);
    else
        m_handshake = std::make_unique<Socks5Handshake>(m_target, m_targetPort, user, m_proxy.password.ToUtf8());
    m_phase = Phase::ProxyHandshake;
    std::vector<BYTE> send;
    if (m_handshake->Start(send) == ProxyHandshake::State::Failed) {
        failConnect(m_handshake->failure());
        return;
    }
    m_transport->write(reinterpret_cast<const char*>(send.data()), qint64(send.size()));
}

void ClientSocket::onTransportReadable()
{
    // Qt's notice means the kernel holds bytes (or the end of the stream)
    // that no read has taken yet.
    m_drained = false;
    if (m_phase == Phase::ProxyHandshake)
        feedHandshake();
    else if (m_phase == Phase::Connected)
        deliverPackets();
}

qint64 ClientSocket::readTransport()
{
    const qint64 count = m_transport->read(reinterpret_cast<char*>(m_readBuffer.data()), qint64(m_readBuffer.size()));
    // A stream read that comes back short has emptied the kernel's queue;
    // whatever arrives later raises the read notifier again.
    m_drained = count >= 0 && count < qint64(m_readBuffer.size());
    return count;
}

qint64 ClientSocket::readIntoSplitter()
{
    // Straight into the splitter's buffer, where the sink is handed the
    // packets: a received message is not copied on the way.
    BYTE* space = m_splitter.Reserve(kReadChunkSize);
    const qint64 count = m_transport->read(reinterpret_cast<char*>(space), qint64(kReadChunkSize));
    m_drained = count >= 0 && count < qint64(kReadChunkSize);
    if (count > 0)
        m_splitter.Commit(std::size_t(count));
    return count;
}

void ClientSocket::onTransportGone(int socketError)
{
    const quint64 generation = m_linkGeneration;
    switch (m_phase) {
    case Phase::Idle:
    case Phase::Resolving:
        return;
    case Phase::Connecting:
        failConnect(failureOfSocketError(QAbstractSocket::SocketError(socketError), usesProxy()));
        return;
    case Phase::ProxyHandshake:
        // The proxy may have answered just before it closed: its last bytes
        // decide between its own reason and a plain close.
        m_drained = false;
        feedHandshake();
        if (generation != m_linkGeneration)
            return;
        if (m_phase == Phase::ProxyHandshake) {
            failConnect(ConnectFailure::ProxyClosed);
            return;
        }
        break;
    case Phase::Connected:
        // Inside a sink call the delivery that made it reads on, and tells
        // of the close after the packets, once the call has returned: the
        // read that it makes then finds the stream ended.
        if (m_deliveringLink == generation) {
            m_drained = false;
            return;
        }
        break;
    }
    // What the server sent before it closed is still delivered.
    m_drained = false;
    deliverPackets();
    if (generation == m_linkGeneration && m_phase == Phase::Connected)
        closeLinkAndTell(true);
}

void ClientSocket::onConnectTimeout()
{
    if (m_phase == Phase::Resolving || m_phase == Phase::Connecting || m_phase == Phase::ProxyHandshake)
        failConnect(ConnectFailure::TimedOut);
}

void ClientSocket::feedHandshake()
{
    while (!m_drained) {
        const qint64 count = readTransport();
        if (count < 0) {
            // The proxy closed before its answer was complete.
            failConnect(ConnectFailure::ProxyClosed);
            return;
        }
        if (count == 0)
            return;
        std::vector<BYTE> send;
        const auto state = m_handshake->Receive(m_readBuffer.data(), std::size_t(count), send);
        if (!send.empty())
            m_transport->write(reinterpret_cast<const char*>(send.data()), qint64(send.size()));
        if (state == ProxyHandshake::State::Failed) {
            failConnect(m_handshake->failure());
            return;
        }
        if (state == ProxyHandshake::State::Connected) {
            // Bytes of the server still in the kernel are read by the
            // delivery that follows the connect result.
            m_drained = false;
            establish(m_handshake->TakeTunnelBytes());
            return;
        }
    }
}

void ClientSocket::establish(std::vector<BYTE> firstBytes)
{
    m_handshake.reset();
    m_connectTimer.stop();
    m_phase = Phase::Connected;
    const quint64 generation = m_linkGeneration;
    // A server may speak first, in the same segment as the proxy's reply.
    m_splitter.Append(firstBytes.data(), firstBytes.size());
    if (m_sink != nullptr) {
        // What arrives while the sink handles the result waits for the
        // delivery below.
        QScopedValueRollback<quint64> delivering(m_deliveringLink, generation);
        m_sink->OnConnectResult(0, u"", this);
    }
    if (generation != m_linkGeneration)
        return;
    if (m_linkLost) {
        closeLinkAndTell(true);
        return;
    }
    m_drained = false;
    deliverPackets();
}

void ClientSocket::deliverPackets()
{
    const quint64 generation = m_linkGeneration;
    // A sink call that runs a modal loop lets the transport's notices in
    // again; the delivery that made the call reads on when it returns, so
    // packets keep their order and none waits for more bytes to arrive.
    if (m_deliveringLink == generation)
        return;
    QScopedValueRollback<quint64> delivering(m_deliveringLink, generation);
    ReceivedPacket packet;
    bool streamEnded = false;
    // The clock runs from the second packet of a delivery on: a delivery
    // of one packet, a message answered at a time, never looks at it.
    bool deliveredOne = false;
    Clock::time_point nextResetCheck {};
    // Without a sink the packets wait for the next one to be bound.
    while (m_sink != nullptr) {
        if (m_linkLost) {
            closeLinkAndTell(true);
            return;
        }
        const auto result = m_splitter.Next(packet);
        if (result == PacketSplitter::Result::NeedMore) {
            if (streamEnded || m_drained)
                break;
            const qint64 count = readIntoSplitter();
            streamEnded = count < 0;
            continue;
        }
        if (result == PacketSplitter::Result::FramingError) {
            closeLinkAndTell(false);
            return;
        }
        // The kernel hands out what a reset server sent before it tells of
        // the reset, so a long backlog (slow sink calls, such as the
        // synchronous sends to a game client) would hide the loss for as
        // long as it takes to work through: the link is looked at between
        // packets from time to time, and a reset one drops the rest.
        if (deliveredOne) {
            const Clock::time_point now = Clock::now();
            if (nextResetCheck == Clock::time_point {}) {
                nextResetCheck = now + kResetCheckInterval;
            } else if (now >= nextResetCheck) {
                nextResetCheck = now + kResetCheckInterval;
                if (transportReset()) {
                    m_linkLost = true;
                    continue;
                }
            }
        }
        deliveredOne = true;
        ++m_receivedPackets;
        const bool keep =
            m_sink->OnServerMessage(MAKELONG(packet.mainCommand, packet.subCommand), packet.data, packet.size, this);
        // The sink may have closed, reconnected or released the socket.
        if (generation != m_linkGeneration)
            return;
        if (!keep) {
            closeLinkAndTell(false);
            return;
        }
    }
    // The unbuffered transport reports the end of the stream only to a read.
    if (streamEnded)
        closeLinkAndTell(true);
}

bool ClientSocket::transportReset() const
{
    // A zero-time poll reports a reset (or a failed) link as an error or a
    // hang-up whatever is still queued to be read; an orderly close by the
    // server reports neither.
    const qintptr descriptor = m_transport->socketDescriptor();
    if (descriptor < 0)
        return true;
    pollfd link {int(descriptor), 0, 0};
    return ::poll(&link, 1, 0) > 0 && (link.revents & (POLLERR | POLLHUP)) != 0;
}

void ClientSocket::noteLinkLost()
{
    if (m_linkLost)
        return;
    m_linkLost = true;
    // Inside a sink call the delivery tells once the call has returned;
    // otherwise the event loop does, never the call that found the loss.
    const quint64 generation = m_linkGeneration;
    if (m_deliveringLink == generation)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_linkGeneration && m_phase == Phase::Connected)
                runEntry([this] { closeLinkAndTell(true); });
        },
        Qt::QueuedConnection);
}

void ClientSocket::failConnect(ConnectFailure failure)
{
    closeLink();
    const ConnectError error = DescribeConnectFailure(failure);
    if (m_sink != nullptr)
        m_sink->OnConnectResult(error.code, error.text, this);
}

void ClientSocket::closeLink()
{
    ++m_linkGeneration;
    m_connectTimer.stop();
    if (m_lookupId != -1) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    if (m_transport != nullptr) {
        // The old transport may be the one whose signal is running now, so
        // it is cut off from this object and deleted later.
        QObject::disconnect(m_transport, nullptr, this, nullptr);
        m_transport->abort();
        m_transport->deleteLater();
        m_transport = nullptr;
    }
    m_handshake.reset();
    m_splitter.Clear();
    m_linkLost = false;
    m_phase = Phase::Idle;
}

void ClientSocket::closeLinkAndTell(bool closedByPeer)
{
    closeLink();
    if (m_sink != nullptr)
        m_sink->OnLinkClosed(this, closedByPeer);
}
