#include "GameClientView.h"

#include <cstdint>
#include <utility>

#include "BetRules.h"
#include "BettingViewParts.h"
#include "ControlIds.h"
#include "CWinApp.h"
#include "GameFrameDlg.h"
#include "Gdiplus.h"
#include "Global.h"
#include "WindowApi.h"

namespace gems {

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr char16_t kSkinKey[] = u"pellucine10";

struct ButtonRow {
    int id;
    const char16_t* image;
    bool visible;
    bool enabled;
};

// The buttons in the order they are made: the chips 0 to 7, all-in, the
// areas 7 down to 0, leave, then the two sound buttons ("SET.PNG" shows
// while the sound is off, "CANCEL.PNG" while it is on).
constexpr std::array<ButtonRow, kViewButtonCount> kButtonRows = {{
    {IDC_CHIP_0, u"BT_JETTON_1.bmp", false, true},
    {IDC_CHIP_1, u"BT_JETTON_2.bmp", true, true},
    {IDC_CHIP_2, u"BT_JETTON_3.bmp", true, true},
    {IDC_CHIP_3, u"BT_JETTON_4.bmp", true, true},
    {IDC_CHIP_4, u"BT_JETTON_5.bmp", true, true},
    {IDC_CHIP_5, u"BT_JETTON_6.bmp", true, true},
    {IDC_CHIP_6, u"BT_JETTON_7.bmp", true, true},
    {IDC_CHIP_7, u"BT_JETTON_8.bmp", false, true},
    {IDC_ALL_IN, u"BT_JETTON_ALL.png", true, true},
    {206, u"fll1.PNG", true, false},
    {207, u"fll2.PNG", true, false},
    {208, u"fll3.PNG", true, false},
    {209, u"bc1.PNG", true, false},
    {210, u"bc2.PNG", true, false},
    {211, u"bc3.PNG", true, false},
    {212, u"bm1.PNG", true, false},
    {213, u"bm2.PNG", true, false},
    {IDC_LEAVE, u"LEAVE.PNG", true, true},
    {IDC_SOUND, u"SET.PNG", false, true},
    {IDC_SOUND, u"CANCEL.PNG", false, true},
}};
constexpr int kAllInIndex = 8;
constexpr int kFirstAreaIndex = 9; // area 7; index 16 is area 0
constexpr int kLeaveIndex = 17;
constexpr int kSoundOffIndex = 18;
constexpr int kSoundOnIndex = 19;

// What the buttons that carry a symbol alone do. All-in makes the next
// click on an area top its bet up to the most the area or the player's
// coins allow; the sound buttons show what pressing them does.
constexpr std::array<std::pair<int, const char16_t*>, 3> kButtonTips = {{
    {kAllInIndex, u"全押：再点一个区域，把它的下注加到上限"},
    {kSoundOffIndex, u"打开声音"},
    {kSoundOnIndex, u"关闭声音"},
}};

CString SkinPath(const char16_t* file)
{
    return CGlobal::instance().GetGameSkinPath(kSkinKey) + file;
}

std::unique_ptr<Gdiplus::Image> LoadGdiplusImage(const char16_t* file)
{
    const CString path = SkinPath(file);
    return std::make_unique<Gdiplus::Image>(path.GetString());
}

int Modulo(std::int64_t value, int divisor)
{
    const std::int64_t rest = value % divisor;
    return int(rest < 0 ? rest + divisor : rest);
}

} // namespace

