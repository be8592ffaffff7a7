// CToolTipCtrl: short texts that show beside the mouse when it rests over a
// tool, an area of a window (its whole client area, or a rectangle with an
// id of the program's choice). The owner hands the tooltip its mouse
// messages with RelayEvent; after the initial delay the text shows as a Qt
// tool tip, and it goes when the mouse leaves the tool, a button is
// pressed, or the tooltip is deactivated. A tool with an empty text shows
// nothing.
#pragma once

#include "CControlWnd.h"

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

// SetDelayTime's delays.
constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

// A tool as GetCurrentTool describes it.
struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    void* hinst;
    LPTSTR lpszText;   // null, or room for 80 characters
    LPARAM lParam;
};

class CToolTipCtrl : public CControlWnd {
public:
    using CWnd::Create;
    // A hidden pop-up window owned by `parent`'s top-level window.
    BOOL Create(CWnd* parent, DWORD style = 0);

    // Adds the tool (window, id) or gives it a new text and rectangle.
    BOOL AddTool(CWnd* window, LPCTSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* window, UINT_PTR id = 0);
    void UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id = 0);
    void SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect);
    void GetText(CString& text, CWnd* window, UINT_PTR id = 0) const;
    int GetToolCount() const;
    void Activate(BOOL active);
    // Milliseconds; TTDT_AUTOMATIC sets the initial delay and derives the
    // others from it.
    void SetDelayTime(DWORD which, int milliseconds);
    int GetDelayTime(DWORD which) const;
    // The mouse messages of the tools' windows (others are ignored).
    void RelayEvent(const MSG* message);
    // Whether a tool's text shows now; which tool, with its text.
    BOOL GetCurrentTool(TOOLINFO* info) const;
    // Hides the text now.
    void Pop();

protected:
    ControlCore* MakeCore() override;

private:
    class ToolTipCore* Tips() const;
};
