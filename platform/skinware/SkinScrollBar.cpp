/*
 * Puts bitmap-drawn scroll bars on a window's Qt scrolling area and answers window-style scroll
 * calls for them. SkinSB_Init attaches the picture to both bars, and that picture is the mark by
 * which SkinnedBar later knows a skinned bar, so it has to run before the other calls can act on
 * one. The scroll values live in the Qt bars alone: the info and range calls read them into a
 * ScrollState, and the setters among them write it back. Calls for SB_CTL are passed to the
 * standard functions.
 */
#include "SkinScrollBar.h"

#include <algorithm>
#include <climits>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include "GdiObjects.h"
#include "SkinScrollStyle.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

constexpr QRgb kKey = 0xFF00FF;

// The scrolling area of a window's control: the control itself or the
// first scrolling area inside it.
QAbstractScrollArea* AreaOf(HWND window)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state || !state->control)
        return nullptr;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(state->control.data()))
        return area;
    return state->control->findChild<QAbstractScrollArea*>();
}

QScrollBar* BarOf(QAbstractScrollArea* area, int bar)
{
    // Null is accepted so that AreaOf's result can be passed straight in. A bar value other than
    // SB_HORZ or SB_VERT, such as SB_BOTH, names no single bar and gives null.
    if (!area)
        return nullptr;
    if (bar == SB_HORZ)
        return area->horizontalScrollBar();
    if (bar == SB_VERT)
        return area->verticalScrollBar();
    return nullptr;
}

// The skinned bar of a window, null when the window has none.
QScrollBar* SkinnedBar(HWND window, int bar)
{
    QScrollBar* found = BarOf(AreaOf(window), bar);
    return found && !SkinScrollStyle::BarPicture(found).isNull() ? found : nullptr;
}

// A Qt bar's values in the window's terms: Qt's maximum is the greatest
// position, the window's greatest value lies a page less one beyond it.
ScrollState ReadState(const QScrollBar& bar)
{
    ScrollState state;
    state.least = bar.minimum();
    state.page = UINT(std::max(0, bar.pageStep()));
    // With a Qt maximum of 90 and a page of 10 the greatest value is 90 + 9 = 99; a page of 0 adds
    // nothing rather than taking one away. The sum is made in 64 bits because a maximum near
    // INT_MAX would overflow an int, and is then capped.
    long long greatest = (long long)bar.maximum() + std::max<long long>((long long)state.page - 1, 0);
    state.greatest = int(std::min<long long>(greatest, INT_MAX));
    state.position = bar.value();
    // Differs from the value while the thumb is dragged on a bar whose tracking is off.
    state.trackPosition = bar.sliderPosition();
    state.disabledArrows = SkinScrollStyle::DisabledArrows(&bar);
    return state;
}

void WriteState(QScrollBar& bar, const ScrollState& state)
{
    // The range goes first because Qt holds a value within the range in force: moving from a
    // maximum of 90 to one of 500 with position 400, an earlier setValue would stop at 90.
    bar.setRange(state.least, state.GreatestPosition());
    // Qt keeps the page as an int, so a larger unsigned page is capped instead of turning
    // negative.
    bar.setPageStep(int(std::min<UINT>(state.page, INT_MAX)));
    bar.setValue(state.position);
}

QImage KeyedPicture(const QImage& pixels)
{
    // Writing through scanLine detaches the copy, so the caller's pixels stay as they were even if
    // the format already matched.
    QImage picture = pixels.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The alpha byte is left out of the comparison, so a key pixel matches whatever its
            // alpha. Zero clears colour and alpha together.
            if ((row[x] & 0xFFFFFF) == kKey)
                row[x] = 0;
        }
    }
    return picture;
}

// The area lays its bars out again for their new size.
void Relayout(QAbstractScrollArea* area, QScrollBar* bar)
{
    bar->updateGeometry();
    // Sent rather than posted: the layout is done before this returns, and the event may live on
    // the stack, whereas a posted one must be on the heap.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(area, &request);
    bar->update();
}

void ApplyShown(HWND window, QAbstractScrollArea* area, int which, bool show)
{
    // The as-needed policy is not used, so a bar that is shown stays even when there is nothing to
    // scroll.
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (which == SB_HORZ)
        area->setHorizontalScrollBarPolicy(policy);
    else
        area->setVerticalScrollBarPolicy(policy);
    // The styles say which bars the window shows, as for any window.
    if (WindowState* state = WindowLayer::StateOf(window)) {
        // Only the bit of this one bar changes; the window's other styles are kept.
        DWORD bit = which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        state->style = show ? (state->style | bit) : (state->style & ~bit);
    }
}

}

BOOL SkinSB_Init(HWND window, HBITMAP bitmap)
{
    QAbstractScrollArea* area = AreaOf(window);
    std::shared_ptr<QImage> pixels = BitmapPixels(bitmap);
    // All checks come before the first change to a bar. The size test asks for at least one pixel
    // per cell in each direction.
    if (!area || !pixels || pixels->width() < SkinScrollStyle::ColumnCount ||
        pixels->height() < SkinScrollStyle::RowCount)
        return FALSE;
    const QImage picture = KeyedPicture(*pixels);
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        SkinScrollStyle::SetBarPicture(bar, picture);
        bar->setStyle(SkinScrollStyle::Instance());
        // Makes Qt repaint the bar when the pointer enters or leaves, which a hot state needs in
        // order to appear and vanish.
        bar->setAttribute(Qt::WA_Hover);
        Relayout(area, bar);
    }
    return TRUE;
}

