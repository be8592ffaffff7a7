/*
 * Connects the frame, the table view and the game logic, leaving the rules of play to m_game.
 * Clock ticks, scenes, game messages and the view's bet, fold and deal messages go into m_game,
 * which answers through the interface methods below. Those reach the table through m_gameView or
 * m_seats, and the clock, sound, system text and server through the inherited frame. Methods that
 * take a chair for the table hand it to m_seats, which is given the mapping from chairs to view
 * seats at construction.
 */
#include "GameClientDlg.h"

#include <QApplication>

#include "CWinApp.h"
#include "DynamicLibrary.h"
#include "GameClientText.h"
#include "GameOption.h"
#include "Global.h"
#include "StudControlIds.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace stud {

namespace {

constexpr char16_t kSkinKey[] = u"stud14";

} // namespace

// The frame base receives only the view's address, since members are constructed after bases. The
// seat mapping is a function, so it is worked out when it is called and not fixed here; m_game
// takes this object as its view.
CGameClientDlg::CGameClientDlg()
    : CGameFrameDlg(&m_gameView)
    , m_seats(m_gameView.Table(), [this](WORD chair) { return SwitchViewChairID(chair); })
    , m_game(*this)
{
}

CGameClientDlg::~CGameClientDlg() = default;

// --- Frame hooks

bool CGameClientDlg::SetupGameWindow()
{
    CString title;
    title.Format(u"%s：%s -- Ver：1.2.0.0", GetClientText(u"STR12", u"游戏大厅").GetString(), u"梭哈游戏");
    SetWindowText(title);
    // The optional fault reporter, looked for in the program folder only:
    // called once when it is there; a missing library or entry changes
    // nothing.
    if (HMODULE faultkit = LoadLibrary(u"Faultkit.dll")) {
        using ReportEntry = void (*)(const char*);
        // After a successful lookup the library stays loaded; it is released only when the entry
        // is missing.
        if (FARPROC entry = GetProcAddress(faultkit, "callpro"))
            reinterpret_cast<ReportEntry>(entry)("stud14.exe 1.2");
        else
            FreeLibrary(faultkit);
    }
    // No application object or no icon resource leaves the window's icon as it is. One handle
    // serves as both the big icon (TRUE) and the small one (FALSE).
    if (HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(128) : nullptr) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    return true;
}

void CGameClientDlg::ResetRoundState()
{
    m_game.resetRoundState();
}

void CGameClientDlg::ShowGameSettings()
{
    CGameOption option(this);
    option.m_bEnableSound = IsEnableSound();
    // Leaving the dialog any other way than OK discards the choice.
    if (option.DoModal() == IDOK)
        EnableSound(option.m_bEnableSound);
}

bool CGameClientDlg::OnGameClockTick(WORD chair, UINT secondsLeft, UINT id)
{
    return m_game.handleClockTick(chair, secondsLeft, id);
}

void CGameClientDlg::OnWatchModeChanged(bool, bool, WORD)
{
    m_game.onWatchModeChanged();
}

bool CGameClientDlg::HandleGameMessage(WORD sub, const void* data, WORD size)
{
    return m_game.handleGameMessage(sub, static_cast<const BYTE*>(data), size);
}

bool CGameClientDlg::HandleGameScene(BYTE status, bool, const void* data, WORD size)
{
    return m_game.handleGameScene(status, static_cast<const BYTE*>(data), size);
}

// --- The view's messages

LRESULT CGameClientDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled messages end here with 0 and do not reach the frame; everything else must, or the
    // frame loses its own messages.
    switch (message) {
    case WM_STUD_START: m_game.onStartClicked(); return 0;
    case WM_STUD_LEAVE:
        // WM_CLOSE is posted, not sent, so this handler returns before the window starts closing.
        // Without a main window the dialog closes itself.
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_CLOSE);
        else
            PostMessage(WM_CLOSE);
        return 0;
    // This message carries its bet type in lParam; the raise and show-hand messages below each
    // stand for one fixed type.
    case WM_STUD_BET: m_game.onBetClicked(int(lParam)); return 0;
    case WM_STUD_RAISE_FOUR: m_game.onBetClicked(kBetRaiseFour); return 0;
    case WM_STUD_RAISE_TWO: m_game.onBetClicked(kBetRaiseTwo); return 0;
    case WM_STUD_RAISE_ONE: m_game.onBetClicked(kBetRaiseOne); return 0;
    case WM_STUD_SHOW_HAND: m_game.onBetClicked(kBetShowHand); return 0;
    case WM_STUD_FOLD: m_game.onFoldClicked(); return 0;
    case WM_STUD_DEAL_FINISHED: m_game.onDealFinished(); return 0;
    case WM_STUD_PEEK_CARD: m_game.onPeekCard(); return 0;
    case WM_STUD_LOCK: m_game.onLockClicked(true); return 0;
    case WM_STUD_UNLOCK: m_game.onLockClicked(false); return 0;
    default: return CGameFrameDlg::WindowProc(message, wParam, lParam);
    }
}

