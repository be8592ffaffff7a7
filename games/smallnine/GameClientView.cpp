/*
 * Draws the table from the session's state and turns mouse and button input into session calls or
 * messages to the dialog. DrawTableView gathers the panel texts, copies a kept base layer or one
 * with the doors' frames added, then paints chips, numbers, clock and notices on top.
 * LayoutTableView must run before drawing, since it sets the centre from which most places are
 * measured. The deal animation drives the card controls through the IDealSink methods and gets its
 * ticks from OnTimer. The session pointer may be null, and the entry points that use it check for
 * that.
 */
#include "GameClientView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BettingViewParts.h"
#include "CardControl.h"
#include "CheckedFormat.h"
#include "ControlIds.h"
#include "CWinApp.h"
#include "Cursors.h"
#include "GameClientText.h"
#include "GameFrameDlg.h"
#include "Global.h"
#include "MoneyFormat.h"
#include "ProgramResources.h"
#include "QueuePanel.h"
#include "WindowApi.h"

namespace smallnine {

namespace {

// This and kSkinKey have to equal the constants of the same names in GameClientDlg.cpp, or the
// view and the dialog would look up different texts and skins.
constexpr int kKindId = 10034;
constexpr const char16_t* kSkinKey = u"smallnine10";
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGoldText = RGB(255, 234, 0);
// Left out when pictures are drawn with it as key. ComposeDoor also fills the gaps between chips
// with it, so a chip pixel of exactly this colour would vanish.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr UINT kLeftTopLine = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// The panels' font: stroke precisions, draft quality, variable pitch.
constexpr DWORD kStrokeOut = 3;
constexpr DWORD kStrokeClip = 2;
constexpr DWORD kDraft = 1;
constexpr DWORD kVariablePitch = 2;
constexpr DWORD kSwiss = 0x20;
// One half of the blink: frames are lit for 500 ms and dark for 500 ms, a full turn each second.
constexpr UINT kBlinkMilliseconds = 500;
constexpr UINT kBankerTipMilliseconds = 3000;
constexpr UINT kDeckHintMilliseconds = 2000;
constexpr int kApplicantRowHeight = 15;
constexpr int kApplicantMoneyX = 100;

// OnCreate reads this table, kButtonBirth and kViewButtons with one index, so entry i must mean
// the same button in each, and kViewButtons may not have more than 20 entries.
const char16_t* const kButtonImages[20] = {
    u"1000.bmp", u"1W.bmp", u"10W.bmp", u"100W.bmp", u"500W.bmp", u"1000W.bmp", u"BT_APPLY_BANKER.PNG",
    u"BT_CANCEL_BANKER.PNG", u"BackSoundC.PNG", u"BT_SCORE_MOVE_L.bmp", u"BT_SCORE_MOVE_R.bmp",
    u"AutoShowCard.bmp", u"ManualShowCard.bmp", u"BT_APPLY_BANKER.PNG", u"BT_APPLY_BANKER.PNG",
    u"BT_APPLY_BANKER.PNG", u"BT_APPLY_BANKER.PNG", u"BT_BANK.bmp", u"BtListUp.bmp", u"BtListDown.bmp"};

// How each button is made: shown, enabled.
struct ButtonBirth {
    // Final for the chip buttons, whose visibility SyncButtons leaves alone.
    bool shown;
    bool enabled;
};
// Starting states only: SyncButtons later sets the enabled state of the buttons the session lists,
// and the visibility of those that are not chips.
constexpr ButtonBirth kButtonBirth[20] = {
    {true, false}, {true, false}, {true, false}, {true, false}, {true, false}, {false, false}, {false, false},
    {false, false}, {true, true}, {true, false}, {true, false}, {true, false}, {true, false}, {false, false},
    {false, false}, {false, false}, {false, false}, {false, false}, {true, true}, {true, true}};

// The fixed places of the buttons besides the chip row, from the centre.
struct ButtonPlace {
    int id;
    // Offset of the button's top left corner from the centre of the view.
    int dx, dy;
};
// Apply and cancel share one place, so they are meant to be shown in turn. In a view of 1024 by
// 768 the centre is (512, 384) and both lie at (801, 545).
constexpr ButtonPlace kButtonPlaces[] = {
    {kButtonApply, 289, 161},      {kButtonCancel, 289, 161},     {kButtonSettings, 270, 116},
    {IDC_HISTORY_OLDER, -237, 243}, {IDC_HISTORY_NEWER, 337, 243}, {kButtonAutoRub, 212, 199},
    {kButtonManualRub, 289, 199},  {kButtonQueue1, -46, -344},    {kButtonQueue1 + 1, -363, -60},
    {kButtonQueue1 + 2, -45, 140}, {kButtonQueue1 + 3, 268, -60}, {kButtonBank, 212, 161},
    {IDC_LIST_UP, 347, -294},      {IDC_LIST_DOWN, 347, -270},
};

// The chip faces and cursor resources of the chip table's rows.
const char16_t* const kChipFaceImages[kChipRows] = {u"5.bmp",    u"10.bmp",   u"50.bmp",  u"100.bmp", u"500.bmp",
                                                    u"1000.bmp", u"5000.bmp", u"1W.bmp",  u"10W.bmp", u"50W.bmp",
                                                    u"100W.bmp", u"500W.bmp", u"1000W.bmp"};
// Same row order as kChipFaceImages: the row a value has in the chip table picks both its button
// face and its cursor, so the two arrays have to change together.
constexpr int kChipCursors[kChipRows] = {219, 164, 226, 168, 227, 167, 228, 166, 165, 189, 188, 187, 218};

// The card controls' places from the centre: hands 0 to 3, then the key card.
constexpr POINT kCardPlaces[kHandCount + 1] = {{-35, -354}, {-395, -138}, {-35, 42}, {245, -138}, {-30, -138}};

// Gives -1 for an id that is not one of the view's buttons; ButtonOf turns that into a null
// pointer.
int IndexOfButton(int controlId)
{
    for (std::size_t i = 0; i < kViewButtons.size(); ++i)
        if (kViewButtons[i] == controlId)
            return int(i);
    return -1;
}

// The doors whose frames light, in the order they are drawn: ShunMen,
// DaoMen, DuiMen; one bit each in a set of lit frames, and one more for
// the frame round every door when all lost.
constexpr std::array<int, 3> kFramedAreas = {1, 3, 6};
// Bits 0 to 2 belong to kFramedAreas by index, so this bit must move up if a door is added. Doors
// 1 and 6 lit make the set 1 + 4 = 5; the frame for all lost alone is 8.
constexpr unsigned kAllLoseFrame = 1u << 3;

} // namespace

// Makes the card control objects, fonts and pictures; the child windows follow in OnCreate.
// LayoutTableView uses the controls without a null check, so they have to exist from here on.
CGameClientView::CGameClientView() : CGameFrameView(true, 24, nullptr), m_deal(*this)
{
    for (auto& control : m_cardControls)
        control = std::make_unique<CCardControl>(kSkinKey);
    // No row is -1, so the first valid row SyncButtons meets for a chip differs and loads its
    // face.
    m_chipFaces.fill(-1);
    // A positive height asks GDI for a cell 15 high, while the negative heights below give the
    // character height without the internal leading, so the signs matter.
    m_tableFont.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, kSwiss, u"Arial");
    m_figureFont.CreateFont(-14, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, GB2312_CHARSET, kStrokeOut, kStrokeClip, kDraft,
                            kVariablePitch, u"Arial");
    m_rowFont.CreateFont(-12, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, GB2312_CHARSET, kStrokeOut, kStrokeClip, kDraft,
                         kVariablePitch, u"Arial");
    const CString skin = CGlobal::instance().GetGameSkinPath(kSkinKey);
    m_ImageViewFill.SetLoadInfo(skin + u"VIEW_FILL.PNG", true);
    m_ImageViewBack.SetLoadInfo(skin + u"VIEW_BACK.PNG", true);
    m_ImageWinFlags.SetLoadInfo(skin + u"WIN_FLAGS.bmp", true);
    m_ImageJettonView.SetLoadInfo(skin + u"JETTOM_VIEW.PNG", true);
    m_ImageScoreNumber.SetLoadInfo(skin + u"SCORE_NUMBER.PNG", true);
    m_ImageMeScoreNumber.SetLoadInfo(skin + u"ME_SCORE_NUMBER.PNG", true);
    m_PngScoreR.LoadImage(skin + u"SCORE_R.PNG");
    m_PngShunMen.LoadImage(skin + u"ShunMen.PNG");
    m_PngDaoMen.LoadImage(skin + u"DaoMen.PNG");
    m_PngDuiMen.LoadImage(skin + u"DuiMen.PNG");
    m_PngAllLose.LoadImage(skin + u"AllLoseFrame.PNG");
    m_PngScoreInfo.LoadImage(skin + u"ScoreInfo.png");
    m_PngScoreTip.LoadImage(skin + u"Scoretip.png");
    m_ImageGameEnd.SetLoadInfo(skin + u"GAME_END.PNG", true);
    m_ImageMeBanker.SetLoadInfo(skin + u"ME_BANKER.PNG", true);
    m_ImageChangeBanker.SetLoadInfo(skin + u"CHANGE_BANKER.PNG", true);
    m_ImageNoBanker.SetLoadInfo(skin + u"NO_BANKER.PNG", true);
    m_ImageTimerBack.SetLoadInfo(skin + u"TimerBack.png", true);
    m_ImageDeckHint.SetLoadInfo(skin + u"KeepUseCard.PNG", true);
    m_ImageStatusTip.SetLoadInfo(skin + u"GameStatusTip.png", true);
}

