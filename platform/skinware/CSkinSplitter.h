// CSkinSplitter: a bar that divides a window into two panes. The user drags
// it along its axis (x for a vertical bar, y for a horizontal one) within
// the limits the owner sets; when it is dropped at a new place it moves
// there and tells its sink. An optional centre button (a CSkinButton with
// its picture) reports its clicks to the sink too. The bar is painted in the
// skin's title colour with a frame in the skin's frame colour.
//
// What the programs call: construction, binding to a template control or
// creation as a child, SetSplitterSink(sink), SetRange(lower, upper),
// ShowButton(picture path); ISplitterSink::OnSplitterButton(splitter,
// button) and ISplitterSink::OnSplitterEvent(splitter, control id, x, y),
// x and y being the drop point in the parent's client coordinates, clamped
// to the limits on the drag axis.
#pragma once

#include "CSkinButton.h"
#include "CWnd.h"

class CSkinSplitter;

class ISplitterSink {
public:
    virtual bool OnSplitterButton(CSkinSplitter* splitter, CSkinButton* button) = 0;
    virtual bool OnSplitterEvent(CSkinSplitter* splitter, UINT controlId, int x, int y) = 0;

protected:
    ~ISplitterSink() = default;
};

class CSkinSplitter : public CWnd {
public:
    static constexpr UINT kButtonId = 100;

    explicit CSkinSplitter(bool vertical = true, ISplitterSink* sink = nullptr);
    ~CSkinSplitter() override;

    void SetSplitterSink(ISplitterSink* sink) { m_sink = sink; }
    // The allowed positions of the bar's centre, in the parent's client
    // coordinates along the drag axis.
    void SetRange(int lower, int upper);
    // A disabled bar ignores the mouse.
    void EnableSplitter(bool enable) { m_enabled = enable; }
    // Gives the centre button this picture (making the button the first
    // time), centres it and shows it. False when the picture does not load.
    bool ShowButton(LPCTSTR picturePath);
    bool IsDragging() const { return m_dragging; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int width, int height) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* newCapture) override;
    void OnKillFocus(CWnd* newWindow) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The point in the parent's coordinates, clamped on the drag axis;
    // whether it was inside the limits.
    bool ClampToRange(POINT& parentPoint) const;
    void EndDrag();
    void CentreButton();

    bool m_vertical;
    ISplitterSink* m_sink;
    int m_lower = 0;
    int m_upper = 0;
    bool m_enabled = true;
    bool m_dragging = false;
    CSkinButton m_button;
};
