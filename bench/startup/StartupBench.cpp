// The programs' start-up as a user meets it, against three floors built
// beside this benchmark, plain Qt programs with no code of ours:
// - the bare floor (PlainWidgetMain.cpp) shows one empty widget: what
//   showing any one window costs a Qt program; the lobby's target is its
//   ratio to this one;
// - the plain dialog (PlainDialogMain.cpp) shows one dialog of about the
//   logon dialog's make, a few labels and fields, and decodes no picture;
// - the same-pictures floor (PicturesFloorMain.cpp) decodes the skin
//   picture files a game client's first paint draws, which the client has
//   decoded before its window is shown, in the same order (the first-paint
//   list of the client's *FirstPictures.h) and on the same worker threads
//   as the client, and shows one window of the client's window size whose
//   first paint draws them all. It is the floor of the picture work a
//   client does before its first window; the rest of what the client names
//   after the show is the client's own.
// What is timed:
// - the lobby started until its logon dialog is shown, from a program folder
//   of the benchmark's own (build/bench/startup-hall: the real folder's
//   entries, with a jolvogame.ini whose web base address is a home page the
//   benchmark serves on 127.0.0.1);
// - each game client started as a room starts it, with a room token of a
//   room window in this program, until its first window is shown;
// - the memory (proportional set size) of the lobby and all its descendant
//   processes once it has settled at its logon dialog (its web engine's
//   helpers started and the home page loaded in its web pane, then 3 s),
//   beside the floor of what a web view costs any program, measured the
//   same way in the same run: a minimal Qt WebEngine program
//   (WebViewFloorMain.cpp) showing the same home page in a view of the
//   web pane's size, composed in software as the web pane composes it,
//   which the page itself reports when it has loaded.
// Every program runs on an X server of the benchmark's own (Xvfb), which
// tells the benchmark when a window is mapped; the time runs from starting
// the process to the map of the window with the awaited title (any title
// for a client, which must then link to its room) and the process's id.
// The process is ended after each run. Run by hand:
//   build/bench/startup_bench [--benchmark_repetitions=5]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include "LobbyChannelPeer.h"
#include "SessionWindows.h"
#include "WindowTesting.h"
#include "bullhand/TorvaneFirstPictures.h"
#include "carwheel/CarrowelFirstPictures.h"
#include "gems/PellucineFirstPictures.h"
#include "mahjong/DuotilesFirstPictures.h"
#include "smallnine/TwocardFirstPictures.h"
#include "stud/StudFirstPictures.h"

extern char** environ;

namespace {

// The title the logon dialog carries with the default skin, and the ones the
// floor programs give their windows.
const char* const kLogonTitle = "游戏登录";
const char* const kFloorTitle = "plain dialog";
const char* const kBareFloorTitle = "plain widget";
const char* const kPicturesFloorTitle = "same pictures";

std::filesystem::path PrivateFolder(const char* pattern, const std::filesystem::path& base)
{
    std::string path = (base / pattern).string();
    return mkdtemp(path.data()) ? std::filesystem::path(path) : std::filesystem::path();
}

std::filesystem::path PrivateFolder(const char* pattern)
{
    return PrivateFolder(pattern, std::filesystem::temp_directory_path());
}

// Where a desktop keeps its window sessions: the user's runtime folder, a
// memory file system (a session writes a file for every window it makes);
// /dev/shm, the same kind of file system, where there is none.
std::filesystem::path RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime ? std::filesystem::path(runtime) : std::filesystem::path("/dev/shm");
}

