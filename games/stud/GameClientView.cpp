/*
 * Turns the state kept in the table object into pictures and child buttons, and turns mouse and
 * button input into window messages for the game dialog. The table calls back through the sink
 * methods to ask for repaints, timers and the deal sound, while timer ticks travel the other way,
 * from the window into the table. Drawing reads the table afresh on each repaint, so a change
 * becomes visible after RepaintTable. Layout has to run before the points it computes are of use
 * to drawing, and the button helpers do nothing until OnCreate has made the windows.
 */
#include "GameClientView.h"

#include "CWinApp.h"
#include "DrawingConstants.h"
#include "GameFrameDlg.h"
#include "Global.h"
#include "IniFile.h"
#include "RoundResult.h"
#include "StudControlIds.h"
#include "TickCount.h"
#include "WindowApi.h"

namespace stud {

namespace {

// Magenta is the key colour handed to the keyed draws of the tray, the history panel and the
// flying card back.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kSeatText = 0x00FFFF;      // yellow as a colour reference
constexpr COLORREF kStakeText = 0xFAFAFA;
constexpr char16_t kSkinKey[] = u"stud14";

// The buttons in the order the view holds them, with their pictures.
struct ButtonSpec {
    UINT id;
    const char16_t* image;
};
// An entry's index here is also its index in m_buttons, so the two arrays must keep the same
// length and order. The three raise buttons share one picture.
constexpr std::array<ButtonSpec, 10> kButtons = {{
    {IDC_START, u"btn_start.png"},
    {IDC_LEAVE, u"btn_leave.png"},
    {IDC_FOLLOW, u"btn_follow.bmp"},
    {IDC_FOLD, u"btn_giveup.bmp"},
    {IDC_RAISE_FOUR, u"btn_Chips.bmp"},
    {IDC_RAISE_TWO, u"btn_Chips.bmp"},
    {IDC_RAISE_ONE, u"btn_Chips.bmp"},
    {IDC_SHOW_HAND, u"btn_studpoker.bmp"},
    {IDC_UNLOCK, u"TableLock.bmp"},
    {IDC_LOCK, u"TableUnLock.bmp"},
}};

// The operation buttons in the order of the layout file's button keys:
// follow, show hand, raise by four, by two, by one, fold.
constexpr std::array<UINT, 6> kOperationButtons = {IDC_FOLLOW, IDC_SHOW_HAND, IDC_RAISE_FOUR,
                                                   IDC_RAISE_TWO, IDC_RAISE_ONE, IDC_FOLD};
// Runs parallel to kOperationButtons and counts pixels below the middle of the view. The buttons
// sit in pairs on three rows 38 pixels apart: follow and show hand at 218, raise by four and by
// two at 256, raise by one and fold at 294.
constexpr std::array<int, 6> kOperationRowY = {218, 218, 256, 256, 294, 294};

CString SkinFile(const char16_t* file)
{
    return CGlobal::instance().GetGameSkinPath(kSkinKey) + file;
}

// Large amounts in ten-thousands (万) and hundred-millions (亿) with two
// decimals cut, smaller ones as they are.
CString UnitText(std::int64_t amount)
{
    const bool negative = amount < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest 64-bit
    // value, whose signed negation would overflow.
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(amount) : std::uint64_t(amount);
    CString text;
    if (magnitude >= 100000000ULL) {
        // Works in hundredths of the unit, so the cut needs no floating point: 123456789 gives 123
        // hundredths, shown as 1.23亿.
        const std::uint64_t hundredths = magnitude / 1000000ULL;
        text.Format(u"%s%I64u.%02u亿", negative ? u"-" : u"", hundredths / 100, unsigned(hundredths % 100));
    } else if (magnitude >= 10000ULL) {
        // Digits are dropped, not rounded: 19999 gives 199 hundredths and shows as 1.99万, never
        // 2.00万.
        const std::uint64_t hundredths = magnitude / 100ULL;
        text.Format(u"%s%I64u.%02u万", negative ? u"-" : u"", hundredths / 100, unsigned(hundredths % 100));
    } else {
        text.Format(u"%I64d", amount);
    }
    return text;
}

} // namespace

CGameClientView::CGameClientView() : CGameFrameView(true, 24, nullptr), m_table(*this)
{
    m_imageTitle.SetLoadInfo(SkinFile(u"TITLE.PNG"), true);
    m_imageViewFill.SetLoadInfo(SkinFile(u"VIEW_FILL.png"), true);
    m_imageBackground.SetLoadInfo(SkinFile(u"background.PNG"), true);
    m_imageTray.SetLoadInfo(SkinFile(u"BtnBackground.PNG"), true);
    m_imageHistory.SetLoadInfo(SkinFile(u"table_score.png"), true);
    m_imageBanner.LoadImage(SkinFile(u"studpoker.PNG"));
    m_imageCardBack.SetLoadInfo(CGlobal::instance().GetSkinPath() + u"Poker/Game_Card_BACK.PNG", true);
    // Every repaint's texts are in this one font, made and matched once.
    m_tableFont.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"宋体");

