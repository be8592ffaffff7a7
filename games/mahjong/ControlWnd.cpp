/*
 * Runs the action panel as a double-buffered child window that takes its content from the
 * ActionPanelModel it holds by reference, so the model must outlive it. Sync carries the model's
 * state to the screen: it enables the buttons, places everything through Layout, then shows or
 * hides the window and asks for a repaint. Mouse positions go the other way, through RowAt and
 * SetHovered, and a click on a row or a button yields a PanelChoice that Post turns into a window
 * message for the dialog.
 */
#include "ControlWnd.h"

#include "CardResource.h"
#include "ControlIds.h"
#include "CWinApp.h"
#include "Cursors.h"
#include "ProgramResources.h"
#include "WindowApi.h"

namespace mahjong {

namespace {
constexpr UINT kWmUser = 0x0400;
constexpr std::array<UINT, 3> kButtonIds = {kPanelButtonWin, kPanelButtonTing, kPanelButtonPass};
// By the order of m_buttons: win, ready, pass.
constexpr std::array<const char16_t*, 3> kButtonTips = {u"胡牌", u"听牌", u"放弃"};
} // namespace

CControlWnd::CControlWnd(ActionPanelModel& model) : m_model(model)
{
    m_imageTop.SetLoadInfo(MahjongSkinPath(u"CONTROL_TOP.bmp"), true);
    m_imageMid.SetLoadInfo(MahjongSkinPath(u"CONTROL_MID.bmp"), true);
    m_imageBottom.SetLoadInfo(MahjongSkinPath(u"CONTROL_BOTTOM.bmp"), true);
    m_imageExplain.SetLoadInfo(MahjongSkinPath(u"ACTION_EXPLAIN.bmp"), true);
}

CControlWnd::~CControlWnd() = default;

// The rectangle starts empty because Layout sizes the window later from the model, and without
// WS_VISIBLE the panel stays hidden until Sync shows it.
BOOL CControlWnd::Create(CWnd* parent, UINT id, CWnd* dialog)
{
    m_dialog = dialog;
    return CWnd::Create(nullptr, u"", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id);
}

int CControlWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    const CRect empty(0, 0, 0, 0);
    // Made in the order ready, pass, win; win starts disabled.
    m_buttons[1].Create(u"", WS_CHILD | WS_VISIBLE, empty, this, kPanelButtonTing);
    m_buttons[2].Create(u"", WS_CHILD | WS_VISIBLE, empty, this, kPanelButtonPass);
    m_buttons[0].Create(u"", WS_CHILD | WS_VISIBLE | WS_DISABLED, empty, this, kPanelButtonWin);
    m_buttons[1].SetButtonImage(MahjongSkinPath(u"ting.bmp"), false);
    m_buttons[2].SetButtonImage(MahjongSkinPath(u"giveup.bmp"), false);
    m_buttons[0].SetButtonImage(MahjongSkinPath(u"hu.bmp"), false);
    // The tip control is made after the buttons because AddTool registers existing windows; index
    // i pairs a button with its text.
    m_tips.Create(this);
    m_tips.Activate(TRUE);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_tips.AddTool(&m_buttons[i], kButtonTips[i]);
    return 0;
}

CString CControlWnd::ButtonTip(UINT id) const
{
    CString text;
    for (std::size_t i = 0; i < kButtonIds.size(); ++i)
        if (kButtonIds[i] == id && m_tips.GetSafeHwnd())
            m_tips.GetText(text, const_cast<CSkinButton*>(&m_buttons[i]));
    return text;
}