CGameClientView::~CGameClientView() = default;

CString CGameClientView::SkinPath(LPCTSTR file) const
{
    return CGlobal::instance().GetGameSkinPath(kSkinKey) + file;
}

// The key doubles as the built-in text handed to the lookup, so keys have to be readable as they
// stand.
CString CGameClientView::Text(const char16_t* key) const
{
    return GetGameText(kKindId, key, key);
}

// Creates the child windows: the hands with consecutive ids from IDC_HAND_CARDS, the key card,
// then the buttons. If the base fails, -1 is passed on and creation of the view is given up before
// there are any children.
int CGameClientView::OnCreate(LPCREATESTRUCT cs)
{
    if (CGameFrameView::OnCreate(cs) == -1)
        return -1;
    for (int i = 0; i < kHandCount; ++i)
        m_cardControls[std::size_t(i)]->Create(this, UINT(IDC_HAND_CARDS + i));
    m_cardControls[kKeyCardControl]->Create(this, IDC_KEY_CARD);
    const CRect empty(0, 0, 0, 0);
    for (std::size_t i = 0; i < kViewButtons.size(); ++i) {
        DWORD style = WS_CHILD;
        if (kButtonBirth[i].shown)
            style |= WS_VISIBLE;
        if (!kButtonBirth[i].enabled)
            style |= WS_DISABLED;
        // Created with an empty rectangle, and LayoutTableView moves buttons without sizing them,
        // so it counts on a size that comes with the picture set next.
        m_buttons[i].Create(u"", style, empty, this, UINT(kViewButtons[i]));
        m_buttons[i].SetButtonImage(SkinPath(kButtonImages[i]), false);
    }
    return 0;
}

CSkinButton* CGameClientView::ButtonOf(int controlId)
{
    const int index = IndexOfButton(controlId);
    return index < 0 ? nullptr : &m_buttons[std::size_t(index)];
}

// Numbers 0 to kKeyCardControl are valid, the hands first and the key card last; anything else
// gives null, which the callers take as nothing to do.
CCardControl* CGameClientView::ControlOf(int control)
{
    if (control < 0 || control > kKeyCardControl)
        return nullptr;
    return m_cardControls[std::size_t(control)].get();
}

// The game dialog is the program's main window and the frame the view
// belongs to; the frame is asked first, so a dialog made without the
// program's application object (a test) hears the view too.
void CGameClientView::SendToDialog(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* dialog = GetFrame();
    if (!dialog)
        dialog = AfxGetMainWnd();
    // SendMessage returns only after the dialog has dealt with the message, so the session and the
    // buttons may have changed when the calling handler goes on.
    if (dialog)
        dialog->SendMessage(message, wParam, lParam);
}

// Copies the session's button states, the history's limits and the chip faces to the real buttons.
// It does nothing before the view has a session and a window, and it repeats no picture load or
// show call that would change nothing, so it can run after each message.
void CGameClientView::SyncButtons()
{
    if (!m_session || !GetSafeHwnd())
        return;
    for (const auto& [id, state] : m_session->m_buttons) {
        CSkinButton* button = ButtonOf(id);
        if (!button || !button->GetSafeHwnd())
            continue;
        // The cancel button has two faces. The one on show is remembered, so the picture is loaded
        // again only when the session's flag differs from it.
        if (id == kButtonCancel && m_session->m_cancelStepsDown != m_cancelStepsDownShown) {
            m_cancelStepsDownShown = m_session->m_cancelStepsDown;
            button->SetButtonImage(SkinPath(m_cancelStepsDownShown ? u"BT_CANCEL_BANKER.PNG" : u"BT_CANCEL_APPLY.PNG"),
                                   false);
        }
        // IsWindowEnabled gives an int, so it is made a bool before it is compared with the wanted
        // state.
        if (bool(button->IsWindowEnabled()) != state.enabled)
            button->EnableWindow(state.enabled);
        // The chip buttons keep the visibility they were made with.
        const bool chip = std::find(kChipButtons.begin(), kChipButtons.end(), id) != kChipButtons.end();
        if (!chip && bool(button->IsWindowVisible()) != state.visible)
            button->ShowWindow(state.visible ? SW_SHOW : SW_HIDE);
    }
    // The history buttons stay as made (disabled) until the strip can move.
    const RoundHistory& history = m_session->m_history;
    if (CSkinButton* older = ButtonOf(IDC_HISTORY_OLDER))
        older->EnableWindow(history.OlderEnabled());
    if (CSkinButton* newer = ButtonOf(IDC_HISTORY_NEWER))
        newer->EnableWindow(history.NewerEnabled());
    for (int chip = 0; chip < kChipCount; ++chip) {
        const int row = m_session->m_doors.ChipButtonRow(chip);
        // A negative row means there is no face for this chip, and the old one stays. A row equal
        // to the remembered one is skipped too: a chip going from row 6 to row 7 loads 1W.bmp once
        // and then nothing until its row changes again.
        if (row < 0 || row == m_chipFaces[std::size_t(chip)])
            continue;
        m_chipFaces[std::size_t(chip)] = row;
        if (CSkinButton* button = ButtonOf(kChipButtons[std::size_t(chip)]))
            button->SetButtonImage(SkinPath(kChipFaceImages[row]), false);
    }
}

