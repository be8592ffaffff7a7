/*
 * Routes eight scroll-bar calls by window: each replacement asks SkinSB_IsValid and passes the
 * call either to the skin library or to the function saved in g_kept. Installing and removing work
 * entry by entry through a Redirection, which pairs a member of ScrollBarFunctions with its
 * replacement, so one set of templates serves all eight signatures. The table in force is read
 * with CurrentScrollBarFunctions and handed back whole with ReplaceScrollBarFunctions. g_kept is
 * shared without a lock, so installing, removing and the calls themselves belong on one thread.
 */
#include "ScrollBarRedirection.h"

#include "ScrollFunctions.h"
#include "SkinScrollBar.h"

namespace {

// The functions the replacements took the place of, so that windows
// without a skinned bar keep exactly the behaviour they had.
ScrollBarFunctions g_kept;

// The test for a skinned bar runs on every call, not once at installation, so a window can gain or
// lose its skinned bar while the redirection stays in place. The other seven replacements work the
// same way.
int RedirectedSetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (SkinSB_IsValid(window))
        return SkinSB_SetScrollInfo(window, bar, info, redraw);
    // The kept pointer is set by the time this can run, because Attach stores it before it puts
    // the replacement into the table.
    return g_kept.setScrollInfo(window, bar, info, redraw);
}

BOOL RedirectedGetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
    if (SkinSB_IsValid(window))
        return SkinSB_GetScrollInfo(window, bar, info);
    return g_kept.getScrollInfo(window, bar, info);
}

int RedirectedSetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    if (SkinSB_IsValid(window))
        return SkinSB_SetScrollPos(window, bar, position, redraw);
    return g_kept.setScrollPos(window, bar, position, redraw);
}

int RedirectedGetScrollPos(HWND window, int bar)
{
    if (SkinSB_IsValid(window))
        return SkinSB_GetScrollPos(window, bar);
    return g_kept.getScrollPos(window, bar);
}

BOOL RedirectedSetScrollRange(HWND window, int bar, int least, int greatest, BOOL redraw)
{
    if (SkinSB_IsValid(window))
        return SkinSB_SetScrollRange(window, bar, least, greatest, redraw);
    return g_kept.setScrollRange(window, bar, least, greatest, redraw);
}

BOOL RedirectedGetScrollRange(HWND window, int bar, int* least, int* greatest)
{
    if (SkinSB_IsValid(window))
        return SkinSB_GetScrollRange(window, bar, least, greatest);
    return g_kept.getScrollRange(window, bar, least, greatest);
}

BOOL RedirectedShowScrollBar(HWND window, int bar, BOOL show)
{
    if (SkinSB_IsValid(window))
        return SkinSB_ShowScrollBar(window, bar, show);
    return g_kept.showScrollBar(window, bar, show);
}

BOOL RedirectedEnableScrollBar(HWND window, UINT bar, UINT arrows)
{
    if (SkinSB_IsValid(window))
        return SkinSB_EnableScrollBar(window, bar, arrows);
    return g_kept.enableScrollBar(window, bar, arrows);
}

// One entry of the table: where it sits and its replacement.
template <typename Function>
struct Redirection {
    // A pointer to member rather than a plain address, so the same entry can be named in the table
    // in force, in a copy of it and in g_kept.
    Function ScrollBarFunctions::*entry;
    Function replacement;
};

constexpr Redirection<int (*)(HWND, int, LPCSCROLLINFO, BOOL)> kSetScrollInfo{
    &ScrollBarFunctions::setScrollInfo, &RedirectedSetScrollInfo};
constexpr Redirection<BOOL (*)(HWND, int, LPSCROLLINFO)> kGetScrollInfo{
    &ScrollBarFunctions::getScrollInfo, &RedirectedGetScrollInfo};
constexpr Redirection<int (*)(HWND, int, int, BOOL)> kSetScrollPos{
    &ScrollBarFunctions::setScrollPos, &RedirectedSetScrollPos};
constexpr Redirection<int (*)(HWND, int)> kGetScrollPos{
    &ScrollBarFunctions::getScrollPos, &RedirectedGetScrollPos};
constexpr Redirection<BOOL (*)(HWND, int, int, int, BOOL)> kSetScrollRange{
    &ScrollBarFunctions::setScrollRange, &RedirectedSetScrollRange};
constexpr Redirection<BOOL (*)(HWND, int, int*, int*)> kGetScrollRange{
    &ScrollBarFunctions::getScrollRange, &RedirectedGetScrollRange};
constexpr Redirection<BOOL (*)(HWND, int, BOOL)> kShowScrollBar{
    &ScrollBarFunctions::showScrollBar, &RedirectedShowScrollBar};
constexpr Redirection<BOOL (*)(HWND, UINT, UINT)> kEnableScrollBar{
    &ScrollBarFunctions::enableScrollBar, &RedirectedEnableScrollBar};

template <typename Function>
bool IsAttached(const Redirection<Function>& redirection)
{
    // Compares function addresses, so the answer turns false as soon as something else puts its
    // own function into this entry.
    return CurrentScrollBarFunctions().*redirection.entry == redirection.replacement;
}

template <typename Function>
void Attach(const Redirection<Function>& redirection)
{
    // A second attach must stop here: it would store the replacement itself in g_kept, and a call
    // for an unskinned window would then call itself without end.
    if (IsAttached(redirection))
        return;
    // Works on a copy and changes one entry, so the other entries go back just as they were read.
    ScrollBarFunctions table = CurrentScrollBarFunctions();
    g_kept.*redirection.entry = table.*redirection.entry;
    table.*redirection.entry = redirection.replacement;
    ReplaceScrollBarFunctions(table);
}

template <typename Function>
void Detach(const Redirection<Function>& redirection)
{
    // Once another function has taken the entry, writing the kept one back would throw that
    // function out.
    if (!IsAttached(redirection))
        return;
    ScrollBarFunctions table = CurrentScrollBarFunctions();
    table.*redirection.entry = g_kept.*redirection.entry;
    ReplaceScrollBarFunctions(table);
}

}

void InstallScrollBarRedirection()
{
    Attach(kSetScrollInfo);
    Attach(kGetScrollInfo);
    Attach(kSetScrollPos);
    Attach(kGetScrollPos);
    Attach(kSetScrollRange);
    Attach(kGetScrollRange);
    Attach(kShowScrollBar);
    Attach(kEnableScrollBar);
}

void RemoveScrollBarRedirection()
{
    Detach(kSetScrollInfo);
    Detach(kSetScrollPos);
    Detach(kGetScrollInfo);
    Detach(kGetScrollPos);
    Detach(kSetScrollRange);
    Detach(kGetScrollRange);
    Detach(kShowScrollBar);
    Detach(kEnableScrollBar);
}

int CountScrollBarRedirections()
{
    return int(IsAttached(kSetScrollInfo)) + int(IsAttached(kGetScrollInfo)) + int(IsAttached(kSetScrollPos))
        + int(IsAttached(kGetScrollPos)) + int(IsAttached(kSetScrollRange)) + int(IsAttached(kGetScrollRange))
        + int(IsAttached(kShowScrollBar)) + int(IsAttached(kEnableScrollBar));
}
