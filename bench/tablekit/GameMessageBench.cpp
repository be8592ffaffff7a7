// A game server's message through the channel: the lobby's end (this
// program, LobbyChannelPeer) sends it as 1/2 to frame_test_client, whose
// frame checks and reads it and calls the game's HandleGameMessage; the
// synchronous copy-data send returns with the hook's result, so one send is
// one trip there and back. The floor is a bare SOCK_SEQPACKET round trip of
// the same bytes (channel head, command word, data) between this program
// and a forked echo process. The ratio per size is printed at the end.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FloorRatioReporter.h"
#include "LobbyChannelPeer.h"
#include "SessionWindows.h"
#include "TextCodec.h"
#include "WindowTesting.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The game server's main commands of the game's and the frame's own
// messages, and the test client's game sub that does nothing but answer true.
constexpr std::uint16_t kMainGame = 100;
constexpr std::uint16_t kMainFrame = 102;
constexpr std::uint16_t kQuietSub = 6;
constexpr std::size_t kChannelOverhead = 8 + 4;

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
            std::vector<char> buffer(16384);
            for (;;) {
                const ssize_t length = recv(pair[1], buffer.data(), buffer.size(), 0);
                if (length <= 0 || send(pair[1], buffer.data(), std::size_t(length), 0) != length)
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
lobby_peer::LobbyChannelPeer* g_peer = nullptr;

void BM_ChannelToHandleGameMessage(benchmark::State& state)
{
    const lobby_peer::Bytes data(std::size_t(state.range(0)), 0x5A);
    for (auto _ : state) {
        if (g_peer->SendServerMessage(kMainGame, kQuietSub, data) != TRUE) {
            state.SkipWithError("the client did not take the message");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BareSocketRoundTrip(benchmark::State& state)
{
    std::vector<char> data(kChannelOverhead + std::size_t(state.range(0)), 0x5A);
    std::vector<char> back(data.size());
    for (auto _ : state) {
        if (send(g_echo->socket, data.data(), data.size(), 0) != ssize_t(data.size()) ||
            recv(g_echo->socket, back.data(), back.size(), 0) != ssize_t(data.size())) {
            state.SkipWithError("socket round trip failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ChannelToHandleGameMessage)->Arg(16)->Arg(512)->Arg(5120)->UseRealTime();
BENCHMARK(BM_BareSocketRoundTrip)->Arg(16)->Arg(512)->Arg(5120)->UseRealTime();

}

int main(int argc, char** argv)
{
    // The echo process is forked before any thread exists.
    EchoSide echo;
    g_echo = &echo;
    char pattern[] = "/tmp/jvbench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    setenv("JV_SESSION_DIR", folder.c_str(), 1);
    WindowTesting::HeadlessApplication();
    int code = 0;
    {
        if (!InstallSessionWindows()) {
            std::fprintf(stderr, "no session\n");
            return 1;
        }
        lobby_peer::LobbyChannelPeer peer;
        peer.serverInfo.userId = 7001;
        peer.serverInfo.chairCount = 4;
        lobby_peer::User me;
        me.userId = 7001;
        me.nickname = u"bench";
        peer.tableUsers = {me};
        if (!peer.StartClient(Utf8ToUtf16(JV_FRAME_CLIENT)) || !peer.WaitForLink() || !peer.WaitForRelay(kMainFrame, 1)) {
            std::fprintf(stderr, "the client did not link\n");
            code = 1;
        } else {
            g_peer = &peer;
            benchmark::Initialize(&argc, argv);
            FloorRatioReporter reporter("BM_ChannelToHandleGameMessage", "BM_BareSocketRoundTrip");
            benchmark::RunSpecifiedBenchmarks(&reporter);
            reporter.PrintRatios();
            benchmark::Shutdown();
            peer.Send(4, 2);
            peer.WaitForExit(3000);
        }
    }
    std::system(("rm -rf '" + folder + "'").c_str());
    return code;
}