// Setting a timer that is already running starts it afresh, so a second banker change within the
// 3000 ms gets the full time. OnTimer takes the notice away.
void CGameClientView::ShowBankerChangeTip(bool show)
{
    if (show) {
        SetTimer(kTimerBankerTip, kBankerTipMilliseconds);
        m_bankerTipShown = true;
    } else {
        KillTimer(kTimerBankerTip);
        m_bankerTipShown = false;
    }
    UpdateGameView(nullptr);
}

void CGameClientView::ShowDeckHint()
{
    m_deckHintShown = true;
    m_ImageDeckHint.SetLoadInfo(SkinPath(u"KeepUseCard.PNG"), true);
    SetTimer(kTimerDeckHint, kDeckHintMilliseconds);
}

// The flags are cleared along with the timers, because with its timer gone nothing would take a
// notice down by itself. m_blinkFlags keeps its value here; SetWinBlink is what sets it anew.
void CGameClientView::StopAnimations()
{
    for (UINT id : {UINT(kTimerWinBlink), UINT(kTimerBankerTip), UINT(kTimerDeckHint)})
        KillTimer(id);
    m_deal.StopDealing();
    m_bankerTipShown = false;
    m_deckHintShown = false;
}

// Either way the frames first show the session's present flags. With on they then alternate with
// none; without it they stay steadily lit, unless the flags are kNoWinFlags.
void CGameClientView::SetWinBlink(bool on)
{
    m_blinkFlags = m_session ? m_session->m_winFlags : kNoWinFlags;
    if (on)
        SetTimer(kTimerWinBlink, kBlinkMilliseconds);
    else
        KillTimer(kTimerWinBlink);
    UpdateGameView(nullptr);
}

// Puts two cards in each hand at once, without the deal animation, and leaves the key card's
// control as it is.
void CGameClientView::ShowHands(const Hands& hands)
{
    for (int hand = 0; hand < kHandCount; ++hand) {
        const auto& cards = hands[std::size_t(hand)];
        SetControlCards(hand, {cards[0], cards[1]});
        ShowControl(hand, true);
    }
}

// Empties the hands and the key card. The controls keep their visibility, which ShowControl alone
// changes here.
void CGameClientView::ClearCards()
{
    for (int control = 0; control <= kKeyCardControl; ++control)
        SetControlCards(control, {});
}

void CGameClientView::SetSoundButtonImage(LPCTSTR file)
{
    if (CSkinButton* button = ButtonOf(kButtonSettings))
        button->SetButtonImage(SkinPath(file), false);
}

// --- IDealSink

void CGameClientView::StartDealTimer(UINT id, UINT milliseconds)
{
    // Without a window no timer is set, and the deal then gets no ticks, since they come through
    // OnTimer.
    if (GetSafeHwnd())
        SetTimer(id, milliseconds);
}

void CGameClientView::StopDealTimer(UINT id)
{
    if (GetSafeHwnd())
        KillTimer(id);
}

// An empty list arrives as a count of 0 with a pointer that may be null, so the count is what
// clears the cards.
void CGameClientView::SetControlCards(int control, const std::vector<BYTE>& cards)
{
    if (CCardControl* card = ControlOf(control))
        card->SetCards(cards.data(), int(cards.size()));
}

void CGameClientView::ShowControl(int control, bool visible)
{
    if (CCardControl* card = ControlOf(control); card && card->GetSafeHwnd())
        card->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

// An automatic swing locks dragging by hand. The counter is cut to its low 8 bits, so 256 would
// arrive as 0.
void CGameClientView::SetControlSwing(int hand, bool automatic, int swingCounter)
{
    if (CCardControl* card = ControlOf(hand)) {
        card->m_dragLocked = automatic ? 1 : 0;
        card->m_swingTurns = BYTE(swingCounter);
    }
}

void CGameClientView::SetControlCovered(int hand, bool covered)
{
    if (CCardControl* card = ControlOf(hand))
        card->SetCovered(covered);
}

void CGameClientView::SetControlAutoReveal(int hand, bool on)
{
    if (CCardControl* card = ControlOf(hand))
        card->SetAutoReveal(on);
}

// The dialog hands the 100 to the session's OnSoundOrSettings, which picks what to do with it. The
// call is synchronous, so the deal goes on only after that.
void CGameClientView::DealSound()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_GAME_SOUND_OR_SETTINGS, 100, 0);
}

// --- Frame hooks

void CGameClientView::ResetTableView()
{
    // The view clears the session's table figures itself: banker, bets, scores, history places and
    // applicants. This has to come before SyncButtons below, which carries the changed apply and
    // cancel states to the controls.
    if (m_session) {
        m_session->m_bankerViewChair = kNoChair;
        m_session->m_bankerRounds = 0;
        m_session->m_bankerTotal = 0;
        m_session->m_bankerMoney = 0;
        m_session->m_doors.SetMyBetCeiling(0);
        m_session->m_doors.ClearBookedAmounts();
        m_session->m_myTotal = 0;
        m_session->m_roundScores = {};
        m_session->m_scoreBoardShown = false;
        m_session->m_history.ResetPlaces();
        m_session->m_applicants.Clear();
        m_session->m_buttons[kButtonApply].enabled = false;
        m_session->m_buttons[kButtonCancel].visible = false;
        m_session->m_cancelStepsDown = false;
    }
    // A tip timer that is still running is left alone; when it fires it just clears the flag
    // again.
    m_bankerTipShown = false;
    SyncButtons();
}

