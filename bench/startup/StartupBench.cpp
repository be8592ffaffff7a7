// The lobby's start-up as a user meets it: the whole program
// build/hall/jolvogame started until its logon dialog is shown, against a
// plain Qt program built beside this benchmark that shows one dialog. Both
// run on an X server of the benchmark's own (Xvfb), which tells the
// benchmark when a window is mapped; the time runs from starting the process
// to the map of the window with the awaited title and the process's id. The
// process is ended after each run. Run by hand:
//   build/bench/startup_bench
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

// The title the logon dialog carries with the default skin, and the one the
// plain program gives its dialog.
const char* const kLogonTitle = "游戏登录";
const char* const kFloorTitle = "plain dialog";

std::filesystem::path PrivateFolder(const char* pattern)
{
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    return mkdtemp(path.data()) ? std::filesystem::path(path) : std::filesystem::path();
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
        while (poll(&wait, 1, 10000) == 1 && read(displayPipe[0], &c, 1) == 1 && c != '\n')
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

    // Waits up to ten seconds for a top-level window of `pid` titled
    // `title` to be mapped; false when none was.
    bool WaitForMap(pid_t pid, const std::string& title)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                bool found = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                             IsWindowOf(reinterpret_cast<xcb_map_notify_event_t*>(event)->window, pid, title);
                free(event);
                if (found)
                    return true;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(m_connection))
                return false;
            pollfd wait{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&wait, 1, int(left.count()));
        }
    }

private:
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
        return owner == uint32_t(pid) && Property(window, m_nameAtom, m_utf8Atom) == title;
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
std::vector<std::string> g_environment;

// Starts the program, times it to the mapped window, ends it.
void TimeToShownWindow(benchmark::State& state, const std::string& program, const std::string& title,
                       const std::vector<std::string>& arguments)
{
    if (!g_server || !g_server->Ready()) {
        state.SkipWithError("no X server (Xvfb) could be started");
        return;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : g_environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError(("cannot start " + program).c_str());
            return;
        }
        bool shown = g_server->WaitForMap(child, title);
        auto end = std::chrono::steady_clock::now();
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        if (!shown) {
            state.SkipWithError(("no window \"" + title + "\" from " + program).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_LobbyToLogonDialog(benchmark::State& state)
{
    TimeToShownWindow(state, std::string(JV_HALL_DIR) + "/jolvogame", kLogonTitle, {});
}
BENCHMARK(BM_LobbyToLogonDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainQtDialog(benchmark::State& state)
{
    TimeToShownWindow(state, STARTUP_FLOOR_PROGRAM, kFloorTitle, {kFloorTitle});
}
BENCHMARK(BM_PlainQtDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints as the console reporter does, then the lobby against the plain
// program.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // One run each, or the median of repetitions.
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred &&
                m_medians.count(name) == 0)
                m_times[name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_times[name] = run.GetAdjustedRealTime();
                m_medians.insert(name);
            }
        }
    }
    void PrintRatio() const
    {
        auto lobby = m_times.find("BM_LobbyToLogonDialog");
        auto plain = m_times.find("BM_PlainQtDialog");
        if (lobby == m_times.end() || plain == m_times.end() || plain->second <= 0)
            return;
        std::printf("\nstart to a shown dialog: lobby %.1f ms / plain Qt program %.1f ms = %.2f\n", lobby->second,
                    plain->second, lobby->second / plain->second);
    }

private:
    std::map<std::string, double> m_times;
    std::set<std::string> m_medians;
};

}

int main(int argc, char** argv)
{
    // A registry store and a window session of the benchmark's own, and
    // the programs on the benchmark's X server.
    const std::filesystem::path config = PrivateFolder("jv-bench-config-XXXXXX");
    const std::filesystem::path session = PrivateFolder("jv-bench-session-XXXXXX");
    XServer server;
    g_server = &server;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        for (const char* replaced : {"DISPLAY=", "QT_QPA_PLATFORM=", "JV_CONFIG_DIR=", "JV_SESSION_DIR="}) {
            if (text.rfind(replaced, 0) == 0)
                text.clear();
        }
        if (!text.empty())
            g_environment.push_back(text);
    }
    g_environment.push_back("DISPLAY=" + server.Display());
    g_environment.push_back("QT_QPA_PLATFORM=xcb");
    g_environment.push_back("JV_CONFIG_DIR=" + config.string());
    g_environment.push_back("JV_SESSION_DIR=" + session.string());

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::remove_all(session, ignored);
    return 0;
}