// Xvfb on a display it picks itself, and one connection that hears of
// every top-level window mapped on it.
class XServer {
public:
    XServer()
    {
        int displayPipe[2];
        if (pipe(displayPipe) != 0)
            return;
        std::string fd = std::to_string(displayPipe[1]);
        std::vector<const char*> argv = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                                         "1280x1024x24", nullptr};
        if (posix_spawnp(&m_server, "Xvfb", nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0) {
            m_server = 0;
            close(displayPipe[0]);
            close(displayPipe[1]);
            return;
        }
        close(displayPipe[1]);
        std::string number;
        char c = 0;
        pollfd wait{displayPipe[0], POLLIN, 0};
        while (poll(&wait, 1, 30000) == 1 && read(displayPipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(displayPipe[0]);
        if (number.empty())
            return;
        m_display = ":" + number;
        m_connection = xcb_connect(m_display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = Atom("_NET_WM_PID");
        m_nameAtom = Atom("_NET_WM_NAME");
        m_utf8Atom = Atom("UTF8_STRING");
        xcb_flush(m_connection);
        m_ready = true;
    }
    ~XServer()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

    bool Ready() const { return m_ready; }
    const std::string& Display() const { return m_display; }

    // The size of a mapped window.
    struct Size {
        int width = 0;
        int height = 0;
    };

    // Waits up to ten seconds for a top-level window of `pid` titled
    // `title` (any title when empty) to be mapped; false when none was.
    // `meanwhile` runs between the looks at the X server; with it, the wait
    // is this program's event loop's, woken by its own sockets (the room's
    // windows) as by the X server's, so that the room answers a client at
    // once, as the lobby's room does. `size`, when given, gets the mapped
    // window's size (asked once the map is seen, out of the time to the map).
    bool WaitForMap(pid_t pid, const std::string& title, const std::function<void()>& meanwhile = {},
                    Size* size = nullptr)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::optional<QSocketNotifier> serverWakes;
        QTimer deadlineWakes;
        if (meanwhile) {
            serverWakes.emplace(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
            deadlineWakes.setSingleShot(true);
            deadlineWakes.start(std::chrono::seconds(10));
        }
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                bool found = (event->response_type & 0x7F) == XCB_MAP_NOTIFY && IsWindowOf(window, pid, title);
                free(event);
                if (found) {
                    if (size)
                        *size = SizeOf(window);
                    return true;
                }
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(m_connection))
                return false;
            if (meanwhile) {
                meanwhile();
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                continue;
            }
            pollfd wait{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&wait, 1, int(left.count()));
        }
    }

private:
    Size SizeOf(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* reply =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        Size size;
        if (reply)
            size = {reply->width, reply->height};
        free(reply);
        return size;
    }

    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }

    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 256), nullptr);
        std::string value;
        if (reply)
            value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         size_t(xcb_get_property_value_length(reply)));
        free(reply);
        return value;
    }

    bool IsWindowOf(xcb_window_t window, pid_t pid, const std::string& title)
    {
        std::string pidBytes = Property(window, m_pidAtom, XCB_ATOM_CARDINAL);
        uint32_t owner = 0;
        if (pidBytes.size() != sizeof owner)
            return false;
        std::memcpy(&owner, pidBytes.data(), sizeof owner);
        return owner == uint32_t(pid) && (title.empty() || Property(window, m_nameAtom, m_utf8Atom) == title);
    }

    pid_t m_server = 0;
    std::string m_display;
    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    xcb_atom_t m_nameAtom = XCB_ATOM_NONE;
    xcb_atom_t m_utf8Atom = XCB_ATOM_NONE;
    bool m_ready = false;
};

XServer* g_server = nullptr;
// The environment of the lobby and the plain program, and of the clients
// (whose window session is this program's).
std::vector<std::string> g_environment;
std::vector<std::string> g_clientEnvironment;
std::string g_lobby;

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

pid_t Spawn(const std::string& program, std::vector<std::string> arguments, std::vector<std::string>& environment)
{
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    // The programs' own output (the web engine's notes) stays out of the
    // benchmark's table.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : 0;
}