    // The layout file's x offsets; its y keys have no effect.
    CINIFile layout(SkinFile(u"stud14.ini"), 256);
    m_trayOffsetX = layout.GetKeyVal(u"位置", u"下注区背景X", 0);
    for (int d = 0; d < 6; ++d) {
        CString key;
        // The keys run from 按钮0_x to 按钮5_x, and the number is the index into kOperationButtons, so
        // 按钮1_x shifts the show hand button. Reordering that array would hand the offsets to the
        // wrong buttons.
        key.Format(u"按钮%d_x", d);
        m_buttonOffsetX[std::size_t(d)] = layout.GetKeyVal(u"位置", key, 0);
    }
}

CGameClientView::~CGameClientView() = default;

int CGameClientView::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 makes window creation fail, so no button is made on a view whose base part did
    // not come up.
    if (CGameFrameView::OnCreate(cs) == -1)
        return -1;
    const CRect empty(0, 0, 0, 0);
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        // Without WS_VISIBLE the buttons start hidden and appear through ShowButton. The rectangle
        // is empty because LayoutTableView places them later, and it moves them without setting a
        // size.
        m_buttons[i].Create(u"", WS_CHILD, empty, this, kButtons[i].id);
        m_buttons[i].SetButtonImage(SkinFile(kButtons[i].image), false);
    }
    return 0;
}

// Finds the button by searching kButtons; an id that is not listed gives null, which callers must
// check.
CSkinButton* CGameClientView::Button(UINT id)
{
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i].id == id)
            return &m_buttons[i];
    return nullptr;
}

// The handle test makes this a silent no-op while the button has no window, so the state asked for
// then is not remembered.
void CGameClientView::ShowButton(UINT id, bool shown)
{
    if (CSkinButton* button = Button(id); button && button->GetSafeHwnd())
        button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void CGameClientView::EnableButton(UINT id, bool enabled)
{
    if (CSkinButton* button = Button(id); button && button->GetSafeHwnd())
        button->EnableWindow(enabled);
}

// The two lock buttons lie on the same spot and one of them shows at a time. The flag is stored
// even when there are no windows yet, which lets LayoutTableView apply it later.
void CGameClientView::SetLockButton(bool locked)
{
    m_locked = locked;
    ShowButton(IDC_UNLOCK, locked);
    ShowButton(IDC_LOCK, !locked);
}

// --- IStudTableSink

void CGameClientView::RepaintTable()
{
    // The table can change before the view has a window; its state is kept and the repaint is
    // simply skipped.
    if (GetSafeHwnd())
        UpdateGameView(nullptr);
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

void CGameClientView::PlayDealSound()
{
    if (CGameFrameDlg* frame = GetFrame())
        frame->PlayGameSound(CGlobal::instance().GetGameSoundPath(kSkinKey) + u"SEND_CARD.wav");
}

void CGameClientView::DealFinished()
{
    // Posted rather than sent, so the dialog handles it from the message queue after the table's
    // current call has returned, not in the middle of it.
    PostToDialog(WM_STUD_DEAL_FINISHED, 0, 0);
}

// The game dialog is the program's main window and the frame of the view;
// the frame is asked first, so a dialog made without the program's
// application object (a test) hears the view too.
CWnd* CGameClientView::Dialog()
{
    if (CWnd* frame = GetFrame())
        return frame;
    return AfxGetMainWnd();
}

void CGameClientView::SendToDialog(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* dialog = Dialog())
        dialog->SendMessage(message, wParam, lParam);
}

void CGameClientView::PostToDialog(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* dialog = Dialog())
        dialog->PostMessage(message, wParam, lParam);
}

