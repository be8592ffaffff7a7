#include "CWinApp.h"

#include <memory>

#include <QApplication>

#include "CWnd.h"
#include "MessagePump.h"
#include "ProgramResources.h"
#include "WindowLayer.h"

namespace {

CWinApp* g_application = nullptr;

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