BOOL CControlWnd::PreTranslateMessage(MSG* msg)
{
    if (m_tips.GetSafeHwnd())
        m_tips.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

// The anchor is kept in the model even when no window exists yet: Layout then returns early, and a
// later Sync places the panel from the stored anchor.
void CControlWnd::SetAnchor(int x, int y)
{
    m_model.SetAnchor(x, y);
    Layout();
}

void CControlWnd::Layout()
{
    if (!GetSafeHwnd())
        return;
    const CRect rect = m_model.WindowRect();
    SetWindowPos(static_cast<const CWnd*>(nullptr), rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    CRect button;
    // Button 0 is measured on behalf of all three, so the places fit only if the buttons share one
    // size.
    m_buttons[0].GetWindowRect(&button);
    const auto places = m_model.ButtonPlaces(button.Width(), button.Height());
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i].SetWindowPos(static_cast<const CWnd*>(nullptr), places[i].x, places[i].y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CControlWnd::Sync()
{
    if (!GetSafeHwnd())
        return;
    m_buttons[0].EnableWindow(m_model.WinEnabled());
    m_buttons[1].EnableWindow(m_model.TingEnabled());
    // Placed before it is shown, so that the panel does not flash up at its previous position.
    Layout();
    ShowWindow(m_model.visible ? SW_SHOW : SW_HIDE);
    Invalidate(FALSE);
}

BOOL CControlWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the client area from a memory bitmap, so erasing it first would only add
    // flicker.
    return TRUE;
}

void CControlWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    CDC* dc = &memory;

    m_imageTop.BitBlt(dc, 0, 0);
    // The middle strip repeats down to the client's bottom edge. With a top 10 high, a middle 20
    // high and a client 75 high, copies start at 10, 30, 50 and 70, and the bottom picture then
    // covers the end. The test for a positive height keeps a missing picture from looping forever.
    const int middleHeight = m_imageMid.IsNull() ? 0 : m_imageMid.GetHeight();
    for (int y = m_imageTop.IsNull() ? 0 : m_imageTop.GetHeight(); middleHeight > 0 && y < client.Height();
         y += middleHeight)
        m_imageMid.BitBlt(dc, 0, y);
    if (!m_imageBottom.IsNull())
        m_imageBottom.BitBlt(dc, 0, client.Height() - m_imageBottom.GetHeight());

    // Seven labels stand side by side in one picture: at 350 pixels wide a cell is 50, and
    // labelCell 3 is copied from x 150.
    const int labelWidth = m_imageExplain.IsNull() ? 0 : m_imageExplain.GetWidth() / 7;
    const int labelHeight = m_imageExplain.IsNull() ? 0 : m_imageExplain.GetHeight();
    int frameTop = 5;
    for (const PanelRow& row : m_model.Rows()) {
        for (int k = 0; k < row.tileCount; ++k)
            CardResource().tableBottom.DrawTile(dc, row.tiles[std::size_t(k)], 12 + 26 * k, frameTop + 5);
        if (labelWidth > 0)
            m_imageExplain.BitBlt(dc, 126, frameTop + 5, labelWidth, labelHeight, labelWidth * row.labelCell, 0);
        frameTop += kRowHeight;
    }
    if (m_model.Hovered() != kNoRow)
        dc->Draw3dRect(7, 5 + kRowHeight * m_model.Hovered(), client.Width() - 14, kRowHeight, RGB(255, 255, 0),
                       RGB(255, 255, 0));
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the device context before both are destroyed, since GDI does not
    // delete a selected bitmap.
    memory.SelectObject(old);
}

BOOL CControlWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (m_model.RowCount() == 0)
        return CWnd::OnSetCursor(window, hitTest, message);
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (m_model.SetHovered(m_model.RowAt(point, client.Width())))
        Invalidate(FALSE);
    if (m_model.Hovered() != kNoRow) {
        if (HCURSOR cursor = LoadResourceCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(kHandCursorId)))
            ::SetCursor(cursor);
        // TRUE ends the cursor handling here, so the default does not replace the hand.
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CControlWnd::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    // The click may come before any cursor message over the row.
    CRect client;
    GetClientRect(&client);
    m_model.SetHovered(m_model.RowAt(point, client.Width()));
    if (const std::optional<PanelChoice> choice = m_model.Click())
        Post(*choice);
}

BOOL CControlWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    for (UINT button : kButtonIds)
        if (button == id) {
            Post(ActionPanelModel::ButtonChoice(id));
            return TRUE;
        }
    return CWnd::OnCommand(wParam, lParam);
}

// The choice's message is an offset from the user message base: 301 arrives as WM_MJ_ACTION, with
// the code in wParam and the tile in lParam. Posting lets the click handler return before the
// dialog acts.
void CControlWnd::Post(const PanelChoice& choice)
{
    CWnd* target = m_dialog ? m_dialog : AfxGetMainWnd();
    if (target)
        target->PostMessage(kWmUser + choice.message, choice.code, choice.tile);
}

} // namespace mahjong