// --- Frame hooks

void CGameClientView::ResetTableView()
{
    // The table is cleared before the repaint, so the old round is not drawn again. The lock
    // buttons are left alone, as the lock state outlives a round.
    m_table.Reset();
    for (UINT id : {IDC_START, IDC_LEAVE})
        ShowButton(id, false);
    for (UINT id : kOperationButtons)
        ShowButton(id, false);
    RepaintTable();
}

void CGameClientView::LayoutTableView(int width, int height)
{
    // Must come first: the points copied below are read from the table after it has laid itself
    // out for this size.
    m_table.Layout(width, height);
    const int c = width / 2;
    const int d = height / 2;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        m_ptName[seat] = CPoint(m_table.namePoints[std::size_t(seat)].x, m_table.namePoints[std::size_t(seat)].y);
        m_ptFace[seat] = CPoint(m_table.facePoints[std::size_t(seat)].x, m_table.facePoints[std::size_t(seat)].y);
        m_ptTimer[seat] = CPoint(m_table.timerPoints[std::size_t(seat)].x, m_table.timerPoints[std::size_t(seat)].y);
        m_ptReady[seat] = CPoint(m_table.readyPoints[std::size_t(seat)].x, m_table.readyPoints[std::size_t(seat)].y);
    }
    auto place = [this](UINT id, int x, int y) {
        if (CSkinButton* button = Button(id); button && button->GetSafeHwnd())
            button->SetWindowPos(static_cast<const CWnd*>(nullptr), x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The Start button's width decides where Leave goes. With a view 1000 wide and a button 90
    // wide, Leave lands at 400 and Start at 510, leaving 20 pixels between them if both are
    // equally wide. Without a window the width counts as 0.
    CRect start(0, 0, 0, 0);
    if (CSkinButton* button = Button(IDC_START); button && button->GetSafeHwnd())
        button->GetWindowRect(&start);
    place(IDC_LEAVE, c - start.Width() - 10, d + 156);
    place(IDC_START, c + 10, d + 156);
    for (std::size_t k = 0; k < kOperationButtons.size(); ++k)
        place(kOperationButtons[k], c + m_buttonOffsetX[k], d + kOperationRowY[k]);
    place(IDC_UNLOCK, 200, 10);
    place(IDC_LOCK, 200, 10);
    // Shows the lock button that matches the stored flag, which may have been set before the
    // windows existed.
    SetLockButton(m_locked);
}

// --- Input

void CGameClientView::OnTimer(UINT_PTR id)
{
    if (id == kTimerPeek) {
        // Window timers repeat, so this one is stopped by hand to end the peek just once.
        KillTimer(kTimerPeek);
        m_table.Row(kOwnSeat).RevealFirstCard(false);
        RepaintTable();
        // The mouse may not have moved since the card was covered, so a cursor message is posted
        // to have the pointer's shape decided again.
        PostMessage(WM_SETCURSOR, WPARAM(HandleValue(m_hWnd)), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return;
    }
    // The table gets the first look at other timers; ids it does not claim go on to the frame
    // view.
    if (!m_table.OnTimer(UINT(id)))
        CGameFrameView::OnTimer(id);
}

BOOL CGameClientView::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    CPoint point;
    // The cursor position comes in screen coordinates, while the card row is tested in those of
    // the view. Returning TRUE ends the handling, so the base class does not replace the cursor
    // the row has chosen.
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_table.Row(kOwnSeat).TrackCursor(POINT{point.x, point.y}))
        return TRUE;
    return CGameFrameView::OnSetCursor(window, hitTest, message);
}

void CGameClientView::OnLButtonDown(UINT flags, CPoint point)
{
    CGameFrameView::OnLButtonDown(flags, point);
    CCardControl& own = m_table.Row(kOwnSeat);
    // The card is uncovered on the press and stays so while the button is held; the count-down to
    // cover it starts with the release.
    if (own.PressAt(POINT{point.x, point.y})) {
        own.RevealFirstCard(true);
        RepaintTable();
    }
}

