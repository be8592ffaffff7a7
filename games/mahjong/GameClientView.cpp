/*
 * Shows the table and turns the player's input into messages for the dialog. The TableState member
 * holds what is on the table and reports changes through the sink methods, which repaint, run
 * timers or bring the buttons and the two panels up to date. LayoutTableView writes screen
 * positions into the same state, and DrawTableView later reads both positions and content from it,
 * so layout has to come before a useful paint. Input takes the other path: hover and clicks are
 * resolved by the hand, and buttons arrive in OnCommand.
 */
#include "GameClientView.h"

#include <algorithm>

#include "AmountText.h"
#include "CardResource.h"
#include "ControlIds.h"
#include "CWinApp.h"
#include "Cursors.h"
#include "GameFrameDlg.h"
#include "ProgramResources.h"
#include "WindowApi.h"

namespace mahjong {

namespace {

// The position of an id here is the index of its button in m_buttons, so the two must keep the
// same length and order.
constexpr std::array<int, 6> kButtonIds = {kButtonStart, kButtonLeave, kButtonTrustee,
                                           kButtonChips12, kButtonChips8, kButtonChips4};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// DT_VCENTER has effect only together with DT_SINGLELINE.
constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// The frame's ready badge, drawn centred on its point, and the banker flag.
constexpr int kReadyBadgeWidth = 44;
constexpr int kReadyBadgeHeight = 22;
constexpr int kReadyBadgeGap = 3;
constexpr int kBankerFlagSize = 30;

int IndexOfButton(int id)
{
    for (std::size_t i = 0; i < kButtonIds.size(); ++i)
        if (kButtonIds[i] == id)
            return int(i);
    return -1;
}

} // namespace

// The action panel is bound to the model inside m_state, so a change to the state is what the
// panel shows at its next Sync.
CGameClientView::CGameClientView()
    : CGameFrameView(true, 16, nullptr), m_state(*this), m_actionPanel(m_state.actionPanel),
      m_scorePanel(m_state.scoreSheet)
{
    m_imageBack.SetLoadInfo(MahjongSkinPath(u"VIEW_BACK.png"), true);
    m_imageCenter.SetLoadInfo(MahjongSkinPath(u"VIEW_CENTER.png"), true);
    m_imageWaitTip.SetLoadInfo(MahjongSkinPath(u"WAIT_TIP.bmp"), true);
    m_imageOutCardTip.SetLoadInfo(MahjongSkinPath(u"OUT_CARD_TIP.bmp"), true);
    m_imageUserFlag.SetLoadInfo(MahjongSkinPath(u"USER_FLAG.bmp"), true);
    m_imageActionBack.SetLoadInfo(MahjongSkinPath(u"ACTION_BACK.bmp"), true);
    m_imageTingFlag.SetLoadInfo(MahjongSkinPath(u"LISTEN_FLAG_H.bmp"), true);
    m_imageTrustee.SetLoadInfo(MahjongSkinPath(u"Trustee.bmp"), true);
    m_imageActionAnimation.LoadImage(MahjongSkinPath(u"ACTIONANI.png"));
    m_imageDisc.LoadImage(MahjongSkinPath(u"DISC.png"));
    m_imageArrow.SetLoadInfo(MahjongSkinPath(u"ARROW.png"), true);
    m_imageChips.SetLoadInfo(MahjongSkinPath(u"btn_chips.bmp"), true);
    m_chipFont.CreateFont(15, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    m_textFont.CreateFont(15, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    // The table's margin, so that the top player's name stands inside the view.
    m_nXBorder = 8;
    m_nYBorder = 12;
}

CGameClientView::~CGameClientView() = default;

// An id outside kButtonIds gives null. The callers that pass the kButton constants dereference the
// result unchecked, so a new button has to be entered in that list first.
CSkinButton* CGameClientView::ButtonOf(int id)
{
    const int index = IndexOfButton(id);
    return index < 0 ? nullptr : &m_buttons[std::size_t(index)];
}

CWnd* CGameClientView::Dialog()
{
    CWnd* dialog = GetFrame();
    return dialog ? dialog : AfxGetMainWnd();
}

// The buttons' messages are sent: the call returns once the dialog acted.
void CGameClientView::SendToDialog(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* dialog = Dialog())
        dialog->SendMessage(message, wParam, lParam);
}

int CGameClientView::OnCreate(LPCREATESTRUCT cs)
{
    if (CGameFrameView::OnCreate(cs) == -1)
        return -1;
    m_scorePanel.Create(this, kScorePanelId);
    m_actionPanel.Create(this, kActionPanelId, Dialog());
    const CRect empty(0, 0, 0, 0);
    // The chip buttons start hidden and appear when ButtonChanged finds their state visible.
    // LayoutTableView moves buttons without sizing them and measures the 12 button, so its size
    // has to be settled before that.
    for (int id : {kButtonChips12, kButtonChips8, kButtonChips4}) {
        CSkinButton& button = *ButtonOf(id);
        button.Create(u"", WS_CHILD, empty, this, UINT(id));
        button.SetButtonImage(MahjongSkinPath(u"btn_chips.bmp"), false);
        button.SetFont(&m_chipFont);
        button.ShowWindow(SW_HIDE);
    }
    // Start and leave are created without WS_VISIBLE and so wait for ButtonChanged too, while the
    // trustee button is on view from the beginning but disabled.
    ButtonOf(kButtonStart)->Create(u"", WS_CHILD | WS_CLIPCHILDREN, empty, this, kButtonStart);
    ButtonOf(kButtonStart)->SetButtonImage(MahjongSkinPath(u"btn_start.bmp"), false);
    ButtonOf(kButtonLeave)->Create(u"", WS_CHILD | WS_CLIPCHILDREN, empty, this, kButtonLeave);
    ButtonOf(kButtonLeave)->SetButtonImage(MahjongSkinPath(u"btn_leave.bmp"), false);
    ButtonOf(kButtonTrustee)->Create(u"", WS_CHILD | WS_VISIBLE | WS_DISABLED, empty, this, kButtonTrustee);
    ButtonOf(kButtonTrustee)->SetButtonImage(MahjongSkinPath(u"START_TRUSTEE.bmp"), false);
    // Four ticks a second, which OnTimer passes to OnMarkerTimer.
    SetTimer(kTimerDiscardMarker, 250);
    return 0;
}

// --- ITableSink

void CGameClientView::RepaintTable()
{
    // The state can change before the window exists; the sink methods then do nothing on screen,
    // and the first paint reads the state as it stands.
    if (GetSafeHwnd())
        UpdateGameView(nullptr);
}

void CGameClientView::RepaintDiscardMarker()
{
    // A chair at or beyond kViewChairs means that no discard is marked, and the test also guards
    // the array index below.
    if (!GetSafeHwnd() || m_state.arrowChair >= kViewChairs || m_imageDisc.IsNull())
        return;
    const CPoint at = m_state.discards[m_state.arrowChair].GetLastDiscardPoint();
    // Only one of the picture's eight cells is on screen, so a picture 400 wide needs just 50
    // pixels repainted. The rectangle must match the place where DrawTableView draws the marker.
    const CRect marker(at.x, at.y, at.x + m_imageDisc.GetWidth() / 8, at.y + m_imageDisc.GetHeight());
    UpdateGameView(&marker);
}

void CGameClientView::StartViewTimer(UINT id, UINT milliseconds)
{
    if (GetSafeHwnd())
        SetTimer(id, milliseconds);
}

void CGameClientView::StopViewTimer(UINT id)
{
    if (GetSafeHwnd())
        KillTimer(id);
}

void CGameClientView::ButtonChanged(int id)
{
    CSkinButton* button = ButtonOf(id);
    if (!button || !button->GetSafeHwnd())
        return;
    const ButtonState& state = m_state.Button(id);
    // Picture, caption and enabling are set before visibility, so a button that appears already
    // has its new look.
    button->SetButtonImage(MahjongSkinPath(state.image.c_str()), false);
    button->SetWindowText(state.caption.c_str());
    button->EnableWindow(state.enabled);
    button->ShowWindow(state.visible ? SW_SHOW : SW_HIDE);
}

void CGameClientView::ActionPanelChanged()
{
    m_actionPanel.Sync();
}

void CGameClientView::ScoreSheetChanged()
{
    m_scorePanel.Sync();
}

// --- Frame hooks

void CGameClientView::ResetTableView()
{
    m_state.Reset();
}

// Places everything relative to the horizontal centre and the top, middle or bottom of the view;
// in each pair index 0 is the top player and 1 the bottom one. In a view 1000 by 700, the discards
// anchor at (375, 210) and (625, 422). It measures child windows, so the buttons and the score
// panel must already be created.
void CGameClientView::LayoutTableView(int width, int height)
{
    const int cx = width / 2;
    const int h = height;
    const int XB = m_nXBorder, YB = m_nYBorder, XF = m_nXFace, YF = m_nYFace, XT = m_nXTimer, YT = m_nYTimer;
    m_ptName[0] = CPoint(cx + 8, YB - 4);
    m_ptName[1] = CPoint(cx + 5, h - YF - YB + 8);
    m_ptFace[0] = CPoint(cx - XF, YB - 3);
    m_ptFace[1] = CPoint(cx - XF, h - YF - YB + 5);
    m_ptTimer[0] = CPoint(cx - XT - XF - 2, YB + 17);
    m_ptTimer[1] = CPoint(cx - XF / 2 - XT - 2, h - YT - YB + 32);
    // The flags also fix the ready badges computed next: a badge's centre lies 3 + 22 = 25 pixels
    // left of the flag's left edge and 15 below its top.
    m_bankerFlagPoint = {CPoint(cx - XT - XF - 32, YB), CPoint(cx - XT - XF - 32, h - YB - 35)};
    // The ready badge stands just left of the banker flag, level with it:
    // the end of a round shows both.
    for (WORD chair = 0; chair < kViewChairs; ++chair)
        m_ptReady[chair] = CPoint(m_bankerFlagPoint[chair].x - kReadyBadgeGap - kReadyBadgeWidth / 2,
                                  m_bankerFlagPoint[chair].y + kBankerFlagSize / 2);
    m_tingMarkCentre = {CPoint(cx, YB + 100), CPoint(cx, h - YB - 123)};
    m_trusteePoint = {CPoint(cx - XF / 2 - XF - 70, YB), CPoint(cx - XF / 2 - XF - 70, h - YB - 35)};

    // Only the anchor is written; what a drawer holds is left alone, so a resize does not disturb
    // a running round.
    auto place = [](DrawerPlace& drawer, int x, int y) {
        drawer.x = x;
        drawer.y = y;
    };
    place(m_state.walls[0], cx - 200, h / 2 - 240);
    place(m_state.walls[1], cx - 230, h / 2 + 123);
    place(m_state.discards[0], cx - 125, h / 2 - 140);
    place(m_state.discards[1], cx + 125, h / 2 + 72);
    place(m_state.openHands[0], cx - 179, YF + YB + 10);
    place(m_state.openHands[1], cx + 185, h - YF - YB - 8);
    // The top player's melds run from right to left in steps of 85, the bottom player's from left
    // to right in steps of 100.
    const int topMelds[4] = {cx + 195, cx + 110, cx + 25, cx - 60};
    const int bottomMelds[4] = {cx - 240, cx - 140, cx - 40, cx + 60};
    for (std::size_t i = 0; i < kMaxMelds; ++i) {
        place(m_state.melds[0][i], topMelds[i], YF + YB + 15);
        place(m_state.melds[1][i], bottomMelds[i], h - YF - YB - 5);
    }
    place(m_state.flowers[0], cx + 305, YF + YB + 15);
    place(m_state.flowers[1], cx - 280, h - YF - YB - 75);
    place(m_state.opponentHand, cx - 200, YF + YB + 10);
    m_state.hand.SetAnchor(cx + 40, h - YF - YB - 5, 1, 2);
    m_actionPanel.SetAnchor(cx + 298, h - YB - 120);

    // The 12 button's size stands in for all the buttons. The formulas leave 10 pixels between
    // chip buttons: at a width of 80 they span cx - 140 to cx - 60, cx - 50 to cx + 30, and from
    // cx + 40 on.
    CRect chip;
    ButtonOf(kButtonChips12)->GetWindowRect(&chip);
    const int bw = chip.Width();
    const int bh = chip.Height();
    CRect score;
    m_scorePanel.GetWindowRect(&score);
    // The moves are collected and carried out together, which avoids showing a half-arranged
    // table. DeferWindowPos may return a different handle, so each call has to store its result
    // for the next; the 8 is only the initial room for the seven moves.
    HDWP batch = BeginDeferWindowPos(8);
    auto move = [&](CWnd& window, int x, int y) {
        batch = DeferWindowPos(batch, window.GetSafeHwnd(), nullptr, x, y, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    move(*ButtonOf(kButtonChips4), cx + 20 - 2 * bw, h - 190);
    move(*ButtonOf(kButtonChips8), cx + 30 - bw, h - 190);
    move(*ButtonOf(kButtonChips12), cx + 40, h - 190);
    move(*ButtonOf(kButtonStart), (width + bw) / 2, h - YB - 135);
    move(*ButtonOf(kButtonLeave), (width - bw) / 2 - 30, h - YB - 135);
    move(*ButtonOf(kButtonTrustee), width - XB - bw - 35, h - YB - bh + 20);
    // Centred across, with two fifths of the free height above it: a panel 200 high in a view 700
    // high starts at 200.
    move(m_scorePanel, (width - score.Width()) / 2, (2 * (h - score.Height())) / 5);
    EndDeferWindowPos(batch);
}

CRect CGameClientView::TurnTipArea()
{
    CRect client;
    GetClientRect(&client);
    // A missing picture counts as size zero, which gives an empty rectangle instead of a failed
    // size query.
    const int width = m_imageOutCardTip.IsNull() ? 0 : m_imageOutCardTip.GetWidth();
    const int height = m_imageOutCardTip.IsNull() ? 0 : m_imageOutCardTip.GetHeight();
    // At 145 above the bottom, or higher when the picture would reach down
    // over the hand's raised tile.
    const int top = std::min(client.Height() - 145, m_state.hand.Top() - height);
    const int left = (client.Width() - width) / 2;
    return CRect(left, top, left + width, top + height);
}

CRect CGameClientView::BankerFlagArea(WORD chair)
{
    // A chair out of range falls back to the top player's flag, which keeps the array access
    // within bounds.
    const CPoint flag = m_bankerFlagPoint[chair < kViewChairs ? chair : 0];
    // The flag picture holds four cells side by side, so one flag is a quarter of its width.
    const int width = m_imageUserFlag.IsNull() ? kBankerFlagSize : m_imageUserFlag.GetWidth() / 4;
    const int height = m_imageUserFlag.IsNull() ? kBankerFlagSize : m_imageUserFlag.GetHeight();
    return CRect(flag.x, flag.y, flag.x + width, flag.y + height);
}

CRect CGameClientView::ReadyBadgeArea(WORD chair) const
{
    const CPoint centre = m_ptReady[chair < kViewChairs ? chair : 0];
    return CRect(centre.x - kReadyBadgeWidth / 2, centre.y - kReadyBadgeHeight / 2, centre.x + kReadyBadgeWidth / 2,
                 centre.y + kReadyBadgeHeight / 2);
}

// Tiles in the hand are packed to the right: with three slots free, index 0 stands in the fourth
// slot, and its centre is 3.5 pitches from the left edge. The drawn tile is reckoned from the
// control's right end instead, half a pitch inwards.
CPoint CGameClientView::HandTileCentre(int index) const
{
    const CCardControl& hand = m_state.hand;
    const int x = index == kDrawnTileIndex ? hand.Left() + CCardControl::kWidth - kOwnPitchX / 2
                                           : hand.Left() + (CCardControl::kSlots - hand.Count() + index) * kOwnPitchX
                                                 + kOwnPitchX / 2;
    return CPoint(x, hand.Top() + CCardControl::kHeight / 2);
}

// --- Input

void CGameClientView::OnTimer(UINT_PTR id)
{
    // Ids other than these two belong to the frame view, which has to receive them for its own
    // timers to work.
    if (id == kTimerActionAnimation)
        m_state.OnActionTimer();
    else if (id == kTimerDiscardMarker)
        m_state.OnMarkerTimer();
    else
        CGameFrameView::OnTimer(id);
}

BOOL CGameClientView::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    bool redraw = false;
    // Cleared before tracking, so that a wish left over from an earlier mouse position cannot set
    // the hand cursor now.
    m_state.hand.wantsHandCursor = false;
    const bool onTile = m_state.hand.TrackHover(point.x, point.y, redraw);
    if (m_state.hand.wantsHandCursor)
        if (HCURSOR cursor = LoadResourceCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(kHandCursorId)))
            ::SetCursor(cursor);
    if (redraw)
        UpdateGameView(nullptr);
    // Over a tile the message ends here; passing it on would let the default cursor replace the
    // one just set.
    if (onTile)
        return TRUE;
    return CGameFrameView::OnSetCursor(window, hitTest, message);
}

void CGameClientView::OnLButtonDown(UINT flags, CPoint point)
{
    CGameFrameView::OnLButtonDown(flags, point);
    // A click lands before any cursor message when the mouse jumps there.
    bool redraw = false;
    // The redraw result is not used here; the call serves to bring the hover up to date for the
    // tile read next.
    m_state.hand.TrackHover(point.x, point.y, redraw);
    // Tile code 0 means that no tile is under the mouse, and nothing is sent. The discard is
    // posted, so this handler has returned before the session changes the table; the dialog reads
    // the tile from wParam.
    if (const TileCode tile = m_state.hand.GetHoverTile())
        if (CWnd* dialog = Dialog())
            dialog->PostMessage(WM_MJ_DISCARD, tile, tile);
}

BOOL CGameClientView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(DWORD(wParam))) {
    case kButtonStart:
        SendToDialog(WM_MJ_START);
        // The bet is cleared after SendToDialog has returned, so the session still sees the old
        // value while it handles the command. With 0 the chip on the table disappears at the next
        // paint.
        m_state.baseBet = 0;
        return TRUE;
    case kButtonLeave:
        SendToDialog(WM_MJ_LEAVE);
        m_state.baseBet = 0;
        return TRUE;
    case kButtonTrustee: SendToDialog(WM_MJ_TRUSTEE); return TRUE;
    case kButtonChips12: SendToDialog(WM_MJ_CHIPS12); return TRUE;
    case kButtonChips8: SendToDialog(WM_MJ_CHIPS8); return TRUE;
    case kButtonChips4: SendToDialog(WM_MJ_CHIPS4); return TRUE;
    default: return CGameFrameView::OnCommand(wParam, lParam);
    }
}

