/*
 * Draws the car-emblem table and turns clicks on it into messages for the game dialog. What is
 * shown comes from m_state, which the dialog's session also changes, and from the wheel set by
 * SetWheel; LayoutTableView works out the places first. SyncButtons compares the state with what
 * the button windows last showed and applies the differences. DrawTableView paints from back to
 * front, and the costly parts are kept in off-screen layers that are laid again when the content
 * they show changes. Where a layer cannot be made, most parts are drawn straight on the table
 * instead.
 */
#include "GameClientView.h"

#include "CWinApp.h"
#include "Cursors.h"
#include "GameClientText.h"
#include "GameFrameDlg.h"
#include "GameSession.h"
#include "Global.h"
#include "MoneyText.h"
#include "ProgramResources.h"
#include "SideDialogs.h"
#include "WindowApi.h"
#include "WindowMessages.h"

namespace carwheel {

namespace {

CString ChipTip(std::int64_t value)
{
    return CString(u"筹码 ") + FormatMoney(value);
}

// Serves as the transparent colour of the pictures and also as the empty ground of the chip
// layers, which are copied with the same colour left out.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kPanelText = RGB(255, 234, 0);
constexpr COLORREF kEndPanelText = RGB(255, 255, 255);
constexpr UINT kEllipsisLine = DT_SINGLELINE | DT_END_ELLIPSIS;

// Matched to kViewButtons by index, so both lists must keep the same order. The cancel button's
// entry is only its first picture; SyncButtons may change it later.
const char16_t* const kButtonImages[kViewButtons.size()] = {
    u"BT_JETTON_1.bmp",     u"BT_JETTON_2.bmp",    u"BT_JETTON_3.bmp",    u"BT_JETTON_4.bmp",
    u"BT_JETTON_5.bmp",     u"BT_JETTON_6.bmp",    u"BT_APPLY_BANKER.PNG", u"BT_CANCEL_BANKER.PNG",
    u"BT_BANK_GET.PNG",     u"BT_BANK_STORE.PNG",  u"BtListUp.bmp",       u"BtListDown.bmp",
    u"BT_SCORE_MOVE_L.PNG", u"BT_SCORE_MOVE_R.PNG"};

// The index found here is good for m_buttons, m_shownStates and kButtonImages alike; -1 means that
// the id is not one of the view's buttons.
int IndexOfButton(UINT id)
{
    for (std::size_t i = 0; i < kViewButtons.size(); ++i)
        if (kViewButtons[i] == id)
            return int(i);
    return -1;
}

CString SkinPath(const char16_t* file)
{
    return CGlobal::instance().GetGameSkinPath(kResourceKey) + CString(file);
}

CString Text(const char16_t* key, const char16_t* builtIn)
{
    return GetGameText(kTextSection, key, builtIn);
}

// Plain decimal text without grouping, used to build the keys by which kept layers notice a
// change: 1200 becomes "1200".
std::u16string Digits(std::int64_t value)
{
    std::u16string text;
    for (const char c : std::to_string(value))
        text.push_back(char16_t(c));
    return text;
}

CString Number(std::int64_t value)
{
    CString text;
    text.Format(u"%I64d", static_cast<long long>(value));
    return text;
}

} // namespace

CGameClientView::CGameClientView() : CGameFrameView(true, 24, nullptr)
{
    RegisterCarwheelTemplates();
    // The list object exists from here on, but its window is made only in OnCreate. The queue can
    // therefore be cleared earlier, while moving the list needs a handle check.
    m_applicants = std::make_unique<CApplicantListDlg>();
    m_imageBack.SetLoadInfo(SkinPath(u"VIEW_BACK.PNG"), true);
    m_imageMeBanker.SetLoadInfo(SkinPath(u"ME_BANKER.PNG"), true);
    m_imageChangeBanker.SetLoadInfo(SkinPath(u"CHANGE_BANKER.PNG"), true);
    m_imageNoBanker.SetLoadInfo(SkinPath(u"NO_BANKER.PNG"), true);
    m_imageNumberA.SetLoadInfo(SkinPath(u"SCORE_NUMBER1.PNG"), true);
    m_imageNumberB.SetLoadInfo(SkinPath(u"SCORE_NUMBER2.PNG"), true);
    m_imageTimerBack.SetLoadInfo(SkinPath(u"timer_back.png"), true);
    m_imageSmallCar.SetLoadInfo(SkinPath(u"smallcar.png"), true);
    m_imageCarFront.SetLoadInfo(SkinPath(u"carfront.png"), true);
    m_imageFrame.SetLoadInfo(SkinPath(u"frame.bmp"), true);
    m_imageChips.SetLoadInfo(SkinPath(u"JETTOM_VIEW.bmp"), true);
    m_imageStation.SetLoadInfo(SkinPath(u"Station.png"), true);
    m_imageGameEnd.SetLoadInfo(SkinPath(u"gameend.png"), true);
}

CGameClientView::~CGameClientView() = default;

int CGameClientView::OnCreate(LPCREATESTRUCT cs)
{
    if (CGameFrameView::OnCreate(cs) == -1)
        return -1;
    m_applicants->Create(this);
    // The list's own window stays hidden; its rows reach the screen through DrawList, as part of
    // the base layer.
    m_applicants->ShowWindow(SW_HIDE);
    const CRect empty(0, 0, 0, 0);
    for (std::size_t i = 0; i < kViewButtons.size(); ++i) {
        // Each button starts with the style its state asks for and an empty rectangle;
        // LayoutTableView gives it its place. The state is then noted in m_shownStates, so the
        // first SyncButtons touches only buttons that have changed since.
        const ButtonState& state = m_state.Button(kViewButtons[i]);
        DWORD style = WS_CHILD;
        if (state.shown)
            style |= WS_VISIBLE;
        if (!state.enabled)
            style |= WS_DISABLED;
        m_buttons[i].Create(u"", style, empty, this, kViewButtons[i]);
        m_buttons[i].SetButtonImage(SkinPath(kButtonImages[i]), false);
        m_shownStates[i] = state;
    }
    // Names the picture the loop has just given the cancel button, so SyncButtons loads another
    // only when the state asks for a different one.
    m_shownCancelImage = u"BT_CANCEL_BANKER.PNG";
    m_chipTips.Create(this);
    m_chipTips.Activate(TRUE);
    // Remembered together with the tips made from them, so SyncButtons can tell when the tips are
    // out of date.
    m_tippedValues = m_state.chipValues;
    for (std::size_t chip = 0; chip < kChipCount; ++chip)
        if (CSkinButton* button = ButtonOf(kChipButtons[chip]))
            m_chipTips.AddTool(button, ChipTip(m_state.chipValues[chip]));
    m_panelFont.CreateFont(14, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    m_endFont.CreateFont(18, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    return 0;
}

// Null for an id outside kViewButtons. A pointer that is returned may still belong to a button
// whose window is not made yet.
CSkinButton* CGameClientView::ButtonOf(UINT id)
{
    const int index = IndexOfButton(id);
    return index < 0 ? nullptr : &m_buttons[std::size_t(index)];
}

// The game dialog is the program's main window and the frame the view
// belongs to; the frame is asked first, so a dialog made without the
// program's application object (a test) hears the view too.
void CGameClientView::SendToDialog(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* dialog = GetFrame();
    if (!dialog)
        dialog = AfxGetMainWnd();
    if (dialog)
        dialog->SendMessage(message, wParam, lParam);
}

// The frame's answer wins, turned from the real chair to the seat as seen on screen; without a
// frame, the seat noted in the state is used.
WORD CGameClientView::OwnViewSeat() const
{
    const CGameFrameDlg* frame = GetFrame();
    return frame ? frame->SwitchViewChairID(frame->GetMeChairID()) : m_state.ownViewSeat;
}

BOOL CGameClientView::PreTranslateMessage(MSG* msg)
{
    // The tip window sees each message before the usual handling, which is how it learns that the
    // mouse rests on a chip.
    if (m_chipTips.GetSafeHwnd())
        m_chipTips.RelayEvent(msg);
    return CGameFrameView::PreTranslateMessage(msg);
}

void CGameClientView::SyncButtons()
{
    // The server may send other chip values than the faces show: the tip
    // says what a chip bets.
    if (m_chipTips.GetSafeHwnd() && m_tippedValues != m_state.chipValues) {
        m_tippedValues = m_state.chipValues;
        for (std::size_t chip = 0; chip < kChipCount; ++chip)
            if (CSkinButton* button = ButtonOf(kChipButtons[chip]))
                m_chipTips.UpdateTipText(ChipTip(m_state.chipValues[chip]), button);
    }
    for (std::size_t i = 0; i < kViewButtons.size(); ++i) {
        CSkinButton& button = m_buttons[i];
        // A button without a window is skipped before its state is noted, so no change is recorded
        // as shown that was not.
        if (!button.GetSafeHwnd())
            continue;
        const UINT id = kViewButtons[i];
        // Checked ahead of the state comparison below, because the picture can change while shown
        // and enabled stay the same.
        if (id == kButtonCancel && m_state.cancelImage != m_shownCancelImage) {
            m_shownCancelImage = m_state.cancelImage;
            button.SetButtonImage(SkinPath(m_shownCancelImage), false);
        }
        const ButtonState& state = m_state.Button(id);
        if (state == m_shownStates[i])
            continue;
        m_shownStates[i] = state;
        button.EnableWindow(state.enabled);
        button.ShowWindow(state.shown ? SW_SHOW : SW_HIDE);
    }
}

void CGameClientView::StartViewTimer(UINT id, UINT milliseconds)
{
    // Without a window there is nothing to own the timer, so the request is dropped.
    if (GetSafeHwnd())
        SetTimer(id, milliseconds);
}

// --- Frame hooks

void CGameClientView::ResetTableView()
{
    m_state.Reset();
    // The queue is kept by the list and not by m_state, so it needs clearing of its own.
    m_applicants->ClearApplicants();
    SyncButtons();
}

void CGameClientView::LayoutTableView(int width, int height)
{
    m_layout = LayOutTable(width, height, SkinSettings());
    if (m_applicants->GetSafeHwnd())
        m_applicants->MoveWindow(m_layout.queueWindow.x, m_layout.queueWindow.y, 256, 80);
    // All buttons move in one batch, so the window is not redrawn button by button. Each call
    // returns the handle the next one must use.
    HDWP batch = BeginDeferWindowPos(int(kViewButtons.size()));
    // Several buttons may share a point, and an id of 0 marks an unused slot, which is passed
    // over. The zero sizes are ignored because of SWP_NOSIZE.
    for (int point = 0; point < kButtonPointCount; ++point)
        for (const UINT id : kButtonsAtPoint[std::size_t(point)])
            if (CSkinButton* button = id ? ButtonOf(id) : nullptr)
                batch = DeferWindowPos(batch, button->GetSafeHwnd(), nullptr, m_layout.buttons[std::size_t(point)].x,
                                       m_layout.buttons[std::size_t(point)].y, 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    EndDeferWindowPos(batch);
}

// --- Input

void CGameClientView::OnTimer(UINT_PTR id)
{
    // The view's own timers work once: the tick ends what it timed, then the timer is killed and
    // the table repainted. Other ids go to the base class, whose timers must not be killed here.
    switch (id) {
    case kViewTimerBankerTip: m_state.bankerTipShown = false; break;
    case kViewTimerFlash: m_state.flash = 0; break;
    case kViewTimerEndPanel: m_state.endPanelShown = false; break;
    default: CGameFrameView::OnTimer(id); return;
    }
    KillTimer(id);
    UpdateGameView(nullptr);
}

BOOL CGameClientView::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // A current chip of 0 means that none is picked up: no area is marked, and the cursor is left
    // to the base class.
    if (m_state.currentChip == 0) {
        m_hoverArea = kNoArea;
        return CGameFrameView::OnSetCursor(window, hitTest, message);
    }
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    const BYTE area = HitTestArea(client.Width() / 2, client.Height() / 2, point.x, point.y);
    // Cursor messages come with every mouse move, so the table is repainted only when the mouse
    // enters another area.
    if (area != m_hoverArea) {
        m_hoverArea = area;
        UpdateGameView(nullptr);
    }
    const TableCursor cursor = CursorForChip(m_state.currentChip, m_state.ownLimit, area);
    if (cursor.kind == TableCursor::kNo) {
        ::SetCursor(::LoadCursor(nullptr, IDC_NO));
        return TRUE;
    }
    // Returning TRUE keeps the chip cursor from being replaced by the default handling. If the
    // resource cannot be loaded, control falls through to the base class's cursor.
    if (cursor.kind == TableCursor::kResource)
        if (HCURSOR chip = LoadResourceCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(cursor.resource))) {
            ::SetCursor(chip);
            return TRUE;
        }
    return CGameFrameView::OnSetCursor(window, hitTest, message);
}

void CGameClientView::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_state.currentChip != 0) {
        CRect client;
        GetClientRect(&client);
        const BYTE area = HitTestArea(client.Width() / 2, client.Height() / 2, point.x, point.y);
        // A chip above the player's limit bets nothing, and the click goes no further.
        if (area != kNoArea && m_state.currentChip > m_state.ownLimit)
            return;
        // The message carries the area in wParam and the chip's amount in lParam. A click that
        // gives no bet here still goes on to the base class, and so does one that does.
        if (const auto bet = BetAreaForClick(m_state.currentChip, m_state.ownLimit, area))
            SendToDialog(WM_CARWHEEL_BET, *bet, LPARAM(LONG(m_state.currentChip)));
    }
    CGameFrameView::OnLButtonDown(flags, point);
}

