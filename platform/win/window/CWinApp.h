// The application object: one per program, made before main runs its loop.
// Run handles messages until the program is asked to end (PostQuitMessage,
// the main window being destroyed, or ExitProgram from any thread), then
// returns ExitInstance's result, which by default is the code it was asked
// to end with.
#pragma once

#include "CString.h"
#include "WindowMessages.h"

class CWnd;
struct HICON__;
using HICON = HICON__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;

class CWinApp {
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The program's main window: the last stop of pre-translation, and its
    // destruction ends the program.
    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    // Offered every queued message before it is dispatched; by default the
    // target window, its parents up to its top-level window, then the main
    // window see it.
    virtual BOOL PreTranslateMessage(MSG* msg);

    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // Icons and cursors of the class library's resource module
    // (ProgramResources.h), and the standard cursors.
    HICON LoadIcon(UINT id) const;
    HICON LoadIcon(LPCTSTR name) const;
    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadStandardCursor(LPCTSTR id) const;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The program's start: makes the Qt application when there is none, then
// InitInstance; when it succeeds Run, otherwise ExitInstance. The result is
// the program's exit code.
int AfxWinMain(int argc, char** argv);

// Ends the message loop of the user-interface thread (and every modal loop
// inside it) with `code`.
void PostQuitMessage(int code);
void AfxPostQuitMessage(int code);
// The orderly end of the program from any thread: the user-interface thread
// leaves its loops, runs ExitInstance and the program exits with `code`.
// The caller returns at once.
void ExitProgram(int code);
