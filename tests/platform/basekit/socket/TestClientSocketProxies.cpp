// The socket through real SOCKS servers started by the test on loopback:
// danted for SOCKS 4 and SOCKS 5 without login, microsocks for SOCKS 5 with
// user name and password. The target is an echo peer in the test, so no
// address outside the machine is ever contacted. A proxy program that is
// missing or cannot start (danted wants root or a configured user) skips
// its tests with the reason.
#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ClientSocket.h"
#include "SocketTestSupport.h"

namespace {

// A TCP echo on 127.0.0.1: whatever a client sends comes straight back,
// which for our framing is the same packet.
class EchoPeer {
public:
    EchoPeer()
    {
        EnsureApplication();
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                QObject::connect(client, &QTcpSocket::readyRead, client, [client] { client->write(client->readAll()); });
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
    }
    WORD port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
};

// A proxy program run in the foreground for one test and stopped at its end.
class ProxyProcess {
public:
    ~ProxyProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }

    // Starts the program and waits until it accepts connections on port;
    // empty when it runs, else why not.
    QString Start(const QString& program, const QStringList& arguments, WORD port)
    {
        const QString path = QStandardPaths::findExecutable(program, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
        if (path.isEmpty())
            return program + " is not installed";
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(path, arguments);
        if (!m_process.waitForStarted(5000))
            return program + " did not start: " + m_process.errorString();
        const bool listening = WaitUntil([&] {
            if (m_process.state() == QProcess::NotRunning)
                return true;
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            return probe.waitForConnected(200);
        });
        if (m_process.state() == QProcess::NotRunning || !listening)
            return program + " did not come up: " + QString::fromLocal8Bit(m_process.readAll());
        return {};
    }

private:
    QProcess m_process;
};

class ProxiedSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(folder.isValid());
        socket = new ClientSocket();
        ASSERT_TRUE(socket->BindSink(&sink));
    }

    void TearDown() override
    {
        socket->Release();
        SpinEventLoop();
    }

    // danted without login for SOCKS 4 and SOCKS 5, allowed to reach only
    // loopback addresses.
    QString StartDanted(WORD port)
    {
        const QString config = folder.filePath("danted.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return "cannot write " + config;
        file.write(QString("logoutput: %1\n"
                           "internal: 127.0.0.1 port = %2\n"
                           "external: 127.0.0.1\n"
                           "clientmethod: none\n"
                           "socksmethod: none\n"
                           "user.privileged: root\n"
                           "user.unprivileged: nobody\n"
                           "client pass { from: 127.0.0.0/8 to: 127.0.0.0/8 }\n"
                           "socks pass { from: 127.0.0.0/8 to: 127.0.0.0/8 command: connect }\n")
                       .arg(folder.filePath("danted.log"))
                       .arg(port)
                       .toUtf8());
        file.close();
        return proxy.Start("danted", {"-f", config, "-p", folder.filePath("danted.pid"), "-N", "1"}, port);
    }

    QString StartMicrosocks(WORD port)
    {
        return proxy.Start("microsocks", {"-i", "127.0.0.1", "-p", QString::number(port), "-u", "player", "-P",
                                          "secret"},
                           port);
    }

    void UseProxy(BYTE type, WORD port, const char16_t* user = u"", const char16_t* password = u"")
    {
        ProxySettings settings;
        settings.type = type;
        settings.port = port;
        settings.server = u"127.0.0.1";
        settings.user = user;
        settings.password = password;
        socket->ApplyProxy(settings);
    }

    int ConnectResult(const char16_t* address)
    {
        if (!socket->Connect(address, echo.port()))
            return -1;
        if (!WaitUntil([&] { return sink.Count(SinkEvent::ConnectResult) == 1; }))
            return -2;
        return sink.events[0].error;
    }

    // One message out and its echo back through the proxy.
    void ExpectEchoedMessage()
    {
        ASSERT_TRUE(socket->SendData(1, 100, "through the proxy", 17));
        ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::Message) == 1; }));
        EXPECT_EQ(DWORD(1 | (100 << 16)), sink.Messages()[0].command);
        EXPECT_EQ("through the proxy", sink.Messages()[0].data);
    }

    QTemporaryDir folder;
    ProxyProcess proxy;
    EchoPeer echo;
    RecordingSink sink;
    ClientSocket* socket = nullptr;
};

}

TEST_F(ProxiedSocketTest, Socks4ThroughDantedWithNameResolvedHere)
{
    const WORD port = UnusedPort();
    if (const QString why = StartDanted(port); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    UseProxy(PROXY_SOCKS4, port, u"player");
    ASSERT_EQ(0, ConnectResult(u"localhost"));
    ExpectEchoedMessage();
}

TEST_F(ProxiedSocketTest, Socks5ThroughDantedWithoutLogin)
{
    const WORD port = UnusedPort();
    if (const QString why = StartDanted(port); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    UseProxy(PROXY_SOCKS5, port);
    ASSERT_EQ(0, ConnectResult(u"127.0.0.1"));
    ExpectEchoedMessage();
}

TEST_F(ProxiedSocketTest, DantedReportsARefusedTarget)
{
    const WORD port = UnusedPort();
    if (const QString why = StartDanted(port); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    UseProxy(PROXY_SOCKS5, port);
    ASSERT_TRUE(socket->Connect(u"127.0.0.1", UnusedPort()));
    ASSERT_TRUE(WaitUntil([&] { return sink.Count(SinkEvent::ConnectResult) == 1; }));
    EXPECT_EQ(SOCKET_ERROR_REFUSED, sink.events[0].error);
}

TEST_F(ProxiedSocketTest, Socks5LoginThroughMicrosocks)
{
    const WORD port = UnusedPort();
    if (const QString why = StartMicrosocks(port); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    UseProxy(PROXY_SOCKS5, port, u"player", u"secret");
    ASSERT_EQ(0, ConnectResult(u"localhost"));
    ExpectEchoedMessage();
}

TEST_F(ProxiedSocketTest, WrongPasswordIsAConnectErrorNotAHang)
{
    const WORD port = UnusedPort();
    if (const QString why = StartMicrosocks(port); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    UseProxy(PROXY_SOCKS5, port, u"player", u"wrong");
    EXPECT_EQ(10013, ConnectResult(u"127.0.0.1"));
    EXPECT_FALSE(sink.events[0].text.empty());
    EXPECT_FALSE(socket->SendData(1, 1));
}

TEST_F(ProxiedSocketTest, ProxyThatIsDownIsRefused)
{
    for (BYTE type : {BYTE(PROXY_SOCKS4), BYTE(PROXY_SOCKS5)}) {
        SCOPED_TRACE(int(type));
        sink.events.clear();
        UseProxy(type, UnusedPort(), u"player", u"secret");
        EXPECT_EQ(SOCKET_ERROR_REFUSED, ConnectResult(u"127.0.0.1"));
    }
}