CGameClientView::CGameClientView() : CGameFrameView(true, 24, nullptr)
{
    m_ImageBack.SetLoadInfo(SkinPath(u"VIEW_BACK.PNG"), true);
    m_ImageScoreNumber.SetLoadInfo(SkinPath(u"SCORE_NUMBER.PNG"), true);
    m_ImageMyScoreNumber.SetLoadInfo(SkinPath(u"ME_SCORE_NUMBER.PNG"), true);
    m_pImageChipMark = LoadGdiplusImage(u"JETTON.png");
    m_ImageLamp.LoadImage(SkinPath(u"CHANGE_1.PNG"));
    m_ImageTrailNear.LoadImage(SkinPath(u"CHANGE_3.PNG"));
    m_ImageTrailFar.LoadImage(SkinPath(u"CHANGE_2.PNG"));
    m_ImageCentreLamp.LoadImage(SkinPath(u"CHANGE_4.PNG"));
    m_ImageShade.LoadImage(SkinPath(u"touming.png"));
    m_ImageGold.LoadImage(SkinPath(u"Gold.PNG"));
    m_ImageAreaFrame.SetLoadInfo(SkinPath(u"showResult.PNG"), true);
    m_ImageUnbuttonedChip[0].SetLoadInfo(SkinPath(u"BT_JETTON_1.bmp"), true);
    m_ImageUnbuttonedChip[1].SetLoadInfo(SkinPath(u"BT_JETTON_8.bmp"), true);
    for (int s = 0; s < kSymbolCount; ++s) {
        CString file;
        file.Format(u"元素%d.png", s + 1);
        m_ImageSymbol[std::size_t(s)].LoadImage(SkinPath(file.GetString()));
    }
}

CGameClientView::~CGameClientView() = default;

int CGameClientView::OnCreate(LPCREATESTRUCT cs)
{
    if (CGameFrameView::OnCreate(cs) == -1)
        return -1;
    const CRect empty(0, 0, 0, 0);
    for (int i = 0; i < kViewButtonCount; ++i) {
        const ButtonRow& row = kButtonRows[std::size_t(i)];
        DWORD style = WS_CHILD;
        if (row.visible)
            style |= WS_VISIBLE;
        if (!row.enabled)
            style |= WS_DISABLED;
        Button(i).Create(u"", style, empty, this, UINT(row.id));
    }
    for (int i = 0; i < kViewButtonCount; ++i)
        Button(i).SetButtonImage(SkinPath(kButtonRows[std::size_t(i)].image), false);
    Button(kSoundOnIndex).ShowWindow(SW_SHOW);
    Button(kSoundOffIndex).ShowWindow(SW_HIDE);
    m_buttonTips.Create(this);
    m_buttonTips.Activate(TRUE);
    for (const auto& [index, tip] : kButtonTips)
        m_buttonTips.AddTool(&Button(index), tip);
    return 0;
}

BOOL CGameClientView::PreTranslateMessage(MSG* msg)
{
    if (m_buttonTips.GetSafeHwnd())
        m_buttonTips.RelayEvent(msg);
    return CGameFrameView::PreTranslateMessage(msg);
}

void CGameClientView::SyncButtons()
{
    if (!GetSafeHwnd())
        return;
    const BOOL enable = m_state.m_betButtonsEnabled ? TRUE : FALSE;
    Button(kAllInIndex).EnableWindow(enable);
    for (int k = 0; k < kAreaCount; ++k)
        Button(kFirstAreaIndex + k).EnableWindow(enable);
    Button(kSoundOnIndex).ShowWindow(m_state.m_soundOnButtonShown ? SW_SHOW : SW_HIDE);
    Button(kSoundOffIndex).ShowWindow(m_state.m_soundOnButtonShown ? SW_HIDE : SW_SHOW);
}

void CGameClientView::ResetTableView()
{
    m_state.ResetTableView();
}

void CGameClientView::LayoutTableView(int width, int height)
{
    m_state.LayoutTableView(width, height);
    if (!GetSafeHwnd() || !Button(0).GetSafeHwnd())
        return;
    constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
    HDWP batch = BeginDeferWindowPos(32);
    auto move = [&](int index, const TablePoint& at) {
        batch = DeferWindowPos(batch, Button(index).GetSafeHwnd(), nullptr, at.x, at.y, 0, 0, kMoveOnly);
    };
    for (int k = 0; k < kChipCount; ++k)
        move(k, m_state.m_ptChip[std::size_t(k)]);
    move(kAllInIndex, m_state.m_ptAllIn);
    // Button index 9 is area 7, index 16 area 0.
    for (int k = 0; k < kAreaCount; ++k)
        move(kFirstAreaIndex + k, m_state.m_ptArea[std::size_t(kAreaCount - 1 - k)]);
    move(kLeaveIndex, m_state.m_ptLeave);
    move(kSoundOffIndex, m_state.m_ptSound);
    move(kSoundOnIndex, m_state.m_ptSound);
    EndDeferWindowPos(batch);
}

