/*
 * Carries out the scroll-bar calls through a replaceable table of function pointers. The public
 * functions at the end forward to the table in Current(), which starts as a copy of kStandard. The
 * standard functions send a message when given SB_CTL and otherwise work on a ScrollState that
 * OwnBar finds or creates under the window's widget. Changes to range, page or position go through
 * ScrollState's clamping before the window is invalidated.
 */
#include "ScrollFunctions.h"

#include <QObject>

#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowStyles.h"
#include "WindowWidget.h"

namespace {

// WindowScrollBars declares no Q_OBJECT, so a search by type cannot tell it from other QObject
// children. The name does that, and no other direct child of a window's widget may carry it.
const char* const kBarsName = "jv-window-scroll-bars";

// A window's own two scroll bars, kept with the window's widget so they go
// with the window.
class WindowScrollBars : public QObject {
public:
    // Indexed by SB_HORZ (0) and SB_VERT (1).
    ScrollState bars[2];
};

// Creates the pair of bars on first use, so even a read can add the child object. Gives null for a
// window without state or widget and for a bar other than SB_HORZ or SB_VERT, so callers resolve
// SB_CTL and SB_BOTH beforehand. The pointer is valid as long as the widget keeps the child.
ScrollState* OwnBar(HWND window, int bar)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state || !state->widget || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    auto* bars = state->widget->findChild<WindowScrollBars*>(QLatin1String(kBarsName), Qt::FindDirectChildrenOnly);
    if (!bars) {
        bars = new WindowScrollBars;
        bars->setObjectName(QLatin1String(kBarsName));
        bars->setParent(state->widget.data());
        // A window shows its bars as its styles say until told otherwise.
        bars->bars[SB_HORZ].shown = (state->style & WS_HSCROLL) != 0;
        bars->bars[SB_VERT].shown = (state->style & WS_VSCROLL) != 0;
    }
    return &bars->bars[bar];
}

void RedrawFrame(HWND window, BOOL redraw)
{
    if (redraw)
        ::InvalidateRect(window, nullptr, TRUE);
}

int StandardSetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!info)
        return 0;
    if (bar == SB_CTL)
        return int(WindowLayer::Send(window, SBM_SETSCROLLINFO, WPARAM(redraw), reinterpret_cast<LPARAM>(info)));
    ScrollState* state = OwnBar(window, bar);
    if (!state)
        return 0;
    // Apply answers with the position after clamping, which can differ from the one asked for.
    int position = state->Apply(*info);
    RedrawFrame(window, redraw);
    return position;
}

BOOL StandardGetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
    if (!info)
        return FALSE;
    if (bar == SB_CTL)
        return BOOL(WindowLayer::Send(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    ScrollState* state = OwnBar(window, bar);
    if (!state)
        return FALSE;
    // Only the fields marked in the caller's fMask are written, so the mask has to be set before
    // the call; the rest of the structure stays as it was.
    state->Fill(*info);
    return TRUE;
}

int StandardSetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    if (bar == SB_CTL)
        return int(WindowLayer::Send(window, SBM_SETPOS, WPARAM(position), LPARAM(redraw)));
    ScrollState* state = OwnBar(window, bar);
    if (!state)
        return 0;
    // Read before the change, since the caller gets the old position. With range 0 to 100, page 10
    // and position 5, setting 200 stores 91 and returns 5.
    int previous = state->position;
    state->position = position;
    state->Clamp();
    RedrawFrame(window, redraw);
    return previous;
}

int StandardGetScrollPos(HWND window, int bar)
{
    if (bar == SB_CTL)
        return int(WindowLayer::Send(window, SBM_GETPOS, 0, 0));
    ScrollState* state = OwnBar(window, bar);
    // A missing bar gives 0, which a caller cannot tell from a real position of 0.
    return state ? state->position : 0;
}

BOOL StandardSetScrollRange(HWND window, int bar, int least, int greatest, BOOL redraw)
{
    if (bar == SB_CTL) {
        WindowLayer::Send(window, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, WPARAM(least), LPARAM(greatest));
        return TRUE;
    }
    ScrollState* state = OwnBar(window, bar);
    if (!state)
        return FALSE;
    // With SIF_RANGE alone the zeros for page and position are ignored; the stored ones stay,
    // though Apply clamps them to the new range.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, least, greatest, 0, 0, 0};
    state->Apply(info);
    RedrawFrame(window, redraw);
    return TRUE;
}

BOOL StandardGetScrollRange(HWND window, int bar, int* least, int* greatest)
{
    if (!least || !greatest)
        return FALSE;
    if (bar == SB_CTL) {
        WindowLayer::Send(window, SBM_GETRANGE, reinterpret_cast<WPARAM>(least), reinterpret_cast<LPARAM>(greatest));
        return TRUE;
    }
    ScrollState* state = OwnBar(window, bar);
    if (!state)
        return FALSE;
    *least = state->least;
    *greatest = state->greatest;
    return TRUE;
}