BOOL SkinSB_IsValid(HWND window)
{
    // The vertical bar answers for both, since SkinSB_Init gives the two their picture together.
    return SkinnedBar(window, SB_VERT) != nullptr;
}

// A window's scroll bar control (SB_CTL) is never one of the skinned
// window's own bars: such calls take the standard way, never the routed
// table, so they cannot come back here.

int SkinSB_SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (bar == SB_CTL)
        return StandardScrollBarFunctions().setScrollInfo(window, bar, info, redraw);
    QScrollBar* skinned = SkinnedBar(window, bar);
    if (!skinned || !info)
        return 0;
    // Starting from the bar's present values means that whatever Apply leaves alone is written
    // back unchanged.
    ScrollState state = ReadState(*skinned);
    state.Apply(*info);
    WriteState(*skinned, state);
    // Read back from the bar, so the answer respects its limits: with a maximum of 90, a request
    // for 200 cannot return more than 90.
    return skinned->value();
}

BOOL SkinSB_GetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
    if (bar == SB_CTL)
        return StandardScrollBarFunctions().getScrollInfo(window, bar, info);
    QScrollBar* skinned = SkinnedBar(window, bar);
    if (!skinned || !info)
        return FALSE;
    ReadState(*skinned).Fill(*info);
    return TRUE;
}

int SkinSB_SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    if (bar == SB_CTL)
        return StandardScrollBarFunctions().setScrollPos(window, bar, position, redraw);
    QScrollBar* skinned = SkinnedBar(window, bar);
    if (!skinned)
        return 0;
    // Taken before the change, because the caller is given the old position. Qt keeps the new one
    // within the range.
    const int previous = skinned->value();
    skinned->setValue(position);
    return previous;
}

int SkinSB_GetScrollPos(HWND window, int bar)
{
    if (bar == SB_CTL)
        return StandardScrollBarFunctions().getScrollPos(window, bar);
    QScrollBar* skinned = SkinnedBar(window, bar);
    return skinned ? skinned->value() : 0;
}

BOOL SkinSB_SetScrollRange(HWND window, int bar, int least, int greatest, BOOL redraw)
{
    if (bar == SB_CTL)
        return StandardScrollBarFunctions().setScrollRange(window, bar, least, greatest, redraw);
    QScrollBar* skinned = SkinnedBar(window, bar);
    if (!skinned)
        return FALSE;
    ScrollState state = ReadState(*skinned);
    // SIF_RANGE marks only the two limits as meant; the zeros merely fill the page and position
    // fields.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, least, greatest, 0, 0, 0};
    state.Apply(info);
    WriteState(*skinned, state);
    return TRUE;
}

BOOL SkinSB_GetScrollRange(HWND window, int bar, int* least, int* greatest)
{
    if (bar == SB_CTL)
        return StandardScrollBarFunctions().getScrollRange(window, bar, least, greatest);
    QScrollBar* skinned = SkinnedBar(window, bar);
    if (!skinned || !least || !greatest)
        return FALSE;
    // The greatest value is given in the window's terms, page included, so a Qt maximum of 90 with
    // a page of 10 is reported as 99.
    ScrollState state = ReadState(*skinned);
    *least = state.least;
    *greatest = state.greatest;
    return TRUE;
}

BOOL SkinSB_ShowScrollBar(HWND window, int bar, BOOL show)
{
    if (bar == SB_CTL)
        return StandardScrollBarFunctions().showScrollBar(window, bar, show);
    // A valid window also has a scrolling area, which is why the area below is used without a null
    // check.
    if (!SkinSB_IsValid(window) || (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH))
        return FALSE;
    QAbstractScrollArea* area = AreaOf(window);
    // SB_BOTH matches on both passes, a single bar on one.
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar == which || bar == SB_BOTH)
            ApplyShown(window, area, which, show != FALSE);
    }
    return TRUE;
}

BOOL SkinSB_EnableScrollBar(HWND window, UINT bar, UINT arrows)
{
    if (bar == UINT(SB_CTL))
        return StandardScrollBarFunctions().enableScrollBar(window, bar, arrows);
    if (!SkinSB_IsValid(window) || (bar != UINT(SB_HORZ) && bar != UINT(SB_VERT) && bar != UINT(SB_BOTH)))
        return FALSE;
    bool changed = false;
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar != UINT(which) && bar != UINT(SB_BOTH))
            continue;
        // Relies on SkinSB_Init having skinned both bars, since the check above looked at the
        // vertical one alone.
        QScrollBar* skinned = SkinnedBar(window, which);
        // Compared before the new value is stored, and gathered over the passes: for SB_BOTH one
        // differing bar is enough for TRUE. Any value other than ESB_DISABLE_BOTH, zero included,
        // enables the bar again below.
        changed |= SkinScrollStyle::DisabledArrows(skinned) != arrows;
        SkinScrollStyle::SetDisabledArrows(skinned, arrows);
        // Both arrows disabled is the whole bar disabled.
        skinned->setEnabled(arrows != ESB_DISABLE_BOTH);
        skinned->update();
    }
    // FALSE when nothing had to change, as the standard call answers.
    return changed ? TRUE : FALSE;
}