void CGameClientView::OnLButtonUp(UINT flags, CPoint point)
{
    CGameFrameView::OnLButtonUp(flags, point);
    if (m_table.Row(kOwnSeat).ReleaseAt(POINT{point.x, point.y})) {
        // Setting a timer under an id already running restarts it, so a second click during the
        // peek gives the full time again.
        SetTimer(kTimerPeek, kPeekMilliseconds);
        SendToDialog(WM_STUD_PEEK_CARD, 0, 0);
    }
}

void CGameClientView::LockClicked(UINT message)
{
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // is 512 milliseconds. The flag lets the very first click through, and a refused click does
    // not extend the wait. Both lock buttons share this guard.
    if (m_lockClicked && now - m_lastLockClick < kLockGuardMilliseconds)
        return;
    m_lockClicked = true;
    m_lastLockClick = now;
    SendToDialog(message, 0, 0);
}

BOOL CGameClientView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Other notifications go to the base class. BN_CLICKED is 0, so menu commands pass this test
    // as well, and the default branch hands on those with unknown ids.
    if (HIWORD(DWORD(wParam)) != BN_CLICKED)
        return CGameFrameView::OnCommand(wParam, lParam);
    switch (LOWORD(DWORD(wParam))) {
    case IDC_START:
        // Ends any chip movement still running before the dialog acts on the start.
        m_table.StopChipMove();
        SendToDialog(WM_STUD_START, 0, 0);
        return TRUE;
    case IDC_LEAVE: SendToDialog(WM_STUD_LEAVE, 0, 0); return TRUE;
    case IDC_FOLLOW: SendToDialog(WM_STUD_BET, 0, 4); return TRUE;
    case IDC_FOLD: SendToDialog(WM_STUD_FOLD, 0, 0); return TRUE;
    case IDC_RAISE_FOUR: SendToDialog(WM_STUD_RAISE_FOUR, 0, 0); return TRUE;
    case IDC_RAISE_TWO: SendToDialog(WM_STUD_RAISE_TWO, 0, 0); return TRUE;
    case IDC_RAISE_ONE: SendToDialog(WM_STUD_RAISE_ONE, 0, 0); return TRUE;
    case IDC_SHOW_HAND: SendToDialog(WM_STUD_SHOW_HAND, 0, 0); return TRUE;
    case IDC_UNLOCK: LockClicked(WM_STUD_UNLOCK); return TRUE;
    case IDC_LOCK: LockClicked(WM_STUD_LOCK); return TRUE;
    default: return CGameFrameView::OnCommand(wParam, lParam);
    }
}

// --- Drawing

CString CGameClientView::AmountText(std::int64_t amount) const
{
    return m_table.DecimalMode() ? ScoreText(amount, true, false) : UnitText(amount);
}

