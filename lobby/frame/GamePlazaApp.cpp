#include "GamePlazaApp.h"

#include "GameFrame.h"
#include "GlobalAttemper.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "Messagedlg.h"
#include "PlazaStartup.h"
#include "ScrollBarRedirection.h"
#include "SkinSplitterAttributeMy.h"

#include "CSkinAttribute.h"
#include "FilePaths.h"
#include "Global.h"
#include "SessionWindows.h"
#include "ShellExecute.h"
#include "StandardControls.h"
#include "WindowApi.h"
#include "WindowStyles.h"

namespace {

// The version of IGameBase the skin attributes are read through.
constexpr DWORD kSkinRecordFaceVersion = 0x01020100;
// The frame's own style; its creation handler does the rest of its set-up.
constexpr DWORD kPlazaFrameStyle = WS_CLIPSIBLINGS | WS_MINIMIZEBOX;

// Sends the notice to the platform's window when there is one right now;
// the window is looked for once, without waiting.
void SendFlashPlatformNotice(FlashPlatformNoticeCode code)
{
    HWND platform = FindWindow(nullptr, kFlashPlatformWindowTitle);
    if (!platform)
        return;
    FlashPlatformNotice notice = MakeFlashPlatformNotice(code);
    COPYDATASTRUCT record{notice.dataWord, DWORD(notice.data.size()), notice.data.data()};
    SendMessage(platform, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
}

}

CGamePlazaApp::CGamePlazaApp() : CWinApp(nullptr)
{
    // Windows of other programs of the session (the platform's, the
    // messenger's) are only visible through the session, and the program's
    // first window must come after it.
    if (!InstalledSessionWindows())
        InstallSessionWindows();

    const CString programFolder = GetProgramFolder();
    m_nFlashPlatform = ReadFlashPlatformSwitch(programFolder);
    if (m_nFlashPlatform != 0) {
        // By full path: the platform program is taken from the program
        // folder only; a missing one changes nothing.
        const CString program = programFolder + kFlashPlatformProgram;
        ShellExecute(0, u"open", program.GetString(), nullptr, nullptr, SW_HIDE);
        SendFlashPlatformNotice(FlashPlatformNoticeCode::LobbyStarted);
    }
}

CGamePlazaApp::~CGamePlazaApp()
{
    if (m_nFlashPlatform != 0)
        SendFlashPlatformNotice(FlashPlatformNoticeCode::LobbyEnding);
}

BOOL CGamePlazaApp::InitInstance()
{
    CWinApp::InitInstance();
    // The dialog templates' controls stand in for the system's control
    // libraries.
    RegisterStandardControls();
    InstallScrollBarRedirection();

    CSkinAttribute::LoadSkinAttribute(
        static_cast<IGameBase*>(m_SkinRecordFile.QueryInterface(IID_IGameBase, kSkinRecordFaceVersion)));
    g_SkinSplitterAttribute.LoadSkinOption();

    // Seeds the random generator, names the registry key, loads the options
    // and makes the global units' interfaces.
    CString failureText;
    if (!RunPlazaStartup(g_GlobalOption, g_GlobalUnits, failureText)) {
        ShowMessageBox(failureText, CGlobal::instance().GetMessageCaption());
        return FALSE;
    }

    // The frame deletes itself when its window has gone, also when its
    // creation fails after the window was made; without a frame the lobby
    // cannot go on.
    auto* frame = new CGameFrame;
    if (!frame->CreateEx(0, kPlazaFrameClass, u"", kPlazaFrameStyle, CRect(0, 0, 0, 0), nullptr, 0))
        return FALSE;
    frame->ShowWindow(ReadShowLogonFirst(GetProgramFolder()) ? SW_HIDE : SW_SHOW);
    // The logon dialog opened while the frame was being made; the frame's
    // show then took the activation from it. The player starts at the
    // dialog: it goes back above the frame, with the keyboard.
    CDlgLogon& logon = frame->GetPlazaPage().GetLogonDialog();
    if (logon.GetSafeHwnd() && logon.IsWindowVisible())
        logon.ShowAndActivate();
    m_pMainWnd = frame;
    return TRUE;
}

int CGamePlazaApp::ExitInstance()
{
    if (HWND messenger = FindWindow(kMessengerWindowClass, kMessengerWindowTitle))
        SendMessage(messenger, WM_CLOSE, 0, 0);
    // No window may outlive the loop: the wait window belongs to a static
    // object that is destroyed after the window layer has gone.
    g_GlobalAttemper.CloseWaitWindow(nullptr);
    RemoveScrollBarRedirection();
    return CWinApp::ExitInstance();
}