void End(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Starts the program, times it to the mapped window, ends it.
void TimeToShownWindow(benchmark::State& state, const std::string& program, const std::string& title,
                       const std::vector<std::string>& arguments)
{
    if (!g_server || !g_server->Ready()) {
        state.SkipWithError("no X server (Xvfb) could be started");
        return;
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const pid_t child = Spawn(program, arguments, g_environment);
        if (child == 0) {
            state.SkipWithError(("cannot start " + program).c_str());
            return;
        }
        bool shown = g_server->WaitForMap(child, title);
        auto end = std::chrono::steady_clock::now();
        End(child);
        if (!shown) {
            state.SkipWithError(("no window \"" + title + "\" from " + program).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A floor program started to its shown window titled `title` once, in
// seconds; 0 when it showed none.
double TimeFloorOnce(const std::string& program, const std::vector<std::string>& arguments, const std::string& title)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = Spawn(program, arguments, g_environment);
    if (child == 0)
        return 0;
    const bool shown = g_server->WaitForMap(child, title);
    const auto end = std::chrono::steady_clock::now();
    End(child);
    return shown ? std::chrono::duration<double>(end - start).count() : 0;
}

double TimeFloorOnce()
{
    return TimeFloorOnce(STARTUP_FLOOR_PROGRAM, {kFloorTitle}, kFloorTitle);
}

double TimeBareFloorOnce()
{
    return TimeFloorOnce(STARTUP_BARE_FLOOR_PROGRAM, {kBareFloorTitle}, kBareFloorTitle);
}

// The lobby started to its shown logon dialog; each start is followed, out
// of the timing, by one start of the bare floor and one of the plain
// dialog, so that the counters give both floors of the same stretch of the
// run (bare_ms, floor_ms, the medians of those starts) and the lobby's
// median against each (bare_ratio, paired_ratio).
void BM_LobbyToLogonDialog(benchmark::State& state)
{
    if (!g_server || !g_server->Ready()) {
        state.SkipWithError("no X server (Xvfb) could be started");
        return;
    }
    std::vector<double> times, bares, dialogs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = Spawn(g_lobby, {}, g_environment);
        if (child == 0) {
            state.SkipWithError(("cannot start " + g_lobby).c_str());
            return;
        }
        const bool shown = g_server->WaitForMap(child, kLogonTitle);
        const auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        End(child);
        const double bare = TimeBareFloorOnce();
        const double dialog = TimeFloorOnce();
        state.ResumeTiming();
        if (!shown || bare <= 0 || dialog <= 0) {
            state.SkipWithError(!shown ? "the lobby showed no logon dialog" : "a floor program showed no window");
            return;
        }
        const double time = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(time);
        times.push_back(time);
        bares.push_back(bare);
        dialogs.push_back(dialog);
    }
    if (!times.empty()) {
        state.counters["bare_ms"] = Median(bares) * 1e3;
        state.counters["bare_ratio"] = Median(times) / Median(bares);
        state.counters["floor_ms"] = Median(dialogs) * 1e3;
        state.counters["paired_ratio"] = Median(times) / Median(dialogs);
    }
}
BENCHMARK(BM_LobbyToLogonDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainQtWidget(benchmark::State& state)
{
    TimeToShownWindow(state, STARTUP_BARE_FLOOR_PROGRAM, kBareFloorTitle, {kBareFloorTitle});
}
BENCHMARK(BM_PlainQtWidget)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainQtDialog(benchmark::State& state)
{
    TimeToShownWindow(state, STARTUP_FLOOR_PROGRAM, kFloorTitle, {kFloorTitle});
}
BENCHMARK(BM_PlainQtDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The six clients, each with the game kind its room gives it and the skin
// pictures its first paint draws.
struct Client {
    const char* program;
    std::uint16_t kindId;
    const char16_t* skin;
    std::span<const char16_t* const> firstPaintPictures;
};
const Client kClients[] = {
    {"torvane10", 20025, bullhand::kFirstPicturesSkin, bullhand::kFirstPictures.firstPaint},
    {"studpoker", 10001, stud::kFirstPicturesSkin, stud::kFirstPictures.firstPaint},
    {"duotiles12", 10021, mahjong::kFirstPicturesSkin, mahjong::kFirstPictures.firstPaint},
    {"twocard10", 20025, smallnine::kFirstPicturesSkin, smallnine::kFirstPictures.firstPaint},
    {"carrowel10", 20025, carwheel::kFirstPicturesSkin, carwheel::kFirstPictures.firstPaint},
    {"pellucine10", 10012, gems::kFirstPicturesSkin, gems::kFirstPictures.firstPaint}};

std::string Utf8(const char16_t* text)
{
    return QString::fromUtf16(text).toStdString();
}

// The same-pictures floor's arguments for a client whose first window has
// `size`: its title, the size, the client's skin folder and its pictures.
std::vector<std::string> PicturesFloorArguments(const Client& client, XServer::Size size)
{
    std::vector<std::string> arguments = {kPicturesFloorTitle, std::to_string(size.width),
                                          std::to_string(size.height),
                                          std::string(JV_HALL_DIR) + "/Skin/" + Utf8(client.skin) + "/"};
    for (const char16_t* file : client.firstPaintPictures)
        arguments.push_back(Utf8(file));
    return arguments;
}

// A client started as the room starts it, with a room window of this
// program answering its channel, until its first window is mapped; the
// client must then have linked to the room. Each start is followed, out of
// the timing, by one start of the plain dialog and one of the same-pictures
// floor (with the client's pictures and the size of its first window), so
// that the counters give the floors of the same stretch of the run
// (floor_ms and pictures_floor_ms, the medians of those starts) and the
// client's median against each (paired_ratio, pictures_ratio): on a shared
// machine the load moves between the plain program's own benchmark and a
// client's.
void BM_ClientToFirstWindow(benchmark::State& state, const Client& client)
{
    if (!g_server || !g_server->Ready()) {
        state.SkipWithError("no X server (Xvfb) could be started");
        return;
    }
    const std::string program = std::string(JV_HALL_DIR) + "/" + client.program;
    std::vector<double> times, floors, pictureFloors;
    for (auto _ : state) {
        state.PauseTiming();
        auto room = std::make_unique<lobby_peer::LobbyChannelPeer>();
        room->serverInfo.kindId = client.kindId;
        const std::u16string token = room->Token();
        const std::vector<std::string> arguments = {"/RoomToken:" + std::string(token.begin(), token.end()),
                                                    "/ServerType:0"};
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        const pid_t child = Spawn(program, arguments, g_clientEnvironment);
        if (child == 0) {
            state.SkipWithError(("cannot start " + program).c_str());
            return;
        }
        XServer::Size size;
        const bool shown = g_server->WaitForMap(child, "", [] { WindowTesting::ProcessPendingMessages(); }, &size);
        auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        const bool linked = shown && room->WaitForLink(10000);
        End(child);
        room.reset();
        const double floor = TimeFloorOnce();
        const double picturesFloor =
            shown ? TimeFloorOnce(STARTUP_PICTURES_FLOOR_PROGRAM, PicturesFloorArguments(client, size),
                                  kPicturesFloorTitle)
                  : 0;
        state.ResumeTiming();
        if (!linked) {
            state.SkipWithError((std::string(client.program) + (shown ? " did not link" : " showed no window")).c_str());
            return;
        }
        if (floor <= 0) {
            state.SkipWithError("the plain program showed no dialog");
            return;
        }
        if (picturesFloor <= 0) {
            state.SkipWithError("the same-pictures floor showed no window (a picture it could not decode?)");
            return;
        }
        const double time = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(time);
        times.push_back(time);
        floors.push_back(floor);
        pictureFloors.push_back(picturesFloor);
    }
    if (!times.empty()) {
        state.counters["floor_ms"] = Median(floors) * 1e3;
        state.counters["paired_ratio"] = Median(times) / Median(floors);
        state.counters["pictures_floor_ms"] = Median(pictureFloors) * 1e3;
        state.counters["pictures_ratio"] = Median(times) / Median(pictureFloors);
    }
}

// ---------------------------------------------------------------- memory

// The proportional set size of a process and its pages of its own (which
// no other process shares, so that other programs running on the machine
// do not move it), in KiB; 0 when it has gone.
struct ProcessMemory {
    double pss = 0;
    double own = 0;
};

ProcessMemory MemoryKib(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    ProcessMemory memory;
    double value = 0;
    while (rollup >> key) {
        if (key == "Pss:" && rollup >> value)
            memory.pss = value;
        else if ((key == "Private_Clean:" || key == "Private_Dirty:") && rollup >> value)
            memory.own += value;
        rollup.ignore(4096, '\n');
    }
    return memory;
}

// The process and every descendant of it (the web engine's helpers).
std::vector<pid_t> ProcessTree(pid_t root)
{
    std::map<pid_t, pid_t> parents;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            const pid_t pid = pid_t(std::atoi(entry->d_name));
            if (pid <= 0)
                continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            std::getline(stat, line);
            const size_t close = line.rfind(')');
            if (close == std::string::npos)
                continue;
            std::istringstream rest(line.substr(close + 2));
            char state = 0;
            pid_t parent = 0;
            rest >> state >> parent;
            parents[pid] = parent;
        }
        closedir(proc);
    }
    std::vector<pid_t> tree = {root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == tree[i])
                tree.push_back(pid);
    return tree;
}

// In MiB: the proportional set sizes of the process and of its helpers,
// and the pages of their own of all of them.
struct TreeMemory {
    double own = 0;
    double helpers = 0;
    double unshared = 0;
    double Total() const { return own + helpers; }
};

TreeMemory MemoryOf(pid_t root)
{
    TreeMemory memory;
    for (pid_t pid : ProcessTree(root)) {
        const ProcessMemory process = MemoryKib(pid);
        (pid == root ? memory.own : memory.helpers) += process.pss / 1024.0;
        memory.unshared += process.own / 1024.0;
    }
    return memory;
}

// The home page the benchmark's program folder names: every request gets
// a small white page with a block of colour, whose script, once the page
// has loaded and whenever its view is resized, asks for /loaded (or
// /resized) with the size of the view it is shown in. The lobby shows it in
// two views, its web pane and the frame's advert pane beside the server
// tree; the largest view a start reports is its web pane.
class HomePageServer {
public:
    HomePageServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_socket, 16) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~HomePageServer()
    {
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    int Port() const { return m_port; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    int Requests() const { return m_requests; }
    // How often a page has said it loaded.
    int Loads() const { return m_loads; }
    // The largest view a page has said it is shown in since the last call.
    XServer::Size TakeLargestView()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return std::exchange(m_largest, XServer::Size{});
    }

private:
    void Serve()
    {
        for (;;) {
            const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, size_t(got));
            }
            int width = 0;
            int height = 0;
            char event[8] = {};
            if (std::sscanf(request.c_str(), "GET /%7[a-z]?w=%d&h=%d ", event, &width, &height) == 3) {
                const std::string answer = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
                ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(connection);
                {
                    std::lock_guard<std::mutex> guard(m_lock);
                    if (width * height > m_largest.width * m_largest.height)
                        m_largest = {width, height};
                }
                if (std::strcmp(event, "loaded") == 0)
                    ++m_loads;
                continue;
            }
            const std::string body =
                "<html><body style='margin:0;background:white'><div style='width:300px;"
                "height:200px;background:#3060c0'></div><p>home</p><script>function tell(event){new Image().src='/'+event+'?w='+innerWidth+'&h='+"
                "innerHeight}onload=function(){tell('loaded')};onresize=function(){tell('resized')}</script>"
                "</body></html>";
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                                       "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
            ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(connection);
            ++m_requests;
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::atomic<int> m_requests{0};
    std::atomic<int> m_loads{0};
    std::mutex m_lock;
    XServer::Size m_largest;
    std::thread m_thread;
};

HomePageServer* g_homePages = nullptr;

// A program with a web view, settled: the memory of it and every
// descendant, the count of those processes and each one's own share. The
// engine's helpers are the same for both: two zygotes (one without the
// zygote sandbox, for the utility processes) and one renderer per page
// shown; the lobby shows the home page twice, in its web pane and in the
// frame's advert pane, so it has one renderer more than the floor.
struct SettledMemory {
    TreeMemory memory;
    // Each process's PSS and pages of its own, in MiB, in the same order.
    std::vector<double> processes;
    std::vector<double> ownPages;
};

// Once the page shown in the program's web view has said it loaded (after
// `loadsBefore` loads), its process tree has not changed for a second and
// 3 s more have passed; 20 s at the longest for the load and the tree.
std::optional<SettledMemory> SettledMemoryOf(pid_t root, int loadsBefore)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (g_homePages->Loads() == loadsBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (g_homePages->Loads() == loadsBefore)
        return std::nullopt;
    std::vector<pid_t> tree = ProcessTree(root);
    for (auto unchangedSince = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - unchangedSince < std::chrono::seconds(1) &&
         std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<pid_t> now = ProcessTree(root);
        if (now != tree) {
            tree = std::move(now);
            unchangedSince = std::chrono::steady_clock::now();
        }
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    SettledMemory settled;
    settled.memory = MemoryOf(root);
    for (pid_t pid : ProcessTree(root)) {
        const ProcessMemory process = MemoryKib(pid);
        settled.processes.push_back(process.pss / 1024.0);
        settled.ownPages.push_back(process.own / 1024.0);
    }
    return settled;
}

// One start of the lobby, settled at its logon dialog, then one of the web
// view floor with the view size the lobby's home page said it was shown at.
struct MemoryFigures {
    SettledMemory lobby;
    SettledMemory floor;
    XServer::Size pane;
};

const char* const kWebViewFloorTitle = "web view floor";

std::optional<MemoryFigures> MeasureMemory()
{
#ifdef STARTUP_WEB_VIEW_FLOOR_PROGRAM
    if (!g_server || !g_server->Ready())
        return std::nullopt;
    MemoryFigures figures;
    int loads = g_homePages->Loads();
    g_homePages->TakeLargestView();
    const pid_t lobby = Spawn(g_lobby, {}, g_environment);
    if (lobby == 0 || !g_server->WaitForMap(lobby, kLogonTitle)) {
        End(lobby);
        return std::nullopt;
    }
    std::optional<SettledMemory> settled = SettledMemoryOf(lobby, loads);
    End(lobby);
    if (!settled)
        return std::nullopt;
    figures.lobby = std::move(*settled);
    figures.pane = g_homePages->TakeLargestView();
    if (figures.pane.width <= 0 || figures.pane.height <= 0)
        return std::nullopt;

    loads = g_homePages->Loads();
    const pid_t floor =
        Spawn(STARTUP_WEB_VIEW_FLOOR_PROGRAM,
              {kWebViewFloorTitle, std::to_string(figures.pane.width), std::to_string(figures.pane.height),
               g_homePages->Address()},
              g_environment);
    if (floor == 0 || !g_server->WaitForMap(floor, kWebViewFloorTitle)) {
        End(floor);
        return std::nullopt;
    }
    settled = SettledMemoryOf(floor, loads);
    End(floor);
    if (!settled)
        return std::nullopt;
    figures.floor = std::move(*settled);
    return figures;
#else
    return std::nullopt;
#endif
}

std::string ProcessList(std::vector<double> processes)
{
    std::sort(processes.rbegin(), processes.rend());
    std::string list;
    char figure[32];
    for (double pss : processes) {
        std::snprintf(figure, sizeof figure, "%s%.1f", list.empty() ? "" : " ", pss);
        list += figure;
    }
    return list;
}

// Prints as the console reporter does, then the programs against the plain
// program.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // One run each, or the median of repetitions.
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred &&
                m_medians.count(name) == 0) {
                if (m_times.count(name) == 0)
                    m_order.push_back(name);
                m_times[name] = run.GetAdjustedRealTime();
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                if (m_times.count(name) == 0)
                    m_order.push_back(name);
                m_times[name] = run.GetAdjustedRealTime();
                m_medians.insert(name);
            }
            const bool counted = run.run_type == Run::RT_Iteration ? m_medians.count(name) == 0
                                                                    : run.aggregate_name == "median";
            if (counted && !run.error_occurred && run.counters.count("bare_ratio"))
                m_bare[name] = {run.counters.at("bare_ms").value, run.counters.at("bare_ratio").value};
            if (counted && !run.error_occurred && run.counters.count("paired_ratio")) {
                m_paired[name] = {run.counters.at("floor_ms").value, run.counters.at("paired_ratio").value};
            }
            if (counted && !run.error_occurred && run.counters.count("pictures_ratio")) {
                m_pictures[name] = {run.counters.at("pictures_floor_ms").value,
                                    run.counters.at("pictures_ratio").value};
            }
        }
    }
    void PrintRatios() const
    {
        auto bare = m_times.find("BM_PlainQtWidget");
        auto plain = m_times.find("BM_PlainQtDialog");
        if (bare == m_times.end() || bare->second <= 0 || plain == m_times.end() || plain->second <= 0)
            return;
        std::printf("\nstart to a shown window, against the bare widget program's %.1f ms and the plain dialog's "
                    "%.1f ms:\n",
                    bare->second, plain->second);
        for (const std::string& name : m_order) {
            if (name == plain->first || name == bare->first)
                continue;
            const double time = m_times.at(name);
            std::printf("  %-44s %8.1f ms   ratio %.2f (bare) %.2f (dialog)", name.c_str(), time, time / bare->second,
                        time / plain->second);
            if (auto paired = m_bare.find(name); paired != m_bare.end())
                std::printf("   paired bare floor %.1f ms, ratio %.2f", paired->second.first, paired->second.second);
            if (auto paired = m_paired.find(name); paired != m_paired.end())
                std::printf("   paired dialog floor %.1f ms, ratio %.2f", paired->second.first, paired->second.second);
            if (auto pictures = m_pictures.find(name); pictures != m_pictures.end())
                std::printf("   same-pictures floor %.1f ms, ratio %.2f", pictures->second.first,
                            pictures->second.second);
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> m_times;
    std::vector<std::string> m_order;
    std::set<std::string> m_medians;
    // The lobby's paired bare floor (ms) and ratio.
    std::map<std::string, std::pair<double, double>> m_bare;
    // The paired plain dialog (ms) and ratio.
    std::map<std::string, std::pair<double, double>> m_paired;
    // The clients' same-pictures floor (ms) and ratio.
    std::map<std::string, std::pair<double, double>> m_pictures;
};

// The settings with WEB_BASE_URL of section Global set to `address`, in
// place where the section has the key (the demonstration hall's start
// writes its own there), after the section's name where it has not, in a
// section of its own where there is none; every other line is kept.
std::string WithWebBase(std::istream& settings, const std::string& address)
{
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    std::vector<std::string> lines;
    for (std::string line; std::getline(settings, line);)
        lines.push_back(line);
    const std::string entry = "WEB_BASE_URL=" + address;
    std::string section;
    std::optional<std::size_t> globalStart;
    bool set = false;
    for (std::size_t i = 0; i < lines.size() && !set; ++i) {
        const std::string line = lower(lines[i]);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] == '[') {
            section = line.substr(first + 1, line.find(']') - first - 1);
            if (section == "global" && !globalStart)
                globalStart = i;
        } else if (section == "global" && first != std::string::npos && line.compare(first, 12, "web_base_url") == 0 &&
                   line.find_first_not_of(" \t", first + 12) == line.find('=', first + 12)) {
            lines[i] = entry;
            set = true;
        }
    }
    if (!set && globalStart)
        lines.insert(lines.begin() + std::ptrdiff_t(*globalStart + 1), entry);
    else if (!set)
        lines.insert(lines.end(), {"[Global]", entry});
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The program folder the lobby runs from: every entry of the real one, the
// program itself as a link of its own file (it finds its folder from its
// own path), and jolvogame.ini with the web base address of `homePort`.
std::string MakeBenchHall(int homePort)
{
    namespace fs = std::filesystem;
    const fs::path real(JV_HALL_DIR);
    const fs::path hall(STARTUP_BENCH_HALL);
    std::error_code error;
    fs::remove_all(hall, error);
    fs::create_directories(hall, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(real, error)) {
        const std::string name = entry.path().filename().string();
        if (name == "jolvogame.ini")
            continue;
        if (name == "jolvogame") {
            fs::create_hard_link(entry.path(), hall / name, error);
            if (error)
                fs::copy_file(entry.path(), hall / name, error);
            continue;
        }
        fs::create_symlink(entry.path(), hall / name, error);
    }
    std::ifstream realSettings(real / "jolvogame.ini");
    std::ofstream(hall / "jolvogame.ini") << WithWebBase(realSettings, "http://127.0.0.1:" + std::to_string(homePort) + "/");
    return (hall / "jolvogame").string();
}

}

