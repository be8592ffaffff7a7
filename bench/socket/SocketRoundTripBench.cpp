// The client socket's round trip against its floor, at the same sizes in
// the same run: SendData of a message to a loopback echo peer until the
// echo reaches the sink through the event loop, next to a bare blocking
// loopback TCP socket that writes the same packet bytes to the same kind of
// peer and reads them back. The peer is a plain blocking echo on its own
// thread, so what the difference measures is the socket, its framing and
// the event loop that delivers to the sink. The closing table gives both
// times and the ratio per size. --pin=A,B runs the event loop on CPU A
// and the echo thread on CPU B.
//
// Per round the path makes three system calls at every size (the event
// loop's poll, one read of the whole echo, one sendmsg of the head and the
// data) where the floor makes two (a write and a blocking read): no
// coalescing delay, no notifier re-arm and no copy in user space either
// way. On a shared machine the load
// moves between the runs of the path and of the floor, and with it the
// ratio of any one size; run it as
//   bench_socket_round_trip --pin=A,B --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// so that both are timed under the same load, and read the medians.
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "BenchPinning.h"
#include "ClientSocket.h"
#include "FloorRatioReporter.h"
#include "PacketFraming.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::optional<CpuPair> g_pin;

void SetNoDelay(int descriptor)
{
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

// Takes one connection and sends back every byte until it closes.
class EchoThread {
public:
    EchoThread()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_listener, 1);
        socklen_t length = sizeof(address);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
        if (g_pin)
            PinThread(m_thread.native_handle(), g_pin->far);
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
        SetNoDelay(client);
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

void ClientSocketRoundTrip(benchmark::State& state)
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
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size() + kPacketHeadSize) * 2);
    socket->Release();
}

// The floor: the same packet bytes over a bare blocking loopback socket.
void BareTcpRoundTrip(benchmark::State& state)
{
    EchoThread echo;
    const int link = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(echo.port());
    if (::connect(link, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        state.SkipWithError("connect failed");
        ::close(link);
        return;
    }
    SetNoDelay(link);
    std::vector<BYTE> packet;
    const std::vector<BYTE> data(std::size_t(state.range(0)), 0x5A);
    AppendPacket(packet, 1, 100, data.data(), data.size());
    std::vector<BYTE> back(packet.size());
    for (auto _ : state) {
        if (::write(link, packet.data(), packet.size()) != ssize_t(packet.size())) {
            state.SkipWithError("write failed");
            break;
        }
        for (std::size_t got = 0; got < back.size();) {
            const ssize_t count = ::read(link, back.data() + got, back.size() - got);
            if (count <= 0) {
                state.SkipWithError("read failed");
                break;
            }
            got += std::size_t(count);
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(packet.size()) * 2);
    ::close(link);
}

}

int main(int argc, char** argv)
{
    g_pin = TakePinOption(argc, argv);
    if (g_pin)
        PinProcess(0, g_pin->own);
    QCoreApplication application(argc, argv);
    // Each size runs the path and then its floor, so a change in the
    // machine's load falls on both alike.
    for (long size : {16L, 256L, 1024L, 4096L, 16376L}) {
        benchmark::RegisterBenchmark("ClientSocketRoundTrip", ClientSocketRoundTrip)->Arg(size)->UseRealTime();
        benchmark::RegisterBenchmark("BareTcpRoundTrip", BareTcpRoundTrip)->Arg(size)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    FloorRatioReporter reporter("ClientSocketRoundTrip", "BareTcpRoundTrip");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
