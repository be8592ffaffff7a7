// The eight scroll-bar calls on windows: SB_HORZ and SB_VERT address a
// window's own scroll bars (their values live with the window and go with
// it), SB_CTL a scroll bar control (CScrollBar), which is asked through its
// messages. Every call goes through one process-wide table of functions, so
// that skinned scroll bars can take them over: ReplaceScrollBarFunctions
// puts a table in place (entries left null keep the standard one) and
// gives back the previous table for restoring. User-interface thread only.
#pragma once

#include "ScrollState.h"
#include "WindowHandle.h"

struct ScrollBarFunctions {
    int (*setScrollInfo)(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) = nullptr;
    BOOL (*getScrollInfo)(HWND window, int bar, LPSCROLLINFO info) = nullptr;
    int (*setScrollPos)(HWND window, int bar, int position, BOOL redraw) = nullptr;
    int (*getScrollPos)(HWND window, int bar) = nullptr;
    BOOL (*setScrollRange)(HWND window, int bar, int least, int greatest, BOOL redraw) = nullptr;
    BOOL (*getScrollRange)(HWND window, int bar, int* least, int* greatest) = nullptr;
    BOOL (*showScrollBar)(HWND window, int bar, BOOL show) = nullptr;
    BOOL (*enableScrollBar)(HWND window, UINT bar, UINT arrows) = nullptr;
};

// The layer's own implementation.
const ScrollBarFunctions& StandardScrollBarFunctions();
// The table the calls go through now.
const ScrollBarFunctions& CurrentScrollBarFunctions();
ScrollBarFunctions ReplaceScrollBarFunctions(const ScrollBarFunctions& functions);

// Puts a table in place for its lifetime and then the previous one back.
class ScopedScrollBarFunctions {
public:
    explicit ScopedScrollBarFunctions(const ScrollBarFunctions& functions)
        : m_previous(ReplaceScrollBarFunctions(functions))
    {
    }
    ~ScopedScrollBarFunctions() { ReplaceScrollBarFunctions(m_previous); }
    ScopedScrollBarFunctions(const ScopedScrollBarFunctions&) = delete;
    ScopedScrollBarFunctions& operator=(const ScopedScrollBarFunctions&) = delete;

private:
    ScrollBarFunctions m_previous;
};

// The new position.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
// The previous position.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int least, int greatest, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, int* least, int* greatest);
BOOL ShowScrollBar(HWND window, int bar, BOOL show);
BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows);

// The scroll bar control's messages.
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;
