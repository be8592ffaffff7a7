// One game message from the server socket through the room to the game
// client's handler and back to the server, on loopback: the bench holds the
// server's end of a TCP connection, the room (the common services' client
// socket, the room's logic and its copy-data relay, on the window layer
// joined to a session) and starts a client program as the room starts it.
// Beside it two floors over the same two hops (ForwarderFloors.h): a
// forwarder between loopback TCP and a local socket with an echo process
// behind it, once in plain C and once as plain Qt programs that wait on
// their event loops as the room and its client wait on theirs. After the
// runs the ratios to both are printed; the target is within 1.5 times the
// floor.
//
// Two clients. The tests' own client (room_test_client) sends every game
// message straight back: the relay and its transport with the least client
// work. A real game client, duotiles12 on the games' shared frame, is sent
// the draw of a flower for its own seat, which its game answers at once with
// the flower's exchange request (BM_RoomGameClientRoundTrip): the relay as
// a player's game meets it, the game's own handling and drawing included,
// next to the floor at the draw's size.
//
// Two kinds of run. Back to back (BM_RoomRelayRoundTrip against
// BM_ForwarderRoundTrip and BM_QtForwarderRoundTrip): the next message goes
// out as soon as the last one is back, and the server's end is the room's
// own thread; so the floors' server ends are their forwarders' own thread,
// this program's, and only the echo is a process of its own, as the client
// is. Neither side needs the other's result of a game message, so both send
// them without a wait (a notify-send), and each round crosses between the
// programs twice, as the floors' do: the room's message and the client's
// answer. One message at a time (BM_RoomRelayLatency against
// BM_ForwarderLatency and BM_QtForwarderLatency): the server's end is a
// thread of its own beside the room's, as the floors' are beside their
// forwarders' threads, and sends one message after a pause, timing from
// its send to the game message coming back: how long a game message takes
// through the room and back while the room is idle, as a player meets it.
//
// --pin=A,B runs the room (and the floors' forwarders, which stand in its
// place) on CPU A and the game client (and the floors' echoes) on CPU B,
// so that both cross between the same two CPUs at the same hops. On a
// shared machine add --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true, so that the path and its
// floor are timed under the same load, and read the medians. Pinned, each
// pair also runs by turns inside one benchmark (BM_RelayRoundTripByTurns,
// BM_GameClientByTurns and BM_RelayLatencyByTurns against the bare floor,
// the same names with QtFloor before ByTurns against the Qt one), so that
// the load of a shared machine falls on the path and its floor alike;
// their closing tables give the medians over the repetitions.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "BenchPinning.h"
#include "FloorRatioReporter.h"
#include "ForwarderFloors.h"
#include "RelaySockets.h"
#include "TimedByTurns.h"
#include "ByteOrder.h"
#include "CWnd.h"
#include "ClientSocket.h"
#include "SessionWindows.h"
#include "WindowStyles.h"
#include "WindowTesting.h"

#include "GameClientRelay.h"
#include "RoomCommands.h"
#include "RoomSessionRig.h"

