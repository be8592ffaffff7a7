// IClientSocket over a QTcpSocket. The object belongs to the thread that
// creates it (the user-interface thread) and calls its sink only from that
// thread's event loop, never from inside one of its own methods. A connect
// attempt resolves the name (QHostInfo), opens the TCP link directly or to
// the proxy, runs the SOCKS handshake there, and then splits the stream
// into packets for the sink.
#pragma once

#include <chrono>
#include <memory>

#include <QObject>
#include <QTimer>

#include "IClientSocket.h"
#include "PacketFraming.h"
#include "ProxyHandshake.h"

class QTcpSocket;

class ClientSocket final : public QObject, public IClientSocket {
public:
    // The time-out is a parameter so that tests need not wait the full
    // kConnectTimeoutMilliseconds.
    explicit ClientSocket(int connectTimeoutMilliseconds = kConnectTimeoutMilliseconds);
    ~ClientSocket() override;

    bool IsValid() override;
    // Destroys the socket; inside one of its own sink calls the deletion
    // waits until that call has returned into the socket.
    bool Release() override;
    void* QueryInterface(REFGUID iid, DWORD version) override;

    void ApplyProxy(const ProxySettings& proxy) override;
    bool BindSink(IGameBase* sink) override;
    DWORD CountReceivedPackets() override;
    bool Connect(const WCHAR* address, WORD port) override;
    bool ConnectIP(DWORD address, WORD port) override;
    bool SendData(WORD mainCommand, WORD subCommand, const void* data, WORD size) override;
    bool SendData(WORD mainCommand, WORD subCommand) override;
    void Close(bool) override;

private:
    enum class Phase { Idle, Resolving, Connecting, ProxyHandshake, Connected };

    bool usesProxy() const;
    bool canStart(WORD port) const;
    void beginAttempt(WORD port);
    void resolveAndConnect(const QString& host);
    void openTransport(Ipv4Octets target);

    void onTransportConnected();
    void onTransportReadable();
    // One read of what the kernel holds into m_readBuffer: the count, 0 for
    // nothing, -1 once the stream has ended.
    qint64 readTransport();
    // The same for delivery, into the packet splitter's own buffer.
    qint64 readIntoSplitter();
    void onTransportGone(int socketError);
    void onConnectTimeout();

    // Sends one packet, its head and then `size` data bytes: the count,
    // whatever the kernel could not take at once waiting in Qt, or -1 when
    // the link is broken.
    qint64 sendPacket(const BYTE* head, const BYTE* data, std::size_t size);
    // Hands the packet's bytes from `done` on to Qt, which writes them when
    // the kernel has room.
    qint64 queueForTransport(const BYTE* head, const BYTE* data, std::size_t size, std::size_t done);
    void feedHandshake();
    void establish(std::vector<BYTE> firstBytes);
    void deliverPackets();
    // True when the kernel reports the link reset or failed.
    bool transportReset() const;
    // Marks the link lost and has the loss told as a close by the server.
    void noteLinkLost();
    void failConnect(ConnectFailure failure);
    void closeLink();
    void closeLinkAndTell(bool closedByPeer);

    // Runs one entry from the event loop. Sink calls happen only inside it,
    // so a Release made by the sink can wait until the entry unwinds.
    template <typename Handler>
    void runEntry(Handler handler);

    const int m_connectTimeoutMilliseconds;
    IClientSocketSink* m_sink = nullptr;
    ProxySettings m_proxy;
    Phase m_phase = Phase::Idle;
    WORD m_targetPort = 0;
    Ipv4Octets m_target{};
    QTcpSocket* m_transport = nullptr;
    QTimer m_connectTimer;
    int m_lookupId = -1;
    std::unique_ptr<ProxyHandshake> m_handshake;
    PacketSplitter m_splitter;
    static constexpr std::size_t kReadChunkSize = 65536;
    std::vector<BYTE> m_readBuffer;
    // True after a read found the kernel's queue empty and no read notice
    // has come since: what arrives later raises the read notifier again.
    bool m_drained = false;
    // The link whose packets are being delivered (a sink call is running
    // for it); 0 for none. Deliveries do not nest.
    quint64 m_deliveringLink = 0;
    DWORD m_receivedPackets = 0;
    // The link broke (a send failed, or the kernel reported a reset while
    // packets were being delivered); nothing more is sent or delivered.
    bool m_linkLost = false;
    using Clock = std::chrono::steady_clock;
    // How long a delivery runs at most before it looks for a reset.
    static constexpr std::chrono::milliseconds kResetCheckInterval {100};
    // Bumped whenever the link or attempt ends or a new one starts, so a
    // loop that called the sink can tell that its link is gone.
    quint64 m_linkGeneration = 0;
    int m_entryDepth = 0;
    bool m_released = false;
};
