// Copy-data round trips through the session transport (this program and
// session_peer, a synchronous WM_COPYDATA send answered with its result)
// against its floor: a bare SOCK_SEQPACKET round trip of the same datagram
// size (frame head and data) between this program and a forked process
// that answers each with a frame head alone, as the peer's result is. Each
// size runs both, one after the other, and when pinned then both by turns
// (BM_CopyDataPaired: blocks of kPairedBlock round trips of each, timed
// apart), so that the load of a shared machine falls on the path and its
// floor alike. The closing tables give both times and the ratio per size,
// the paired one the medians over repetitions (--benchmark_repetitions=N).
// --pin=A,B runs this program on CPU A and the peer and the echo process on
// CPU B.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPinning.h"
#include "FloorRatioReporter.h"
#include "TimedByTurns.h"
#include "PeerProtocol.h"
#include "Processes.h"
#include "SessionEndpoint.h"
#include "TextCodec.h"
#include "WindowDirectory.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class NoWindows final : public IWindowDelivery {
public:
    std::optional<LRESULT> DeliverToWindow(const DeliveredMessage&) override { return std::nullopt; }
};

// The session, this program's endpoint and one running peer, made once.
struct SessionSide {
    std::string folder;
    std::optional<WindowDirectory> directory;
    NoWindows delivery;
    std::unique_ptr<SessionEndpoint> endpoint;
    PROCESS_INFORMATION peerProcess;
    WindowHandle peer = 0;
    WindowHandle own = 0;

    SessionSide()
    {
        char pattern[] = "/tmp/jvbench-XXXXXX";
        folder = mkdtemp(pattern);
        setenv("JV_SESSION_DIR", folder.c_str(), 1);
        directory.emplace(*SuiteSession::AtFolder(folder));
        endpoint = SessionEndpoint::Open(*directory, delivery);
        own = directory->Register({u"JvBench", u"bench", 0, true, true});
        std::u16string line = u"\"" + Utf8ToUtf16(JV_SESSION_PEER) + u"\" serve bench-peer";
        STARTUPINFO startup;
        startup.cb = sizeof(startup);
        CreateProcess(nullptr, line.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &peerProcess);
        for (int i = 0; i < 1000 && peer == 0; ++i) {
            peer = directory->FindWindow(PeerProtocol::kPeerClass, u"bench-peer");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~SessionSide()
    {
        endpoint->SendClose(peer);
        WaitForSingleObject(peerProcess.hProcess, 2000);
        TerminateProcess(peerProcess.hProcess, 0);
        WaitForSingleObject(peerProcess.hProcess, INFINITE);
        CloseHandle(peerProcess.hProcess);
        std::system(("rm -rf '" + folder + "'").c_str());
    }
};

SessionSide* g_session = nullptr;

// A forked process that answers every datagram with one frame head, the
// size of the transport's result frame, until the socket closes.
struct EchoSide {
    int socket = -1;
    pid_t child = -1;

    EchoSide()
    {
        int pair[2];
        socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair);
        child = fork();
        if (child == 0) {
            close(pair[0]);
            std::vector<char> buffer(SessionFrame::kMaxSize);
            for (;;) {
                ssize_t length = recv(pair[1], buffer.data(), buffer.size(), 0);
                const ssize_t head = static_cast<ssize_t>(SessionFrame::kHeadSize);
                if (length <= 0 || send(pair[1], buffer.data(), static_cast<size_t>(head), 0) != head)
                    _exit(0);
            }
        }
        close(pair[1]);
        socket = pair[0];
    }
    ~EchoSide()
    {
        close(socket);
        waitpid(child, nullptr, 0);
    }
};

EchoSide* g_echo = nullptr;

bool CopyDataRoundTrip(const std::vector<std::uint8_t>& data)
{
    LRESULT result = 0;
    return g_session->endpoint->SendCopyData(g_session->peer, g_session->own, PeerProtocol::kPing, data, &result)
           && result == static_cast<LRESULT>(data.size());
}

// The same datagram sizes the transport puts on the wire: its head and the
// data out, a head alone back.
bool BareRoundTrip(const std::vector<char>& data, std::vector<char>& back)
{
    return send(g_echo->socket, data.data(), data.size(), 0) == static_cast<ssize_t>(data.size())
           && recv(g_echo->socket, back.data(), back.size(), 0) == static_cast<ssize_t>(back.size());
}

std::vector<char> BareDatagram(long size)
{
    return std::vector<char>(SessionFrame::kHeadSize + static_cast<std::size_t>(size), 0x5A);
}

void BM_CopyDataRoundTrip(benchmark::State& state)
{
    std::vector<std::uint8_t> data(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state) {
        if (!CopyDataRoundTrip(data)) {
            state.SkipWithError("copy-data send failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BareSocketRoundTrip(benchmark::State& state)
{
    const std::vector<char> data = BareDatagram(state.range(0));
    std::vector<char> back(SessionFrame::kHeadSize);
    for (auto _ : state) {
        if (!BareRoundTrip(data, back)) {
            state.SkipWithError("socket round trip failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int kPairedBlock = 64;

void BM_CopyDataPaired(benchmark::State& state)
{
    const std::vector<std::uint8_t> data(static_cast<std::size_t>(state.range(0)), 0x5A);
    const std::vector<char> bare = BareDatagram(state.range(0));
    std::vector<char> back(SessionFrame::kHeadSize);
    TimeByTurns(
        state, kPairedBlock, [&](int count) { return SecondsOfSteps(count, [&] { return CopyDataRoundTrip(data); }); },
        [&](int count) { return SecondsOfSteps(count, [&] { return BareRoundTrip(bare, back); }); });
}

}

int main(int argc, char** argv)
{
    const std::optional<CpuPair> pin = TakePinOption(argc, argv);
    // The echo process is forked before any thread exists.
    EchoSide echo;
    g_echo = &echo;
    SessionSide session;
    if (session.peer == 0) {
        std::fprintf(stderr, "the peer program did not start\n");
        return 1;
    }
    g_session = &session;
    if (pin) {
        PinProcess(0, pin->own);
        PinProcess(echo.child, pin->far);
        PinProcess(pid_t(session.peerProcess.dwProcessId), pin->far);
    }
    for (long size : {16L, 256L, 1024L, 4096L, 16384L}) {
        benchmark::RegisterBenchmark("BM_CopyDataRoundTrip", BM_CopyDataRoundTrip)->Arg(size)->UseRealTime();
        benchmark::RegisterBenchmark("BM_BareSocketRoundTrip", BM_BareSocketRoundTrip)->Arg(size)->UseRealTime();
    }
    // Unpinned, the scheduler puts the peer and the echo process where it
    // likes, and by turns their places differ more than the two paths do.
    if (pin) {
        for (long size : {16L, 256L, 1024L, 4096L, 16384L})
            benchmark::RegisterBenchmark("BM_CopyDataPaired", BM_CopyDataPaired)->Arg(size)->UseManualTime();
    }
    benchmark::Initialize(&argc, argv);
    FloorRatioReporter reporter("BM_CopyDataRoundTrip", "BM_BareSocketRoundTrip");
    reporter.AddByTurns("BM_CopyDataPaired", "copy-data", "bare socket", kPairedBlock);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