BOOL CGameClientView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    // A chip button only picks up its chip; the bet follows with a click on the table. The amount
    // is read at the moment of the click, so values sent later by the server do not change a chip
    // already picked up.
    for (std::size_t i = 0; i < kChipButtons.size(); ++i)
        if (kChipButtons[i] == id) {
            m_state.currentChip = m_state.chipValues[i];
            UpdateGameView(nullptr);
            return TRUE;
        }
    switch (id) {
    case kButtonApply: SendToDialog(WM_CARWHEEL_BANKER_QUEUE, 1, 0); return TRUE;
    case kButtonCancel: SendToDialog(WM_CARWHEEL_BANKER_QUEUE, 0, 0); return TRUE;
    case kButtonSettings: SendToDialog(WM_CARWHEEL_TOGGLE_SETTINGS, 0, 0); return TRUE;
    case kButtonBank: SendToDialog(WM_CARWHEEL_SHOW_BANK, 1, 0); return TRUE;
    case kButtonListUp:
        // The list reports whether it moved, so a click at either end causes no repaint.
        if (m_applicants->ScrollUp())
            UpdateGameView(nullptr);
        return TRUE;
    case kButtonListDown:
        if (m_applicants->ScrollDown())
            UpdateGameView(nullptr);
        return TRUE;
    case kButtonHistoryOlder:
        // Moving through the history can change which buttons are usable, so they are synchronised
        // before the repaint.
        m_state.HistoryOlder();
        SyncButtons();
        UpdateGameView(nullptr);
        return TRUE;
    case kButtonHistoryNewer:
        m_state.HistoryNewer();
        SyncButtons();
        UpdateGameView(nullptr);
        return TRUE;
    default: return CGameFrameView::OnCommand(wParam, lParam);
    }
}

