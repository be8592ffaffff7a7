// CBitmapSlider: a slider drawn from pictures, a channel bitmap with a thumb
// bitmap over it, each optionally with an "active" picture (the channel while
// the control is enabled, the thumb while it is dragged) and optionally
// colour-keyed. The owner sets it up with SetBitmapChannel and
// SetBitmapThumb; the slider then tells its parent about the user's moves
// with two posted messages, the control's id as first and the position as
// second argument:
//   kSliderMoving   while the thumb is dragged to a new place;
//   kSliderMoved    when the mouse button is released and after each key move.
// It paints off-screen through CMemDC, so the thumb never flickers over the
// channel.
#pragma once

#include "CStatic.h"
#include "GdiObjects.h"

constexpr UINT kSliderMoving = WM_USER + 9425;
constexpr UINT kSliderMoved = WM_USER + 9426;

// The key colour that stands for "the picture's own top-left pixel".
constexpr COLORREF kKeyFromTopLeft = 0xFF000000;

// The slider's mapping between positions and pixels along its track, for
// one axis: a pixel names where the thumb's centre stands.
struct SliderTrack {
    int length = 0;        // the control's width (height when vertical)
    int thumb = 0;         // the thumb's width (height when vertical)
    int marginStart = 0;   // left (top) margin
    int marginEnd = 0;     // right (bottom) margin
    int minimum = 0;
    int maximum = 100;

    int PixelOf(int position) const;
    int PositionOf(int pixel) const;
    // The pixels the thumb's centre may take.
    int FirstPixel() const { return marginStart + thumb / 2; }
    int LastPixel() const { return length - marginEnd - thumb / 2; }
};

class CBitmapSlider : public CStatic {
public:
    CBitmapSlider();
    ~CBitmapSlider() override;

    // Loads the channel picture (and the active one when `activeId` is not
    // 0) from the program's bitmap resources and resizes the control to it.
    // With `transparent` the pixels of `key` are left out when drawing
    // (kKeyFromTopLeft: the picture's top-left pixel). A missing picture
    // fails and leaves the slider without a channel.
    BOOL SetBitmapChannel(UINT id, UINT activeId = 0, BOOL transparent = FALSE, COLORREF key = kKeyFromTopLeft);
    // The same for the thumb. Without a channel the control's own size is
    // the track.
    BOOL SetBitmapThumb(UINT id, UINT activeId = 0, BOOL transparent = FALSE, COLORREF key = kKeyFromTopLeft);

    // The position, clamped to the range; the control repaints.
    void SetPos(int position);
    int GetPos() const { return m_nPos; }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }

    // Whether the focus frame is drawn while the control has the focus.
    void DrawFocusRect(BOOL draw = TRUE, BOOL redraw = FALSE);
    // Empty space between the control's edges and the track.
    void SetMargin(int left, int top, int right, int bottom);
    void SetVertical(BOOL vertical = TRUE);

    // The track along the slider's axis, and the thumb centre's pixel for
    // the current position.
    SliderTrack Track() const;
    int ThumbPixel() const { return Track().PixelOf(m_nPos); }

    const MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnSetFocus(CWnd* oldWindow) override;
    void OnKillFocus(CWnd* newWindow) override;
    void OnEnable(BOOL enable) override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;
    void OnDestroy() override;

private:
    // One picture with its optional active variant and key colour.
    struct Picture {
        CBitmap normal;
        CBitmap active;
        bool transparent = false;
        COLORREF key = 0;
        bool Loaded() const { return normal.GetSafeHandle() != nullptr; }
        void Release();
    };

    static BOOL LoadPicture(Picture& picture, UINT id, UINT activeId, BOOL transparent, COLORREF key);
    static void DrawPicture(CDC& dc, int x, int y, CBitmap& bitmap, const Picture& picture);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    // The coordinate of a client point along the slider's axis.
    int AlongAxis(CPoint point) const { return m_bVertical ? point.y : point.x; }
    void NotifyParent(UINT message);

    int m_nMax = 100;
    int m_nMin = 0;
    int m_nPos = 0;
    int m_nPage = 20;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nThumbWidth = 0;
    int m_nThumbHeight = 0;
    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    int m_nMarginTop = 0;
    int m_nMarginBottom = 0;
    bool m_bVertical = false;
    bool m_bDragging = false;
    bool m_bFocus = false;
    bool m_bDrawFocusRect = true;
    bool m_bEnable = true;
    int m_nDragOffset = 0;
    Picture m_channel;
    Picture m_thumb;
};
