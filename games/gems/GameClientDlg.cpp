/*
 * Passes events between the frame, the game session and the table view. Room messages, scenes and
 * clock ticks go to the session, which changes the state object the view owns; the buttons and
 * picture are then brought into line with it. Clicks come back from the view as window messages,
 * and a bet is checked against that same state before the session hears of it. The session's own
 * requests are forwarded to the frame or the window.
 */
#include "GameClientDlg.h"

#include "BetRules.h"
#include "CWinApp.h"
#include "ControlIds.h"
#include "DynamicLibrary.h"
#include "GameClientText.h"
#include "Global.h"
#include "WindowApi.h"

namespace gems {

namespace {

constexpr WORD kKindId = 10012;
constexpr int kTitleLength = 128;

} // namespace

// The session is built on the view's state, so the view must stay declared before it: members are
// made in that order and destroyed in reverse.
CGameClientDlg::CGameClientDlg() : CGameFrameDlg(&m_GameClientView), m_session(*this, m_GameClientView.State())
{
}

CGameClientDlg::~CGameClientDlg() = default;

// --- Frame hooks

bool CGameClientDlg::SetupGameWindow()
{
    CString title;
    title.Format(u"%s：%s -- Ver：1.2.0.0", GetClientText(u"STR12", u"游戏大厅").GetString(),
                 GetGameText(kKindId, u"游戏名称", u"Pellucine").GetString());
    // A title that does not fit is cut, as a buffer of 128 characters holds it.
    SetWindowText(title.Left(kTitleLength - 1));
    // The optional fault reporter: called once when its library is in the
    // program folder; a missing library or entry changes nothing.
    if (HMODULE faultkit = LoadLibrary(u"Faultkit.dll")) {
        using ReportEntry = int (*)(const char*);
        // Once the entry is found the library stays loaded; it is freed only when the entry is
        // absent.
        if (FARPROC entry = GetProcAddress(faultkit, "callpro"))
            reinterpret_cast<ReportEntry>(entry)("pellucine10.exe 1.2");
        else
            FreeLibrary(faultkit);
    }
    if (HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(128) : nullptr) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    // The table needs a view of 1024 x 738; the frame's side pane lies to
    // its right. The frame centres the window afterwards.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Window size less client size is the border and caption, added so that the client area itself
    // comes to 1264 x 738.
    MoveWindow(window.left, window.top, kTableViewWidth + kFrameSidePane + window.Width() - client.Width(),
               kTableViewHeight + window.Height() - client.Height());
    return true;
}

void CGameClientDlg::ResetRoundState()
{
    m_session.ResetRoundState();
}

void CGameClientDlg::ShowGameSettings()
{
}

bool CGameClientDlg::OnGameClockTick(WORD chair, UINT secondsLeft, UINT id)
{
    m_session.OnGameClockTick(chair, secondsLeft, id);
    ShowTable();
    return true;
}

void CGameClientDlg::OnWatchModeChanged(bool, bool, WORD)
{
}

bool CGameClientDlg::HandleGameMessage(WORD sub, const void* data, WORD size)
{
    // The result is held until the table is shown, so the view follows the state even when the
    // session does not know the message.
    const bool handled = m_session.HandleGameMessage(sub, static_cast<const BYTE*>(data), size);
    ShowTable();
    return handled;
}

bool CGameClientDlg::HandleGameScene(BYTE status, bool, const void* data, WORD size)
{
    const bool handled = m_session.HandleGameScene(status, static_cast<const BYTE*>(data), size);
    ShowTable();
    return handled;
}

void CGameClientDlg::ShowTable()
{
    m_GameClientView.SyncButtons();
    UpdateGameView();
}

// --- Window messages

void CGameClientDlg::OnTimer(UINT_PTR id)
{
    // Ids below the frame's base are offered to the session first; one it does not claim still
    // reaches the frame.
    if (id < kFrameTimerBase && m_session.OnTimer(UINT(id)))
        return;
    CGameFrameDlg::OnTimer(id);
}

LRESULT CGameClientDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // A refused bet is dropped silently. The right button's withdrawal takes this path too, and
    // passes the check even while betting is closed.
    case WM_GAME_BET:
        // The whole 64-bit amount travels in lParam, as a number.
        if (const std::optional<BetAsk> bet = BetAClickCouldAsk(m_GameClientView.State(), wParam, lParam,
                                                                m_GameClientView.MyTreasure(), IsLookonMode()))
            m_session.OnBetRequest(bet->area, bet->amount);
        return 0;
    case WM_GAME_LEAVE: m_session.OnCloseRequest(); return 0;
    case WM_GAME_SOUND_TOGGLE:
        m_session.OnSoundToggle();
        m_GameClientView.SyncButtons();
        return 0;
    default: return CGameFrameDlg::WindowProc(message, wParam, lParam);
    }
}

// --- IGameHost

void CGameClientDlg::SendData(WORD sub, const std::vector<BYTE>& data)
{
    if (data.empty())
        CGameFrameDlg::SendData(sub);
    else
        CGameFrameDlg::SendData(sub, data.data(), WORD(data.size()));
}

// This and the forwarders below name the base class because the same signature overrides both
// bases; an unqualified call would call itself without end.
void CGameClientDlg::SetGameStatus(BYTE status)
{
    CGameFrameDlg::SetGameStatus(status);
}

BYTE CGameClientDlg::GetGameStatus() const
{
    return CGameFrameDlg::GetGameStatus();
}

WORD CGameClientDlg::GetMeChairID() const
{
    return CGameFrameDlg::GetMeChairID();
}

WORD CGameClientDlg::SwitchViewChairID(WORD chair) const
{
    return CGameFrameDlg::SwitchViewChairID(chair);
}

void CGameClientDlg::InsertSystemString(const std::u16string& text)
{
    CGameFrameDlg::InsertSystemString(CString(text));
}

void CGameClientDlg::SetGameTimer(WORD chair, UINT id, UINT seconds)
{
    CGameFrameDlg::SetGameTimer(chair, id, seconds);
}

void CGameClientDlg::KillGameTimer(UINT id)
{
    CGameFrameDlg::KillGameTimer(id);
}

// The id must be below kFrameTimerBase, or OnTimer will not offer the tick to the session.
void CGameClientDlg::StartWindowTimer(UINT id, UINT milliseconds)
{
    SetTimer(id, milliseconds);
}

void CGameClientDlg::StopWindowTimer(UINT id)
{
    KillTimer(id);
}

void CGameClientDlg::PlayGameSound(const std::u16string& file)
{
    CGameFrameDlg::PlayGameSound(CGlobal::instance().GetGameSoundPath(u"pellucine10") + CString(file));
}

void CGameClientDlg::UpdateGameView()
{
    // The session may ask for a repaint while the view has no window; the request is then skipped.
    if (m_GameClientView.GetSafeHwnd())
        m_GameClientView.UpdateGameView(nullptr);
}

void CGameClientDlg::CloseGameWindow()
{
    // Sent, not posted, so the close is handled before this call returns to the session.
    SendMessage(WM_CLOSE, 0, 0);
}

} // namespace gems