// --- Drawing

void CGameClientView::DrawTableView(CDC* dc, int width, int height)
{
    // Places are counted from the middle of the view, so the table stays centred at any size. The
    // later a part is drawn, the higher it lies: the banker tip covers all the others.
    const int cx = width / 2, cy = height / 2;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(&m_panelFont);
    // The first layers (the background, the queue list and the panels'
    // texts) change seldom: they are drawn from one layer, laid again when
    // any of their texts changes.
    const std::vector<PanelText> texts = PanelTexts(cx, cy);
    // When the layer cannot be made, the same background and texts are drawn directly, using the
    // font and text mode selected above.
    if (!LayBaseLayer(dc, width, height, texts)) {
        DrawViewImage(dc, m_imageBack, kViewImageCentre);
        DrawBaseTexts(dc, texts);
    } else {
        dc->BitBlt(0, 0, width, height, &m_baseLayer->dc, 0, 0, SRCCOPY);
    }
    DrawTimer(dc, cx, cy);
    // Areas are numbered from 1 and the layout from 0, so hovering over area 3 frames
    // m_layout.areas[2]. The frame appears only in the betting phase.
    if (const BYTE hovered = HoveredArea(); m_state.phase == kPhaseBetting && hovered >= 1 && hovered <= kAreaCount) {
        const TablePoint& at = m_layout.areas[std::size_t(hovered - 1)];
        m_imageFrame.AlphaDrawImage(dc, at.x, at.y, kMagenta);
    }
    if (m_state.phase >= kPhaseFree && m_state.phase <= kPhaseWheel && !m_imageStation.IsNull()) {
        // The picture holds three equal cells side by side, chosen by phase: if it is 300 wide, a
        // phase value of 2 copies the 100 pixels from x = 100.
        const int cell = m_imageStation.GetWidth() / 3;
        m_imageStation.AlphaDrawImage(dc, cx + 70, cy - 200, cell, m_imageStation.GetHeight(),
                                      cell * (m_state.phase - 1), 0, kMagenta);
    }
    DrawChips(dc);
    DrawHistory(dc, cx, cy);
    DrawWheel(dc);
    DrawOwnBets(dc);
    DrawEndPanel(dc, cx, cy);
    DrawBankerTip(dc, cx, cy);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
}