// --- Drawing

void CGameClientView::DrawOutlinedText(CDC* dc, const CString& text, COLORREF colour, COLORREF outline, int x, int y)
{
    // The text is drawn eight times, one pixel off in each direction, and then once in its own
    // colour on top. The order matters, as an outline drawn last would cover the letters.
    static constexpr int kOffsets[8][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    dc->SetTextColor(outline);
    for (const auto& offset : kOffsets)
        dc->TextOut(x + offset[0], y + offset[1], text);
    dc->SetTextColor(colour);
    dc->TextOut(x, y, text);
}

void CGameClientView::DrawChairs(CDC* dc, int width, int height)
{
    const int cx = width / 2;
    const int cy = height / 2;
    for (WORD chair = 0; chair < kViewChairs; ++chair) {
        // An empty seat is skipped as a whole, including its clock, badge and trustee mark.
        const tagUserData* user = GetUserInfo(chair);
        if (!user)
            continue;
        dc->SetBkMode(TRANSPARENT);
        CFont* old = dc->SelectObject(&m_textFont);
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        DrawOutlinedText(dc, CString(user->szNickname), kWhite, kBlack, m_ptName[chair].x, m_ptName[chair].y);
        CString treasure;
        treasure.Format(u"余额:%s", stud::FormatAmountText(user->score.lGameCoins).GetString());
        DrawOutlinedText(dc, treasure, kWhite, kBlack, m_ptName[chair].x + 3, m_ptName[chair].y + 18);
        // The previous font goes back before the frame's own drawing helpers run.
        dc->SelectObject(old);

        // The clock stands in the middle of the table for either player, so the arrow tells whose
        // turn it is. It follows currentChair and falls back to the chair with the running clock
        // when no current chair is set.
        if (const WORD seconds = GetUserTimer(chair); seconds > 0) {
            DrawUserTimer(dc, cx, cy, seconds, 99);
            if (!m_imageArrow.IsNull()) {
                const WORD pointed = m_state.currentChair != kNoViewChair ? m_state.currentChair : chair;
                // The arrow picture has four cells; the top player uses cell 0 and the bottom one
                // cell 2, which in a picture 160 wide starts at x 80.
                const int cell = m_imageArrow.GetWidth() / 4;
                const int h = m_imageArrow.GetHeight();
                if (pointed == kTopView)
                    m_imageArrow.AlphaDrawImage(dc, cx, cy + 20 - 2 * h, cell, h, 0, 0, kTransparentKey);
                else if (pointed == kBottomView)
                    m_imageArrow.AlphaDrawImage(dc, cx, cy + h - 10, cell, h, 2 * cell, 0, kTransparentKey);
            }
        }
        if (user->cbUserStatus == US_READY)
            DrawUserReady(dc, m_ptReady[chair].x, m_ptReady[chair].y);
        // The last argument is true for a player who is offline.
        DrawUserLogo(dc, user, m_ptFace[chair].x, m_ptFace[chair].y, user->cbUserStatus == US_OFFLINE);
        if (m_state.trusteeFlags[chair])
            m_imageTrustee.AlphaDrawImage(dc, m_trusteePoint[chair].x, m_trusteePoint[chair].y, kTransparentKey);
    }
}

void CGameClientView::DrawActions(CDC* dc, int width, int height)
{
    const int cx = width / 2;
    for (WORD chair = 0; chair < kViewChairs; ++chair) {
        const CPoint p = chair == kTopView ? CPoint(cx - 32, m_nYBorder + 95) : CPoint(cx - 32, height - m_nYBorder - 240);
        const BYTE code = m_state.actionCodes[chair];
        // An action and a discard exclude each other for a chair. A non-zero code whose animation
        // is not running draws neither, so the last discard does not show through until the code
        // is back at 0.
        if (code != 0 && m_state.animationRunning) {
            if (!m_imageActionAnimation.IsNull()) {
                // The sheet has 12 frames across and 6 rows down, the row chosen by the action.
                // The frame number wraps: frame 14 shows column 2, which with cells 100 wide is
                // copied from x 200.
                const int w = m_imageActionAnimation.GetWidth() / 12;
                const int h = m_imageActionAnimation.GetHeight() / 6;
                m_imageActionAnimation.DrawImage(dc, p.x + 54 - w / 2, p.y + 42 - h / 2, w, h,
                                                 (m_state.animationFrame % 12) * w, TableState::AnimationRow(code) * h);
            }
        } else if (code == 0 && m_state.lastDiscardChair == chair) {
            m_imageActionBack.AlphaDrawImage(dc, p.x, p.y, kTransparentKey);
            CardResource().ownHand.DrawTile(dc, m_state.lastDiscardTile, p.x + 15, p.y + 13);
        }
    }
}

// Paints from back to front: table, players, bet, tiles, then tips and marks. Later drawing covers
// earlier drawing, so moving a step changes what stays visible.
void CGameClientView::DrawTableView(CDC* dc, int width, int height)
{
    const int cx = width / 2;
    const int cy = height / 2;
    DrawViewImage(dc, m_imageBack, kViewImageFill);
    DrawViewImage(dc, m_imageCenter, kViewImageCentre);
    DrawChairs(dc, width, height);

    CFont* old = dc->SelectObject(&m_textFont);
    dc->SetBkMode(TRANSPARENT);
    CString bet;
    bet.Format(u"玩家底注:%s", stud::FormatAmountText(m_state.baseBet).GetString());
    DrawOutlinedText(dc, bet, kWhite, kBlack, 10, 15);
    // The score sheet receives its base score here, during painting, and only while the bet is
    // positive; a bet of 0 leaves the sheet's last value in place.
    if (m_state.baseBet > 0) {
        m_state.scoreSheet.SetBaseScore(m_state.baseBet);
        // The chip is the first of the button picture's four cells, and here white is the
        // transparent colour instead of the magenta key.
        if (!m_imageChips.IsNull())
            m_imageChips.AlphaDrawImage(dc, cx - 314, cy - 25, m_imageChips.GetWidth() / 4, m_imageChips.GetHeight(),
                                        0, 0, RGB(255, 255, 255));
        dc->SetTextColor(kBlack);
        CRect box(cx - 310, cy - 16, cx - 210, cy + 2);
        dc->DrawText(stud::FormatAmountText(m_state.baseBet), &box, kCentredLine);
    }
    dc->SelectObject(old);

    // The range test hides the flag while there is no banker and keeps the index within the array.
    if (m_state.bankerChair < kViewChairs && !m_imageUserFlag.IsNull()) {
        const CPoint flag = m_bankerFlagPoint[m_state.bankerChair];
        m_imageUserFlag.AlphaDrawImage(dc, flag.x, flag.y, m_imageUserFlag.GetWidth() / 4, m_imageUserFlag.GetHeight(),
                                       0, 0, kTransparentKey);
    }
    CCardResource& tiles = CardResource();
    for (int chair = 0; chair < kViewChairs; ++chair) {
        tiles.Draw(dc, m_state.openHands[std::size_t(chair)].Layout());
        tiles.Draw(dc, m_state.discards[std::size_t(chair)].Layout());
        for (const CWeaveCard& meld : m_state.melds[std::size_t(chair)])
            tiles.Draw(dc, meld.Layout());
        tiles.Draw(dc, m_state.flowers[std::size_t(chair)].Layout());
    }
    tiles.Draw(dc, m_state.walls[0].Layout());
    tiles.Draw(dc, m_state.walls[1].Layout());
    tiles.Draw(dc, m_state.opponentHand.Layout());
    // The player's own hand comes last among the tiles, so its tiles lie over the others where
    // they meet.
    tiles.Draw(dc, m_state.hand.Layout());

    const CRect tip = TurnTipArea();
    if (m_state.outCardTip == 1 && !m_imageOutCardTip.IsNull())
        m_imageOutCardTip.AlphaDrawImage(dc, tip.left, tip.top, kTransparentKey);
    // The wait tip shares the turn tip's top edge but is centred by its own width.
    if (m_state.waitTip == 1 && !m_imageWaitTip.IsNull())
        m_imageWaitTip.AlphaDrawImage(dc, (width - m_imageWaitTip.GetWidth()) / 2, tip.top, kTransparentKey);
    for (int chair = 0; chair < kViewChairs; ++chair)
        if (m_state.tingFlags[std::size_t(chair)] == 1 && !m_imageTingFlag.IsNull()) {
            // The point is the centre of the mark, so half the picture's size is taken off, and
            // the mark is raised by a further 10 pixels.
            const CPoint c = m_tingMarkCentre[std::size_t(chair)];
            m_imageTingFlag.AlphaDrawImage(dc, c.x - m_imageTingFlag.GetWidth() / 2,
                                           c.y - m_imageTingFlag.GetHeight() / 2 - 10, kTransparentKey);
        }
    DrawActions(dc, width, height);
    if (m_state.arrowChair < kViewChairs && !m_imageDisc.IsNull()) {
        const CPoint at = m_state.discards[m_state.arrowChair].GetLastDiscardPoint();
        const int w = m_imageDisc.GetWidth() / 8;
        // The frame picks the source cell directly: frame 3 with cells 50 wide reads from x 150.
        // Nothing wraps it here, so markerFrame has to stay between 0 and 7.
        m_imageDisc.DrawImage(dc, at.x, at.y, w, m_imageDisc.GetHeight(), w * m_state.markerFrame, 0);
    }
}

} // namespace mahjong