BOOL StandardShowScrollBar(HWND window, int bar, BOOL show)
{
    WindowState* windowState = WindowLayer::StateOf(window);
    if (!windowState)
        return FALSE;
    if (bar == SB_CTL) {
        ::ShowWindow(window, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar != which && bar != SB_BOTH)
            continue;
        // Without a widget there is no bar to update, but the style below still changes, and
        // OwnBar reads that style when it creates the bars later. Flag and style bit must be kept
        // in step.
        if (ScrollState* state = OwnBar(window, which))
            state->shown = show != FALSE;
        DWORD styleBit = which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        windowState->style = show ? (windowState->style | styleBit) : (windowState->style & ~styleBit);
    }
    RedrawFrame(window, TRUE);
    return TRUE;
}

BOOL StandardEnableScrollBar(HWND window, UINT bar, UINT arrows)
{
    if (bar == UINT(SB_CTL))
        return BOOL(WindowLayer::Send(window, SBM_ENABLE_ARROWS, WPARAM(arrows), 0));
    bool changed = false;
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar != UINT(which) && bar != UINT(SB_BOTH))
            continue;
        ScrollState* state = OwnBar(window, which);
        if (!state)
            return FALSE;
        // Gathers the result over both bars: with SB_BOTH, one bar that differs is enough for
        // TRUE.
        changed |= state->disabledArrows != arrows;
        state->disabledArrows = arrows;
    }
    // FALSE when nothing had to change, as callers test.
    return changed ? TRUE : FALSE;
}

const ScrollBarFunctions kStandard{
    StandardSetScrollInfo, StandardGetScrollInfo, StandardSetScrollPos,   StandardGetScrollPos,
    StandardSetScrollRange, StandardGetScrollRange, StandardShowScrollBar, StandardEnableScrollBar,
};

ScrollBarFunctions& Current()
{
    // Copied from kStandard on first use, so calls made before any replacement reach the standard
    // functions.
    static ScrollBarFunctions current = kStandard;
    return current;
}

template <class Function>
void KeepOrStandard(Function& entry, Function standard)
{
    // The forwarding functions call entries without a null check, so each gap has to be filled
    // before a table goes into place.
    if (!entry)
        entry = standard;
}

}

const ScrollBarFunctions& StandardScrollBarFunctions()
{
    // A replacement can forward to this table for the standard behaviour; calling the public
    // function of the same purpose instead would lead back into the replacement.
    return kStandard;
}

const ScrollBarFunctions& CurrentScrollBarFunctions()
{
    // This refers to the live table, whose contents change with the next replacement; a caller
    // that wants to keep them has to copy.
    return Current();
}

ScrollBarFunctions ReplaceScrollBarFunctions(const ScrollBarFunctions& functions)
{
    // Both tables are copied before Current() is written, so the argument may itself be the live
    // table. Nested replacements have to be undone in reverse order, or an older table comes back
    // over a newer one.
    ScrollBarFunctions previous = Current();
    ScrollBarFunctions next = functions;
    KeepOrStandard(next.setScrollInfo, kStandard.setScrollInfo);
    KeepOrStandard(next.getScrollInfo, kStandard.getScrollInfo);
    KeepOrStandard(next.setScrollPos, kStandard.setScrollPos);
    KeepOrStandard(next.getScrollPos, kStandard.getScrollPos);
    KeepOrStandard(next.setScrollRange, kStandard.setScrollRange);
    KeepOrStandard(next.getScrollRange, kStandard.getScrollRange);
    KeepOrStandard(next.showScrollBar, kStandard.showScrollBar);
    KeepOrStandard(next.enableScrollBar, kStandard.enableScrollBar);
    Current() = next;
    return previous;
}

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    return Current().setScrollInfo(window, bar, info, redraw);
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
    return Current().getScrollInfo(window, bar, info);
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    return Current().setScrollPos(window, bar, position, redraw);
}

int GetScrollPos(HWND window, int bar)
{
    return Current().getScrollPos(window, bar);
}

BOOL SetScrollRange(HWND window, int bar, int least, int greatest, BOOL redraw)
{
    return Current().setScrollRange(window, bar, least, greatest, redraw);
}

BOOL GetScrollRange(HWND window, int bar, int* least, int* greatest)
{
    return Current().getScrollRange(window, bar, least, greatest);
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show)
{
    return Current().showScrollBar(window, bar, show);
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows)
{
    return Current().enableScrollBar(window, bar, arrows);
}
