/*
 * Draws the table and turns mouse and button input into changes of the table state or messages to
 * the dialog. The state in m_state holds the positions, button states, bets and cards; it calls
 * back through the sink methods, which bring the child windows into line with it, and painting
 * reads it afresh. OnCreate makes the child windows before a layout can move them. A paint copies
 * a kept base layer first and lays the changing parts over it. Kept pictures are composed again
 * when the key text or revision they were made from no longer matches.
 */
#include "GameClientView.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BetAreas.h"

#include "ApplyUser.h"
#include "BettingViewParts.h"
#include "CardControl.h"
#include "ChipTable.h"
#include "ControlIds.h"
#include "CWinApp.h"
#include "Cursors.h"
#include "GameClientText.h"
#include "GameFrameDlg.h"
#include "GameRecord.h"
#include "Global.h"
#include "MoneyText.h"
#include "ProgramResources.h"
#include "WindowApi.h"

namespace bullhand {

namespace {

constexpr int kKindId = 20025;
constexpr COLORREF kText = RGB(255, 234, 0);
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr UINT kCardRevealed = 0x0400 + 300;
constexpr UINT kEllipsisLine = DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// A panel text written at its place's top left (TextOut) rather than laid
// in its rectangle: no DrawText format has every bit set.
constexpr UINT kAtPoint = 0xFFFFFFFF;

const char16_t* const kQueueNames[4] = {u"桥", u"顺", u"出", u"倒"};

// Runs parallel to kViewButtons: entry i is the picture of button i. A button added or moved there
// needs the same change here. The sound button must stay last, because OnCreate gives it its
// picture separately and its loop leaves out the last entry.
const char16_t* const kButtonImages[23] = {
    u"100.bmp", u"1000.bmp", u"1W.bmp", u"10W.bmp", u"50W.bmp", u"100W.bmp", u"500W.bmp", u"1000W.bmp",
    u"BT_APPLY_BANKER.PNG", u"BT_CANCEL_BANKER.PNG", u"BT_SCORE_MOVE_L.PNG", u"BT_SCORE_MOVE_R.PNG",
    u"AutoShowCard.PNG", u"ManualShowCard.PNG", u"BT_APPLY_BANKER.PNG", u"BT_APPLY_BANKER.PNG",
    u"BT_APPLY_BANKER.PNG", u"BT_APPLY_BANKER.PNG", u"BT_KeepUseCard.PNG", u"BtListUp.bmp", u"BtListDown.bmp",
    u"BT_BANK.PNG", u"BackSoundC.PNG"};

// Turns a control id into its place in kViewButtons, which is also its place in m_buttons and
// kButtonImages. IDC_APPLY_BANKER (206), for example, gives 8. An id that is no view button gives
// -1.
int IndexOfButton(int controlId)
{
    for (std::size_t i = 0; i < kViewButtons.size(); ++i)
        if (kViewButtons[i] == controlId)
            return int(i);
    return -1;
}

// The Chinese text serves both as the key and as the built-in wording, so a text without an entry
// still has something to show.
CString GameText(const char16_t* text)
{
    return GetGameText(kKindId, text, text);
}

} // namespace

// Builds the C++ objects and names their pictures, but makes no child windows; those need the
// view's own window and follow in OnCreate. The state receives this view as its sink, so the sink
// methods that touch a window check for its handle first.
CGameClientView::CGameClientView() : CGameFrameView(true, 24, nullptr), m_state(*this)
{
    m_ApplyUser = std::make_unique<CApplyUser>();
    m_GameRecord = std::make_unique<CGameRecord>();
    for (auto& control : m_HandCardControl)
        control = std::make_unique<CCardControl>();
    m_KeyCardControl = std::make_unique<CCardControl>();
    m_tableFont.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, u"Arial");

    const CString skin = CGlobal::instance().GetGameSkinPath(u"torvane10");
    m_ImageViewFill.SetLoadInfo(skin + u"/VIEW_FILL.PNG", true);
    m_ImageViewBack.SetLoadInfo(skin + u"VIEW_BACK.PNG", true);
    m_PngWinFlags.LoadImage(skin + u"WIN_FLAGS.PNG");
    m_ImageJettonView.SetLoadInfo(skin + u"JETTOM_VIEW.PNG", true);
    m_ImageScoreNumber.SetLoadInfo(skin + u"SCORE_NUMBER.PNG", true);
    m_ImageMeScoreNumber.SetLoadInfo(skin + u"ME_SCORE_NUMBER.PNG", true);
    m_ImageTimerBack.SetLoadInfo(skin + u"TimerBack.bmp", true);
    m_ImageFrameShunMen.SetLoadInfo(skin + u"ShunMen.PNG", true);
    m_ImageFrameDaoMen.SetLoadInfo(skin + u"DaoMen.PNG", true);
    m_ImageFrameQiao.SetLoadInfo(skin + u"Qiao.PNG", true);
    m_ImageFrameDuiMen.SetLoadInfo(skin + u"DuiMen.PNG", true);
    m_ImageFrameAllLose.SetLoadInfo(skin + u"AllLoseFrame.PNG", true);
    m_ImageMeBanker.SetLoadInfo(skin + u"ME_BANKER.PNG", true);
    m_ImageChangeBanker.SetLoadInfo(skin + u"CHANGE_BANKER.PNG", true);
    m_ImageNoBanker.SetLoadInfo(skin + u"NO_BANKER.PNG", true);
    m_ImageDeckHint.SetLoadInfo(skin + u"RandCard.PNG", true);
    m_ImageGameEnd.SetLoadInfo(skin + u"GAME_END.PNG", true);
    m_ImageGameCard.SetLoadInfo(skin + u"GAME_CARD.png", true);
    m_ImageStatusTip.SetLoadInfo(skin + u"GameStatusTip.png", true);
    m_ImageBanker.SetLoadInfo(skin + u"Banker.bmp", true);
}

