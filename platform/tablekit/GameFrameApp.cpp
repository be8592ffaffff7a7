/*
 * Starts the game client and takes it down again. InitInstance works through steps that each need
 * the one before: session, command line, shared block, dialog, link to the room. A step that fails
 * goes through Refuse, which tells the player and stores the exit code that ExitInstance later
 * returns.
 */
#include "GameFrameApp.h"

#include <cstdio>

#include "CommandLine.h"
#include "DialogMessageBox.h"
#include "GameFrameDlg.h"
#include "RoomToken.h"
#include "SessionWindows.h"
#include "StandardControls.h"
#include "TextCodec.h"
#include "WindowApi.h"
#include "WindowHandle.h"

namespace {

constexpr WCHAR kRefusalCaption[] = u"游戏客户端";
constexpr WCHAR kNoTokenText[] = u"游戏客户端只能由游戏大厅启动，请先进入游戏大厅，再从游戏房间进入游戏桌。";
constexpr WCHAR kNoRoomText[] = u"找不到启动本游戏的游戏房间，游戏客户端将退出。";
constexpr WCHAR kNoDialogText[] = u"游戏窗口创建失败，游戏客户端将退出。";

}

CGameFrameApp::CGameFrameApp() : CWinApp(nullptr) {}

CGameFrameApp::~CGameFrameApp() = default;

// Returns false in every case, so InitInstance can return its result directly.
bool CGameFrameApp::Refuse(LPCTSTR text, int exitCode)
{
    // Also on the error stream, for a client started by hand from a shell.
    std::fprintf(stderr, "%s\n", Utf16ToUtf8(text).c_str());
    MessageBox(nullptr, text, kRefusalCaption, MB_OK | MB_ICONERROR);
    m_startFailure = exitCode;
    return false;
}

BOOL CGameFrameApp::InitInstance()
{
    CWinApp::InitInstance();
    // The room's windows belong to the lobby: they are reachable only
    // through the session, which must exist before the first window.
    if (!InstalledSessionWindows())
        InstallSessionWindows();
    RegisterStandardControls();

    // The leading word takes the place of a program name and is erased after the split, so only
    // the arguments are parsed. It also guarantees that there is a first word to erase.
    std::vector<std::u16string> words = SplitCommandLine(std::u16string(u"client ") +
                                                         GetCommandLineArguments().GetString());
    words.erase(words.begin());
    const std::optional<RoomTokenArguments> arguments = ParseRoomTokenArguments(words);
    // A session that could not be installed is refused with the same text as a missing token.
    if (!arguments || !InstalledSessionWindows())
        return Refuse(kNoTokenText, kExitNoRoomToken);

    auto block = std::make_unique<RoomTokenBlock>();
    // A handle in the block can outlast its window, so the window itself is checked too.
    if (!block->Open(arguments->token) || !::IsWindow(HandleFromValue(block->RoomWindow())))
        return Refuse(kNoRoomText, kExitNoRoom);

    m_pGameFrame = CreateGameDialog();
    if (!m_pGameFrame || !m_pGameFrame->CreateFrame())
        return Refuse(kNoDialogText, kExitNoDialog);
    m_pMainWnd = m_pGameFrame;
    // After a refusal here the dialog stays in m_pGameFrame, and ExitInstance destroys and deletes
    // it.
    if (!m_pGameFrame->LinkRoom(std::move(block)))
        return Refuse(kNoRoomText, kExitNoRoom);
    return TRUE;
}

int CGameFrameApp::ExitInstance()
{
    const int code = CWinApp::ExitInstance();
    if (m_pGameFrame) {
        if (m_pGameFrame->m_hWnd)
            m_pGameFrame->DestroyWindow();
        delete m_pGameFrame;
        m_pGameFrame = nullptr;
    }
    m_pMainWnd = nullptr;
    // A recorded start failure takes precedence over the base class's code.
    return m_startFailure != 0 ? m_startFailure : code;
}