void CGameClientView::DrawTimer(CDC* dc, int cx, int cy)
{
    const WORD ownSeat = OwnViewSeat();
    // Without a seat, or with no seconds left, no clock is drawn at all.
    if (ownSeat == kNoChair)
        return;
    const WORD seconds = GetUserTimer(ownSeat);
    if (seconds == 0)
        return;
    // The count-down's text lies on its opaque face and its rim is drawn
    // without blending, a pixel past the back's edge: laid with the back
    // once a second on a layer two pixels wider all round, it gives the
    // pixels it gives drawn on the table.
    constexpr int kRim = 2;
    // The seconds are the layer's key, so it is laid again when they change. The rim cancels out:
    // the text's x is cx + 195 - 2 + 20 + 2 = cx + 215 and its y is cy - 222 - 2 + 37 + 2 = cy -
    // 185, the same as in the direct drawing below.
    const bool drawn = m_timerLayer.Draw(dc, cx + 195 - kRim, cy - 222 - kRim, m_imageTimerBack.GetWidth() + 2 * kRim,
                                         m_imageTimerBack.GetHeight() + 2 * kRim, Digits(seconds), [&](CDC& layer) {
                                             m_imageTimerBack.AlphaDrawImage(&layer, kRim, kRim, kMagenta);
                                             DrawUserTimer(&layer, 20 + kRim, 37 + kRim, seconds, 99);
                                         });
    if (!drawn) {
        m_imageTimerBack.AlphaDrawImage(dc, cx + 195, cy - 222, kMagenta);
        DrawUserTimer(dc, cx + 215, cy - 185, seconds, 99);
    }
}

