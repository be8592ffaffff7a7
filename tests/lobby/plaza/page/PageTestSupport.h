// What the plaza page tests share: the page made over the fake logon
// socket inside a frame stand-in, with the lobby's INI files written into
// the test's program folder first, and a watcher that answers the next
// message box of a caption and keeps what it said.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QTimer>

#include "CWnd.h"
#include "StandardControls.h"
#include "WindowApi.h"
#include "WindowTesting.h"

#include "GlobalAttemper.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LogonSessionRig.h"
#include "Messagedlg.h"
#include "PlazaViewItem.h"
#include "LobbyDialogTestSupport.h"
#include "WindowTestSupport.h"

// The lobby's start-up names the program folder in the units (and loads
// libraries this test's folder does not hold, which changes nothing here).
// The application registers the standard controls at start as well.
inline void NameProgramFolder()
{
    static const bool named = (g_GlobalUnits.Initialise(), RegisterStandardControls(), true);
    (void)named;
}

// Writes (or, for empty text, removes) a file of the test's program folder.
inline void WriteProgramFile(const std::string& relativePath, const std::string& utf8Text)
{
    NameProgramFolder();
    const std::filesystem::path file = std::filesystem::path(CString(g_GlobalUnits.GetProgramFolder()).ToUtf8()) / relativePath;
    if (utf8Text.empty()) {
        std::filesystem::remove(file);
        return;
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << utf8Text;
}

// Answers every message box titled `caption` with OK while it lives, and
// keeps the texts they showed.
class BoxWatcher {
public:
    explicit BoxWatcher(const CString& caption) : m_caption(caption)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            HWND window = FindWindow(nullptr, m_caption);
            auto* box = window ? dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window)) : nullptr;
            if (!box || box->GetText() == m_lastAnswered)
                return;
            texts.push_back(box->GetText().ToUtf8());
            m_lastAnswered = box->GetText();
            box->EndDialog(IDOK);
        });
        m_poll.start(1);
    }
    std::vector<std::string> texts;

private:
    CString m_caption;
    CString m_lastAnswered;
    QTimer m_poll;
};

constexpr char kLobbyIni[] = "[System]\nLOGIN_IP_0=logon.jolvo.example\nLOGIN_IP_NAME_0=电信一区\n";

// The page in a frame stand-in, initialised, with its one logon server
// chosen and an account typed.
struct PageRig {
    explicit PageRig(const std::string& lobbyIni = kLobbyIni)
    {
        NameProgramFolder();
        WriteProgramFile("jolvogame.ini", lobbyIni);
        frame.CreateFrame(Rect(0, 0, 900, 640));
        page = std::make_unique<CPlazaViewItem>(socket);
        page->CreatePage(&frame);
        page->MoveWindow(0, 0, 700, 600);
        page->ShowWindow(SW_SHOW);
        page->GetLogonForm().SelectServer(0);
        page->GetLogonForm().SetAccountText(u"walker");
        page->GetLogonForm().Accept();
        WindowTesting::ProcessPendingMessages();
    }
    ~PageRig()
    {
        page->DestroyWindow();
        page.reset();
        frame.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }

    bool LogonDialogShown() const
    {
        CDlgLogon& dialog = page->GetLogonDialog();
        return dialog.GetSafeHwnd() && dialog.IsWindowVisible();
    }
    bool WaitWindowShown() const
    {
        const CDlgStatus& status = g_GlobalAttemper.GetWaitWindow();
        return status.GetSafeHwnd() && status.IsWindowVisible();
    }
    void Command(UINT id) { page->SendMessage(WM_COMMAND, id, 0); }

    FrameStandIn frame;
    FakeClientSocket socket;
    std::unique_ptr<CPlazaViewItem> page;
};
