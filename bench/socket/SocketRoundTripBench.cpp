// The time from SendData to the answer reaching the sink over loopback,
// for a small and a near-maximum message. The peer is a plain blocking echo
// on its own thread, so what is measured is the socket, its framing and
// the event loop that delivers to the sink.
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "ClientSocket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class EchoThread {
public:
    EchoThread()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_listener, 1);
        socklen_t length = sizeof(address);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    ~EchoThread()
    {
        m_thread.join();
        ::close(m_listener);
    }

    WORD port() const { return m_port; }

private:
    void Serve()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        const int on = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        std::vector<char> buffer(65536);
        for (;;) {
            const ssize_t count = ::read(client, buffer.data(), buffer.size());
            if (count <= 0)
                break;
            for (ssize_t sent = 0; sent < count;) {
                const ssize_t written = ::write(client, buffer.data() + sent, std::size_t(count - sent));
                if (written <= 0)
                    break;
                sent += written;
            }
        }
        ::close(client);
    }

    int m_listener = -1;
    WORD m_port = 0;
    std::thread m_thread;
};

class CountingSink final : public IClientSocketSink {
public:
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override
    {
        return QueryOwnInterface<IClientSocketSink>(this, IID_IClientSocketSink, VER_IClientSocketSink_Main, iid,
                                                    version);
    }
    void OnConnectResult(int error, const WCHAR*, IClientSocket*) override
    {
        connectError = error;
        connected = true;
    }
    bool OnServerMessage(DWORD, const void*, WORD, IClientSocket*) override
    {
        ++messages;
        return true;
    }
    void OnLinkClosed(IClientSocket*, bool) override {}

    bool connected = false;
    int connectError = -1;
    long messages = 0;
};

void RunEventLoopUntil(const bool& done)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void MessageRoundTrip(benchmark::State& state)
{
    EchoThread echo;
    CountingSink sink;
    auto* socket = new ClientSocket();
    socket->BindSink(&sink);
    socket->Connect(u"127.0.0.1", echo.port());
    RunEventLoopUntil(sink.connected);
    if (sink.connectError != 0) {
        state.SkipWithError("connect failed");
        socket->Release();
        return;
    }
    const std::vector<BYTE> data(std::size_t(state.range(0)), 0x5A);
    for (auto _ : state) {
        const long before = sink.messages;
        socket->SendData(1, 100, data.data(), WORD(data.size()));
        bool answered = false;
        while (!answered) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            answered = sink.messages != before;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size() + 8) * 2);
    socket->Release();
}

}

BENCHMARK(MessageRoundTrip)->Arg(16)->Arg(16376)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