// Paints from back to front, so the order of the calls decides what covers what: the flying card
// passes over seats, cards and stacks, and the banner lies over that. The font and background mode
// are put back at the end, so the caller's device context does not keep the view's font selected.
void CGameClientView::DrawTableView(CDC* dc, int width, int height)
{
    CFont* oldFont = dc->SelectObject(&m_tableFont);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const int c = width / 2;
    const int d = height / 2;

    DrawViewImage(dc, m_imageViewFill, kViewImageFill);
    DrawViewImage(dc, m_imageBackground, kViewImageCentre);
    m_imageTitle.BitBlt(dc, m_nXBorder, m_nYBorder);
    if (m_table.ChipTrayShown())
        m_imageTray.AlphaDrawImage(dc, c + m_trayOffsetX, d + 213, kKey);

    DrawSeats(dc);
    for (WORD seat = 0; seat < kSeatCount; ++seat)
        m_table.Row(seat).Draw(dc);
    // There are two stacks for each seat; those with nothing in them are skipped.
    for (int index = 0; index < 2 * kSeatCount; ++index) {
        const CGoldView& stack = m_table.Stack(index);
        if (stack.GetAmount() <= 0)
            continue;
        const POINT at = m_table.StackDrawPoint(index);
        stack.Draw(dc, at.x, at.y);
    }
    DrawStakes(dc);

    if (m_table.IsDealing() && !m_imageCardBack.IsNull()) {
        const POINT flying = m_table.FlyingPoint();
        // A third of the picture's width is drawn, starting at its left edge.
        m_imageCardBack.AlphaDrawImage(dc, flying.x, flying.y, m_imageCardBack.GetWidth() / 3,
                                       m_imageCardBack.GetHeight(), 0, 0, kKey);
    }
    if (m_table.BannerOn() && !m_imageBanner.IsNull())
        m_imageBanner.DrawImage(dc, (width - m_imageBanner.GetWidth()) / 2, (height - m_imageBanner.GetHeight()) / 2);
    DrawHistory(dc, width);

    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void CGameClientView::DrawSeats(CDC* dc)
{
    const COLORREF oldColour = dc->SetTextColor(kSeatText);
    for (WORD seat = 0; seat < kSeatCount; ++seat) {
        const tagUserData* user = GetUserInfo(seat);
        if (!user)
            continue;
        const POINT name = m_table.namePoints[seat];
        // Seat 1 has its text end at the name point instead of starting there. The alignment is
        // restored within the loop, so it does not leak into the next seat.
        const UINT oldAlign = dc->SetTextAlign(seat == 1 ? TA_RIGHT : TA_LEFT);
        dc->TextOut(name.x, name.y, CString(user->szNickname));
        std::int64_t amount = user->score.lGameCoins;
        // During play the amount comes from the table, which knows the coins still in hand;
        // otherwise the user's own record is shown.
        if (user->cbUserStatus == US_PLAY)
            amount = m_table.CoinsInHand(seat);
        dc->TextOut(name.x, name.y + 16, AmountText(amount));
        dc->SetTextAlign(oldAlign);
        if (const WORD seconds = GetUserTimer(seat); seconds != 0)
            DrawUserTimer(dc, m_table.timerPoints[seat].x, m_table.timerPoints[seat].y, seconds, 99);
        if (user->cbUserStatus == US_READY)
            DrawUserReady(dc, m_table.readyPoints[seat].x, m_table.readyPoints[seat].y);
        DrawUserLogo(dc, user, m_table.facePoints[seat].x, m_table.facePoints[seat].y,
                     user->cbUserStatus == US_OFFLINE);
    }
    dc->SetTextColor(oldColour);
}

void CGameClientView::DrawStakes(CDC* dc)
{
    const COLORREF oldColour = dc->SetTextColor(kStakeText);
    const std::int64_t values[3] = {m_table.MaxScore(), m_table.CellScore(), m_table.Pot()};
    for (int line = 0; line < 3; ++line) {
        // A zero value leaves its line blank rather than moving the others up, since the position
        // follows from the index: the pot is always on the third line, 48 pixels below the border.
        if (values[line] == 0)
            continue;
        CString text;
        // Decimal mode shows whole thousands here with the rest cut, so 2500 is written as 2.
        if (m_table.DecimalMode())
            text.Format(u"%I64d", values[line] / 1000);
        else
            text = UnitText(values[line]);
        CRect box(m_nXBorder + 80, m_nYBorder + 10 + 19 * line, m_nXBorder + 140, m_nYBorder + 22 + 19 * line);
        dc->DrawText(text, &box, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    dc->SetTextColor(oldColour);
}

void CGameClientView::DrawHistory(CDC* dc, int width)
{
    // The panel's width fixes where the text goes, so without the picture nothing is written at
    // all.
    if (m_imageHistory.IsNull())
        return;
    const int left = width - m_imageHistory.GetWidth();
    m_imageHistory.AlphaDrawImage(dc, left, 0, kKey);
    const COLORREF oldColour = dc->SetTextColor(kStakeText);
    for (WORD k = 0; k < kSeatCount; ++k) {
        const HistorySlot& slot = m_table.History(k);
        dc->TextOut(left + 8, 5 + 20 * k, CString(slot.name.c_str()));
        // A slot without a user id still has its name drawn, but no total.
        if (slot.userId == 0)
            continue;
        CString total;
        if (m_table.DecimalMode())
            total = ScoreText(slot.total, true, false);
        else
            total.Format(u"%I64d", slot.total);
        dc->TextOut(left + 98, 5 + 20 * k, total);
    }
    dc->SetTextColor(oldColour);
}

} // namespace stud