// --- Clicks

std::optional<std::int64_t> CGameClientView::MyTreasure() const
{
    if (m_state.m_wMyViewChair == kNoChair)
        return std::nullopt;
    if (const tagUserData* me = GetUserInfo(m_state.m_wMyViewChair))
        return me->score.lGameCoins;
    return std::nullopt;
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

// The amount goes whole in lParam, which is 64 bits wide.
void CGameClientView::AskToBet(BYTE area, std::int64_t amount)
{
    SendToDialog(WM_GAME_BET, area, LPARAM(amount));
}

void CGameClientView::OnRButtonUp(UINT flags, CPoint point)
{
    CGameFrameView::OnRButtonUp(flags, point);
    const BetAsk withdraw = WithdrawAllBets(m_state);
    AskToBet(withdraw.area, withdraw.amount);
}

BOOL CGameClientView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(DWORD(wParam));
    for (int k = 0; k < kChipCount; ++k)
        if (kChipButtons[std::size_t(k)] == id) {
            ChooseChip(m_state, k);
            UpdateGameView(nullptr);
            return TRUE;
        }
    if (id >= IDC_AREA_7 && id <= IDC_AREA_0) {
        if (const std::optional<BetAsk> ask = BetOnArea(m_state, AreaOfButton(id), MyTreasure())) {
            AskToBet(ask->area, ask->amount);
            UpdateGameView(nullptr);
        }
        return TRUE;
    }
    switch (id) {
    case IDC_ALL_IN:
        if (ChooseAllIn(m_state, MyTreasure()))
            UpdateGameView(nullptr);
        return TRUE;
    case IDC_LEAVE: SendToDialog(WM_GAME_LEAVE, 0, 0); return TRUE;
    case IDC_SOUND: SendToDialog(WM_GAME_SOUND_TOGGLE, 0, 0); return TRUE;
    default: return CGameFrameView::OnCommand(wParam, lParam);
    }
}

// --- Drawing