// --- IStudGameView: the frame's answers

const SeatUser* CGameClientDlg::seatUser(WORD chair) const
{
    // A chair past the table would index outside m_users, so it gets no user.
    if (chair >= kChairCount)
        return nullptr;
    // The returned pointer aims at this chair's slot in m_users. The next call for the same chair
    // rewrites or empties the slot, so callers must not hold on to the pointer across calls.
    std::optional<SeatUser>& seat = m_users[chair];
    const tagUserData* user = GetUserData(chair);
    if (!user) {
        seat.reset();
        return nullptr;
    }
    SeatUser copy;
    copy.userId = user->dwUserID;
    copy.treasure = user->score.lGameCoins;
    copy.nickname.assign(user->szNickname, std::char_traits<WCHAR>::length(user->szNickname));
    seat = std::move(copy);
    return &*seat;
}

WORD CGameClientDlg::ownChair() const
{
    return GetMeChairID();
}

bool CGameClientDlg::isLookingOn() const
{
    return IsLookonMode();
}

bool CGameClientDlg::isLookonAllowed() const
{
    return IsAllowLookon();
}

bool CGameClientDlg::isDealing() const
{
    return m_gameView.IsDealing();
}

WORD CGameClientDlg::timerChair() const
{
    return GetTimeChairID();
}

// --- The window and the frame

void CGameClientDlg::flashWindow()
{
    // No window, no window state or a widget already gone means no alert. The 500 is the duration
    // in milliseconds.
    if (WindowState* state = m_hWnd ? WindowLayer::StateOf(m_hWnd) : nullptr; state && state->widget)
        QApplication::alert(state->widget.data(), 500);
}

void CGameClientDlg::activateGameFrame()
{
    ActiveGameFrame();
}

void CGameClientDlg::setGameStatus(BYTE status)
{
    SetGameStatus(status);
}

void CGameClientDlg::setGameTimer(WORD chair, UINT timerId, UINT seconds)
{
    SetGameTimer(chair, timerId, seconds);
}

void CGameClientDlg::killGameTimer(UINT timerId)
{
    KillGameTimer(timerId);
}

void CGameClientDlg::playSound(std::u16string_view file)
{
    PlayGameSound(CGlobal::instance().GetGameSoundPath(kSkinKey) + CString(file));
}

void CGameClientDlg::insertSystemString(const CString& text)
{
    InsertSystemString(text);
}

void CGameClientDlg::closeClient()
{
    // Posted so that the game logic calling this finishes before the window closes.
    PostMessage(WM_CLOSE);
}

// --- The table view, by view seat

void CGameClientDlg::finishDeal()
{
    m_gameView.FinishDeal();
}

void CGameClientDlg::queueDealCard(WORD chair, BYTE card)
{
    m_seats.QueueDealCard(chair, card);
}

void CGameClientDlg::setCardRow(WORD chair, const CardRow& row)
{
    m_seats.SetCardRow(chair, row);
    m_gameView.RepaintTable();
}

void CGameClientDlg::setRowPeekable(WORD chair, bool peekable)
{
    m_seats.SetRowPeekable(chair, peekable);
}

void CGameClientDlg::setStacks(WORD chair, std::int64_t roundBet, std::int64_t earlierTotal)
{
    m_seats.SetStacks(chair, roundBet, earlierTotal);
}

void CGameClientDlg::setSeatStartScore(WORD chair, std::int64_t score)
{
    m_seats.SetSeatStartScore(chair, score);
}

void CGameClientDlg::setStakes(std::int64_t maxScore, std::int64_t cellScore)
{
    m_gameView.SetStakeLimits(maxScore, cellScore);
}

void CGameClientDlg::setDecimalMode(bool decimalMode)
{
    m_gameView.SetDecimalMode(decimalMode);
}

