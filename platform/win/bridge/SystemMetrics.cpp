/*
 * Answers size queries from two sources: a constant table for window parts, then the primary
 * screen for anything the table lacks. GetSystemMetrics tries them in that order, so the table's
 * values are available even before there is a screen. The work area query shares the same screen
 * lookup and reports a missing screen as FALSE instead of 0.
 */
#include "SystemMetrics.h"

#include <optional>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace {

// The fixed sizes, in pixels at 96 dots per inch.
struct FixedMetric {
    int index;
    int value;
};

// Searched from the front, so the order of entries is free as long as no index appears twice.
constexpr FixedMetric kFixedMetrics[] = {
    {SM_CXVSCROLL, 17},    {SM_CYHSCROLL, 17},    {SM_CYVSCROLL, 17},    {SM_CXHSCROLL, 17},
    {SM_CYVTHUMB, 17},     {SM_CXHTHUMB, 17},     {SM_CYCAPTION, 23},    {SM_CYSMCAPTION, 23},
    {SM_CXBORDER, 1},      {SM_CYBORDER, 1},      {SM_CXDLGFRAME, 3},    {SM_CYDLGFRAME, 3},
    {SM_CXFRAME, 4},       {SM_CYFRAME, 4},       {SM_CXEDGE, 2},        {SM_CYEDGE, 2},
    {SM_CXICON, 32},       {SM_CYICON, 32},       {SM_CXSMICON, 16},     {SM_CYSMICON, 16},
    {SM_CXCURSOR, 32},     {SM_CYCURSOR, 32},     {SM_CYMENU, 20},       {SM_CXSIZE, 36},
    {SM_CYSIZE, 22},       {SM_CXMIN, 136},       {SM_CYMIN, 39},        {SM_CXMINTRACK, 136},
    {SM_CYMINTRACK, 39},   {SM_CXDOUBLECLK, 4},   {SM_CYDOUBLECLK, 4},   {SM_MOUSEPRESENT, 1},
    {SM_CMOUSEBUTTONS, 3},
};

QScreen* PrimaryScreen()
{
    // Without an application object Qt has no screens to offer, so callers must handle null.
    return QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
}

std::optional<QRect> WorkArea()
{
    QScreen* screen = PrimaryScreen();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry();
}

int DesktopMetric(int index)
{
    QScreen* screen = PrimaryScreen();
    if (!screen)
        return 0;
    QRect whole = screen->geometry();
    QRect virtualDesktop = screen->virtualGeometry();
    QRect work = screen->availableGeometry();
    switch (index) {
    case SM_CXSCREEN: return whole.width();
    case SM_CYSCREEN: return whole.height();
    case SM_XVIRTUALSCREEN: return virtualDesktop.x();
    case SM_YVIRTUALSCREEN: return virtualDesktop.y();
    case SM_CXVIRTUALSCREEN: return virtualDesktop.width();
    case SM_CYVIRTUALSCREEN: return virtualDesktop.height();
    case SM_CMONITORS: return int(QGuiApplication::screens().size());
    // The client area of a maximised window with a caption.
    case SM_CXFULLSCREEN: return work.width();
    // The caption height is found in the fixed table, so this call does not come back here. A work
    // area 1040 high gives 1040 - 23 = 1017.
    case SM_CYFULLSCREEN: return work.height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXMAXIMIZED: return work.width();
    case SM_CYMAXIMIZED: return work.height();
    default: return 0;
    }
}

}

int GetSystemMetrics(int index)
{
    for (const FixedMetric& metric : kFixedMetrics) {
        if (metric.index == index)
            return metric.value;
    }
    return DesktopMetric(index);
}

// The right and bottom edges are computed from the size because a RECT excludes them, while
// QRect::right() is one pixel less. A work area starting at 0 and 1920 wide gives right = 1920,
// not 1919. On FALSE the caller's RECT is left untouched.
BOOL GetWorkArea(RECT* area)
{
    std::optional<QRect> work = WorkArea();
    if (!area || !work)
        return FALSE;
    *area = RECT{work->left(), work->top(), work->left() + work->width(), work->top() + work->height()};
    return TRUE;
}

BOOL SystemParametersInfo(UINT action, UINT, void* parameter, UINT)
{
    if (action != SPI_GETWORKAREA)
        return FALSE;
    // A null parameter ends as FALSE in GetWorkArea.
    return GetWorkArea(static_cast<RECT*>(parameter));
}