void CGameClientView::DrawTableView(CDC* dc, int width, int height)
{
    const int cx = width / 2, cy = height / 2;
    m_underButtons = {m_state.m_dwAreaNumber, m_state.m_lMyAreaBet, 0, -1, m_state.m_bShowLights};
    // On a dark blink step only the shade shows, so stopped lights flash.
    const bool lampsShown = m_state.m_bShowLights && !m_state.m_bBlinkDark;
    const KeptLamps keptLamps = !lampsShown || !m_state.m_bLightStopped ? KeptLamps::None
        : m_state.m_bAllLamps                                          ? KeptLamps::All
                                                                       : KeptLamps::Stopped;
    const bool layered = m_state.m_bShowLights && DrawShadedBackground(dc, width, height, keptLamps);
    if (!layered) {
        DrawViewImage(dc, m_ImageBack, kViewImageCentre);
        if (m_state.m_bShowLights)
            m_ImageShade.DrawImage(dc, cx - 512, cy - 357);
        else if (m_state.m_bResultKept)
            DrawStoppedLights(dc);
    }
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    if (lampsShown && !(layered && keptLamps != KeptLamps::None))
        DrawLamps(dc);
    else if (layered && keptLamps == KeptLamps::All)
        m_underButtons.framedAreas = (1u << kAreaCount) - 1;
    else if (layered && keptLamps == KeptLamps::Stopped)
        m_underButtons.framedAreas = m_keptStoppedFrames;

    if (const CPngImage& first = m_ImageSymbol[0]; !first.IsNull()) {
        const int symbolWidth = first.GetWidth(), symbolHeight = first.GetHeight();
        constexpr std::array<int, kReelCount> kReelLeft = {-140, -45, 45};
        for (int i = 0; i < kReelCount; ++i) {
            const CPngImage& symbol = m_ImageSymbol[std::size_t(Modulo(m_state.m_lReelShown[std::size_t(i)], kSymbolCount))];
            symbol.DrawImage(dc, cx + kReelLeft[std::size_t(i)], cy - 207, symbolWidth, symbolHeight, 0, 0,
                             symbol.GetWidth(), symbol.GetHeight());
        }
    }

    // Chips 0 and 7 have no buttons: their faces stand in their places of
    // the column all the time, so the column does not change with the
    // player's choice.
    for (int k : {0, kChipCount - 1}) {
        CSkinImage& face = m_ImageUnbuttonedChip[k == 0 ? 0 : 1];
        const TablePoint at = m_state.m_ptChip[std::size_t(k)];
        if (!face.IsNull())
            face.TransparentBlt(dc, at.x, at.y, face.GetHeight(), face.GetHeight(), 0, 0, face.GetHeight(),
                                face.GetHeight(), RGB(255, 0, 255));
    }
    if (!m_state.m_bTopUpMode) {
        int chip = 1;
        for (int k = 0; k < kChipCount; ++k)
            if (m_state.m_lChipValue[std::size_t(k)] == m_state.m_lCurrentChip) {
                chip = k;
                break;
            }
        const TablePoint at = m_state.m_ptChip[std::size_t(chip)];
        graphics.DrawImage(m_pImageChipMark.get(), at.x - 5, at.y - 5);
        m_underButtons.markedChip = chip;
    }

    if (m_state.m_cbGoldShown > 0 && !m_ImageGold.IsNull()) {
        const int frameHeight = m_ImageGold.GetHeight() / 5;
        const int frame = m_state.m_cbGoldShown - 1;
        m_ImageGold.DrawImage(dc, m_state.m_ptGold.x, m_state.m_ptGold.y, m_ImageGold.GetWidth(), frameHeight, 0,
                              frameHeight * frame);
    }

    if (m_state.m_wMyViewChair != kNoChair) {
        if (const WORD seconds = GetUserTimer(m_state.m_wMyViewChair); seconds != 0)
            DrawUserTimer(dc, cx + 415, cy - 235, seconds, 99);
        DrawSidePanel(dc, cx, cy);
    }

    DrawFigure(dc, kTableFigures, m_ImageScoreNumber, m_state.m_lTableFigure[0], cx, cy + 35);
    DrawFigure(dc, kTableFigures + 1, m_ImageScoreNumber, m_state.m_lTableFigure[1], cx - 125, cy + 115);
    DrawFigure(dc, kTableFigures + 2, m_ImageScoreNumber, m_state.m_lTableFigure[2], cx + 130, cy + 115);
    for (int k = 0; k < kAreaCount; ++k) {
        const TablePoint at = m_state.m_ptArea[std::size_t(k)];
        DrawFigure(dc, kAreaNumbers + k, m_ImageMyScoreNumber, std::int32_t(m_state.m_dwAreaNumber[std::size_t(k)]),
                   at.x + 40, at.y + 63);
        if (const std::int64_t mine = m_state.m_lMyAreaBet[std::size_t(k)]; mine != 0)
            DrawFigure(dc, kAreaBets + k, m_ImageMyScoreNumber, mine, at.x + 40, at.y + 98);
    }
    RefreshButtonsOverChanges();
}

void CGameClientView::RefreshButtonsOverChanges()
{
    if (m_underButtons == m_drawnUnderButtons)
        return;
    const UnderButtons drawn = m_drawnUnderButtons;
    m_drawnUnderButtons = m_underButtons;
    if (drawn.shaded != m_underButtons.shaded) {
        for (CSkinButton& button : m_buttons)
            if (button.GetSafeHwnd())
                button.Invalidate(FALSE);
        return;
    }
    if (drawn.markedChip != m_underButtons.markedChip)
        for (int k = 0; k < kChipCount; ++k)
            if (Button(k).GetSafeHwnd())
                Button(k).Invalidate(FALSE);
    if (drawn.areaNumber != m_underButtons.areaNumber || drawn.myAreaBet != m_underButtons.myAreaBet
        || drawn.framedAreas != m_underButtons.framedAreas)
        for (int k = 0; k < kAreaCount; ++k)
            if (Button(kFirstAreaIndex + k).GetSafeHwnd())
                Button(kFirstAreaIndex + k).Invalidate(FALSE);
}

