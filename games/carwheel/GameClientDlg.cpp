/*
 * Connects the round logic in the session with the window, the view and the sounds. Server
 * messages, clock ticks, timers and the view's own window messages are handed to m_session, which
 * works on the view's state. The methods of the host section go the other way: they read seats,
 * repaint the table, play sounds and edit the queue. After a server message, and after most of the
 * window messages handled here, SyncButtons brings the real buttons in line with the state just
 * changed.
 */
#include "GameClientDlg.h"

#include "CWinApp.h"
#include "CrtRandom.h"
#include "DialogMessageBox.h"
#include "DynamicLibrary.h"
#include "GameClientText.h"
#include "GameCommonTemplates.h"
#include "GameSetDlg.h"
#include "Global.h"
#include "SideDialogs.h"
#include "WindowMessages.h"

namespace carwheel {

namespace {

// The table's pictures and built-in places ask for a view of 1040 x 738;
// the frame's side pane takes the rest.
constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 738;

} // namespace

CGameClientDlg::CGameClientDlg() : CBankHostAdapter(&m_gameView, kSubBankOrder), m_session(*this, m_gameView.State())
{
    RegisterCarwheelTemplates();
    // The view reads the light's position from the session's own wheel while it draws, so both
    // always speak of the same step.
    m_gameView.SetWheel(&m_session.Wheel());
}

CGameClientDlg::~CGameClientDlg()
{
    // The window is destroyed while its dialog object still exists; only then is the object
    // released.
    if (m_setDlg && m_setDlg->GetSafeHwnd())
        m_setDlg->DestroyWindow();
    m_setDlg.reset();
}

// --- Frame hooks

bool CGameClientDlg::SetupGameWindow()
{
    CString title;
    title.Format(u"%s：%s -- Ver：1.2.0.0", GetClientText(u"STR12", u"游戏大厅").GetString(),
                 GameText(u"游戏名称", u"Carrowel").GetString());
    SetWindowText(title.Left(127));
    if (HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(128) : nullptr) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    MoveWindow(0, 0, kFrameWidth, kFrameHeight, FALSE);
    CreateBank(std::make_unique<CCarwheelBankDlg>(this));
    if (!m_setDlg) {
        m_setDlg = std::make_unique<CGameSetDlg>(this, kResourceKey);
        m_setDlg->m_changedMessage = WM_CARWHEEL_SOUND_CHANGED;
        m_setDlg->Create(this);
    }
    // The optional fault reporter: called once when its library is in the
    // program folder; a missing library or entry changes nothing.
    if (HMODULE faultkit = LoadLibrary(u"Faultkit.dll")) {
        using ReportEntry = void (*)(const char*);
        // A library without the entry is unloaded at once; one whose entry was called stays
        // loaded.
        if (FARPROC entry = GetProcAddress(faultkit, "callpro"))
            reinterpret_cast<ReportEntry>(entry)("carrowelMT.exe 1.2");
        else
            FreeLibrary(faultkit);
    }
    return true;
}

void CGameClientDlg::ResetRoundState()
{
    m_session.ResetRoundState();
}

void CGameClientDlg::ShowGameSettings()
{
}

bool CGameClientDlg::OnGameClockTick(WORD, UINT secondsLeft, UINT id)
{
    return m_session.OnGameClockTick(id, secondsLeft);
}

void CGameClientDlg::OnWatchModeChanged(bool, bool, WORD)
{
}

bool CGameClientDlg::HandleGameMessage(WORD sub, const void* data, WORD size)
{
    const bool handled = m_session.HandleGameMessage(sub, static_cast<const BYTE*>(data), size);
    // The session changes button states only as data. This call carries them to the windows,
    // whether or not the message was handled.
    m_gameView.SyncButtons();
    return handled;
}

bool CGameClientDlg::HandleGameScene(BYTE status, bool, const void* data, WORD size)
{
    const bool handled = m_session.HandleGameScene(status, static_cast<const BYTE*>(data), size);
    m_gameView.SyncButtons();
    return handled;
}

// --- Window messages

void CGameClientDlg::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kWheelTimerStart:
    case kWheelTimerFast:
    case kWheelTimerSlowing:
    case kWheelTimerLast:
    case kWheelTimerBlink:
        // A phase's timer that outlived its phase (cut short by the server's
        // next message) has nothing more to do.
        if (m_session.Wheel().RunningTimer() != id) {
            KillTimer(id);
            return;
        }
        // A step of the wheel repaints the wheel's rectangle only.
        m_wheelTick = true;
        // RedrawTable looks at m_wheelTick, so the flag must be set around exactly this call. If
        // it stayed set, later repaints from other causes would also cover the wheel's rectangle
        // only.
        m_session.OnWheelTimer(UINT(id));
        m_wheelTick = false;
        return;
    default: CGameFrameDlg::OnTimer(id); return;
    }
}

