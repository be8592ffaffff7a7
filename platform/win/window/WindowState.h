// The layer's record of one created window: its place in the window tree,
// its geometry, text, styles, pending paint and the pixels it has painted.
// CWnd holds it from creation until the window is destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>

#include "GdiHandles.h"
#include "WinTypes.h"
#include "WindowHandle.h"
#include "WindowStyles.h"

class CWnd;
class QEventLoop;
struct WindowRegionRecord;
class WindowWidget;

struct ModalLoopRecord {
    QEventLoop* loop = nullptr;
    int result = -1;
    bool ended = false;
};

struct WindowState {
    CWnd* window = nullptr;
    HWND handle = nullptr;
    HWND parent = nullptr;          // the parent of a WS_CHILD window
    HWND owner = nullptr;           // the owner of a top-level window
    HWND lastActivePopup = nullptr; // the owned window that was active last
    HWND lastFocus = nullptr;       // the focus inside it when it last lost the activation
    std::vector<HWND> children;     // in stacking order, topmost first
    UINT id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::u16string className;
    std::u16string title;
    HFONT font = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;

    // A child's rectangle is in its parent's client coordinates, a
    // top-level window's on the screen. The window has no non-client area
    // of its own, so its client area is this rectangle.
    QRect rect;
    QRect restoreRect;
    bool maximized = false;
    bool minimized = false;
    bool topmost = false;
    bool enabled = true;
    bool destroying = false;
    bool trackLeave = false;
    // Shown by a modal run (a dialog's DoModal): the desktop is told so.
    bool modal = false;

    // The window's shape (client coordinates) when it has one, and its
    // constant opacity.
    bool shaped = false;
    QRegion shape;
    BYTE opacity = 255;
    // The region handle given with SetWindowRgn, which the window owns and
    // releases when it gets another or goes (WindowRegions.cpp).
    std::shared_ptr<WindowRegionRecord> region;

    QRegion updateRegion;           // client coordinates
    bool erasePending = false;
    // The window's painted pixels, client-sized, 32 bits per pixel; while
    // `surfaceOwed`, made only when first painted or read.
    std::shared_ptr<QImage> surface;
    bool surfaceOwed = false;
    // Something else covers the whole client area for good
    // (WindowLayer::CoverWhole): the surface stays owed and is never made.
    bool coveredWhole = false;
    // The part of the client area the surface does not keep: under
    // children covered whole for good, where none of its pixels can show.
    // Nothing fills, copies or paints there; its pixels are undefined.
    QRegion unkept;
    // The part of it kept again since the window last painted: the
    // children over it repaint after its next paint.
    QRegion shownUnpainted;
    // The start of the pages mapped for the surface alone, when it has them.
    const void* surfacePages = nullptr;
    // The part of the parent's pixels a paint has yet to copy under the
    // window (client coordinates): copied before anything reads or draws
    // there, and not at all where a plain copy covers it first.
    QRegion parentPixelsOwed;
    // Rectangles of it given up since, taken out together when the region
    // is next needed: a table's tiled background gives up a rectangle per
    // tile, and taking each out of the region on its own cost more than
    // the copies.
    std::vector<QRect> parentPixelsForgiven;

    QPointer<WindowWidget> widget;
    // The real Qt control that fills the widget, when a control class gave
    // the window one (WindowLayer::AttachControl).
    QPointer<QWidget> control;
    std::vector<ModalLoopRecord*> modalLoops;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool IsVisibleFlag() const { return (style & WS_VISIBLE) != 0; }
    // An owned top-level window without a sizing border: the desktop may
    // neither stretch nor shrink it.
    bool HasFixedSize() const { return !IsChild() && owner && !(style & WS_THICKFRAME); }
    // Whether a client point lies inside the window's shape.
    bool ShapeContains(QPoint point) const { return !shaped || shape.contains(point); }
};
