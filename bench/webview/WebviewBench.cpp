// The web view's costs: the time from Navigate to the first painted page
// (the first one, which loads the engine module and starts the engine, and
// later ones), and the lobby's memory with and without the engine, each
// beside its floor: a plain QWebEngineView program for the page times and
// a plain Qt program for the memory (bench_webview_floor). Each figure
// comes from a process of its own, since the engine starts once per
// process:
//   bench_webview                 runs them all and prints the table
//   bench_webview pane            the web view's page times and memory
//   bench_webview lobby           the lobby at its logon dialog
// The lobby runs from webview-hall (with Webview.so) and from
// webview-hall-noweb (without it: the web view's fallback).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <QProcess>

#include "BenchSupport.h"
#include "FilePaths.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "HtmlBrower.h"
#include "PlazaViewItem.h"
#include "WindowApi.h"
#include "WindowTesting.h"

namespace {

std::filesystem::path PrivateFolder(const char* pattern)
{
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    return mkdtemp(path.data()) ? std::filesystem::path(path) : std::filesystem::path();
}

class Frame : public CWnd {
public:
    BOOL CreateFrame() { return CreateEx(0, u"JvBenchFrame", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0); }
};

CString Text(const QString& text)
{
    return CString(text.toStdU16String().c_str());
}

int RunPane()
{
    WindowTesting::HeadlessApplication();
    BlockPageServer server;
    Frame frame;
    frame.CreateFrame();
    CHtmlBrower pane;
    pane.Create(WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 1);
    int next = 0;
    auto navigate = [&] { pane.Navigate(Text(server.Address(next++))); };
    auto page = [&] { return pane.PageWidget(); };
    std::printf("first %.1f\n", MillisecondsToRedBlock(page, navigate));
    std::vector<double> later;
    for (int i = 0; i < 15; ++i) {
        WaitUntilBlank(page, [&] { pane.Navigate(Text(server.BlankAddress(i))); });
        later.push_back(MillisecondsToRedBlock(page, navigate));
    }
    std::sort(later.begin(), later.end());
    std::printf("later %.1f\n", later[later.size() / 2]);
    std::printf("memory %.1f\n", TreeMemoryMegabytes());
    frame.DestroyWindow();
    return 0;
}

int RunLobby()
{
    BlockPageServer server;
    std::ofstream(std::filesystem::path(NativePath(GetProgramFolder())) / "jolvogame.ini")
        << "[System]\nFLASH_PLATFORM=0\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=Bench\n[Global]\nWEB_BASE_URL="
        << server.Address(0).toStdString() << "\n";
    WindowTesting::HeadlessApplication();
    CGamePlazaApp application;
    if (!application.InitInstance())
        return 1;
    auto* frame = dynamic_cast<CGameFrame*>(application.m_pMainWnd);
    if (!WindowTesting::ProcessUntil([&] {
            CDlgLogon& logon = frame->GetPlazaPage().GetLogonDialog();
            return logon.GetSafeHwnd() && logon.IsWindowVisible();
        }))
        return 1;
    // The pages the frame and the plaza page show at start-up settle.
    WindowTesting::ProcessUntil([] { return false; }, 3000);
    std::printf("memory %.1f\n", TreeMemoryMegabytes());
    SendMessage(FindWindow(kPlazaFrameClass, nullptr), WM_CLOSE, 0, 0);
    WindowTesting::ProcessPendingMessages();
    application.ExitInstance();
    return 0;
}

// Runs a program and reads its "name value" lines.
std::map<std::string, double> Figures(const std::string& program, const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromStdString(program), arguments);
    process.waitForFinished(120000);
    std::map<std::string, double> figures;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 2)
            figures[words[0].toStdString()] = words[1].toDouble();
    }
    return figures;
}

int RunAll(const std::string& self)
{
    const std::filesystem::path bench = std::filesystem::path(self).parent_path().parent_path();
    const std::string floor = (bench / "bench_webview_floor").string();
    const std::string noWeb = (bench / "webview-hall-noweb" / "bench_webview").string();

    auto pane = Figures(self, {u"pane"_qs});
    auto view = Figures(floor, {u"view"_qs});
    auto lobby = Figures(self, {u"lobby"_qs});
    auto lobbyNoWeb = Figures(noWeb, {u"lobby"_qs});
    auto plain = Figures(floor, {u"plain"_qs});

    std::printf("Navigate to the first painted page (offscreen, a page on 127.0.0.1):\n");
    std::printf("  %-44s %8.1f ms   floor %8.1f ms (plain QWebEngineView)   ratio %.2f\n",
                "first page (module load and engine start)", pane["first"], view["first"], pane["first"] / view["first"]);
    std::printf("  %-44s %8.1f ms   floor %8.1f ms (plain QWebEngineView)   ratio %.2f\n", "later pages (median of 15)",
                pane["later"], view["later"], pane["later"] / view["later"]);
    std::printf("Memory (proportional set size of the process and its helpers):\n");
    std::printf("  %-44s %8.1f MB\n", "plain Qt program, one widget (floor)", plain["memory"]);
    std::printf("  %-44s %8.1f MB   ratio to floor %.2f\n", "lobby at its logon dialog, no engine", lobbyNoWeb["memory"],
                lobbyNoWeb["memory"] / plain["memory"]);
    std::printf("  %-44s %8.1f MB   ratio to floor %.2f\n", "lobby at its logon dialog, with the engine", lobby["memory"],
                lobby["memory"] / plain["memory"]);
    std::printf("  %-44s %8.1f MB\n", "the engine's share in the lobby", lobby["memory"] - lobbyNoWeb["memory"]);
    std::printf("  %-44s %8.1f MB\n", "the engine's share in a plain view program", view["memory"] - plain["memory"]);
    std::printf("  %-44s %8.1f MB\n", "web view alone with its page", pane["memory"]);
    return 0;
}

}

int main(int argc, char** argv)
{
    static const std::filesystem::path config = PrivateFolder("jv-bench-config-XXXXXX");
    static const std::filesystem::path session = PrivateFolder("jv-bench-session-XXXXXX");
    setenv("JV_CONFIG_DIR", config.c_str(), 1);
    setenv("JV_SESSION_DIR", session.c_str(), 1);
    int code = 0;
    if (argc > 1 && std::strcmp(argv[1], "pane") == 0)
        code = RunPane();
    else if (argc > 1 && std::strcmp(argv[1], "lobby") == 0)
        code = RunLobby();
    else
        code = RunAll(std::filesystem::canonical("/proc/self/exe").string());
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::remove_all(session, ignored);
    return code;
}