// Places the doors, the card controls and the buttons round the centre. Some drawing uses m_cx and
// m_cy from here and some the halves DrawTableView takes of its own size, so both need the same
// width and height to line up.
void CGameClientView::LayoutTableView(int width, int height)
{
    m_cx = width / 2;
    m_cy = height / 2;
    if (m_session)
        m_session->m_doors.SetCentre(m_cx, m_cy);
    for (int control = 0; control <= kKeyCardControl; ++control) {
        const POINT place = kCardPlaces[control];
        m_cardControls[std::size_t(control)]->PlaceAt(CPoint(m_cx + place.x, m_cy + place.y), false);
    }
    CRect chip;
    // One chip button is measured and its width used for the whole row, so the chip pictures have
    // to be equally wide. Without that button the width is 0.
    if (CSkinButton* second = ButtonOf(204))
        second->GetWindowRect(&chip);
    const int w = chip.Width();
    // 32 is only the starting room. DeferWindowPos may return another handle as it adds a window,
    // which is why move stores the result back in batch.
    HDWP batch = BeginDeferWindowPos(32);
    const auto move = [&](int id, int x, int y) {
        if (CSkinButton* button = ButtonOf(id); button && button->GetSafeHwnd())
            batch = DeferWindowPos(batch, button->GetSafeHwnd(), nullptr, x, y, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    };
    // Slots lie one chip width plus 15 apart. With w = 50 and m_cx = 512, slot 0 starts at 512 -
    // 115 - 50 = 347 and slot 1 at 412.
    for (int slot = 0; slot < kChipCount; ++slot)
        move(kChipButtons[std::size_t(slot)], m_cx - 115 - w + slot * (15 + w), m_cy + 172);
    for (const ButtonPlace& place : kButtonPlaces)
        move(place.id, m_cx + place.dx, m_cy + place.dy);
    // The collected moves take effect together here, so the buttons do not shift one after
    // another.
    EndDeferWindowPos(batch);
}

// --- Timers and input

void CGameClientView::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kTimerWinBlink:
        // Swaps between the session's flags and none. If the winners changed since the last step,
        // the new flags are lit next, and with no winners to show the value stays kNoWinFlags.
        if (m_session)
            m_blinkFlags = m_blinkFlags == m_session->m_winFlags ? kNoWinFlags : m_session->m_winFlags;
        UpdateGameView(nullptr);
        return;
    case kTimerBankerTip:
        // Window timers repeat, so a notice meant to pass once has to stop its own.
        KillTimer(kTimerBankerTip);
        m_bankerTipShown = false;
        UpdateGameView(nullptr);
        return;
    case kTimerDeckHint:
        KillTimer(kTimerDeckHint);
        m_deckHintShown = false;
        break;
    default:
        // The deal claims its own timer ids here; ids it does not know go on to the frame view.
        if (m_deal.OnTimer(UINT(id)))
            return;
        break;
    }
    CGameFrameView::OnTimer(id);
}

BOOL CGameClientView::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // With no chip in hand the cursor is the base's business. The hovered door is not updated on
    // this path; LitDoors forgets it at the next paint.
    if (!m_session || m_session->m_doors.SelectedChip() == 0)
        return CGameFrameView::OnSetCursor(window, hitTest, message);
    const BetDoors& doors = m_session->m_doors;
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    const BYTE door = doors.HitTestDoor(point.x, point.y);
    // The cursor message comes with mouse movement, so a repaint is asked for only when the door
    // under the cursor has changed.
    if (door != m_hoverDoor) {
        m_hoverDoor = door;
        UpdateGameView(nullptr);
    }
    // 255 stands for no door. A chip that just fits counts as fitting: with room for 500, a 500
    // chip gets its own cursor and a 1000 chip the refusal cursor below.
    if (door != 255 && doors.GetMyBetRoom() >= doors.SelectedChip()) {
        const int row = doors.CursorRow(doors.SelectedChip());
        if (row < 0)
            return CGameFrameView::OnSetCursor(window, hitTest, message);
        if (HCURSOR cursor = LoadResourceCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(kChipCursors[row]))) {
            ::SetCursor(cursor);
            // TRUE ends the handling of the message; otherwise the default handling could put
            // another cursor over this one.
            return TRUE;
        }
        return CGameFrameView::OnSetCursor(window, hitTest, message);
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_NO));
    return TRUE;
}

void CGameClientView::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_session && m_session->m_doors.SelectedChip() != 0) {
        const BetDoors& doors = m_session->m_doors;
        const BYTE door = doors.HitTestDoor(point.x, point.y);
        // Room is tested before the door, so a chip too big for it ends the click here wherever it
        // falls, and the base does not get it.
        if (doors.GetMyBetRoom() < doors.SelectedChip())
            return;
        // The whole 64-bit chip value travels in lParam, which is as wide.
        if (door != 255)
            SendToDialog(WM_GAME_BET, door, LPARAM(doors.SelectedChip()));
    }
    CGameFrameView::OnLButtonDown(flags, point);
}

void CGameClientView::OnRButtonDown(UINT flags, CPoint point)
{
    // Value 0 means no chip in hand: OnSetCursor goes back to the base's cursor, and LitDoors
    // drops the hover frame at the next paint.
    if (m_session)
        m_session->m_doors.SetSelectedChip(0);
    CGameFrameView::OnLButtonDown(flags, point);
}

BOOL CGameClientView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(DWORD(wParam));
    if (!m_session)
        return CGameFrameView::OnCommand(wParam, lParam);
    // Chips are matched before the other ids. What is remembered is the value the button carries
    // at this moment, not its slot, so a later change of the chip table does not alter the chip
    // already in hand.
    for (int chip = 0; chip < kChipCount; ++chip)
        if (kChipButtons[std::size_t(chip)] == id) {
            m_session->m_doors.SetSelectedChip(m_session->m_doors.ChipValues()[std::size_t(chip)]);
            return TRUE;
        }
    switch (id) {
    // The uses of WM_GAME_BANKER_QUEUE differ in wParam: 1 from apply, 0 from cancel, and 10 from
    // a queue button, with the queue's number in lParam.
    case kButtonApply: SendToDialog(WM_GAME_BANKER_QUEUE, 1, 0); return TRUE;
    case kButtonCancel: SendToDialog(WM_GAME_BANKER_QUEUE, 0, 0); return TRUE;
    case kButtonSettings: SendToDialog(WM_GAME_TOGGLE_SETTINGS, 0, 0); return TRUE;
    case IDC_HISTORY_OLDER:
        // A move can reach or leave an end of the history, so the two arrow buttons are synced
        // along with the repaint; at the end nothing happens.
        if (m_session->m_history.ShowOlder()) {
            SyncButtons();
            UpdateGameView(nullptr);
        }
        return TRUE;
    case IDC_HISTORY_NEWER:
        if (m_session->m_history.ShowNewer()) {
            SyncButtons();
            UpdateGameView(nullptr);
        }
        return TRUE;
    case kButtonAutoRub:
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_GAME_RUB_MODE, 1, 0);
        return TRUE;
    case kButtonManualRub:
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_GAME_RUB_MODE, 0, 0);
        return TRUE;
    case kButtonQueue1:
    case kButtonQueue1 + 1:
    case kButtonQueue1 + 2:
    case kButtonQueue1 + 3: {
        // The four queue buttons need consecutive ids, which give the numbers 1 to 4.
        // AddQueueTexts counts queues from 1 as well.
        const BYTE queue = BYTE(id - kButtonQueue1 + 1);
        // Set before the message goes out, because the dialog handles it before SendToDialog
        // returns.
        m_session->m_shownQueue = queue;
        SendToDialog(WM_GAME_BANKER_QUEUE, 10, queue);
        return TRUE;
    }
    case kButtonBank: SendToDialog(WM_GAME_SHOW_BANK, 0, 0); return TRUE;
    case IDC_LIST_UP:
        // Scrolling is local to the view: the dialog hears nothing, and there is a repaint only
        // when the list moved.
        if (m_session->m_applicants.ScrollUp())
            UpdateGameView(nullptr);
        return TRUE;
    case IDC_LIST_DOWN:
        if (m_session->m_applicants.ScrollDown())
            UpdateGameView(nullptr);
        return TRUE;
    default: return CGameFrameView::OnCommand(wParam, lParam);
    }
}

// --- Drawing

void CGameClientView::DrawBackground(CDC* dc, int width, int height)
{
    TileFillAroundPicture(dc, width, height, m_ImageViewFill, m_ImageViewBack);
    DrawViewImage(dc, m_ImageViewBack, 1);
}