std::vector<CGameClientView::PanelText> CGameClientView::PanelTexts(int cx, int cy) const
{
    std::vector<PanelText> texts;
    CString line;
    const WORD ownSeat = OwnViewSeat();
    // The four lines about the player are left out when no seat is taken or the seat has no user
    // data.
    if (const tagUserData* me = ownSeat == kNoChair ? nullptr : GetUserInfo(ownSeat)) {
        line.Format(u"玩家:%s", me->szNickname);
        texts.push_back({CRect(cx - 352, cy + 262, cx - 202, cy + 277), line});
        line.Format(u"筹码: %s", FormatMoney(me->score.lGameCoins).GetString());
        texts.push_back({CRect(cx - 352, cy + 280, cx - 202, cy + 295), line});
        line.Format(u"下注: %s", FormatMoney(m_state.OwnTotalBet()).GetString());
        texts.push_back({CRect(cx - 352, cy + 297, cx - 202, cy + 312), line});
        line.Format(u"成绩: %s", FormatMoney(m_state.accumulatedResult).GetString());
        texts.push_back({CRect(cx - 352, cy + 314, cx - 202, cy + 329), line});
    }
    CString lines[4];
    // If a banker's seat is set but its user data is not there, neither branch runs and the four
    // lines are drawn empty.
    if (m_state.bankerViewSeat == kNoChair) {
        lines[0] = Text(u"无人做庄", u"无人做庄");
        lines[1] = lines[2] = lines[3] = CString(u"......");
    } else if (const tagUserData* banker = GetUserInfo(m_state.bankerViewSeat)) {
        lines[0].Format(u"庄家:%s", banker->szNickname);
        lines[1].Format(u"筹码: %s", FormatMoney(banker->score.lGameCoins).GetString());
        lines[2].Format(u"局数: %d", int(m_state.bankerRounds));
        lines[3].Format(u"成绩: %s", FormatMoney(m_state.bankerScore).GetString());
    }
    // Rows are 15 pixels high and follow each other without a gap: row 0 begins at cy - 347, row 3
    // at cy - 302.
    for (int i = 0; i < 4; ++i)
        texts.push_back({CRect(cx - 365, cy - 347 + 15 * i, cx - 195, cy - 332 + 15 * i), lines[i]});
    return texts;
}

