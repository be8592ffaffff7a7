// CSkinSplitterMy: the main frame's splitter bar beside the server tree. It
// is drawn from the skin's splitter picture, re-tinted with the lobby's
// colour scheme, and tiled along the bar in steps of the shared splitter
// pictures (SkinSplitterAttributeMy.h); without them it is a grey bar with
// a darker frame. The user drags it along its axis (x for a vertical bar, y
// for a horizontal one) within the limits its owner sets, following the
// mouse with an inverted halftone rectangle; when it is dropped at a new
// place it moves there and tells its sink. Its centre button reports its
// clicks to the sink too.
#pragma once

#include <memory>

#include "CSkinButton.h"
#include "CWnd.h"
#include "GdiHandles.h"
#include "Geometry.h"

namespace Gdiplus {
class Bitmap;
}

class CSkinSplitterMy;

// What the bar tells its owner, the frame.
class ISplitterSinkMy {
public:
    // The centre button was clicked.
    virtual bool OnSplitterButton(CSkinSplitterMy* splitter, CSkinButton* button) = 0;
    // The bar was dropped at a new place: x and y are the drop point in the
    // parent's client coordinates, clamped on the drag axis to the limits.
    virtual bool OnSplitterEvent(CSkinSplitterMy* splitter, UINT controlId, int x, int y) = 0;

protected:
    ~ISplitterSinkMy() = default;
};

class CSkinSplitterMy : public CWnd {
public:
    static constexpr UINT kButtonId = 100;

    // Loads the bar's picture ("SPLITTER_VOR.bmp" of the "Hall" skin folder,
    // for either orientation) and makes its untinted copy.
    explicit CSkinSplitterMy(bool vertical = true, ISplitterSinkMy* sink = nullptr);
    ~CSkinSplitterMy() override;

    void SetSplitterSink(ISplitterSinkMy* sink) { m_sink = sink; }
    // The smallest and largest allowed drop positions, in the parent's
    // client coordinates along the drag axis.
    void SetRange(int lower, int upper);
    // A disabled bar ignores the mouse and keeps the default cursor.
    void EnableSplitter(bool enable) { m_enabled = enable; }
    // Gives the centre button this picture strip (making the button the
    // first time), centres it in the bar and shows it. False when the bar
    // has no window or the button cannot be made; a picture that does not
    // load leaves the button as it was.
    bool ShowButton(LPCTSTR picturePath);
    // Re-tints the bar's picture from the untinted one: hue shift in
    // degrees, saturation and lightness in percent; all 0 is the picture
    // as loaded. Repaints the bar.
    void ApplyColor(int hueShift, int saturation, int lightness);

    bool IsDragging() const { return m_dragging; }
    // The halftone rectangle shown while dragging, in the bar's client
    // coordinates; empty when none is shown.
    const CRect& TrackingRect() const { return m_tracking; }
    CSkinButton& CentreButton() { return m_button; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int width, int height) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnKillFocus(CWnd* newWindow) override;
    void OnCaptureChanged(CWnd* newCapture) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Clamps the point on the drag axis to the limits; whether it was
    // inside them.
    bool ClampToRange(POINT& parentPoint) const;
    POINT ToParent(POINT barPoint) const;
    POINT FromParent(POINT parentPoint) const;
    // The bar's client rectangle moved so that its middle lies on `point`
    // along the drag axis.
    CRect CentredOn(POINT point) const;
    // Inverts the rectangle (bar coordinates) with the halftone pattern on
    // the parent, where it can be seen beside the bar.
    void InvertTracking(const CRect& rect);
    // Ends a drag without moving: capture released, rectangle taken away.
    void EndDrag();
    void PlaceButton();
    HCURSOR SizingCursor() const;

    int m_upper = 0;
    int m_lower = 0;
    bool m_enabled = true;
    bool m_dragging = false;
    CRect m_tracking;
    bool m_vertical;
    ISplitterSinkMy* m_sink;
    std::unique_ptr<Gdiplus::Bitmap> m_picture;
    std::unique_ptr<Gdiplus::Bitmap> m_tinted;
    CSkinButton m_button;
};
