// CGameFrameView: the table view's base. The game's view derives from it,
// lays itself out in LayoutTableView, paints in DrawTableView, and reads the
// table's users and count-downs through the frame dialog by view chair. The
// view is a child window of the frame dialog, filling its left part.
#pragma once

#include <map>
#include <memory>

#include "CDC.h"
#include "CWnd.h"
#include "UserData.h"

class CGameFrameDlg;
class CSkinImage;
// A separate drawing thread is not part of this frame: views are drawn on
// the user-interface thread and pass no such object.
class CThreadDraw;

// How DrawViewImage places a picture.
constexpr BYTE kViewImageFill = 0;    // tiled over the whole view
constexpr BYTE kViewImageCentre = 1;  // once, centred

class CGameFrameView : public CWnd {
public:
    // `offScreen` and `colourDepth` describe how the view composes its
    // picture; the window layer always composes each window off screen in
    // 32 bits, so neither changes anything here. `threadDraw` must be null.
    CGameFrameView(bool offScreen, UINT colourDepth, CThreadDraw* threadDraw);
    ~CGameFrameView() override;

    // Redraws the rectangle, or the whole view when it is null, through
    // DrawTableView.
    void UpdateGameView(const CRect* rect);
    // Draws the picture over the view (kViewImageFill) or centred in it
    // (kViewImageCentre).
    void DrawViewImage(CDC* dc, CSkinImage& image, BYTE mode);

    // The user sitting at the view chair, or null.
    const tagUserData* GetUserInfo(WORD viewChair) const;
    // Seconds left of the count-down shown at the view chair; 0 when none.
    WORD GetUserTimer(WORD viewChair) const;

    // A count-down face centred on (x, y): a disc with the seconds (capped
    // at `maxSeconds`), red for the last five seconds.
    void DrawUserTimer(CDC* dc, int x, int y, WORD seconds, WORD maxSeconds = 99);
    // The ready mark centred on (x, y): a green badge with "准备".
    void DrawUserReady(CDC* dc, int x, int y);
    // The user's logo at (x, y), m_nXFace × m_nYFace: a tile coloured by
    // the face id with the nickname's first character; grey when `offline`.
    void DrawUserLogo(CDC* dc, const tagUserData* user, int x, int y, bool offline);

    // The frame sets itself here when it takes the view.
    void AttachFrame(CGameFrameDlg* frame) { m_frame = frame; }
    CGameFrameDlg* GetFrame() const { return m_frame; }

    // Layout values the frame's drawing helpers use and the game's layout
    // may change.
    int m_nXBorder = 0;
    int m_nYBorder = 0;
    int m_nXFace = 32;
    int m_nYFace = 32;
    int m_nXTimer = 40;
    int m_nYTimer = 40;
    // Per view chair, the points the game's layout writes.
    CPoint m_ptName[MAX_CHAIR];
    CPoint m_ptFace[MAX_CHAIR];
    CPoint m_ptTimer[MAX_CHAIR];
    CPoint m_ptReady[MAX_CHAIR];

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    // Takes the focus to the view, so keys reach the game.
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int width, int height) override;

    // The game's hooks.
    virtual void ResetTableView() = 0;
    virtual void LayoutTableView(int width, int height) = 0;
    virtual void DrawTableView(CDC* dc, int width, int height) = 0;
    // The table's users changed (one came, went, or changed status or
    // score), before the view is painted again: what the view holds of a
    // user who is gone goes here, not while it paints.
    virtual void OnTableUsersChanged() {}

    friend class CGameFrameDlg;

private:
    // The bold face of the frame's marks at `height` pixels, made once:
    // every frame draws the count-down, ready badges and logo letters.
    CFont& MarkFont(int height);

    CGameFrameDlg* m_frame = nullptr;
    std::map<int, std::unique_ptr<CFont>> m_markFonts;
};