CGameClientView::~CGameClientView() = default;

CString CGameClientView::SkinPath(LPCTSTR file) const
{
    return CGlobal::instance().GetGameSkinPath(u"torvane10") + file;
}

// Returning -1 makes Windows abandon the creation, so no child is made on a view whose frame part
// failed. The history and applicant windows are created hidden, since DrawTableView paints their
// content into the table itself.
int CGameClientView::OnCreate(LPCREATESTRUCT cs)
{
    if (CGameFrameView::OnCreate(cs) == -1)
        return -1;
    m_GameRecord->Create(this);
    m_GameRecord->ShowWindow(SW_HIDE);
    m_ApplyUser->Create(this);
    m_ApplyUser->ShowWindow(SW_HIDE);
    const CRect empty(0, 0, 0, 0);
    for (int i = 0; i < kHandCount; ++i)
        m_HandCardControl[std::size_t(i)]->Create(this, UINT(IDC_HAND_CARDS + i));
    m_KeyCardControl->Create(this, IDC_KEY_CARD);
    for (std::size_t i = 0; i < kViewButtons.size(); ++i) {
        const int id = kViewButtons[i];
        // The state may have changed a button before its window existed, and ButtonChanged drops
        // such calls. Reading visibility and enabling from the state here makes up for them.
        const ButtonState& state = m_state.Button(id);
        DWORD style = WS_CHILD;
        if (state.visible)
            style |= WS_VISIBLE;
        if (!state.enabled)
            style |= WS_DISABLED;
        // Buttons start with an empty rectangle. LayoutTableView later moves them with SWP_NOSIZE,
        // so it never gives them a size either.
        m_buttons[i].Create(u"", style, empty, this, UINT(id));
    }
    // The settings button first, then the rest in the order they were made.
    m_buttons[std::size_t(IndexOfButton(IDC_SOUND))].SetButtonImage(SkinPath(u"BackSoundC.PNG"), false);
    // Stops one short of the end: the last entry is IDC_SOUND, whose picture was set just above.
    for (std::size_t i = 0; i + 1 < kViewButtons.size(); ++i)
        m_buttons[i].SetButtonImage(SkinPath(kButtonImages[i]), false);
    return 0;
}

// Gives null for an id that is no view button, so callers test the result. A pointer that is not
// null still says nothing about the window, which may not have been created yet.
CSkinButton* CGameClientView::ButtonOf(int controlId)
{
    const int index = IndexOfButton(controlId);
    return index < 0 ? nullptr : &m_buttons[std::size_t(index)];
}

// Strips 0 to kHandCount - 1 are the hands and kKeyCardStrip is the key card; another number gives
// null, and the strip methods below then do nothing.
CCardControl* CGameClientView::StripOf(int strip)
{
    if (strip >= 0 && strip < kHandCount)
        return m_HandCardControl[std::size_t(strip)].get();
    return strip == kKeyCardStrip ? m_KeyCardControl.get() : nullptr;
}

// The game dialog is the program's main window and the frame the view
// belongs to; the frame is asked first, so a dialog made without the
// program's application object (a test) hears the view too.
void CGameClientView::SendToDialog(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* dialog = GetFrame();
    if (!dialog)
        dialog = AfxGetMainWnd();
    // SendMessage returns after the dialog has handled the message, so changes the dialog makes to
    // the table state are already in place when the caller goes on.
    if (dialog)
        dialog->SendMessage(message, wParam, lParam);
}

// The scale is kept in two places that must agree: OnSetCursor divides by the state's
// m_moneyScale, while DrawMyBets looks at the global flag.
void CGameClientView::SetChipValues(const std::array<std::int64_t, kChipCount>& values, bool scale)
{
    m_state.SetChipValues(values, scale);
    g_moneyScaleFlag = scale ? 1 : 0;
}

void CGameClientView::SetSoundButtonImage(LPCTSTR file)
{
    if (CSkinButton* button = ButtonOf(IDC_SOUND))
        button->SetButtonImage(SkinPath(file), false);
}

void CGameClientView::ClearApplicants()
{
    m_ApplyUser->ClearApplicants();
}

// --- ITableStateSink

void CGameClientView::RepaintTable()
{
    UpdateGameView(nullptr);
}

// Copies the state's view of one button to its window; the state stays the master. Without a
// window the call is dropped, because OnCreate reads the same state when it makes the button.
void CGameClientView::ButtonChanged(int controlId)
{
    CSkinButton* button = ButtonOf(controlId);
    if (!button || !button->GetSafeHwnd())
        return;
    const ButtonState& state = m_state.Button(controlId);
    // One button serves two purposes, leaving the bank and withdrawing an application, so its
    // picture is chosen again at each change.
    if (controlId == IDC_CANCEL_BANKER)
        button->SetButtonImage(SkinPath(m_state.m_cancelShowsStepDown ? u"BT_CANCEL_BANKER.PNG" : u"BT_CANCEL_APPLY.PNG"),
                               false);
    button->EnableWindow(state.enabled);
    button->ShowWindow(state.visible ? SW_SHOW : SW_HIDE);
}

// A window timer needs a window: before creation or after destruction the request is dropped, not
// kept for later.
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

void CGameClientView::OnTableUsersChanged()
{
    m_state.DropBankerWithoutRecord();
}

