// The lobby's start-up, in-process and headless, from a fresh application
// object to the logon dialog on the screen, and its shut-down, from a
// program folder laid out like the real one.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "FilePaths.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "PlazaViewItem.h"
#include "WindowApi.h"
#include "WindowTesting.h"

namespace {

std::filesystem::path PrivateFolder(const char* pattern)
{
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    return mkdtemp(path.data()) ? std::filesystem::path(path) : std::filesystem::path();
}

bool LogonDialogShown(CGamePlazaApp& application)
{
    auto* frame = dynamic_cast<CGameFrame*>(application.m_pMainWnd);
    if (!frame)
        return false;
    CDlgLogon& logon = frame->GetPlazaPage().GetLogonDialog();
    return logon.GetSafeHwnd() && logon.IsWindowVisible();
}

void BM_StartupToLogonDialog(benchmark::State& state)
{
    for (auto _ : state) {
        CGamePlazaApp application;
        if (!application.InitInstance()) {
            state.SkipWithError("start-up failed");
            return;
        }
        if (!WindowTesting::ProcessUntil([&] { return LogonDialogShown(application); })) {
            state.SkipWithError("no logon dialog");
            return;
        }
        state.PauseTiming();
        SendMessage(FindWindow(kPlazaFrameClass, nullptr), WM_CLOSE, 0, 0);
        WindowTesting::ProcessPendingMessages();
        application.ExitInstance();
        WindowTesting::ResetQuitRequest();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToLogonDialog)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // A registry store and a window session of the benchmark's own.
    static const std::filesystem::path config = PrivateFolder("jv-bench-config-XXXXXX");
    static const std::filesystem::path session = PrivateFolder("jv-bench-session-XXXXXX");
    setenv("JV_CONFIG_DIR", config.c_str(), 1);
    setenv("JV_SESSION_DIR", session.c_str(), 1);
    std::ofstream(std::filesystem::path(NativePath(GetProgramFolder())) / "jolvogame.ini")
        << "[System]\nFLASH_PLATFORM=0\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=Bench\n";
    WindowTesting::HeadlessApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::remove_all(session, ignored);
    return 0;
}
