#include "CWinApp.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include <QApplication>

#include "CWnd.h"
#include "MessagePump.h"
#include "ProgramResources.h"
#include "WindowLayer.h"

namespace {

CWinApp* g_application = nullptr;

// The desktop knows a program's windows by the program (WM_CLASS), and Qt
// names them after the program's first argument: its base name is the
// instance, and the application name, which Qt also takes from it, the
// class. A program started from a Windows command line, as the room starts
// a game client, has the program with the Windows suffix there
// ("torvane10.exe" for torvane10): the program goes by its name without it.
void NameWindowsAfterTheProgram(char** argv)
{
    constexpr std::string_view kSuffix = ".exe";
    if (!argv || !argv[0])
        return;
    const std::string_view first(argv[0]);
    const size_t nameStart = first.rfind('/') + 1;
    if (first.size() <= nameStart + kSuffix.size())
        return;
    const std::string_view end = first.substr(first.size() - kSuffix.size());
    if (!std::equal(end.begin(), end.end(), kSuffix.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
        return;
    // The argument list keeps pointing at it for the program's life.
    static std::string named;
    named = std::string(first.substr(0, first.size() - kSuffix.size()));
    argv[0] = named.data();
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(named.substr(nameStart)));
}

}

CWinApp::CWinApp(LPCTSTR appName)
{
    if (appName)
        m_strAppName = appName;
    g_application = this;
}

CWinApp::~CWinApp()
{
    if (g_application == this)
        g_application = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    WindowLayer::RunLoop([] { return false; });
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return WindowLayer::QuitCode();
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    if (!msg)
        return FALSE;
    return WindowLayer::WalkPreTranslateTree(*msg, m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr);
}

CWinApp* AfxGetApp()
{
    return g_application;
}

CWnd* AfxGetMainWnd()
{
    return g_application ? g_application->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv)
{
    std::unique_ptr<QApplication> qtApplication;
    if (!QCoreApplication::instance()) {
        static int storedArgc = argc;
        qtApplication = std::make_unique<QApplication>(storedArgc, argv);
    }
    // Before the first window, which fixes the names.
    NameWindowsAfterTheProgram(argv);
    MessagePump::Instance();
    CWinApp* application = AfxGetApp();
    if (!application)
        return 1;
    int code = 0;
    if (!application->InitInstance()) {
        if (application->m_pMainWnd && application->m_pMainWnd->m_hWnd)
            application->m_pMainWnd->DestroyWindow();
        code = application->ExitInstance();
    } else {
        code = application->Run();
    }
    return code;
}

void PostQuitMessage(int code)
{
    WindowLayer::RequestQuit(code);
}

void AfxPostQuitMessage(int code)
{
    WindowLayer::RequestQuit(code);
}

void ExitProgram(int code)
{
    // From a worker the request is carried to the user-interface thread,
    // which ends its loops in order.
    WindowLayer::RequestQuit(code);
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return LoadIcon(MAKEINTRESOURCE(WORD(id)));
}

HICON CWinApp::LoadIcon(LPCTSTR name) const
{
    return ::LoadIcon(AfxGetResourceHandle(), name);
}

HCURSOR CWinApp::LoadCursor(UINT id) const
{
    return LoadResourceCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(WORD(id)));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR id) const
{
    return ::LoadCursor(nullptr, id);
}