void CGameClientView::DrawBaseTexts(CDC* dc, const std::vector<PanelText>& texts)
{
    // The caller must have selected the font and the transparent text mode, since this serves both
    // the layer and the table itself.
    m_applicants->DrawList(dc, m_layout.queueDrawing.x, m_layout.queueDrawing.y);
    const COLORREF oldColour = dc->SetTextColor(kPanelText);
    for (const PanelText& text : texts) {
        CRect rect = text.rect;
        dc->DrawText(text.text, &rect, kEllipsisLine);
    }
    dc->SetTextColor(oldColour);
}

bool CGameClientView::LayBaseLayer(CDC* dc, int width, int height, const std::vector<PanelText>& texts)
{
    // What the layer shows, as one text: its size, the queue rows and the panels.
    std::u16string key = Digits(width) + u"x" + Digits(height);
    // Only visible rows count, so a change further down the queue does not lay the layer again.
    // The separators keep neighbouring texts apart: without them, "ab" with 12 and "ab1" with 2
    // would give the same key.
    for (const ApplicantQueue::Row& row : m_applicants->Queue().VisibleRows()) {
        key += u'\x1f';
        key += row.nickname;
        key += u'\x1f';
        key += Digits(row.amount);
    }
    for (const PanelText& text : texts) {
        key += u'\x1e';
        key += text.text.str();
    }
    if (m_baseLayer && m_baseLayer->ready && m_baseLayer->key == key)
        return true;
    // The bitmap is made anew only for a new size; changed texts are painted over the old one.
    // After a failure the layer is dropped, so the next paint tries again.
    if (!m_baseLayer || m_baseLayer->width != width || m_baseLayer->height != height) {
        m_baseLayer = std::make_unique<BaseLayer>();
        if (!m_baseLayer->dc.CreateCompatibleDC(dc) || !m_baseLayer->bitmap.CreateCompatibleBitmap(dc, width, height)) {
            m_baseLayer.reset();
            return false;
        }
        m_baseLayer->dc.SelectObject(&m_baseLayer->bitmap);
        m_baseLayer->width = width;
        m_baseLayer->height = height;
    }
    CDC& layer = m_baseLayer->dc;
    // Wipes the earlier content, so old texts do not remain beneath the new ones.
    layer.FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
    DrawViewImage(&layer, m_imageBack, kViewImageCentre);
    const int oldMode = layer.SetBkMode(TRANSPARENT);
    // The layer has a device context of its own, so the font and mode selected on the table's
    // context do not apply to it.
    CFont* oldFont = layer.SelectObject(&m_panelFont);
    DrawBaseTexts(&layer, texts);
    layer.SelectObject(oldFont);
    layer.SetBkMode(oldMode);
    // The key is stored once the drawing is finished, so that it describes what the bitmap really
    // holds.
    m_baseLayer->key = std::move(key);
    m_baseLayer->ready = true;
    return true;
}

// The layer holds every place a chip may lie: offsets up to 78 and 80 plus
// a chip's cell.
bool CGameClientView::LayChipLayer(CDC* dc, std::size_t area)
{
    ChipLayer& layer = m_chipLayers[area];
    const std::vector<ChipItem>& chips = m_state.areaChips[area];
    // The whole chip list is compared with the copy laid last, so an added, removed or moved chip
    // leads to a new layer.
    if (layer.ready && layer.laid == chips)
        return true;
    const int cell = m_imageChips.GetWidth() / kChipCount;
    // A chip at the largest offset still fits: with a cell 30 wide, one at x = 78 ends at 108,
    // which is the layer's width.
    const int width = 78 + cell, height = 80 + m_imageChips.GetHeight();
    if (!layer.dc.GetSafeHdc()) {
        if (!layer.dc.CreateCompatibleDC(dc) || !layer.bitmap.CreateCompatibleBitmap(dc, width, height))
            return false;
        layer.dc.SelectObject(&layer.bitmap);
    }
    // Whatever no chip covers stays magenta and is left out by TransparentBlt in DrawChips, so the
    // table shows through.
    layer.dc.FillSolidRect(0, 0, width, height, kMagenta);
    // Chips are drawn in list order, so later ones lie on top; the kind picks the cell from the
    // strip of chip pictures.
    for (const ChipItem& chip : chips)
        m_imageChips.AlphaDrawImage(&layer.dc, chip.x, chip.y, cell, m_imageChips.GetHeight(), cell * chip.kind, 0,
                                    kMagenta);
    layer.laid = chips;
    layer.ready = true;
    return true;
}