// A layer of the given size, painted by `paint` when it is new or its
// size changed; false when it cannot be made.
template <typename Paint>
bool PrepareLayer(CDC* dc, int width, int height, std::unique_ptr<CDC>& layerDc, std::unique_ptr<CBitmap>& layerBitmap,
                  int& layerWidth, int& layerHeight, const Paint& paint)
{
    if (layerDc && layerWidth == width && layerHeight == height)
        return true;
    // The old copy's device context goes before its bitmap.
    layerDc.reset();
    layerBitmap.reset();
    auto copy = std::make_unique<CDC>();
    auto bitmap = std::make_unique<CBitmap>();
    if (!copy->CreateCompatibleDC(dc) || !bitmap->CreateCompatibleBitmap(dc, width, height))
        return false;
    copy->SelectObject(bitmap.get());
    paint(copy.get());
    layerDc = std::move(copy);
    layerBitmap = std::move(bitmap);
    layerWidth = width;
    layerHeight = height;
    return true;
}

// Each figure has a kept picture of its own, laid again when its value
// changes.
void CGameClientView::DrawFigure(CDC* dc, int figure, CSkinImage& strip, std::int64_t value, int x, int y)
{
    DrawKeptDigits(dc, m_figureLayers[std::size_t(figure)], strip, value, x, y);
}

// While the lights are on, the background under its shade (and, once the
// lights stopped, the lit ring or the stopped lights over it) comes from a
// copy made for the view's size, so the up to fifty repaints a second of
// the animation blend the large shade and the lamps only once. Only when
// the background covers the whole view (nothing of an earlier picture
// shows through).
bool CGameClientView::DrawShadedBackground(CDC* dc, int width, int height, KeptLamps lamps)
{
    if (m_ImageBack.IsNull() || m_ImageBack.GetWidth() < width || m_ImageBack.GetHeight() < height)
        return false;
    CachedLayer& shaded = m_shadedLayer;
    if (!PrepareLayer(dc, width, height, shaded.dc, shaded.bitmap, shaded.width, shaded.height, [&](CDC* layer) {
            DrawViewImage(layer, m_ImageBack, kViewImageCentre);
            m_ImageShade.DrawImage(layer, width / 2 - 512, height / 2 - 357);
        }))
        return false;
    if (lamps == KeptLamps::None)
        return dc->BitBlt(0, 0, width, height, shaded.dc.get(), 0, 0, SRCCOPY) != FALSE;
    if (lamps == KeptLamps::Stopped) {
        CachedLayer& stopped = m_stoppedLightsLayer;
        const StoppedLights shown{m_state.m_cbRingMode, m_state.m_lLightStep, m_state.m_cbWinArea, m_state.m_lExtraStep,
                                  m_state.m_cbExtraArea};
        if (!(shown == m_keptStoppedLights))
            stopped.dc.reset();
        if (!PrepareLayer(dc, width, height, stopped.dc, stopped.bitmap, stopped.width, stopped.height,
                          [&](CDC* layer) {
                              layer->BitBlt(0, 0, width, height, shaded.dc.get(), 0, 0, SRCCOPY);
                              // DrawAreaFrame notes each area it frames.
                              m_underButtons.framedAreas = 0;
                              DrawLamps(layer);
                              m_keptStoppedFrames = m_underButtons.framedAreas;
                              m_keptStoppedLights = shown;
                          }))
            return false;
        return dc->BitBlt(0, 0, width, height, stopped.dc.get(), 0, 0, SRCCOPY) != FALSE;
    }
    CachedLayer& lit = m_allLampsLayer;
    if (!PrepareLayer(dc, width, height, lit.dc, lit.bitmap, lit.width, lit.height, [&](CDC* layer) {
            layer->BitBlt(0, 0, width, height, shaded.dc.get(), 0, 0, SRCCOPY);
            DrawAllLamps(layer);
        }))
        return false;
    return dc->BitBlt(0, 0, width, height, lit.dc.get(), 0, 0, SRCCOPY) != FALSE;
}