// An empty optional means that the chair has no user record, which is not the same as a user with
// 0 coins.
std::optional<std::int64_t> CGameClientView::TreasureAtViewChair(WORD viewChair) const
{
    if (const tagUserData* user = GetUserInfo(viewChair))
        return user->score.lGameCoins;
    return std::nullopt;
}

// The row picks the button's face from ChipImageTable. OnSetCursor takes its cursor from the same
// table, so the face on the button and the chip at the mouse match as long as both use the same
// row.
void CGameClientView::ChipFaceChanged(int controlId, int row)
{
    if (CSkinButton* button = ButtonOf(controlId))
        button->SetButtonImage(SkinPath(ChipImageTable[std::size_t(row)].image), false);
}

void CGameClientView::SetStripCards(int strip, const std::vector<BYTE>& cards)
{
    // An empty list is passed as a count of 0 with a data pointer that may be null, so the count
    // has to be read before the pointer is used.
    if (CCardControl* control = StripOf(strip))
        control->SetCards(cards.data(), int(cards.size()));
}

void CGameClientView::ShowStrip(int strip, bool visible)
{
    if (CCardControl* control = StripOf(strip); control && control->GetSafeHwnd())
        control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void CGameClientView::SetStripSwing(int hand, bool dragLocked, BYTE swingTurns)
{
    if (CCardControl* control = StripOf(hand)) {
        control->m_dragLocked = dragLocked ? 1 : 0;
        control->m_swingTurns = swingTurns;
    }
}

void CGameClientView::SetStripCovered(int hand, bool covered)
{
    if (CCardControl* control = StripOf(hand))
        control->SetCovered(covered);
}

void CGameClientView::SetStripAutoReveal(int hand, bool on)
{
    if (CCardControl* control = StripOf(hand))
        control->SetAutoReveal(on);
}

void CGameClientView::DealSound()
{
    // The value 100 tells this request apart from the sound button's, which sends the same message
    // with 0.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_GAME_SOUND_OR_SETTINGS, 100, 0);
}

void CGameClientView::HandRevealed(BYTE kind, BYTE subKind)
{
    SendToDialog(WM_GAME_HAND_SOUND, kind, subKind);
}

// --- Frame hooks

void CGameClientView::ResetTableView()
{
    // The applicant rows live in their own control and not in the table state, so they are cleared
    // separately.
    m_state.ResetTableView();
    m_ApplyUser->ClearApplicants();
}

// The state works out the hand and key card positions first, because the lines after it read them.
// Afterwards the buttons are moved in one batch, so they change place together and not one by one.
// It must run after OnCreate, as it measures and moves existing windows.
void CGameClientView::LayoutTableView(int width, int height)
{
    m_state.Layout(width, height);
    for (int i = 0; i < kHandCount; ++i)
        m_HandCardControl[std::size_t(i)]->PlaceAt(CPoint(m_state.m_handPos[std::size_t(i)].x, m_state.m_handPos[std::size_t(i)].y), false);
    m_KeyCardControl->PlaceAt(CPoint(m_state.m_keyCardPos.x, m_state.m_keyCardPos.y), false);
    CRect chip;
    // The width of the first chip button is measured from its window and handed to LayoutButtons,
    // so the chip row is spaced by the size the button really has.
    m_buttons[0].GetWindowRect(&chip);
    HDWP batch = BeginDeferWindowPos(32);
    for (const ButtonPlace& place : LayoutButtons(width, height, chip.Width())) {
        // DeferWindowPos may return a different handle from the one passed in, so the result
        // replaces the batch each time. The 32 given at the start is only a first size, enough for
        // the 23 view buttons.
        if (CSkinButton* button = ButtonOf(place.controlId))
            batch = DeferWindowPos(batch, button->GetSafeHwnd(), nullptr, place.topLeft.x, place.topLeft.y, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    EndDeferWindowPos(batch);
}

// --- Input

void CGameClientView::OnTimer(UINT_PTR id)
{
    // The state is offered each timer first and returns false for an id that is not its own; those
    // go on to the frame.
    if (!m_state.OnTimer(UINT(id)))
        CGameFrameView::OnTimer(id);
}

// With a chip selected, the cursor shows that chip over a bet area and the "no" sign where it
// cannot be laid. Returning TRUE tells Windows that the cursor is set; otherwise the default
// handling would replace it. Without a selected chip the frame decides.
BOOL CGameClientView::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (m_state.m_selectedChip == 0)
        return CGameFrameView::OnSetCursor(window, hitTest, message);
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    const BYTE area = HitTestArea(point.x, point.y, client.Width(), client.Height());
    // Repaints just when the mouse enters another area, since this runs with every mouse move. It
    // comes before the test of the betting room, so the highlight follows the mouse even where the
    // chip cannot be laid.
    if (area != m_state.m_hoverArea) {
        m_state.m_hoverArea = area;
        UpdateGameView(nullptr);
    }
    if (area == kNoArea || m_state.GetMyBetRoom() < m_state.m_selectedChip) {
        ::SetCursor(::LoadCursor(nullptr, IDC_NO));
        return TRUE;
    }
    // The chip table is looked up by the value printed on the chip. With the scale on, a selected
    // chip of 100000 is looked up as 100; with it off, as 100000.
    const std::int64_t value = m_state.m_moneyScale ? m_state.m_selectedChip / 1000 : m_state.m_selectedChip;
    const std::optional<int> row = ChipRowOfValue(value);
    if (!row)
        return CGameFrameView::OnSetCursor(window, hitTest, message);
    if (HCURSOR cursor = LoadResourceCursor(AfxGetInstanceHandle(),
                                            MAKEINTRESOURCE(ChipImageTable[std::size_t(*row)].cursor))) {
        ::SetCursor(cursor);
        return TRUE;
    }
    return CGameFrameView::OnSetCursor(window, hitTest, message);
}

void CGameClientView::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_state.m_selectedChip != 0) {
        CRect client;
        GetClientRect(&client);
        const BYTE area = HitTestArea(point.x, point.y, client.Width(), client.Height());
        // A chip larger than the remaining room ends the click here, before the dialog or the
        // frame hears of it. A click outside the bet areas skips the message but still reaches the
        // frame.
        if (m_state.GetMyBetRoom() < m_state.m_selectedChip)
            return;
        if (area != kNoArea) {
            // The chip value is 64 bits wide, as lParam is: it travels whole.
            SendToDialog(WM_GAME_BET, area, LPARAM(m_state.m_selectedChip));
        }
    }
    CGameFrameView::OnLButtonDown(flags, point);
}

