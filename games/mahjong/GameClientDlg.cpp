/*
 * Joins three parties: the frame dialog, the table view and the GameSession. Network messages,
 * scenes and clock ticks from the frame are handed to the session, and the WM_MJ_ window messages
 * from the view and its panels become session calls in WindowProc. The session answers through the
 * IGameHost methods, which mostly forward to the frame's method of the same name. The dialog owns
 * both view and session, and the session works on the table state held inside the view.
 */
#include "GameClientDlg.h"

#include <QApplication>
#include <QWidget>

#include "CardResource.h"
#include "ControlIds.h"
#include "CWinApp.h"
#include "GameOption.h"
#include "Global.h"
#include "WindowApi.h"

namespace mahjong {

// The frame gets only the address of m_gameView, which is not yet constructed at that point.
// m_session is declared after m_gameView, so State() is called on a finished view; swapping the
// two members would break this.
CGameClientDlg::CGameClientDlg() : CGameFrameDlg(&m_gameView), m_session(*this, m_gameView.State()) {}

CGameClientDlg::~CGameClientDlg() = default;

// --- Frame hooks

bool CGameClientDlg::SetupGameWindow()
{
    SetWindowText(u"二人Quemora");
    if (HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(kIconId) : nullptr) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    CardResource().LoadImages();
    return true;
}

void CGameClientDlg::ResetRoundState()
{
    m_session.ResetRoundState();
}

void CGameClientDlg::ShowGameSettings()
{
    CGameOption option(this);
    option.m_sound = IsEnableSound() ? 1 : 0;
    option.m_allowLookon = CGameFrameDlg::IsAllowLookon() ? 1 : 0;
    // The switches take effect only on OK; any other way out of the modal dialog leaves the
    // settings as they were.
    if (option.DoModal() == IDOK) {
        EnableSound(option.m_sound == 1);
        AllowUserLookon(0, option.m_allowLookon == 1);
    }
}

bool CGameClientDlg::OnGameClockTick(WORD chair, UINT secondsLeft, UINT id)
{
    return m_session.OnGameClockTick(chair, secondsLeft, id);
}

void CGameClientDlg::OnWatchModeChanged(bool, bool, WORD)
{
    m_gameView.UpdateGameView(nullptr);
}

bool CGameClientDlg::HandleGameMessage(WORD sub, const void* data, WORD size)
{
    return m_session.HandleGameMessage(sub, static_cast<const BYTE*>(data), size);
}

bool CGameClientDlg::HandleGameScene(BYTE status, bool, const void* data, WORD size)
{
    return m_session.HandleGameScene(status, static_cast<const BYTE*>(data), size);
}

// --- Commands

LRESULT CGameClientDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The stake is carried by the message itself, so WM_MJ_CHIPS12 means 12 and its parameters go
    // unread. WM_MJ_ACTION has to unpack its parameters in the order in which CControlWnd::Post
    // packs them.
    switch (message) {
    case WM_MJ_START: m_session.OnStart(); return 0;
    case WM_MJ_LEAVE: m_session.OnLeave(); return 0;
    case WM_MJ_DISCARD: m_session.OnDiscard(TileCode(wParam)); return 0;
    case WM_MJ_TRUSTEE: m_session.OnTrusteeSwitch(); return 0;
    case WM_MJ_CHIPS12: m_session.OnStake(12); return 0;
    case WM_MJ_CHIPS8: m_session.OnStake(8); return 0;
    case WM_MJ_CHIPS4: m_session.OnStake(4); return 0;
    case WM_MJ_TING: m_session.OnTing(); return 0;
    case WM_MJ_ACTION: m_session.OnAction(BYTE(wParam), TileCode(lParam)); return 0;
    default: return CGameFrameDlg::WindowProc(message, wParam, lParam);
    }
}

// --- IGameHost

void CGameClientDlg::SendData(WORD sub, const std::vector<BYTE>& data)
{
    // An empty payload takes the overload without data. The size is narrowed to a WORD, so a
    // payload must stay within 65535 bytes.
    if (data.empty())
        CGameFrameDlg::SendData(sub);
    else
        CGameFrameDlg::SendData(sub, data.data(), WORD(data.size()));
}

void CGameClientDlg::SendUserReady()
{
    CGameFrameDlg::SendUserReady(nullptr, 0);
}

void CGameClientDlg::SetGameStatus(BYTE status)
{
    // The class name is needed here and in the forwarders like it: an unqualified call would find
    // this override again and recurse without end.
    CGameFrameDlg::SetGameStatus(status);
}

WORD CGameClientDlg::GetMeChairID() const
{
    return CGameFrameDlg::GetMeChairID();
}

WORD CGameClientDlg::SwitchViewChairID(WORD chair) const
{
    return CGameFrameDlg::SwitchViewChairID(chair);
}

bool CGameClientDlg::IsLookonMode() const
{
    return CGameFrameDlg::IsLookonMode();
}

bool CGameClientDlg::IsAllowLookon() const
{
    return CGameFrameDlg::IsAllowLookon();
}

std::optional<SeatUser> CGameClientDlg::UserAt(WORD chair) const
{
    const tagUserData* user = GetUserData(chair);
    // A seat without a user gives nullopt. The nickname's length is found by scanning for the
    // terminating zero.
    if (!user)
        return std::nullopt;
    SeatUser seat;
    seat.nickname.assign(user->szNickname, std::char_traits<WCHAR>::length(user->szNickname));
    seat.gender = user->cbGender;
    return seat;
}

void CGameClientDlg::InsertSystemString(const CString& text)
{
    CGameFrameDlg::InsertSystemString(text);
}

void CGameClientDlg::SetGameTimer(WORD chair, UINT id, UINT seconds)
{
    CGameFrameDlg::SetGameTimer(chair, id, seconds);
}

void CGameClientDlg::KillGameTimer(UINT id)
{
    CGameFrameDlg::KillGameTimer(id);
}

void CGameClientDlg::PlaySound(const std::u16string& file)
{
    PlayGameSound(CGlobal::instance().GetGameSoundPath(u"duotiles12") + CString(file));
}

void CGameClientDlg::ActiveGameFrame()
{
    CGameFrameDlg::ActiveGameFrame();
}

void CGameClientDlg::FlashGameWindow()
{
    // The window system's call for attention on the program's windows: the
    // game window is the program's only top-level window while it plays.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            QApplication::alert(window);
}

void CGameClientDlg::CloseGameWindow()
{
    // Posted rather than sent, so the session code that asked for it returns before the window
    // begins to close.
    PostMessage(WM_CLOSE);
}

void CGameClientDlg::FocusStartButton()
{
    // The button is looked up and checked first, as focus can go only to a window that exists.
    if (CSkinButton* start = m_gameView.ButtonOf(kButtonStart); start && start->GetSafeHwnd())
        start->SetFocus();
}

} // namespace mahjong
