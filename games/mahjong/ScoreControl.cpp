/*
 * Paints the round's result from a score sheet that it holds only by reference, so the sheet must
 * outlive the panel. Whoever changes the sheet calls Sync afterwards, which shows or hides the
 * window and queues a repaint; the close button takes the same path through CloseSheet. The window
 * is created hidden and empty, and OnCreate then gives it the size of its background picture. Each
 * paint reads the sheet afresh and composes everything in a memory bitmap before one copy to the
 * screen.
 */
#include "ScoreControl.h"

#include "CardResource.h"
#include "ControlIds.h"
#include "GdiObjects.h"
#include "WindowApi.h"

namespace mahjong {

namespace {
// DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_END_ELLIPSIS shortens a name
// too long for its box instead of letting it run into the next column.
constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// The band of the panel's picture that the winning hand lies in.
constexpr int kHandBandTop = 55, kHandBandBottom = 130;
} // namespace

CScoreControl::CScoreControl(ScoreSheet& sheet) : m_sheet(sheet)
{
    m_imageWinLose.SetLoadInfo(MahjongSkinPath(u"WIN_LOSE.bmp"), true);
    m_imageBack.SetLoadInfo(MahjongSkinPath(u"GAME_SCORE.bmp"), true);
    m_imageBanker.LoadImage(MahjongSkinPath(u"GAME_SCORE_FLAG.png"));
}

CScoreControl::~CScoreControl() = default;

BOOL CScoreControl::Create(CWnd* parent, UINT id)
{
    // WS_VISIBLE is left out so that nothing appears before Sync finds the sheet visible.
    return CWnd::Create(nullptr, u"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id);
}

int CScoreControl::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The resize must come before the close button is placed, because the button's position is
    // worked out from the client area. Without a picture the panel keeps its zero size.
    if (!m_imageBack.IsNull())
        SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 0, m_imageBack.GetWidth(), m_imageBack.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_close.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kScoreCloseId);
    m_close.SetButtonImage(MahjongSkinPath(u"closescore.bmp"), false);
    CRect client;
    GetClientRect(&client);
    m_close.SetWindowPos(static_cast<const CWnd*>(nullptr), client.Width() / 2 - 31, client.Height() - 60, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CScoreControl::Sync()
{
    if (!GetSafeHwnd())
        return;
    ShowWindow(m_sheet.visible ? SW_SHOW : SW_HIDE);
    Invalidate(FALSE);
}

void CScoreControl::CloseSheet()
{
    m_sheet.Close();
    Sync();
}

BOOL CScoreControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the id of the control; other commands go on to the base class.
    if (LOWORD(DWORD(wParam)) == kScoreCloseId) {
        CloseSheet();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CScoreControl::OnLButtonDown(UINT, CPoint point)
{
    // Dragged by any point, as if by its caption.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CScoreControl::OnMove(int, int)
{
    // Repaints at once rather than when the queue is idle, so the panel keeps up while it is
    // dragged.
    Invalidate(FALSE);
    UpdateWindow();
}

BOOL CScoreControl::OnEraseBkgnd(CDC*)
{
    // The paint covers the whole panel from its own buffer.
    return TRUE;
}

void CScoreControl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    // Made from the paint DC, not from the memory DC: a new memory DC holds a one-pixel monochrome
    // bitmap, and a bitmap compatible with it would have no colours.
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    CDC* dc = &memory;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    CFont font;
    font.CreatePointFont(130, u"Arial");
    CFont* oldFont = dc->SelectObject(&font);

    m_imageBack.BitBlt(dc, 0, 0);
    CardResource().Draw(dc, m_sheet.HandLayout(client.Width()));
    if (const std::u16string caption = m_sheet.HandCaption(); !caption.empty()) {
        CRect handRect(20, kHandBandTop, client.Width() - 20, kHandBandBottom);
        dc->DrawText(CString(caption), &handRect, kCentredLine);
    }
    const tagScoreRecord& record = m_sheet.record;
    for (int row = 0; row < kChairCount; ++row) {
        // y is the bottom of the row's text boxes: row 0 spans 200 to 250 and row 1 spans 250 to
        // 300, with the pictures starting at 210 and 260.
        const int y = 250 + 50 * row;
        CString score;
        score.Format(u"%d", int(record.scores[std::size_t(row)]));
        CRect scoreRect(130, y - 50, 270, y);
        dc->DrawText(score, &scoreRect, kCentredLine);
        CRect nameRect(30, y - 50, 120, y);
        dc->DrawText(CString(record.names[std::size_t(row)]), &nameRect, kCentredLine);
        if (record.banker == WORD(row))
            m_imageBanker.DrawImage(dc, 355, y - 40);
        // The result runs on to just before the banker mark, so that
        // "胡牌X4" in this font is not cut.
        CRect resultRect(280, y - 50, 352, y);
        dc->DrawText(CString(m_sheet.ResultText(row)), &resultRect, kCentredLine);
        if (!m_imageWinLose.IsNull()) {
            // The picture holds three cells side by side; WinLoseCell picks one, so an even score
            // (2) reads from two cell widths in.
            const int cell = m_imageWinLose.GetWidth() / 3;
            m_imageWinLose.AlphaDrawImage(dc, 420, y - 40, cell, m_imageWinLose.GetHeight(),
                                          cell * m_sheet.WinLoseCell(row), 0, kTransparentKey);
        }
    }
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The font and the bitmap are deselected before their destructors run, since GDI does not
    // delete a bitmap or font properly while a DC still has it selected.
    dc->SelectObject(oldFont);
    memory.SelectObject(old);
}

} // namespace mahjong