int main(int argc, char** argv)
{
    // A registry store and window sessions of the benchmark's own, the
    // sessions where a desktop keeps them: one for the lobby, one that the
    // room windows of this program and the clients share. This program
    // itself stays headless.
    const std::filesystem::path config = PrivateFolder("jv-bench-config-XXXXXX");
    const std::filesystem::path session = PrivateFolder("jv-bench-session-XXXXXX", RuntimeFolder());
    const std::filesystem::path roomSession = PrivateFolder("jv-bench-rooms-XXXXXX", RuntimeFolder());
    setenv("JV_CONFIG_DIR", config.c_str(), 1);
    setenv("JV_SESSION_DIR", roomSession.c_str(), 1);
    WindowTesting::HeadlessApplication();
    const bool rooms = InstallSessionWindows();
    XServer server;
    g_server = &server;
    HomePageServer homePages;
    g_homePages = &homePages;
    g_lobby = MakeBenchHall(homePages.Port());
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        for (const char* replaced : {"DISPLAY=", "QT_QPA_PLATFORM=", "JV_CONFIG_DIR=", "JV_SESSION_DIR=",
                                     "QT_ENABLE_HIGHDPI_SCALING="}) {
            if (text.rfind(replaced, 0) == 0)
                text.clear();
        }
        if (!text.empty())
            g_environment.push_back(text);
    }
    g_environment.push_back("DISPLAY=" + server.Display());
    g_environment.push_back("QT_QPA_PLATFORM=xcb");
    g_environment.push_back("JV_CONFIG_DIR=" + config.string());
    g_clientEnvironment = g_environment;
    g_environment.push_back("JV_SESSION_DIR=" + session.string());
    g_clientEnvironment.push_back("JV_SESSION_DIR=" + roomSession.string());

    if (rooms) {
        for (const Client& client : kClients)
            benchmark::RegisterBenchmark((std::string("BM_ClientToFirstWindow/") + client.program).c_str(),
                                         [&client](benchmark::State& state) { BM_ClientToFirstWindow(state, client); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(2.0);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();

    // Memory: the median of three starts each, the lobby and its floor by turns.
    std::vector<double> lobby, lobbyOwn, floor, floorOwn;
    std::optional<MemoryFigures> last;
    for (int run = 0; run < 3; ++run) {
        std::optional<MemoryFigures> figures = MeasureMemory();
        if (!figures)
            continue;
        lobby.push_back(figures->lobby.memory.Total());
        lobbyOwn.push_back(figures->lobby.memory.unshared);
        floor.push_back(figures->floor.memory.Total());
        floorOwn.push_back(figures->floor.memory.unshared);
        last = std::move(figures);
    }
    if (last) {
        std::printf("\nmemory once settled (PSS of the program and all its descendants, median of %zu starts each):\n",
                    lobby.size());
        std::printf("  %-56s %8.1f MiB   %zu processes\n",
                    ("web view floor, a QWebEngineView " + std::to_string(last->pane.width) + "x" +
                     std::to_string(last->pane.height) + " showing the home page")
                        .c_str(),
                    Median(floor), last->floor.processes.size());
        std::printf("  %-56s %8.1f MiB   %zu processes   ratio %.2f\n",
                    "lobby at its logon dialog, the home page in its web pane", Median(lobby),
                    last->lobby.processes.size(), Median(lobby) / Median(floor));
        // Shared libraries' pages count in PSS by how many processes of the
        // machine map them; the pages of the programs' own do not move.
        std::printf("  pages of their own (Private_Clean + Private_Dirty over the process tree): floor %.1f MiB, "
                    "%zu processes; lobby %.1f MiB, %zu processes; ratio %.2f\n",
                    Median(floorOwn), last->floor.ownPages.size(), Median(lobbyOwn), last->lobby.ownPages.size(),
                    Median(lobbyOwn) / Median(floorOwn));
        std::printf("  each start (PSS MiB): floor %s; lobby %s\n", ProcessList(floor).c_str(),
                    ProcessList(lobby).c_str());
        std::printf("  each process, last start (PSS MiB): floor %s; lobby %s\n",
                    ProcessList(last->floor.processes).c_str(), ProcessList(last->lobby.processes).c_str());
        std::printf("  each process, last start (own MiB): floor %s; lobby %s\n",
                    ProcessList(last->floor.ownPages).c_str(), ProcessList(last->lobby.ownPages).c_str());
    } else {
        std::printf("\nmemory: no settled start could be measured (no web view floor, or no page said it loaded)\n");
    }
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::remove_all(session, ignored);
    std::filesystem::remove_all(roomSession, ignored);
    return 0;
}