// Paints from the bottom up, each step covering the ones before it. The font and text mode changed
// for the work are put back at the end, so the caller's dc comes out as it went in.
void CGameClientView::DrawTableView(CDC* dc, int width, int height)
{
    if (!m_session)
        return;
    const int cx = width / 2, cy = height / 2;
    CFont* oldFont = dc->SelectObject(&m_tableFont);
    // Texts lie on the table's pictures.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // The first layers (the background, the history, the applicants or the
    // queues, the banker's and my panel) change seldom and lie where
    // nothing drawn later reaches: they come from one layer, laid again
    // when any of them changes.
    const std::vector<PanelText> texts = PanelTexts(cx, cy);
    // The doors' frames (the win blink's and the one under the cursor) lie
    // on the base alone: while they show, the base with them comes from a
    // layer of its own, so a blink step copies one picture either way.
    const unsigned lit = LitDoors();
    // The ways below end in the same picture. Without a base layer everything is painted straight
    // on the dc. LayLitLayer copies from m_baseLayer, so it may be called only after LayBaseLayer
    // has returned true.
    if (!LayBaseLayer(dc, width, height, texts)) {
        DrawBaseLayers(dc, width, height, texts);
        DrawDoorHighlights(dc, lit);
    } else if (lit == 0) {
        dc->BitBlt(0, 0, width, height, &m_baseLayer->dc, 0, 0, SRCCOPY);
    } else if (LayLitLayer(dc, width, height, lit)) {
        dc->BitBlt(0, 0, width, height, &m_litLayer->dc, 0, 0, SRCCOPY);
    } else {
        // The base is at hand but the second layer could not be made, so the frames are drawn over
        // the copied base directly on the dc.
        dc->BitBlt(0, 0, width, height, &m_baseLayer->dc, 0, 0, SRCCOPY);
        DrawDoorHighlights(dc, lit);
    }
    if (m_bankerTipShown) {
        CSkinImage* notice = &m_ImageChangeBanker;
        if (m_session->m_bankerViewChair == m_session->m_myViewChair)
            notice = &m_ImageMeBanker;
        else if (m_session->m_bankerViewChair == kNoChair)
            notice = &m_ImageNoBanker;
        notice->BitBlt(dc, cx - 135, cy - 240);
    }
    // Chip piles come first, then my bets, so that my figures stay readable on top of the chips.
    DrawChips(dc);
    DrawMyBets(dc);
    const WORD me = m_session->m_myViewChair;
    if (me != kNoChair) {
        // The clock shown is my own chair's; at 0 seconds, or without a chair, none is drawn.
        const WORD seconds = GetUserTimer(me);
        if (seconds != 0)
            DrawTimer(dc, cx, cy, seconds);
    }
    DrawStatusTip(dc, cx, cy);
    DrawScoreBoard(dc, cx, cy);
    // Lies at the same place as the banker notice and is drawn later, so it covers that notice
    // while both are up.
    if (m_deckHintShown)
        m_ImageDeckHint.BitBlt(dc, cx - 135, cy - 240);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void CGameClientView::DrawHistoryCells(CDC* dc)
{
    const RoundHistory& history = m_session->m_history;
    // AddRateTexts works out the same origin for the rates; the two have to move together.
    const int hx = m_cx - 103, hy = m_cy + 247;
    if (!m_ImageWinFlags.IsNull()) {
        // The picture is one row of six equal cells, and RoundHistory::Cell picks the one to show.
        const int cellWidth = m_ImageWinFlags.GetWidth() / 6;
        const int cellHeight = m_ImageWinFlags.GetHeight();
        // ShunMen, DuiMen, DaoMen from the top.
        const DoorPlace* rows[3] = {DoorOfArea(1), DoorOfArea(6), DoorOfArea(3)};
        int column = 0;
        for (int index : history.ShownColumns()) {
            const RoundHistory::Entry& entry = history.At(index);
            // Columns are 39 apart and rows 32. With m_cx = 512, hx is 409, so the first round
            // shown starts at 309 and the second at 348.
            const int x = hx - 100 + 39 * column++;
            for (int row = 0; row < 3; ++row) {
                // What this cell depends on must also go into the text LayBaseLayer compares, or
                // the kept layer would go on showing old cells.
                const int cell = RoundHistory::Cell(entry, rows[row]->winBit, rows[row]->lowerBit);
                m_ImageWinFlags.AlphaDrawImage(dc, x, hy + 32 * row, cellWidth, cellHeight, cell * cellWidth, 0, kKey);
            }
        }
    }
}

// A text written at its place's top left (TextOut) rather than laid in its
// rectangle: no DrawText format has every bit set.
constexpr UINT kAtPoint = 0xFFFFFFFF;

// The rectangle is empty on purpose: kAtPoint makes DrawBaseLayers use just its top left. The font
// is kept as a pointer, so it has to outlive the text; the callers pass the view's own fonts.
CGameClientView::PanelText CGameClientView::TextAt(int x, int y, const CString& text, CFont& font, COLORREF colour)
{
    return {CRect(x, y, x, y), text, kAtPoint, &font, colour};
}

// The history's win rates beside its rows.
void CGameClientView::AddRateTexts(std::vector<PanelText>& texts)
{
    const int hx = m_cx - 103, hy = m_cy + 247;
    const std::vector<std::u16string> rates = m_session->m_history.WinRates();
    // Rows are 32 high as in DrawHistoryCells, so the third rate lies at hy + 3 + 64, beside the
    // third row of cells.
    for (std::size_t door = 0; door < rates.size(); ++door)
        texts.push_back(TextAt(hx - 210, hy + 3 + 32 * int(door), CString(rates[door]), m_figureFont, kWhite));
}

// The applicants shown, one row apart from (x, y): name and money.
void CGameClientView::AddApplicantTexts(std::vector<PanelText>& texts, int x, int y)
{
    const BankerApplicants& applicants = m_session->m_applicants;
    for (int row = applicants.FirstRow(); row < applicants.DrawEnd(); ++row, y += kApplicantRowHeight) {
        // The columns are taken by position, the first text as name and the second as money, so
        // Texts has to give at least two.
        const std::vector<CString> line = applicants.Texts(row);
        texts.push_back(TextAt(x, y, line[0], m_rowFont, kWhite));
        texts.push_back(TextAt(x + kApplicantMoneyX, y, line[1], m_rowFont, kWhite));
    }
}

// The queue panel from (x, y): the shown queue's players and their coins,
// or every queue's count, under its title and column heads.
void CGameClientView::AddQueueTexts(std::vector<PanelText>& texts, int x, int y)
{
    const CString player = GetGameText(kKindId, u"玩家", u"玩家");
    const CString money = GetGameText(kKindId, u"余额", u"余额");
    auto add = [&](int atX, int atY, const CString& text) { texts.push_back(TextAt(atX, atY, text, m_tableFont, kGoldText)); };
    const BYTE shown = m_session->m_shownQueue;
    // Queues are numbered from 1: 2 shows m_queueChairs[1]. Number 0, or one above
    // kNamedQueueCount, falls to the list of counts.
    if (shown >= 1 && shown <= kNamedQueueCount) {
        add(x, y - 44, Text(u"本方上庄用户"));
        add(x, y - 20, player);
        add(x + 120, y - 20, money);
        const auto& chairs = m_session->m_queueChairs[std::size_t(shown - 1)];
        for (int place = 0; place < kQueuePlaces; ++place) {
            const WORD chair = chairs[std::size_t(place)];
            // The first empty place, or a chair without a user record, ends the list and hides
            // those behind it, so the chairs have to be packed from the front.
            const tagUserData* user = chair == kNoChair ? nullptr : GetUserInfo(chair);
            if (!user)
                break;
            add(x, y + 12 * place, CString(user->szNickname));
            add(x + 120, y + 12 * place, FormatMoney(user->score.lGameCoins));
        }
    } else {
        add(x, y - 44, Text(u"上庄用户人数列表"));
        add(x, y - 20, player);
        add(x + 120, y - 20, money);
        const auto lines = QueueCountLines(m_session->m_queueCounts, [this](const char16_t* key) { return Text(key); });
        for (std::size_t q = 0; q < lines.size(); ++q)
            add(x, y + 12 * int(q), lines[q]);
    }
}

// The door frames shown, one bit per door of kDoorFrames (won in the blink
// or under the cursor while a chip is held) and kAllLoseFrame when every
// door lost.
unsigned CGameClientView::LitDoors()
{
    // With no chip in hand there is nothing to place, so the hover is forgotten before the frames
    // are worked out.
    if (m_session->m_doors.SelectedChip() == 0)
        m_hoverDoor = 255;
    if (m_blinkFlags == kNoWinFlags && m_hoverDoor == 255)
        return 0;
    // kNoWinFlags means no result to show and must not be read as bits. It has to differ from 0,
    // which below means a result in which no door won.
    const BYTE bits = m_blinkFlags == kNoWinFlags ? 0 : m_blinkFlags;
    unsigned lit = 0;
    for (std::size_t i = 0; i < kFramedAreas.size(); ++i) {
        const DoorPlace* door = DoorOfArea(kFramedAreas[i]);
        // Hover is compared by area number but stored by index: the cursor over area 3 alone sets
        // bit 1, so lit is 2.
        if (m_hoverDoor == kFramedAreas[i] || (bits & door->winBit) != 0)
            lit |= 1u << i;
    }
    if (m_blinkFlags == 0)
        lit |= kAllLoseFrame;
    return lit;
}

// The frames array follows the order of kFramedAreas, since one index picks the bit, the door's
// place and the picture.
void CGameClientView::DrawDoorHighlights(CDC* dc, unsigned lit)
{
    CPngImage* const frames[kFramedAreas.size()] = {&m_PngShunMen, &m_PngDaoMen, &m_PngDuiMen};
    for (std::size_t i = 0; i < kFramedAreas.size(); ++i)
        if ((lit & (1u << i)) != 0) {
            const DoorPlace* door = DoorOfArea(kFramedAreas[i]);
            frames[i]->DrawImage(dc, m_cx + door->left, m_cy + door->top);
        }
    if ((lit & kAllLoseFrame) != 0)
        m_PngAllLose.DrawImage(dc, m_cx - 347, m_cy - 233);
}

// Keeps the base with the frames already on it. A blink's dark step does not touch this layer, so
// its next lit step finds the same set and copies the picture as it is.
bool CGameClientView::LayLitLayer(CDC* dc, int width, int height, unsigned lit)
{
    // Size and frames are not enough: laying counts how often the base was drawn. If this copy
    // came from laying 5 and the base is now at 6, it still holds old panels and has to be made
    // again.
    if (m_litLayer && m_litLayer->Fits(width, height) && m_lit == lit && m_litFromLaying == m_baseLayer->laying)
        return true;
    if (!PrepareOpaqueLayer(m_litLayer, dc, width, height))
        return false;
    // The frames go over the base's pixels, so the fresh copy has to come first; it also wipes the
    // frames of the previous set.
    m_litLayer->dc.BitBlt(0, 0, width, height, &m_baseLayer->dc, 0, 0, SRCCOPY);
    DrawDoorHighlights(&m_litLayer->dc, lit);
    m_lit = lit;
    m_litFromLaying = m_baseLayer->laying;
    return true;
}

// A banker whose user record is gone is nobody's chair any more, from the
// users' change on.
void CGameClientView::OnTableUsersChanged()
{
    // Once the chair is cleared, AddBankerTexts writes its rows for an empty bank instead of none
    // at all.
    if (m_session && m_session->m_bankerViewChair != kNoChair && !GetUserInfo(m_session->m_bankerViewChair))
        m_session->m_bankerViewChair = kNoChair;
}

// The banker panel's four rows 20 pixels apart: the banker's queue and
// name, money, total and rounds, or that nobody banks. A banker chair
// without a user record (the table's users have not caught up yet) shows
// no rows.
void CGameClientView::AddBankerTexts(std::vector<PanelText>& texts, int cx, int cy)
{
    CString rows[4];
    if (m_session->m_bankerViewChair != kNoChair) {
        const tagUserData* banker = GetUserInfo(m_session->m_bankerViewChair);
        if (!banker)
            return;
        rows[0] = GetQueueTypeLabel(m_session->m_bankerQueueType, [this](const char16_t* key) { return Text(key); })
            + CString(banker->szNickname);
        rows[1] = FormatMoney(m_session->m_bankerMoney);
        rows[2] = FormatMoney(m_session->m_bankerTotal);
        rows[3].Format(u"%d", int(m_session->m_bankerRounds));
    } else {
        rows[0] = Text(u"无人做庄");
        rows[1] = rows[2] = rows[3] = CString(u"......");
    }
    // Each row has a box 130 wide and 15 high, and the format cuts a longer name with an ellipsis.
    CRect line(cx - 290, cy - 328, cx - 160, cy - 313);
    for (const CString& row : rows) {
        texts.push_back({line, row, kLeftTopLine, &m_rowFont, kWhite});
        line.OffsetRect(0, 20);
    }
}

// Keeps one door's pile as a single picture, drawn again only when the sprites' revision has moved
// on. The revision covers the whole table, so a chip on one door also renews the others when they
// are next drawn. Positions are kept in the box, so moving sprites has to change the revision too.
CGameClientView::PilePicture& CGameClientView::ComposeDoor(CDC* dc, int door, int area, int cellWidth,
                                                             int cellHeight)
{
    PilePicture& picture = m_pilePictures[std::size_t(door)];
    const BetDoors& doors = m_session->m_doors;
    if (picture.composed && picture.revision == doors.SpritesRevision())
        return picture;
    // The box of the door's chips as they lie, in client coordinates.
    CRect box;
    // The first cell starts the box and the later ones widen it. Cells of 20 by 20 at (100, 50)
    // and (110, 60) give a box from (100, 50) to (130, 80).
    for (const ChipSprite& sprite : doors.Sprites(area)) {
        const CRect cell(sprite.x, sprite.y, sprite.x + cellWidth, sprite.y + cellHeight);
        if (box.IsRectEmpty())
            box = cell;
        else
            box.UnionRect(box, cell);
    }
    // The bitmap only grows, each side to the larger of old and new, so a smaller pile reuses it
    // and fills just its top left part.
    if (box.Width() > picture.size.cx || box.Height() > picture.size.cy) {
        // The dc goes first, because GDI will not delete a bitmap that is still selected into one.
        picture.dc.DeleteDC();
        picture.bitmap.DeleteObject();
        picture.size = CSize(std::max<int>(box.Width(), picture.size.cx), std::max<int>(box.Height(), picture.size.cy));
        picture.dc.CreateCompatibleDC(dc);
        picture.bitmap.CreateCompatibleBitmap(dc, picture.size.cx, picture.size.cy);
        picture.dc.SelectObject(&picture.bitmap);
    }
    picture.box = box;
    if (!box.IsRectEmpty()) {
        // The key colour wipes the former pile and marks the gaps, which TransparentBlt in
        // DrawChips then leaves out.
        picture.dc.FillSolidRect(0, 0, box.Width(), box.Height(), kKey);
        // Drawn in list order, so later chips lie on earlier ones. Subtracting the box's corner
        // turns client coordinates into places inside the picture.
        for (const ChipSprite& sprite : doors.Sprites(area))
            m_ImageJettonView.AlphaDrawImage(&picture.dc, sprite.x - box.left, sprite.y - box.top, cellWidth,
                                             cellHeight, sprite.row * cellWidth, 0, kKey);
    }
    picture.composed = true;
    picture.revision = doors.SpritesRevision();
    return picture;
}

void CGameClientView::DrawChips(CDC* dc)
{
    const BetDoors& doors = m_session->m_doors;
    // Without the chip picture the cell size is 0 and no piles are drawn, but the door totals and
    // the limit bar still are.
    const int cellWidth = m_ImageJettonView.IsNull() ? 0 : m_ImageJettonView.GetWidth() / kChipRows;
    const int cellHeight = m_ImageJettonView.IsNull() ? 0 : m_ImageJettonView.GetHeight();
    std::int64_t placed = 0;
    int door = 0;
    for (int area : {1, 3, 6}) {
        if (cellWidth > 0 && cellHeight > 0 && !doors.Sprites(area).empty()) {
            PilePicture& picture = ComposeDoor(dc, door, area, cellWidth, cellHeight);
            if (!picture.box.IsRectEmpty())
                dc->TransparentBlt(picture.box.left, picture.box.top, picture.box.Width(), picture.box.Height(),
                                   &picture.dc, 0, 0, picture.box.Width(), picture.box.Height(),
                                   kKey);
        }
        const std::int64_t sum = doors.DoorChipTotal(area);
        // An empty door shows no 0; its total is simply left out.
        if (sum > 0) {
            const DoorPlace* place = DoorOfArea(area);
            DrawKeptDigits(dc, m_keptDoorTotals[std::size_t(door)], m_ImageScoreNumber, sum, m_cx + place->numberX,
                           m_cy + place->numberY);
        }
        // Counted outside the tests above, so a door without chips does not shift the kept
        // pictures of the doors after it.
        ++door;
        // Saturating, so that a huge sum stays at the limit instead of wrapping to a negative one,
        // which would show more room than there is.
        placed = SaturatingAdd(placed, sum);
    }
    DrawBetLimitBar(dc, placed, m_session->m_bankerMoney);
}

void CGameClientView::DrawBetLimitBar(CDC* dc, std::int64_t placed, std::int64_t bankerMoney)
{
    // Shown only while bets are open and the banker has money, so the bar's share is not asked for
    // with a banker's sum of 0.
    if (m_session->m_gameStatus != kStatusBetting || bankerMoney == 0)
        return;
    const int x = m_cx - 130, y = m_cy - 200;
    std::int64_t left = 0;
    // With 1000 in the bank and 300 placed, 700 is left. An overflow shows 0. If more is placed
    // than the bank holds, the result is negative and DrawLimitNumber draws nothing for it.
    if (__builtin_sub_overflow(bankerMoney, placed, &left))
        left = 0;
    if (!m_PngScoreTip.IsNull()) {
        // The picture holds two labels, one above the other: the upper half goes with the amount
        // left, the lower half with the banker's money.
        const int w = m_PngScoreTip.GetWidth(), h = m_PngScoreTip.GetHeight() / 2;
        m_PngScoreTip.DrawImage(dc, x + 10, y - 18, w, h, 0, 0);
        m_PngScoreTip.DrawImage(dc, x + 10, y + 33, w, h, 0, h);
    }
    DrawLimitNumber(dc, left, x + 88, y - 3);
    DrawLimitNumber(dc, bankerMoney, x + 91, y + 50);
    if (!m_PngScoreInfo.IsNull()) {
        const int w = m_PngScoreInfo.GetWidth(), h = m_PngScoreInfo.GetHeight() / 2;
        m_PngScoreInfo.DrawImage(dc, x, y, w, h, 0, 0);
        // The upper half of the picture is the whole bar; the first filled pixels of the lower
        // half are then laid over it from the left.
        const int filled = BetDoors::LimitBarWidth(w, placed, bankerMoney);
        if (filled > 0)
            m_PngScoreInfo.DrawImage(dc, x, y, filled, h, 0, h);
    }
}

void CGameClientView::DrawMyBets(CDC* dc)
{
    const BetDoors& doors = m_session->m_doors;
    std::size_t kept = 0;
    for (int area : {1, 3, 6}) {
        const DoorPlace* door = DoorOfArea(area);
        // Bets of mine are looked up by the door's slot, while chip totals go by area number, so
        // the two numbers must not be mixed.
        const std::int64_t mine = doors.MyBet(door->slot);
        if (mine > 0)
            DrawKeptDigits(dc, m_keptMyBets[kept], m_ImageMeScoreNumber, mine, m_cx + door->numberX,
                           m_cy + door->numberY + 30);
        ++kept;
    }
}

// Writes from x to the right and centres the digits on y. The picture is one row of ten cells, 0
// to 9. Negative values are left out, as there is no cell for a sign.
void CGameClientView::DrawLimitNumber(CDC* dc, std::int64_t value, int x, int y)
{
    if (m_PngScoreR.IsNull() || value < 0)
        return;
    const int cellWidth = m_PngScoreR.GetWidth() / 10;
    const int cellHeight = m_PngScoreR.GetHeight();
    std::vector<int> digits;
    // Digits come out last first and are put in at the front: 705 gives 5, 0, 7 and reads 7, 0, 5.
    // The empty test makes one turn for 0, so that it shows a single 0.
    for (std::int64_t rest = value; rest > 0 || digits.empty(); rest /= 10)
        digits.insert(digits.begin(), int(rest % 10));
    const int top = y - cellHeight / 2;
    for (int digit : digits) {
        m_PngScoreR.DrawImage(dc, x, top, cellWidth, cellHeight, digit * cellWidth, 0);
        x += cellWidth;
    }
}

// The switch gives each status its cell in the picture, whose order is not taken from the status
// values. A status it does not know draws nothing.
void CGameClientView::DrawStatusTip(CDC* dc, int cx, int cy)
{
    int cell = 0;
    switch (m_session->m_gameStatus) {
    case kStatusBetting: cell = 0; break;
    case kStatusFree: cell = 1; break;
    case kStatusDealt: cell = 2; break;
    case kStatusSettlement: cell = 3; break;
    default: return;
    }
    if (m_ImageStatusTip.IsNull())
        return;
    const int cellWidth = m_ImageStatusTip.GetWidth() / 4;
    m_ImageStatusTip.AlphaDrawImage(dc, cx - 135, cy - 272, cellWidth, m_ImageStatusTip.GetHeight(), cell * cellWidth,
                                    0, 0xFFFFFFFF);
}

// My panel's rows 18 pixels apart: my name, my cash (coins less what is in
// play), my total and what is in play; none without my user record.
void CGameClientView::AddMyTexts(std::vector<PanelText>& texts, int cx, int cy)
{
    if (m_session->m_myViewChair == kNoChair)
        return;
    const tagUserData* me = GetUserInfo(m_session->m_myViewChair);
    if (!me)
        return;
    std::int64_t inPlay = 0;
    const BYTE status = m_session->m_gameStatus;
    // Bets count as in play only while betting is open or the cards are dealt. Then coins of 5000
    // with bets of 300 and 200 show 4500 cash and 500 in play; at other times cash is the full
    // coins.
    if (status == kStatusBetting || status == kStatusDealt)
        for (int area : {1, 3, 6})
            inPlay = SaturatingAdd(inPlay, m_session->m_doors.MyBet(DoorOfArea(area)->slot));
    std::int64_t cash = 0;
    if (__builtin_sub_overflow(me->score.lGameCoins, inPlay, &cash))
        cash = me->score.lGameCoins;
    CRect line(cx - 290, cy + 163, cx - 190, cy + 178);
    texts.push_back({line, CString(me->szNickname), DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, &m_figureFont, kWhite});
    line.OffsetRect(0, 18);
    texts.push_back({line, FormatMoney(cash), DT_SINGLELINE | DT_VCENTER, &m_figureFont, kWhite});
    line.OffsetRect(0, 18);
    texts.push_back({line, FormatMoney(m_session->m_myTotal), DT_SINGLELINE | DT_VCENTER, &m_figureFont, kWhite});
    line.OffsetRect(0, 18);
    texts.push_back({line, FormatMoney(inPlay), DT_SINGLELINE | DT_VCENTER, &m_figureFont, kWhite});
}

// Runs at each paint even when the base layer is kept, because these texts are what LayBaseLayer
// compares to find out whether it still holds. The queue panel and the applicants share one place,
// so only one of them is added.
std::vector<CGameClientView::PanelText> CGameClientView::PanelTexts(int cx, int cy)
{
    std::vector<PanelText> texts;
    AddRateTexts(texts);
    if (m_session->m_queueMode != 0)
        AddQueueTexts(texts, cx + 155, cy - 295);
    else
        AddApplicantTexts(texts, cx + 155, cy - 295);
    AddBankerTexts(texts, cx, cy);
    AddMyTexts(texts, cx, cy);
    return texts;
}

// The layers under everything else, in their order: the background, the
// history's cells and the texts of the rates and panels.
void CGameClientView::DrawBaseLayers(CDC* dc, int width, int height, const std::vector<PanelText>& texts)
{
    // Serves both the kept layer and the direct painting. The caller sets the transparent text
    // mode beforehand; both callers do, and without it the texts would stand on filled boxes.
    DrawBackground(dc, width, height);
    DrawHistoryCells(dc);
    CFont* oldFont = dc->SelectObject(&m_tableFont);
    const COLORREF oldColour = dc->GetTextColor();
    for (const PanelText& text : texts) {
        dc->SelectObject(text.font);
        dc->SetTextColor(text.colour);
        if (text.format == kAtPoint) {
            dc->TextOut(text.place.left, text.place.top, text.text);
        } else {
            // DrawText takes a rectangle it may write to, so it gets a copy and the place in the
            // list stays as it was.
            CRect rect = text.place;
            dc->DrawText(text.text, &rect, text.format);
        }
    }
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

// Returns true when m_baseLayer holds the current picture, whether kept or freshly drawn, and
// false when no layer could be made, so that the caller paints directly. Anything new that
// DrawBaseLayers shows has to be added to the compared text.
bool CGameClientView::LayBaseLayer(CDC* dc, int width, int height, const std::vector<PanelText>& texts)
{
    // What the layer shows, as one text: its size, the history's cells and
    // the texts with their places, formats, fonts and colours.
    std::u16string shown;
    // The mark before each number keeps neighbours apart: without it 12 then 3 and 1 then 23 would
    // both read 123.
    auto add = [&](long long value) {
        shown += u'\x1f';
        for (const char c : std::to_string(value))
            shown.push_back(char16_t(c));
    };
    add(width);
    add(height);
    const RoundHistory& history = m_session->m_history;
    for (int index : history.ShownColumns()) {
        const RoundHistory::Entry& entry = history.At(index);
        for (const DoorPlace* door : {DoorOfArea(1), DoorOfArea(6), DoorOfArea(3)})
            add(RoundHistory::Cell(entry, door->winBit, door->lowerBit));
    }
    for (const PanelText& text : texts) {
        // Only the top left goes in. The panels' boxes have fixed sizes, so a text whose width or
        // height may vary alone would need its right and bottom added.
        add(text.place.left);
        add(text.place.top);
        add(text.format);
        // Fonts are compared as small numbers; 2 stands for any font other than the first two, so
        // a further font needs a number of its own.
        add(text.font == &m_tableFont ? 0 : text.font == &m_rowFont ? 1 : 2);
        add(text.colour);
        shown += u'\x1e';
        shown += text.text.str();
    }
    // While nothing has changed, the whole work is building and comparing this text, and the
    // drawing is spared.
    if (m_baseLayer && m_baseLayer->Fits(width, height) && m_baseLayer->shown == shown)
        return true;
    if (!PrepareOpaqueLayer(m_baseLayer, dc, width, height))
        return false;
    CDC& layer = m_baseLayer->dc;
    // A memory dc starts with opaque text, so the mode set on the screen's dc does not reach here.
    const int oldMode = layer.SetBkMode(TRANSPARENT);
    DrawBaseLayers(&layer, width, height, texts);
    layer.SetBkMode(oldMode);
    m_baseLayer->shown = std::move(shown);
    // Tells LayLitLayer that its copy of the base is out of date, even if the size and the lit
    // frames are the same.
    ++m_baseLayer->laying;
    return true;
}

// The count-down and the score board are each one kept picture, laid again
// when their seconds or scores change.
void CGameClientView::DrawTimer(CDC* dc, int cx, int cy, WORD seconds)
{
    DrawKeptCountDown(dc, m_keptTimer, m_ImageTimerBack, *this, cx - 117, cy - 326, seconds);
}

void CGameClientView::DrawScoreBoard(CDC* dc, int cx, int cy)
{
    if (!m_session->m_scoreBoardShown || m_ImageGameEnd.IsNull())
        return;
    const int x = cx - 95, y = cy - 178;
    // The tint covers exactly the rectangle of the board's picture and has to come before it; the
    // other way round it would colour the board itself.
    m_boardTint.Tint(dc, CRect(x, y, x + m_ImageGameEnd.GetWidth(), y + m_ImageGameEnd.GetHeight()),
                     RGB(0x55, 0x95, 0xF2), 0.8f);
    DrawKeptScoreBoard(dc, m_keptBoard, m_ImageGameEnd, m_tableFont, kGoldText, x, y,
                       FormatMoney(m_session->m_roundScores[0]), FormatMoney(m_session->m_roundScores[2]),
                       CRect(78, 36, 189, 70), CRect(78, 73, 189, 107));
}

} // namespace smallnine