void CGameClientView::DrawChips(CDC* dc)
{
    const bool pictures = !m_imageChips.IsNull();
    const int cell = pictures ? m_imageChips.GetWidth() / kChipCount : 0;
    for (std::size_t area = 0; area < kAreaCount; ++area) {
        const TablePoint& at = m_layout.areas[area];
        if (pictures && !m_state.areaChips[area].empty()) {
            if (LayChipLayer(dc, area))
                dc->TransparentBlt(at.x, at.y, 78 + cell, 80 + m_imageChips.GetHeight(), &m_chipLayers[area].dc, 0, 0,
                                   78 + cell, 80 + m_imageChips.GetHeight(), kMagenta);
        }
        // The total is drawn after its area's chips and so lies above them. It appears even when
        // the chips have no picture or could not be laid.
        if (m_state.areaTotals[area] > 0)
            DrawDigitNumber(dc, m_totalLayers[area], m_imageNumberB, 11, m_state.areaTotals[area], at.x + 64, at.y + 60);
    }
}

void CGameClientView::DrawHistory(CDC* dc, int cx, int cy)
{
    if (m_imageSmallCar.IsNull())
        return;
    const int cell = m_imageSmallCar.GetWidth() / kAreaCount;
    const std::vector<BYTE> shown = m_state.VisibleHistory();
    // History entries are area numbers from 1, hence the minus one for the cell. Entries stand 37
    // pixels apart: the third, with i = 2, begins at cx - 130 + 74 = cx - 56.
    for (std::size_t i = 0; i < shown.size(); ++i)
        m_imageSmallCar.AlphaDrawImage(dc, cx - 130 + 37 * int(i), cy + 306, cell, m_imageSmallCar.GetHeight(),
                                       cell * (shown[i] - 1), 0, kMagenta);
}

void CGameClientView::DrawWheel(CDC* dc)
{
    const int cell = m_imageCarFront.IsNull() ? 0 : m_imageCarFront.GetWidth() / kAreaCount;
    const int cellHeight = m_imageCarFront.IsNull() ? 0 : m_imageCarFront.GetHeight();
    if (m_wheel) {
        const int position = m_wheel->LightPosition();
        // A negative position means that no light is on. Then no area is framed either.
        if (position >= 0) {
            const TablePoint& at = m_layout.wheel[std::size_t(position)];
            // The emblems repeat around the wheel in the order of the strip, so the remainder of
            // the position gives the cell.
            m_imageCarFront.AlphaDrawImage(dc, at.x, at.y, cell, cellHeight, cell * (position % kAreaCount), 0, kMagenta);
            // 0 stands for no lit area; other values count from 1, unlike the layout's index.
            if (const int lit = m_wheel->LitArea()) {
                const TablePoint& area = m_layout.areas[std::size_t(lit - 1)];
                m_imageFrame.AlphaDrawImage(dc, area.x, area.y, kMagenta);
            }
        }
    }
    if (m_state.flash != 0) {
        // The flash counts from 1, because 0 means off. The remainder wraps it round the wheel: a
        // value of kWheelPositions + 1 lights position 0 again.
        const int q = (m_state.flash - 1) % kWheelPositions;
        const TablePoint& at = m_layout.wheel[std::size_t(q)];
        m_imageCarFront.AlphaDrawImage(dc, at.x, at.y, cell, cellHeight, cell * (q % kAreaCount), 0, kMagenta);
    }
}

void CGameClientView::DrawOwnBets(CDC* dc)
{
    for (std::size_t area = 0; area < kAreaCount; ++area)
        if (m_state.ownBets[area] > 0) {
            const TablePoint& at = m_layout.areas[area];
            // The player's own bet stands 20 pixels below the area's total and has its own layer,
            // so a change of one does not lay the other again.
            DrawDigitNumber(dc, m_ownBetLayers[area], m_imageNumberA, 10, m_state.ownBets[area], at.x + 64, at.y + 80);
        }
}

