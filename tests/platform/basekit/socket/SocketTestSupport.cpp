/*
 * Drives both ends of a loopback connection from one thread, so neither the peer nor the socket
 * under test reacts to anything until a wait turns the event loop. The sink appends each call to a
 * list before it runs the test's optional reaction, and tests wait on conditions over that list or
 * over the bytes the peer has gathered. A peer has to have accepted a client before it can send,
 * close or reset, because those go through the stored client pointer.
 */
#include "SocketTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>

#include "PacketFraming.h"

#include <sys/socket.h>

void EnsureApplication()
{
    // QCoreApplication keeps references to argc and argv for its whole life, so they have to
    // outlive this call.
    static int argc = 1;
    static char name[] = "socket-tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        new QCoreApplication(argc, argv);
}

bool WaitUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // Processing events by hand does not run deferred deletions, so they are sent here, before the
    // last check. A condition such as a QPointer turning null can become true through this line
    // alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done();
}

void SpinEventLoop()
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray Packet(WORD mainCommand, WORD subCommand, const QByteArray& data)
{
    std::vector<BYTE> bytes;
    AppendPacket(bytes, mainCommand, subCommand, reinterpret_cast<const BYTE*>(data.constData()),
                 std::size_t(data.size()));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

void* RecordingSink::QueryInterface(REFGUID iid, DWORD version)
{
    return QueryOwnInterface<IClientSocketSink>(this, IID_IClientSocketSink, VER_IClientSocketSink_Main, iid, version);
}

void RecordingSink::OnConnectResult(int error, const WCHAR* errorText, IClientSocket* socket)
{
    // A null text is stored as an empty string. Recording comes before the reaction, so a reaction
    // that counts events already sees its own.
    events.push_back({SinkEvent::ConnectResult, error, errorText ? errorText : u"", 0, {}, false});
    if (onConnectResult)
        onConnectResult(socket, error);
}

bool RecordingSink::OnServerMessage(DWORD command, const void* data, WORD size, IClientSocket* socket)
{
    events.push_back({SinkEvent::Message, 0, {}, command, QByteArray(static_cast<const char*>(data), size), false});
    // Without a reaction the message is accepted, which keeps the link open.
    return onMessage ? onMessage(socket, command) : true;
}

void RecordingSink::OnLinkClosed(IClientSocket* socket, bool closedByPeer)
{
    events.push_back({SinkEvent::LinkClosed, 0, {}, 0, {}, closedByPeer});
    if (onLinkClosed)
        onLinkClosed(socket, closedByPeer);
}

int RecordingSink::Count(SinkEvent::Kind kind) const
{
    int count = 0;
    for (const auto& event : events)
        count += event.kind == kind ? 1 : 0;
    return count;
}

// The pointer leads into events, so it is valid only until the next recorded event or a clear;
// null means no event of that kind.
const SinkEvent* RecordingSink::Last(SinkEvent::Kind kind) const
{
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

std::vector<SinkEvent> RecordingSink::Messages() const
{
    std::vector<SinkEvent> messages;
    for (const auto& event : events)
        if (event.kind == SinkEvent::Message)
            messages.push_back(event);
    return messages;
}

ScriptedPeer::ScriptedPeer()
{
    // Test fixtures build their peers before SetUp runs.
    EnsureApplication();
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* client = m_server.nextPendingConnection()) {
            m_client = client;
            m_clientGone = false;
            // The number ties the disconnect handler to its own client: if client 1 drops after
            // client 2 was taken, 1 differs from 2 and m_clientGone stays false. The received
            // bytes, by contrast, run on across clients.
            const int clientNumber = ++m_clientCount;
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] { received += client->readAll(); });
            QObject::connect(client, &QTcpSocket::disconnected, client, [this, clientNumber] {
                if (clientNumber == m_clientCount)
                    m_clientGone = true;
            });
        }
    });
}

bool ScriptedPeer::WaitForClient()
{
    return WaitUntil([this] { return !m_client.isNull(); });
}

bool ScriptedPeer::WaitForBytes(qsizetype count)
{
    return WaitUntil([this, count] { return received.size() >= count; });
}

void ScriptedPeer::Send(const QByteArray& bytes)
{
    m_client->write(bytes);
    // Hands the bytes to the kernel now as far as it takes them, without waiting for the event
    // loop.
    m_client->flush();
}

void ScriptedPeer::CloseClient()
{
    m_client->disconnectFromHost();
}

void ScriptedPeer::ResetClient()
{
    // A close with a zero linger time sends a reset instead of the end of
    // the stream.
    const linger now {1, 0};
    ::setsockopt(int(m_client->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof(now));
    // The linger option has to be set before this, since abort closes the descriptor at once.
    m_client->abort();
}

bool ScriptedPeer::ClientGone() const
{
    return m_clientGone;
}

WORD UnusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const WORD port = probe.serverPort();
    probe.close();
    return port;
}