void CGameClientView::OnRButtonDown(UINT flags, CPoint point)
{
    m_state.DropSelectedChip();
    CGameFrameView::OnLButtonDown(flags, point);
}

BOOL CGameClientView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word holds the control id. The notification code in the high word is not looked at.
    const int id = LOWORD(DWORD(wParam));
    for (int chip : kChipButtons)
        if (chip == id) {
            // Selecting a chip concerns the table state alone; nothing is sent to the dialog until
            // the chip is laid on an area in OnLButtonDown.
            m_state.OnChipCommand(id);
            return TRUE;
        }
    switch (id) {
    // In the first value of this message, 1 applies for the bank, 0 cancels, and the queue buttons
    // below send 10 with the queue's number as the second value.
    case IDC_APPLY_BANKER: SendToDialog(WM_GAME_BANKER_QUEUE, 1, 0); return TRUE;
    case IDC_CANCEL_BANKER: SendToDialog(WM_GAME_BANKER_QUEUE, 0, 0); return TRUE;
    case IDC_HISTORY_LEFT: m_state.OnHistoryBack(); return TRUE;
    case IDC_HISTORY_RIGHT: m_state.OnHistoryForward(); return TRUE;
    case IDC_AUTO_REVEAL:
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_GAME_RUB_MODE, 1, 0);
        return TRUE;
    case IDC_MANUAL_REVEAL:
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_GAME_RUB_MODE, 0, 0);
        return TRUE;
    case IDC_QUEUE_1:
    case IDC_QUEUE_2:
    case IDC_QUEUE_3:
    case IDC_QUEUE_4:
        // The ids of the queue buttons are consecutive and queues count from 1: IDC_QUEUE_3 is
        // 220, and 220 - 218 + 1 gives 3. Zero stays free for "no queue chosen", for which
        // AddQueueTexts lists the counts.
        m_state.m_shownQueue = BYTE(id - IDC_QUEUE_1 + 1);
        SendToDialog(WM_GAME_BANKER_QUEUE, 10, m_state.m_shownQueue);
        return TRUE;
    // The dialog calls OnKeepCards without passing on these two values.
    case IDC_KEEP_DECK: SendToDialog(WM_GAME_KEEP_CARDS, 10, 4); return TRUE;
    case IDC_BANK: SendToDialog(WM_GAME_SHOW_BANK, 0, 0); return TRUE;
    case IDC_LIST_UP:
        if (m_ApplyUser->ScrollUp())
            UpdateGameView(nullptr);
        return TRUE;
    case IDC_LIST_DOWN:
        if (m_ApplyUser->ScrollDown())
            UpdateGameView(nullptr);
        return TRUE;
    case IDC_SOUND: SendToDialog(WM_GAME_SOUND_OR_SETTINGS, 0, 0); return TRUE;
    default: return CGameFrameView::OnCommand(wParam, lParam);
    }
}

LRESULT CGameClientView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kCardRevealed) {
        // A hand index, or the address of the hand control that was rubbed open.
        if (wParam <= 5) {
            m_state.RevealHand(int(wParam));
            return 0;
        }
        // The value is only compared with the addresses of the hand controls and never followed as
        // a pointer, so a value that matches none reveals nothing.
        for (int i = 0; i < kHandCount; ++i)
            if (reinterpret_cast<WPARAM>(m_HandCardControl[std::size_t(i)].get()) == wParam)
                m_state.RevealHand(i);
        return 0;
    }
    return CGameFrameView::WindowProc(message, wParam, lParam);
}

// --- Drawing

void CGameClientView::DrawBackground(CDC* dc, int width, int height)
{
    TileFillAroundPicture(dc, width, height, m_ImageViewFill, m_ImageViewBack);
    DrawViewImage(dc, m_ImageViewBack, kViewImageCentre);
}