void CGameClientView::DrawEndPanel(CDC* dc, int cx, int cy)
{
    if (!m_state.endPanelShown || m_imageGameEnd.IsNull())
        return;
    const int width = m_imageGameEnd.GetWidth(), height = m_imageGameEnd.GetHeight();
    // The order here must match the places in DrawEndScores: top left, top right, bottom left,
    // bottom right. The third is always 0.
    const CString scores[4] = {Number(m_state.endSecondScore), Number(m_state.endOwnChange), Number(0),
                               Number(m_state.accumulatedResult)};
    std::u16string shown;
    // All four scores form the layer's key, with a separator after each, so that 1 and 23 are not
    // taken for 12 and 3.
    for (const CString& score : scores)
        shown += score.str() + u'\x1f';
    // The scores lie on the panel's opaque fields: laid on the panel once,
    // they give the pixels they give drawn on the table.
    const bool drawn = m_endLayer.Draw(dc, cx - width / 2, cy - 120, width, height, shown, [&](CDC& layer) {
        m_imageGameEnd.AlphaDrawImage(&layer, 0, 0, kMagenta);
        DrawEndScores(&layer, 0, 0, scores);
    });
    if (!drawn) {
        m_imageGameEnd.AlphaDrawImage(dc, cx - width / 2, cy - 120, kMagenta);
        DrawEndScores(dc, cx - width / 2, cy - 120, scores);
    }
}

// The scores of the end panel whose top left is at (x0, y0).
void CGameClientView::DrawEndScores(CDC* dc, int x0, int y0, const CString (&scores)[4])
{
    // Mode, font and colour are put back at the end, because in the direct case this is the
    // table's context, and the banker tip is still to be drawn on it.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(&m_endFont);
    const COLORREF oldColour = dc->SetTextColor(kEndPanelText);
    const CRect places[4] = {CRect(x0 + 125, y0 + 75, x0 + 235, y0 + 90), CRect(x0 + 260, y0 + 75, x0 + 370, y0 + 90),
                             CRect(x0 + 125, y0 + 109, x0 + 235, y0 + 124),
                             CRect(x0 + 260, y0 + 109, x0 + 370, y0 + 124)};
    for (int i = 0; i < 4; ++i) {
        CRect rect = places[i];
        dc->DrawText(scores[i], &rect, kEllipsisLine);
    }
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
}

void CGameClientView::DrawBankerTip(CDC* dc, int cx, int cy)
{
    if (!m_state.bankerTipShown)
        return;
    CSkinImage* image = &m_imageChangeBanker;
    // The empty banker seat is tested first: a player without a seat also has kNoChair, and would
    // otherwise be shown as the banker.
    if (m_state.bankerViewSeat == kNoChair)
        image = &m_imageNoBanker;
    else if (m_state.bankerViewSeat == OwnViewSeat())
        image = &m_imageMeBanker;
    image->AlphaDrawImage(dc, cx - 130, cy - 160, kMagenta);
}

// The digits right to left, the last one at x + w * n / 2 - w, each
// vertically centred on y; laid once into the number's layer and copied
// from there while the value stays.
void CGameClientView::DrawDigitNumber(CDC* dc, KeptPicture& layer, CSkinImage& image, int cells, std::int64_t value,
                                      int x, int y)
{
    // Negative values are not drawn, as the digit loops below work on values from 0 up.
    if (image.IsNull() || value < 0)
        return;
    const int w = image.GetWidth() / cells;
    const int h = image.GetHeight();
    int digits = 0;
    // The extra condition gives the value 0 one digit, where the plain division loop would give
    // none.
    for (std::int64_t rest = value; rest > 0 || digits == 0; rest /= 10)
        ++digits;
    // This centres the number on x. For 507 with digits 10 wide and x = 100, right is 115 and left
    // is 85; the 7 is drawn at 105, the 0 at 95 and the 5 at 85.
    const int right = x + w * digits / 2;
    const int left = right - w * digits;
    const int top = y - h / 2;
    // Works in table coordinates and subtracts an offset: left and top move the number to the
    // layer's corner, while zeros draw it in place on the table.
    auto lay = [&](CDC& target, int dx, int dy) {
        std::int64_t rest = value;
        for (int i = 1; i <= digits; ++i, rest /= 10)
            image.AlphaDrawImage(&target, right - w * i - dx, top - dy, w, h, w * int(rest % 10), 0, kMagenta);
    };
    // The value is the layer's key. If the layer cannot be used, the digits go straight to the
    // table with the same function, so both ways place them alike.
    if (!layer.Draw(dc, left, top, w * digits, h, Digits(value), [&](CDC& target) { lay(target, left, top); }))
        lay(*dc, 0, 0);
}

} // namespace carwheel
