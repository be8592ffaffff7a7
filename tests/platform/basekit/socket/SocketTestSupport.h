// What the socket tests share: the application object the socket's event
// loop needs, a sink that records every call, a scripted peer on loopback,
// and a wait that spins the event loop until a condition holds. The waits
// are upper bounds for a hung run, never assertions about speed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "IClientSocket.h"

// The QCoreApplication of the test program, made on first use.
void EnsureApplication();

// Runs the event loop until done() or about 20 s have passed; returns done().
bool WaitUntil(const std::function<bool()>& done);
// Runs the event loop for a short while so that anything pending happens.
void SpinEventLoop();

// The bytes of one framed packet.
QByteArray Packet(WORD mainCommand, WORD subCommand, const QByteArray& data = {});

struct SinkEvent {
    enum Kind { ConnectResult, Message, LinkClosed } kind;
    int error = 0;
    std::u16string text;
    DWORD command = 0;
    QByteArray data;
    bool closedByPeer = false;
};

class RecordingSink final : public IClientSocketSink {
public:
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override;

    void OnConnectResult(int error, const WCHAR* errorText, IClientSocket* socket) override;
    bool OnServerMessage(DWORD command, const void* data, WORD size, IClientSocket* socket) override;
    void OnLinkClosed(IClientSocket* socket, bool closedByPeer) override;

    int Count(SinkEvent::Kind kind) const;
    const SinkEvent* Last(SinkEvent::Kind kind) const;
    std::vector<SinkEvent> Messages() const;

    // Optional reactions, run after the event is recorded.
    std::function<void(IClientSocket*, int)> onConnectResult;
    std::function<bool(IClientSocket*, DWORD)> onMessage;
    std::function<void(IClientSocket*, bool)> onLinkClosed;

    std::vector<SinkEvent> events;
};

// A peer on 127.0.0.1 with a free port that takes one connection at a time
// and keeps what it receives.
class ScriptedPeer {
public:
    ScriptedPeer();

    WORD port() const { return m_server.serverPort(); }
    bool WaitForClient();
    bool WaitForBytes(qsizetype count);
    void Send(const QByteArray& bytes);
    void CloseClient();
    // Ends the link with a reset, as the kernel does for a server that is
    // killed with requests it has not read.
    void ResetClient();
    bool ClientGone() const;

    QByteArray received;

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    int m_clientCount = 0;
    bool m_clientGone = false;
};

// A port on 127.0.0.1 where nothing listens at the moment.
WORD UnusedPort();