// The player's balance (game coins less the game's winnings once known,
// else less the bets while the game runs), total bet and winnings. Without
// the player's user record there is no panel.
void CGameClientView::DrawSidePanel(CDC* dc, int cx, int cy)
{
    const tagUserData* me = GetUserInfo(m_state.m_wMyViewChair);
    if (!me)
        return;
    // The figures are the server's: a difference past the range stands at
    // its end instead of wrapping.
    std::int64_t balance = me->score.lGameCoins;
    const std::int64_t less = m_state.m_lGameWin != 0 ? m_state.m_lGameWin
                              : !m_state.m_bGameOver  ? m_state.m_lMyTotalBet
                                                      : 0;
    if (__builtin_sub_overflow(balance, less, &balance))
        balance = less < 0 ? INT64_MAX : INT64_MIN;
    DrawFigure(dc, kPanelFigures, m_ImageScoreNumber, balance, cx + 430, cy + 138);
    DrawFigure(dc, kPanelFigures + 1, m_ImageScoreNumber, m_state.m_lMyTotalBet, cx + 430, cy + 195);
    DrawFigure(dc, kPanelFigures + 2, m_ImageScoreNumber, m_state.m_lGameWin, cx + 430, cy + 83);
}

void CGameClientView::DrawLamps(CDC* dc)
{
    if (m_state.m_bLightStopped) {
        DrawStoppedLights(dc);
        return;
    }
    const auto& ring = m_state.Ring();
    // The running first light, with its trail of two lamps.
    const std::int64_t v = m_state.m_lLightStep;
    if (m_ImageLamp.IsNull())
        return;
    const int lampWidth = m_ImageLamp.GetWidth(), lampHeight = m_ImageLamp.GetHeight();
    auto drawAt = [&](const CPngImage& picture, std::int64_t step) {
        const TablePoint at = ring[std::size_t(Modulo(step, kLampCount))];
        picture.DrawImage(dc, at.x, at.y, lampWidth, lampHeight, 0, 0, picture.GetWidth(), picture.GetHeight());
    };
    if (v >= 3)
        drawAt(m_ImageTrailFar, v - 2);
    if (v >= 2)
        drawAt(m_ImageTrailNear, v - 1);
    drawAt(m_ImageLamp, v);
}

// The lights where they stopped, each with the frame of the area it won;
// on the top-centre lamp, every lamp and every area.
void CGameClientView::DrawStoppedLights(CDC* dc)
{
    if (m_state.m_bAllLamps) {
        DrawAllLamps(dc);
        return;
    }
    const int first = Modulo(m_state.m_lLightStep, kLampCount);
    DrawLamp(dc, first);
    if (first != m_state.CentreLamp())
        DrawAreaFrame(dc, m_state.m_cbWinArea);
    for (int k = 0; k < kMaxExtraLights; ++k) {
        const std::int64_t step = m_state.m_lExtraStep[std::size_t(k)];
        if (step == 0)
            continue;
        const int lamp = Modulo(step, kLampCount);
        DrawLamp(dc, lamp);
        if (lamp != m_state.CentreLamp())
            DrawAreaFrame(dc, m_state.m_cbExtraArea[std::size_t(k)]);
    }
}

// Every lamp lit and every area framed. Lamp i goes with the frame of area
// i mod 8; a frame is a keyed copy that changes no pixel when drawn again, so
// each is drawn once. Both rings light the same places.
void CGameClientView::DrawAllLamps(CDC* dc)
{
    for (int i = 0; i < kLampCount; ++i) {
        if (i < kAreaCount)
            DrawAreaFrame(dc, i);
        DrawLamp(dc, i);
    }
}

void CGameClientView::DrawLamp(CDC* dc, int index)
{
    const TablePoint at = m_state.Ring()[std::size_t(index)];
    if (index == m_state.CentreLamp()) {
        m_ImageCentreLamp.DrawImage(dc, at.x, at.y);
        return;
    }
    m_ImageLamp.DrawImage(dc, at.x, at.y);
}

void CGameClientView::DrawAreaFrame(CDC* dc, int area)
{
    if (area < 0 || area >= kAreaCount)
        return;
    const TablePoint at = m_state.m_ptArea[std::size_t(area)];
    m_ImageAreaFrame.AlphaDrawImage(dc, at.x - 2, at.y - 2, kMagenta);
    m_underButtons.framedAreas |= 1u << area;
}

} // namespace gems