// Shows the settings window when hidden and hides it when shown, passing the current sound and
// music switches as 1 or 0. The window is made here if SetupGameWindow has not made it yet.
void CGameClientDlg::ToggleSettings()
{
    if (!m_setDlg) {
        m_setDlg = std::make_unique<CGameSetDlg>(this, kResourceKey);
        m_setDlg->m_changedMessage = WM_CARWHEEL_SOUND_CHANGED;
        m_setDlg->Create(this);
    }
    m_setDlg->ShowSettings(!m_setDlg->IsWindowVisible(), m_session.m_sound ? 1 : 0, this, m_session.m_music ? 1 : 0);
}

LRESULT CGameClientDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Cases that break run on to SyncButtons at the end, since their handlers may change the
    // state; cases that return skip it.
    switch (message) {
    case WM_CARWHEEL_BET:
        m_session.OnBetRequest(wParam, lParam);
        break;
    // The view sends 1 from its apply button and 0 from its cancel button.
    case WM_CARWHEEL_BANKER_QUEUE: m_session.OnBankerQueueRequest(wParam == 1); break;
    case WM_CARWHEEL_SOUND_CHANGED: m_session.OnSoundChanged(wParam, lParam); break;
    case WM_CARWHEEL_SHOW_BANK: ToggleBank(); break;
    case WM_CARWHEEL_BANK_ORDER:
        // The order reaches the session only through the callback; when TakeBankOrder returns
        // false, the buttons are left as they are.
        if (!TakeBankOrder(wParam, [this](const BankInput* order) { m_session.OnBankOrder(order); }))
            return 0;
        break;
    case WM_CARWHEEL_TOGGLE_SETTINGS: ToggleSettings(); break;
    case WM_CARWHEEL_IGNORED:
    case WM_CARWHEEL_IGNORED_TOO: return 0;
    default: return CGameFrameDlg::WindowProc(message, wParam, lParam);
    }
    m_gameView.SyncButtons();
    return 0;
}

// --- IGameHost

BYTE CGameClientDlg::GetGameStatus() const
{
    return CGameFrameDlg::GetGameStatus();
}

// Gives the session its own plain record of a seated player, or nullopt for a chair without user
// data, so callers must test the result.
std::optional<SeatUser> CGameClientDlg::UserAt(WORD chair) const
{
    const tagUserData* user = GetUserData(chair);
    if (!user)
        return std::nullopt;
    SeatUser seat;
    seat.userId = user->dwUserID;
    seat.nickname.assign(user->szNickname, std::char_traits<WCHAR>::length(user->szNickname));
    seat.chair = user->wChairID;
    seat.treasure = user->score.lGameCoins;
    seat.bank = user->lBankAmount;
    return seat;
}

void CGameClientDlg::StartViewTimer(UINT id, UINT milliseconds)
{
    m_gameView.StartViewTimer(id, milliseconds);
}

void CGameClientDlg::RedrawTable()
{
    // Buttons are synchronised first, also during a wheel step, because the narrowed repaint below
    // concerns the table's picture only.
    m_gameView.SyncButtons();
    if (m_wheelTick) {
        const TableRect area = WheelRedrawArea(m_gameView.Layout());
        const CRect wheel(area.left, area.top, area.right, area.bottom);
        m_gameView.UpdateGameView(&wheel);
        return;
    }
    m_gameView.UpdateGameView(nullptr);
}

CString CGameClientDlg::GameText(const char16_t* key, const char16_t* builtIn) const
{
    return GetGameText(kTextSection, key, builtIn);
}

void CGameClientDlg::ShowMessageBox(const CString& text)
{
    AfxMessageBox(text, MB_OK);
}

CString CGameClientDlg::SoundPath(const std::u16string& file) const
{
    return CGlobal::instance().GetGameSoundPath(kResourceKey) + CString(file);
}

void CGameClientDlg::PlayEffect(const std::u16string& file)
{
    PlayGameSound(SoundPath(file));
}

void CGameClientDlg::PlayMusic(const std::u16string& file)
{
    // Music uses one fixed alias, so the piece before is closed before the alias is opened again;
    // StopMusic closes the same one.
    CloseMCISound(u"gamesound");
    PlayMCISound(SoundPath(file), u"gamesound", true);
}

void CGameClientDlg::StopMusic()
{
    CloseMCISound(u"gamesound");
}

void CGameClientDlg::AddApplicant(const std::u16string& nickname, std::int64_t amount)
{
    m_gameView.Applicants().AddApplicant(nickname, amount);
    m_gameView.UpdateGameView(nullptr);
}

void CGameClientDlg::RemoveApplicant(const std::u16string& nickname)
{
    m_gameView.Applicants().RemoveApplicant(nickname);
    m_gameView.UpdateGameView(nullptr);
}

void CGameClientDlg::UpdateApplicant(const std::u16string& nickname, std::int64_t amount)
{
    // Unlike adding and removing, this asks for no repaint. A changed amount in a visible row
    // alters the view's base layer key, so the next full paint shows it.
    m_gameView.Applicants().UpdateApplicant(nickname, amount);
}

int CGameClientDlg::Random()
{
    return CrtRand();
}

} // namespace carwheel