namespace {

BareForwarderThread* g_bareThread = nullptr;
BareForwarderInThread* g_bareInThread = nullptr;
QtForwarderFloor* g_qtFloor = nullptr;

// ---------------------------------------------------------------- the floors

// A floor's round trip back to back: the bare forwarder's or the Qt one's.
using FloorRoundTrip = bool (*)(const std::vector<BYTE>& packet, std::vector<BYTE>& reply);

bool BareRoundTrip(const std::vector<BYTE>& packet, std::vector<BYTE>& reply)
{
    return g_bareInThread->RoundTrip(packet, reply);
}

bool QtRoundTrip(const std::vector<BYTE>& packet, std::vector<BYTE>& reply)
{
    return g_qtFloor->RoundTrip(packet, reply);
}

void FloorRoundTrips(benchmark::State& state, FloorRoundTrip floor)
{
    const std::vector<BYTE> packet = GameMessage(size_t(state.range(0)));
    std::vector<BYTE> reply(packet.size());
    for (auto _ : state) {
        if (!floor(packet, reply)) {
            state.SkipWithError("the echo stopped");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ForwarderRoundTrip(benchmark::State& state)
{
    FloorRoundTrips(state, BareRoundTrip);
}

void BM_QtForwarderRoundTrip(benchmark::State& state)
{
    FloorRoundTrips(state, QtRoundTrip);
}

// One message through the bare forwarder's thread after the pause: its
// time in seconds, or a negative value when the forwarder stopped.
double ForwarderMessage(const std::vector<BYTE>& packet, PacketSplitter& reply)
{
    std::this_thread::sleep_for(kPause);
    const int server = g_bareThread->ServerEnd();
    const auto start = std::chrono::steady_clock::now();
    if (!WriteAll(server, packet.data(), packet.size()) || !ReadGameMessage(server, reply))
        return -1;
    return SecondsSince(start);
}

void BM_ForwarderLatency(benchmark::State& state)
{
    const std::vector<BYTE> packet = GameMessage(size_t(state.range(0)));
    PacketSplitter reply;
    for (auto _ : state) {
        const double seconds = ForwarderMessage(packet, reply);
        if (seconds < 0) {
            state.SkipWithError("the forwarder stopped");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// ---------------------------------------------------------------- the room

class RoomWindow : public CWnd {
public:
    GameClientRelay* relay = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COPYDATA && relay)
            return relay->OnCopyData(HandleFromValue(DWORD(wParam)), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Which client a room starts, and what comes back from it.
struct ClientKind {
    const char16_t* program;
    // The token block's name tells the rooms apart.
    WORD serverPort;
    // The table's chairs in the room's logon.
    WORD chairs;
    // The main command of the packet that ends a round trip.
    WORD answerMain;
};

constexpr ClientKind kEchoClient {u"room_test_client", 1, 4, 102};
constexpr ClientKind kGameClient {u"duotiles12", 2, 2, 100};

struct RoomSide {
    explicit RoomSide(const ClientKind& kind) : kind(kind) {}
    ClientKind kind;
    tagLobbyUser lobbyUser;
    CServerOption option {1, nullptr};
    RecordingRoomView view;
    ClientSocket socket;
    std::unique_ptr<RoomSession> session;
    RoomWindow window;
    std::unique_ptr<GameClientRelay> relay;
    int server = -1;
    PacketSplitter received;

    bool Start()
    {
        // One session for the program, whichever room comes first.
        if (!InstalledSessionWindows() && !InstallSessionWindows())
            return false;
        lobbyUser.userId = 1000;
        session = std::make_unique<RoomSession>(
            view, RoomSessionContext {lobbyUser, option, {}, 0, u"", 10011, false, {}});
        view.session = session.get();
        if (!window.CreateEx(0, u"JvBenchRoom", u"room", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0))
            return false;
        GameClientSetup setup;
        setup.roomWindow = window.m_hWnd;
        setup.clientProgram = kind.program;
        setup.serverPort = kind.serverPort;
        relay = std::make_unique<GameClientRelay>(*session, setup);
        window.relay = relay.get();
        session->SetSocket(&socket);
        session->SetGameClientLink(relay.get());
        if (!session->BindSinks() || !relay->CreateTokenBlock(1))
            return false;

        WORD port = 0;
        const int listener = Listen(port);
        session->ConnectRoomServer(0x0100007F, port, {});
        pollfd waiting {listener, POLLIN, 0};
        while (::poll(&waiting, 1, 0) == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        server = ::accept(listener, nullptr, nullptr);
        ::close(listener);
        NoDelay(server);
        // The logon as the room server makes it, with the player seated:
        // the logon's end starts the client.
        std::vector<BYTE> info(16, 0);
        WriteU16(info.data(), 4, 10);
        WriteU16(info.data(), 6, kind.chairs);
        for (const auto& packet : {Packet(1, 100, std::vector<BYTE>(16, 0)), Packet(3, 100, info), Packet(3, 104, {}),
                                   Packet(2, 100, UserComeRecord(1000, 0, 0, US_SIT, u"me")), Packet(1, 102, {})})
            WriteAll(server, packet.data(), packet.size());
        return WindowTesting::ProcessUntil([&] { return relay->ClientWindow() != nullptr; }, 20000);
    }

    // Runs the room until the client's answer has come back. The room's
    // thread is this one, so nothing can come back before its event loop
    // has run; what came after the answer is kept for the next round.
    bool RoundTrip(const std::vector<BYTE>& packet)
    {
        if (!WriteAll(server, packet.data(), packet.size()))
            return false;
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            // What has come back is read without a wait, as the floor's
            // server end reads it with one recv.
            for (;;) {
                const ssize_t got = ::recv(server, received.Reserve(kReadSize), kReadSize, MSG_DONTWAIT);
                if (got < 0 && (errno == EAGAIN || errno == EINTR))
                    break;
                if (got <= 0)
                    return false;
                received.Commit(size_t(got));
                const PacketsAwaited answer = TakePacketsUntil(received, kind.answerMain);
                if (answer != PacketsAwaited::NeedMore)
                    return answer == PacketsAwaited::Came;
            }
        }
    }

    ~RoomSide()
    {
        if (relay)
            relay->StopGameClient();
        window.relay = nullptr;
        if (window.m_hWnd)
            window.DestroyWindow();
        if (server >= 0)
            ::close(server);
    }
};

RoomSide* g_room = nullptr;
RoomSide* g_gameRoom = nullptr;

void RoomRoundTrip(benchmark::State& state, RoomSide& room, const std::vector<BYTE>& packet)
{
    // A notifier on the server's end wakes the room's event loop when the
    // answer has come back.
    QSocketNotifier wake(room.server, QSocketNotifier::Read);
    for (auto _ : state) {
        if (!room.RoundTrip(packet)) {
            state.SkipWithError("the room stopped");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_RoomRelayRoundTrip(benchmark::State& state)
{
    RoomRoundTrip(state, *g_room, GameMessage(size_t(state.range(0))));
}

// The mahjong draw (main 100, sub 102): {u8 tile, u8 actions, u16 chair};
// a flower (0x41) drawn by the player's own chair, which the game sends
// back at once to be exchanged.
constexpr size_t kDrawSize = 4;

std::vector<BYTE> FlowerDrawPacket()
{
    std::vector<BYTE> draw(kDrawSize, 0);
    draw[0] = 0x41;
    return Packet(100, 102, draw);
}

void BM_RoomGameClientRoundTrip(benchmark::State& state)
{
    if (g_gameRoom == nullptr) {
        state.SkipWithError("the game client did not start");
        return;
    }
    RoomRoundTrip(state, *g_gameRoom, FlowerDrawPacket());
}

// The server's end on a thread of its own: on each go it pauses, sends one
// message and reads until the game message is back, then says how long
// that took. The room's thread meanwhile only runs its event loop.
class ServerEnd {
public:
    ServerEnd(int server, std::vector<BYTE> packet)
        : m_server(server)
        , m_packet(std::move(packet))
        , m_go(::eventfd(0, EFD_CLOEXEC))
        , m_done(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
        , m_thread([this] { run(); })
    {
    }
    ~ServerEnd()
    {
        m_stop = true;
        signal(m_go);
        m_thread.join();
        ::close(m_go);
        ::close(m_done);
    }
    int DoneDescriptor() const { return m_done; }
    void Go() { signal(m_go); }
    // After the done descriptor became readable: the message's time in
    // seconds, or a negative value when the room stopped.
    double TakeResult()
    {
        uint64_t count = 0;
        if (::read(m_done, &count, sizeof(count)) != ssize_t(sizeof(count)))
            return -2;
        return m_seconds;
    }

private:
    static void signal(int fd)
    {
        const uint64_t one = 1;
        (void)!::write(fd, &one, sizeof(one));
    }
    void run()
    {
        PacketSplitter reply;
        for (;;) {
            uint64_t count = 0;
            if (::read(m_go, &count, sizeof(count)) != ssize_t(sizeof(count)) || m_stop)
                return;
            std::this_thread::sleep_for(kPause);
            const auto start = std::chrono::steady_clock::now();
            const bool back = WriteAll(m_server, m_packet.data(), m_packet.size()) && ReadGameMessage(m_server, reply);
            m_seconds = back ? SecondsSince(start) : -1;
            signal(m_done);
        }
    }

    int m_server;
    std::vector<BYTE> m_packet;
    int m_go;
    int m_done;
    std::atomic<bool> m_stop {false};
    std::atomic<double> m_seconds {0};
    std::thread m_thread;
};

// The main thread's event loop, which runs the room or the Qt forwarder,
// while the server's end sends one message at a time: it learns that the
// message is back from a notifier the loop already polls, not from a poll
// of its own between passes, which would fall inside the timed round trip.
class LoopLatency {
public:
    LoopLatency(int server, long size)
        : m_server(server, GameMessage(size_t(size)))
        , m_done(m_server.DoneDescriptor(), QSocketNotifier::Read)
    {
        QObject::connect(&m_done, &QSocketNotifier::activated, [this] { m_finished = true; });
    }

    // One message's time in seconds, or a negative value when the room or
    // the forwarder stopped.
    double Message()
    {
        m_finished = false;
        m_server.Go();
        while (!m_finished)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return m_server.TakeResult();
    }

private:
    ServerEnd m_server;
    QSocketNotifier m_done;
    bool m_finished = false;
};

void LoopLatencyRuns(benchmark::State& state, int server, const char* stopped)
{
    LoopLatency loop(server, state.range(0));
    for (auto _ : state) {
        const double seconds = loop.Message();
        if (seconds < 0) {
            state.SkipWithError(stopped);
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_RoomRelayLatency(benchmark::State& state)
{
    LoopLatencyRuns(state, g_room->server, "the room stopped");
}

void BM_QtForwarderLatency(benchmark::State& state)
{
    LoopLatencyRuns(state, g_qtFloor->ServerEnd(), "the Qt forwarder stopped");
}

// ---------------------------------------------------------------- by turns

// When pinned, each pair again by turns (TimedByTurns.h), in blocks of
// kTurnBlock messages of each.
constexpr int kTurnBlock = 32;

void RoundTripsByTurns(benchmark::State& state, RoomSide* room, const std::vector<BYTE>& packet, FloorRoundTrip floor)
{
    if (room == nullptr) {
        state.SkipWithError("the game client did not start");
        return;
    }
    const std::vector<BYTE> floorPacket = GameMessage(size_t(state.range(0)));
    std::vector<BYTE> reply(floorPacket.size());
    QSocketNotifier wake(room->server, QSocketNotifier::Read);
    TimeByTurns(
        state, kTurnBlock, [&](int count) { return SecondsOfSteps(count, [&] { return room->RoundTrip(packet); }); },
        [&](int count) { return SecondsOfSteps(count, [&] { return floor(floorPacket, reply); }); });
}

// Each side sums the times its messages took, pauses left out.
void BM_RelayLatencyByTurns(benchmark::State& state)
{
    LoopLatency room(g_room->server, state.range(0));
    const std::vector<BYTE> packet = GameMessage(size_t(state.range(0)));
    PacketSplitter reply;
    TimeByTurns(
        state, kTurnBlock, [&](int count) { return SummedSeconds(count, [&] { return room.Message(); }); },
        [&](int count) { return SummedSeconds(count, [&] { return ForwarderMessage(packet, reply); }); });
}

void BM_RelayLatencyQtFloorByTurns(benchmark::State& state)
{
    LoopLatency room(g_room->server, state.range(0));
    LoopLatency floor(g_qtFloor->ServerEnd(), state.range(0));
    TimeByTurns(
        state, kTurnBlock, [&](int count) { return SummedSeconds(count, [&] { return room.Message(); }); },
        [&](int count) { return SummedSeconds(count, [&] { return floor.Message(); }); });
}

BENCHMARK(BM_RoomRelayRoundTrip)->Arg(64)->Arg(1024)->Arg(5120)->UseRealTime();
BENCHMARK(BM_ForwarderRoundTrip)->Arg(kDrawSize)->Arg(64)->Arg(1024)->Arg(5120)->UseRealTime();
BENCHMARK(BM_QtForwarderRoundTrip)->Arg(kDrawSize)->Arg(64)->Arg(1024)->Arg(5120)->UseRealTime();
BENCHMARK(BM_RoomGameClientRoundTrip)->Arg(kDrawSize)->UseRealTime();
BENCHMARK(BM_RoomRelayLatency)->Arg(64)->Arg(1024)->Arg(5120)->UseManualTime();
BENCHMARK(BM_ForwarderLatency)->Arg(64)->Arg(1024)->Arg(5120)->UseManualTime();
BENCHMARK(BM_QtForwarderLatency)->Arg(64)->Arg(1024)->Arg(5120)->UseManualTime();

// Unpinned, the scheduler's placing of the client and the echo weighs more
// by turns than the two paths do.
void RegisterByTurns()
{
    const std::vector<BYTE> draw = FlowerDrawPacket();
    for (const auto& [suffix, floor] : {std::pair {"", &BareRoundTrip}, std::pair {"QtFloor", &QtRoundTrip}}) {
        const FloorRoundTrip floorRoundTrip = floor;
        for (long size : {64L, 1024L, 5120L}) {
            const std::vector<BYTE> packet = GameMessage(size_t(size));
            benchmark::RegisterBenchmark((std::string("BM_RelayRoundTrip") + suffix + "ByTurns").c_str(),
                                         [packet, floorRoundTrip](benchmark::State& state) {
                                             RoundTripsByTurns(state, g_room, packet, floorRoundTrip);
                                         })
                ->Arg(size)
                ->UseManualTime();
        }
        benchmark::RegisterBenchmark((std::string("BM_GameClient") + suffix + "ByTurns").c_str(),
                                     [draw, floorRoundTrip](benchmark::State& state) {
                                         RoundTripsByTurns(state, g_gameRoom, draw, floorRoundTrip);
                                     })
            ->Arg(kDrawSize)
            ->UseManualTime();
    }
    for (long size : {64L, 1024L, 5120L})
        benchmark::RegisterBenchmark("BM_RelayLatencyByTurns", BM_RelayLatencyByTurns)->Arg(size)->UseManualTime();
    for (long size : {64L, 1024L, 5120L})
        benchmark::RegisterBenchmark("BM_RelayLatencyQtFloorByTurns", BM_RelayLatencyQtFloorByTurns)
            ->Arg(size)
            ->UseManualTime();
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<CpuPair> pin = TakePinOption(argc, argv);
    // The floors' echo processes are forked before any thread exists.
    BareForwarderThread bareThread(pin);
    g_bareThread = &bareThread;
    BareForwarderInThread bareInThread(pin);
    g_bareInThread = &bareInThread;
    QtForwarderFloor qtFloor(pin);
    g_qtFloor = &qtFloor;
    bareThread.Start();
    char folder[] = "/tmp/jvb-XXXXXX";
    if (!::mkdtemp(folder))
        return 1;
    ::setenv("JV_SESSION_DIR", folder, 1);
    ::unsetenv("JV_TEST_CLIENT_MODE");
    ::unsetenv("JV_TEST_CLIENT_LOG");
    WindowTesting::HeadlessApplication();
    qtFloor.Start();
    int result = 0;
    {
        RoomSide room(kEchoClient);
        RoomSide gameRoom(kGameClient);
        // A client inherits the CPU of the thread that starts it.
        if (pin)
            PinProcess(0, pin->far);
        const bool started = room.Start();
        const bool gameStarted = started && gameRoom.Start();
        if (pin)
            PinProcess(0, pin->own);
        if (!started) {
            std::fprintf(stderr, "the room or its client did not start\n");
            result = 1;
        } else {
            if (!gameStarted)
                std::fprintf(stderr, "the game client did not start: its run is left out\n");
            g_room = &room;
            g_gameRoom = gameStarted ? &gameRoom : nullptr;
            if (pin)
                RegisterByTurns();
            benchmark::Initialize(&argc, argv);
            FloorRatioReporter reporter("BM_RoomRelayRoundTrip", "BM_ForwarderRoundTrip");
            reporter.AddPair("BM_RoomGameClientRoundTrip", "BM_ForwarderRoundTrip");
            reporter.AddPair("BM_RoomRelayLatency", "BM_ForwarderLatency");
            reporter.AddPair("BM_RoomRelayRoundTrip", "BM_QtForwarderRoundTrip");
            reporter.AddPair("BM_RoomGameClientRoundTrip", "BM_QtForwarderRoundTrip");
            reporter.AddPair("BM_RoomRelayLatency", "BM_QtForwarderLatency");
            for (const char* floorName : {"", "QtFloor"}) {
                const std::string floorLabel = *floorName ? "Qt forwarder" : "bare forwarder";
                const std::string name = floorName;
                reporter.AddByTurns("BM_RelayRoundTrip" + name + "ByTurns", "room", floorLabel, kTurnBlock);
                reporter.AddByTurns("BM_GameClient" + name + "ByTurns", "game client", floorLabel, kTurnBlock);
                reporter.AddByTurns("BM_RelayLatency" + name + "ByTurns", "room", floorLabel, kTurnBlock);
            }
            benchmark::RunSpecifiedBenchmarks(&reporter);
            reporter.PrintRatios();
            benchmark::Shutdown();
        }
    }
    std::string remove = std::string("rm -rf ") + folder;
    (void)std::system(remove.c_str());
    return result;
}