void CGameClientDlg::setLockButton(bool locked)
{
    m_gameView.SetLockButton(locked);
}

void CGameClientDlg::animateAnte(WORD chair)
{
    m_seats.AnimateAnte(chair);
}

void CGameClientDlg::animateBet(WORD chair)
{
    m_seats.AnimateBet(chair);
}

void CGameClientDlg::animateCollect(WORD chair)
{
    m_seats.AnimateCollect(chair);
}

void CGameClientDlg::animatePayout(WORD chair, WORD targetChair)
{
    m_seats.AnimatePayout(chair, targetChair);
}

void CGameClientDlg::showAllInBanner(bool shown)
{
    m_gameView.ShowAllInBanner(shown);
}

void CGameClientDlg::setRaiseButtonTexts(const std::array<CString, 3>& texts)
{
    // Created on first use and kept as a member, because the buttons refer to the font without
    // owning it. The 2700 tenths of a degree turn the text by 270 degrees, so it runs down the
    // button.
    if (!m_raiseFont.GetSafeHandle())
        m_raiseFont.CreateFont(13, 0, 2700, 2700, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"宋体");
    // The order must match that of texts: by four, by two, by one.
    const UINT ids[3] = {IDC_RAISE_FOUR, IDC_RAISE_TWO, IDC_RAISE_ONE};
    // A button that has no window yet is skipped and gets neither text nor font.
    for (int k = 0; k < 3; ++k)
        if (CSkinButton* button = m_gameView.Button(ids[k]); button && button->GetSafeHwnd()) {
            button->SetWindowText(texts[std::size_t(k)]);
            button->SetFont(&m_raiseFont);
        }
}

void CGameClientDlg::showBetButtons(const BetButtonStates& states)
{
    m_gameView.EnableButton(IDC_SHOW_HAND, states.showHandEnabled);
    // Follow is only switched on here; a false enablesFollow leaves its present state, which
    // enableFollow may have set.
    if (states.enablesFollow)
        m_gameView.EnableButton(IDC_FOLLOW, true);
    for (UINT id : {IDC_RAISE_FOUR, IDC_RAISE_TWO, IDC_RAISE_ONE})
        m_gameView.EnableButton(id, states.raisesEnabled);
    m_gameView.ShowChipTray(states.chipTrayShown);
    m_gameView.EnableButton(IDC_FOLD, true);
    // Shown after their enabled states are set, so no button first appears with the state of an
    // earlier turn.
    for (UINT id : {IDC_FOLLOW, IDC_FOLD, IDC_RAISE_FOUR, IDC_RAISE_TWO, IDC_RAISE_ONE, IDC_SHOW_HAND})
        m_gameView.ShowButton(id, true);
    m_gameView.RepaintTable();
}

void CGameClientDlg::hideBetButtons()
{
    for (UINT id : {IDC_FOLLOW, IDC_FOLD, IDC_RAISE_FOUR, IDC_RAISE_TWO, IDC_RAISE_ONE, IDC_SHOW_HAND})
        m_gameView.ShowButton(id, false);
    m_gameView.ShowChipTray(false);
    m_gameView.RepaintTable();
}

void CGameClientDlg::enableFollow()
{
    m_gameView.EnableButton(IDC_FOLLOW, true);
}

void CGameClientDlg::showStartButtons(bool shown)
{
    m_gameView.ShowButton(IDC_START, shown);
    m_gameView.ShowButton(IDC_LEAVE, shown);
    // Focus goes to the start button only once it has been shown; hiding the buttons does not move
    // it.
    if (shown)
        if (CSkinButton* start = m_gameView.Button(IDC_START); start && start->GetSafeHwnd())
            start->SetFocus();
}

void CGameClientDlg::addHistoryResult(WORD chair, DWORD userId, const std::u16string& name, std::int64_t change)
{
    m_seats.AddHistoryResult(chair, userId, name, change);
}

// --- The server

void CGameClientDlg::sendData(WORD subCommand, const std::vector<BYTE>& data)
{
    // An empty request uses the overload without a payload. The size is passed as a WORD, so data
    // must stay below 65536 bytes.
    if (data.empty())
        SendData(subCommand);
    else
        SendData(subCommand, data.data(), WORD(data.size()));
}

void CGameClientDlg::sendUserReady()
{
    SendUserReady(nullptr, 0);
}

} // namespace stud