// Paints in fixed order, since later parts cover earlier ones: the base layer, highlights, banker
// tip, chips, my bets, timer, status tip, score board, cards and the deck hint. The table font and
// transparent mode are selected for the whole pass and put back at the end.
void CGameClientView::DrawTableView(CDC* dc, int width, int height)
{
    CFont* oldFont = dc->SelectObject(&m_tableFont);
    // Texts lie on the table's pictures.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // The first layers (the background, the history, the applicants or the
    // queues, the banker's and my panel) change seldom and lie where
    // nothing drawn later reaches: they come from one layer, laid again
    // when any of them changes.
    const std::vector<PanelText> texts = PanelTexts(width, height);
    // When the layer cannot be prepared, the same parts are drawn straight onto the target, so the
    // table still appears, only without the saving.
    if (!LayBaseLayer(dc, width, height, texts))
        DrawBaseLayers(dc, width, height, texts);
    else
        dc->BitBlt(0, 0, width, height, &m_baseLayer->dc, 0, 0, SRCCOPY);
    DrawAreaHighlights(dc, width, height);
    if (m_state.m_showBankerChangeTip)
        DrawBankerTip(dc, width, height);
    DrawChipSprites(dc);
    DrawMyBets(dc);
    const int cx = width / 2, cy = height / 2;
    if (m_state.m_myViewChair != kNoChair) {
        const WORD seconds = GetUserTimer(m_state.m_myViewChair);
        if (seconds != 0)
            DrawTimer(dc, cx, cy, seconds);
    }
    DrawStatusTip(width, height, dc);
    DrawScoreBoard(dc, width, height);
    DrawHandCards(dc, width, height);
    DrawDeckHint(dc, width, height);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void CGameClientView::DrawHistoryPanel(CDC* dc)
{
    const int shown = m_state.HistoryShownCount();
    if (shown == 0 || m_PngWinFlags.IsNull())
        return;
    // The sheet holds four cells side by side. WinFlagCell picks one for an area from the two
    // values of the round's entry. Columns are 30 pixels apart and areas 23, so the third round
    // shown and area 2 land at 60 across and 23 down from the origin.
    const int cellWidth = m_PngWinFlags.GetWidth() / 4;
    const int cellHeight = m_PngWinFlags.GetHeight();
    for (int column = 0; column < shown; ++column) {
        const auto entry = m_state.HistoryEntryShown(column);
        const int x = m_state.m_historyOrigin.x + 30 * column;
        for (int area = 1; area <= kAreaCount; ++area) {
            const int cell = TableState::WinFlagCell(entry[0], entry[1], area);
            m_PngWinFlags.DrawImage(dc, x, m_state.m_historyOrigin.y + 23 * (area - 1), cellWidth, cellHeight,
                                    cell * cellWidth, 0);
        }
    }
}

// Frames the area under the mouse and the areas that won. Bit area - 1 of the flags stands for an
// area: flags of 5 (binary 0101) frame areas 1 and 3, at cx - 300 and cx + 12. The arrays of
// frames and left edges are both in area order.
void CGameClientView::DrawAreaHighlights(CDC* dc, int width, int height)
{
    const BYTE flags = m_state.m_winFlags;
    if (flags == kNoWinFlags && m_state.m_hoverArea == kNoArea)
        return;
    const int cx = width / 2, cy = height / 2;
    CSkinImage* frames[4] = {&m_ImageFrameShunMen, &m_ImageFrameQiao, &m_ImageFrameDaoMen, &m_ImageFrameDuiMen};
    const int lefts[4] = {cx - 300, cx - 144, cx + 12, cx + 167};
    for (int area = 1; area <= kAreaCount; ++area) {
        const bool won = flags != kNoWinFlags && (flags & (1 << (area - 1))) != 0;
        if (m_state.m_hoverArea == area || won)
            frames[area - 1]->AlphaDrawImage(dc, lefts[area - 1], cy - 79, kKey);
    }
    // No bit set is a result in its own right, that no area won, and gets one large frame. It
    // differs from kNoWinFlags, which stands for no result to show.
    if (flags == 0)
        m_ImageFrameAllLose.AlphaDrawImage(dc, cx - 300, cy - 79, kKey);
}

// The queue panel's lines, 12 pixels apart from (x, y): the shown queue's
// players and their coins, or every queue's count.
void CGameClientView::AddQueueTexts(std::vector<PanelText>& texts, int x, int y) const
{
    if (m_state.m_shownQueue != 0) {
        for (int k = 0; k < kQueuePlaces; ++k) {
            // Places are filled from the front: the first empty chair or missing user record ends
            // the list, so later places are not drawn. These rectangles have no size, as kAtPoint
            // uses just their top left corner.
            const tagUserData* user = GetUserInfo(m_state.m_shownQueueChairs[std::size_t(k)]);
            if (m_state.m_shownQueueChairs[std::size_t(k)] == kNoChair || !user)
                break;
            texts.push_back({CRect(x, y + 12 * k, x, y + 12 * k), CString(user->szNickname), kAtPoint});
            texts.push_back({CRect(x + 120, y + 12 * k, x + 120, y + 12 * k), FormatMoney(user->score.lGameCoins), kAtPoint});
        }
        return;
    }
    for (int q = 1; q <= kNamedQueueCount; ++q) {
        CString line;
        // Counts are indexed by queue number from 1, names from 0, hence q for one and q - 1 for
        // the other.
        line.Format(u"%s %s：            %d", GameText(u"队列庄人数").GetString(), GameText(kQueueNames[q - 1]).GetString(),
                    m_state.m_queueCounts[std::size_t(q)]);
        texts.push_back({CRect(x, y + 12 * (q - 1), x, y + 12 * (q - 1)), line, kAtPoint});
    }
}

void CGameClientView::DrawBankerTip(CDC* dc, int width, int height)
{
    CSkinImage* image = &m_ImageChangeBanker;
    if (m_state.m_myViewChair == m_state.m_bankerViewChair)
        image = &m_ImageMeBanker;
    else if (m_state.m_bankerViewChair == kNoChair)
        image = &m_ImageNoBanker;
    image->BitBlt(dc, width / 2 - 130, height / 2 + 19);
}

CString CGameClientView::GetQueuePrefix(BYTE queue) const
{
    // A number outside 1 to 4 gives an empty prefix, so the banker's name then stands alone. Queue
    // 2, for example, takes the second name and puts it in square brackets.
    if (queue < 1 || queue > 4)
        return CString();
    CString prefix;
    prefix.Format(u"[%s]", GameText(kQueueNames[queue - 1]).GetString());
    return prefix;
}

// The banker panel's four lines 23 pixels apart: the banker's queue and
// name, coins, rounds and score, or that nobody banks. A banker chair
// without a user record (the table's users have not caught up yet) shows
// no lines.
void CGameClientView::AddBankerTexts(std::vector<PanelText>& texts, int width, int height) const
{
    const int cx = width / 2, cy = height / 2;
    CString lines[4];
    if (m_state.m_bankerViewChair != kNoChair) {
        const tagUserData* banker = GetUserInfo(m_state.m_bankerViewChair);
        if (!banker)
            return;
        lines[0] = GetQueuePrefix(m_state.m_bankerQueue) + CString(banker->szNickname);
        lines[1] = FormatMoney(banker->score.lGameCoins);
        lines[2].Format(u"%d", int(m_state.m_bankerRounds));
        lines[3] = FormatMoney(m_state.m_bankerScore);
    } else {
        lines[0] = GameText(u"无人做庄");
        lines[1] = lines[2] = lines[3] = CString(u"......");
    }
    // Places are measured from the view's centre, so the panel keeps its position on the centred
    // background picture at any window size. Each line is 190 pixels wide, and a longer text ends
    // in an ellipsis.
    CRect line(cx - 310, cy - 324, cx - 120, cy - 309);
    for (const CString& text : lines) {
        texts.push_back({line, text, kEllipsisLine});
        line.OffsetRect(0, 23);
    }
}

// My panel's lines 30 pixels apart: my name, the coins in my hand and my
// total; none without my user record.
void CGameClientView::AddMyTexts(std::vector<PanelText>& texts, int width, int height) const
{
    if (m_state.m_myViewChair == kNoChair)
        return;
    const tagUserData* me = GetUserInfo(m_state.m_myViewChair);
    if (!me)
        return;
    const int cx = width / 2, cy = height / 2;
    CRect line(cx + 174, cy - 317, cx + 347, cy - 305);
    texts.push_back({line, CString(me->szNickname), DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS});
    line.OffsetRect(0, 30);
    texts.push_back({line, FormatMoney(m_state.CoinsInHand(me->score.lGameCoins)), DT_SINGLELINE | DT_VCENTER});
    line.OffsetRect(0, 30);
    texts.push_back({line, FormatMoney(m_state.m_myTotal), DT_SINGLELINE | DT_VCENTER});
}

std::vector<CGameClientView::PanelText> CGameClientView::PanelTexts(int width, int height) const
{
    std::vector<PanelText> texts;
    // The queue lines and the applicant list share one origin, so only one of them may show: queue
    // lines when m_queueMode is not 0, otherwise the list, which DrawBaseLayers draws.
    if (m_state.m_queueMode != 0)
        AddQueueTexts(texts, m_state.m_applicantListOrigin.x, m_state.m_applicantListOrigin.y);
    AddBankerTexts(texts, width, height);
    AddMyTexts(texts, width, height);
    return texts;
}

// The layers under everything else, in their order: the background, the
// history, the applicants (when no queue panel shows), the banker's picture
// and the panels' texts.
void CGameClientView::DrawBaseLayers(CDC* dc, int width, int height, const std::vector<PanelText>& texts)
{
    // Draws onto whichever device it is given, the kept layer or the screen's target. The caller
    // must have selected the table font and transparent mode; only the text colour is set and
    // restored here.
    DrawBackground(dc, width, height);
    DrawHistoryPanel(dc);
    if (m_state.m_queueMode == 0)
        m_ApplyUser->DrawList(dc, m_state.m_applicantListOrigin.x, m_state.m_applicantListOrigin.y);
    m_ImageBanker.AlphaDrawImage(dc, width / 2 - 143, height / 2 - 163, kKey);
    const COLORREF old = dc->SetTextColor(kText);
    for (const PanelText& text : texts) {
        if (text.format == kAtPoint) {
            dc->TextOut(text.place.left, text.place.top, text.text);
        } else {
            // DrawText takes a rectangle it may write to, while the panel texts are const, so it
            // works on a copy.
            CRect rect = text.place;
            dc->DrawText(text.text, &rect, text.format);
        }
    }
    dc->SetTextColor(old);
}

// Returns true when the kept layer holds the current picture, drawing it anew if needed, and false
// when it could not be prepared. Whatever DrawBaseLayers draws from changing data must also go
// into the key text, or the old picture would stay on screen.
bool CGameClientView::LayBaseLayer(CDC* dc, int width, int height, const std::vector<PanelText>& texts)
{
    // What the layer shows, as one text: its size, the history shown, the
    // applicant rows and the panels' texts with their places.
    std::u16string shown;
    // Each number is led by a separator, so neighbouring values cannot run together: without it, 1
    // and 23 would read the same as 12 and 3.
    auto add = [&](long long value) {
        shown += u'\x1f';
        for (const char c : std::to_string(value))
            shown.push_back(char16_t(c));
    };
    add(width);
    add(height);
    const int columns = m_state.HistoryShownCount();
    for (int column = 0; column < columns; ++column) {
        const auto entry = m_state.HistoryEntryShown(column);
        add(entry[0]);
        add(entry[1]);
    }
    add(m_state.m_queueMode);
    if (m_state.m_queueMode == 0) {
        const ApplicantList& rows = m_ApplyUser->Rows();
        for (int i = rows.FirstRow(); i < rows.DrawEnd(); ++i) {
            const ApplicantList::Row& row = rows.At(i);
            shown += u'\x1e';
            shown += row.name.str() + u'\x1f' + row.money.str() + u'\x1f' + row.mark.str();
        }
    }
    for (const PanelText& text : texts) {
        // Only the top left corner goes into the key. That is enough while the panels' rectangles
        // have fixed sizes; a size that varied would have to be added.
        add(text.place.left);
        add(text.place.top);
        add(text.format);
        shown += u'\x1e';
        shown += text.text.str();
    }
    if (m_baseLayer && m_baseLayer->Fits(width, height) && m_baseLayer->shown == shown)
        return true;
    if (!PrepareOpaqueLayer(m_baseLayer, dc, width, height))
        return false;
    CDC& layer = m_baseLayer->dc;
    CFont* oldFont = layer.SelectObject(&m_tableFont);
    const int oldMode = layer.SetBkMode(TRANSPARENT);
    DrawBaseLayers(&layer, width, height, texts);
    layer.SetBkMode(oldMode);
    layer.SelectObject(oldFont);
    // The key is stored after the drawing is done, so a key that matches stands for a finished
    // picture.
    m_baseLayer->shown = std::move(shown);
    return true;
}

// The pile box holds every place a chip's cell can take: the scatter runs
// 0 to 50 across and 0 to 27 down from the cell centred on the pile point.
constexpr int kPileSpreadX = 51;
constexpr int kPileSpreadY = 28;

// Draws an area's chips into a picture of its own and leaves it alone until the pile's revision
// changes, so a paint costs one copy per pile instead of one per chip. The composed flag covers
// the first call, when the stored revision says nothing yet.
void CGameClientView::ComposePile(CDC* dc, int area, int width, int height)
{
    PilePicture& picture = m_pilePictures[std::size_t(area - 1)];
    const ChipPile& pile = m_state.Pile(area);
    if (picture.composed && picture.revision == pile.Revision())
        return;
    if (!picture.dc.GetSafeHdc()) {
        picture.dc.CreateCompatibleDC(dc);
        // The bitmap is made to match the target and not the new memory device, which starts out
        // with a monochrome bitmap and would yield another. It is made once, so width and height
        // must stay the same between calls.
        picture.bitmap.CreateCompatibleBitmap(dc, width, height);
        picture.dc.SelectObject(&picture.bitmap);
    }
    const int cellWidth = m_ImageJettonView.GetWidth() / kChipRowCount;
    const int cellHeight = m_ImageJettonView.GetHeight();
    // The key colour covers the old chips and marks the part that TransparentBlt leaves out when
    // the picture is copied to the table.
    picture.dc.FillSolidRect(0, 0, width, height, kKey);
    for (const ChipSprite& sprite : pile.Sprites())
        m_ImageJettonView.AlphaDrawImage(&picture.dc, sprite.x, sprite.y, cellWidth, cellHeight,
                                         sprite.row * cellWidth, 0, kKey);
    picture.composed = true;
    picture.revision = pile.Revision();
}

void CGameClientView::DrawChipSprites(CDC* dc)
{
    const int cellWidth = m_ImageJettonView.GetWidth() / kChipRowCount;
    const int cellHeight = m_ImageJettonView.GetHeight();
    // Offsets 0 to 50 are 51 places, so the box is one less than that wider than a cell. With a
    // cell of 40 pixels the last chip covers 50 to 89, and the box is 90 wide.
    const int boxWidth = cellWidth + kPileSpreadX - 1;
    const int boxHeight = cellHeight + kPileSpreadY - 1;
    for (int area = 1; area <= kAreaCount; ++area) {
        const ChipPile& pile = m_state.Pile(area);
        if (pile.Sprites().empty())
            continue;
        const POINT p = m_state.m_areaLabelPos[std::size_t(area - 1)];
        if (cellWidth > 0 && cellHeight > 0) {
            ComposePile(dc, area, boxWidth, boxHeight);
            // The box starts half a cell left of and above the pile point, which centres a chip at
            // offset 0 on that point. With a cell of 40 and p.x at 400 the box starts at 380.
            dc->TransparentBlt(p.x - cellWidth / 2, p.y - cellHeight / 2, boxWidth, boxHeight,
                               &m_pilePictures[std::size_t(area - 1)].dc, 0, 0, boxWidth, boxHeight, kKey);
        }
        // The pile's value, every chip of it, drawn or beyond the pile's limit.
        if (pile.Total() > 0)
            DrawKeptDigits(dc, m_keptPileTotals[std::size_t(area - 1)], m_ImageScoreNumber, pile.Total(), p.x, p.y);
    }
}

void CGameClientView::DrawMyBets(CDC* dc)
{
    const std::int64_t divisor = g_moneyScaleFlag ? 1000 : 1;
    for (int area = 1; area <= kAreaCount; ++area) {
        // My bets are indexed through SlotOfArea while label places go by area - 1; the two must
        // not be mixed. With the scale on, a bet of 25000 is drawn as 25.
        const std::int64_t mine = m_state.m_myBets[std::size_t(SlotOfArea(area))];
        if (mine > 0) {
            const POINT p = m_state.m_areaLabelPos[std::size_t(area - 1)];
            DrawKeptDigits(dc, m_keptMyBets[std::size_t(area - 1)], m_ImageMeScoreNumber, mine / divisor, p.x,
                           p.y + 25);
        }
    }
}

void CGameClientView::DrawStatusTip(int width, int height, CDC* dc)
{
    // The case numbers are cells of a sheet four cells wide, not status values. On a sheet 480
    // pixels wide, dealing takes cell 2, which starts at 240. Another status draws no tip.
    int cell;
    switch (m_state.m_gameStatus) {
    case kStatusBetting: cell = 0; break;
    case kStatusFree: cell = 1; break;
    case kStatusDealing: cell = 2; break;
    case kStatusSettlement: cell = 3; break;
    default: return;
    }
    const int cellWidth = m_ImageStatusTip.GetWidth() / 4;
    m_ImageStatusTip.AlphaDrawImage(dc, width / 2 - 240, height / 2 - 115, cellWidth, m_ImageStatusTip.GetHeight(),
                                    cell * cellWidth, 0, 0xFFFFFFFF);
}

// The count-down and the score board are each one kept picture, laid again
// when their seconds or scores change.
void CGameClientView::DrawTimer(CDC* dc, int cx, int cy, WORD seconds)
{
    DrawKeptCountDown(dc, m_keptTimer, m_ImageTimerBack, *this, cx - 240, cy - 164, seconds);
}

void CGameClientView::DrawScoreBoard(CDC* dc, int width, int height)
{
    if (!m_state.m_showScoreBoard)
        return;
    const int x0 = width / 2 - 76, y0 = height / 2 - 78;
    CRect board(x0, y0, x0 + m_ImageGameEnd.GetWidth(), y0 + m_ImageGameEnd.GetHeight());
    // The tint is laid over the table first, in a rectangle as large as the board's picture, so
    // the picture and both scores stay clear on top of it.
    m_boardTint.Tint(dc, board, RGB(85, 149, 242), 0.8f);
    DrawKeptScoreBoard(dc, m_keptBoard, m_ImageGameEnd, m_tableFont, kText, x0, y0, FormatMoney(m_state.m_boardMyScore),
                       FormatMoney(m_state.m_boardBankerScore), CRect(72, 36, 162, 70), CRect(72, 70, 162, 104));
    // The table's later texts are drawn in the board's colour.
    dc->SetTextColor(kText);
}

// The tint blends the colour over the rectangle with the layer's constant-
// alpha copy from a picture of the colour as large as the rectangle, filled
// again only when the colour or the size changes: the copy is a plain blend
// of two pictures of one size, row by row, with the weights of reading and
// writing every pixel.

bool CGameClientView::DrawCard(CDC* dc, BYTE card, int x, int y)
{
    // The low four bits give the value and the high four the row. The sheet has 13 cells across
    // and 5 rows: 0x1B is value 11 in row 1, cut from 10 cells across and 1 cell down. Both 0 and
    // 0xFF fail the test below.
    const int value = card & 0x0F;
    const int colour = card >> 4;
    // A byte with no cell of the sheet (a server's stray value) draws nothing.
    if (value < 1 || value > 13 || colour > 4)
        return false;
    const int cellWidth = m_ImageGameCard.GetWidth() / 13;
    const int cellHeight = m_ImageGameCard.GetHeight() / 5;
    m_ImageGameCard.BitBlt(dc, x, y, cellWidth, cellHeight, (value - 1) * cellWidth, colour * cellHeight);
    return true;
}

void CGameClientView::DrawHandCards(CDC* dc, int width, int height)
{
    for (int hand = 0; hand < kHandCount; ++hand) {
        const POINT p = m_state.m_handPos[std::size_t(hand)];
        const int shown = m_state.m_shownCards[std::size_t(hand)];
        // A complete hand is drawn from the arranged cards, a hand still being dealt from the
        // cards in dealing order. With no cards shown, neither branch draws.
        if (shown == kCardsPerHand) {
            const auto& cards = m_state.m_arrangedCards[std::size_t(hand)];
            const bool split = m_state.m_handKinds[std::size_t(hand)][0] > 1;
            for (int k = 0; k < kCardsPerHand; ++k) {
                const BYTE card = cards[std::size_t(k)];
                // An empty or face-down byte ends the hand, and the cards after it are not drawn.
                if (card == 0 || card == 0xFF)
                    break;
                // In a split hand the first two cards lie raised, at 32 and 49 across, and the
                // other three below them at 23, 40 and 57, which centres the pair over the three.
                // Without a split, all cards lie in one row from 8 on, 17 apart.
                if (split && k < 2)
                    DrawCard(dc, card, p.x + 17 * k + 32, p.y - 13);
                else if (split)
                    DrawCard(dc, card, p.x + 17 * k - 11, p.y + 10);
                else
                    DrawCard(dc, card, p.x + 8 + 17 * k, p.y + 10);
            }
        } else if (shown >= 1 && shown <= 4) {
            const auto& cards = m_state.m_dealtCards[std::size_t(hand)];
            for (int k = 0; k < shown; ++k) {
                const BYTE card = cards[std::size_t(k)];
                if (card == 0 || card == 0xFF)
                    break;
                DrawCard(dc, card, p.x + 15 + 17 * k, p.y - 13);
            }
        }
    }
}

void CGameClientView::DrawDeckHint(CDC* dc, int width, int height)
{
    if (!m_state.m_showDeckHint)
        return;
    // One image object serves both hints, so the file is named again before each drawing. The hint
    // lies at the same place as the banker tip and is drawn later, so it covers the tip when both
    // are on.
    m_ImageDeckHint.SetLoadInfo(SkinPath(m_state.m_deckHintKept ? u"KeepUseCard.PNG" : u"RandCard.PNG"), true);
    m_ImageDeckHint.BitBlt(dc, width / 2 - 130, height / 2 + 19);
}

} // namespace bullhand
