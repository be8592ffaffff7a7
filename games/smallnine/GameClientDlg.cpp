/*
 * Hosts one game table: messages from the room, clock ticks and the view's window messages are
 * passed to m_session, and the session answers through the IGameHost methods at the end, which
 * forward to the view, the sound functions or the dialogs. The view reads the session's state
 * directly, so handlers that may change it finish with AfterSessionChange, which brings the
 * buttons and the banker notice up to date. SetupGameWindow makes the bank, settings and rounds
 * dialogs and gives the buttons their first real state.
 */
#include "GameClientDlg.h"

#include "BankerRoundsDlg.h"
#include "CWinApp.h"
#include "ControlIds.h"
#include "CrtRandom.h"
#include "DialogMessageBox.h"
#include "DynamicLibrary.h"
#include "GameBankDlg.h"
#include "GameClientText.h"
#include "GameCommonTemplates.h"
#include "GameSettings.h"
#include "Global.h"
#include "KindSetDlg.h"
#include "TickCount.h"

namespace smallnine {

namespace {

// GameClientView.cpp repeats this number and kSkinKey for its own texts and pictures, so a change
// here has to be made there too.
constexpr int kKindId = 10034;
constexpr const char16_t* kSkinKey = u"smallnine10";
constexpr COLORREF kNoticeColour = RGB(255, 0, 0);
// StopMusic finds the music by this alias alone, so it has to be the one PlayMusic opened it with.
constexpr const char16_t* kMusicAlias = u"gamesound";

} // namespace

// The base gets the view's address before m_gameView is constructed, so it may keep the pointer
// but not use it yet. m_gameView is declared ahead of m_session, so the view exists when the
// session is built with this dialog as host; the two dialog pointers do not.
CGameClientDlg::CGameClientDlg()
    : CBankHostAdapter(&m_gameView, kSubBankOrder),
      m_session(*this, ReadMinIntervalTime(CGlobal::instance().GetGameSkinPath(kSkinKey)))
{
    m_gameView.AttachSession(&m_session);
}

// Each dialog's window is destroyed while its object still exists. After this body m_session goes
// before m_gameView, whose session pointer is then stale, so the view's destructor must not read
// it.
CGameClientDlg::~CGameClientDlg()
{
    if (m_setDlg && m_setDlg->GetSafeHwnd())
        m_setDlg->DestroyWindow();
    m_setDlg.reset();
    if (m_roundsDlg && m_roundsDlg->GetSafeHwnd())
        m_roundsDlg->DestroyWindow();
    m_roundsDlg.reset();
}

// --- Frame hooks

bool CGameClientDlg::SetupGameWindow()
{
    CString title;
    title.Format(u"%s：%s -- Ver：1.2.0.0", GetClientText(u"STR12", u"游戏大厅").GetString(),
                 GameText(u"游戏名称", u"小九").GetString());
    // Both names are looked-up texts of unknown length, so the title is cut to 127 characters.
    SetWindowText(title.Left(127));
    if (HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(128) : nullptr) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    auto bank = std::make_unique<CGameBankDlg>(this, kKindId, kSkinKey);
    bank->m_radioEmptiesAmount = true;
    bank->m_withoutCloseButton = true;
    CreateBank(std::move(bank));
    // The null checks keep the existing settings and rounds dialogs if the set-up runs again.
    if (!m_setDlg) {
        m_setDlg = std::make_unique<CKindSetDlg>(this, kSkinKey, kKindId, IDC_SET_GAME_SOUND);
        m_setDlg->Create(this);
    }
    if (!m_roundsDlg) {
        m_roundsDlg = std::make_unique<CBankerRoundsDlg>(this);
        m_roundsDlg->Create(this);
    }
    // The optional fault reporter: called once when its library is in the
    // program folder; a missing library or entry changes nothing.
    if (HMODULE faultkit = LoadLibrary(u"Faultkit.dll")) {
        using ReportEntry = void (*)(const char*);
        if (FARPROC entry = GetProcAddress(faultkit, "callpro"))
            reinterpret_cast<ReportEntry>(entry)("twocard10.exe 2.0");
        else
            FreeLibrary(faultkit);
    }
    m_gameView.SyncButtons();
    return true;
}

void CGameClientDlg::ResetRoundState()
{
    m_session.ResetRoundState();
}

// The settings dialog opens from the view's own button.
void CGameClientDlg::ShowGameSettings()
{
}

bool CGameClientDlg::OnGameClockTick(WORD, UINT secondsLeft, UINT id)
{
    m_session.OnGameClockTick(id, secondsLeft);
    AfterSessionChange();
    return true;
}

void CGameClientDlg::OnWatchModeChanged(bool, bool, WORD)
{
}

bool CGameClientDlg::HandleGameMessage(WORD sub, const void* data, WORD size)
{
    const bool handled = m_session.HandleGameMessage(sub, static_cast<const BYTE*>(data), size);
    // Tested after the session has taken the message, because the status must already be betting.
    // A message of another size, or one that left the status elsewhere, shows no hint.
    if (sub == kSubBettingOpen && size == BettingOpen::kSize && m_session.m_gameStatus == kStatusBetting)
        m_gameView.ShowDeckHint();
    AfterSessionChange();
    return handled;
}

bool CGameClientDlg::HandleGameScene(BYTE status, bool, const void* data, WORD size)
{
    const bool handled = m_session.HandleGameScene(status, static_cast<const BYTE*>(data), size);
    AfterSessionChange();
    return handled;
}

// SyncButtons copies the session's button states to the real controls, so a session call that
// skips this leaves the old buttons on screen.
void CGameClientDlg::AfterSessionChange()
{
    if (m_session.m_bankerChangeTip) {
        // The flag is cleared as it is used, so one banker change starts the notice and its timer
        // once.
        m_session.m_bankerChangeTip = false;
        m_gameView.ShowBankerChangeTip(true);
    }
    m_gameView.SyncButtons();
}

// --- Window messages

void CGameClientDlg::OnTimer(UINT_PTR id)
{
    // This timer ends here: the frame does not see it and the buttons are not synced. Other ids go
    // on to the frame.
    if (id == kTimerScoreBoard) {
        m_session.OnScoreBoardTick();
        return;
    }
    CGameFrameDlg::OnTimer(id);
}

// Cases that break reach AfterSessionChange below; those that return skip it. Messages not listed
// go to the frame untouched.
LRESULT CGameClientDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GAME_BET: m_session.OnBetRequest(wParam, lParam); break;
    case WM_GAME_BANKER_QUEUE: m_session.OnBankerQueueRequest(wParam, lParam); break;
    // The deal animation sends this for its sounds through the view's DealSound, and it returns
    // without a button sync.
    case WM_GAME_SOUND_OR_SETTINGS: m_session.OnSoundOrSettings(wParam); return 0;
    case WM_GAME_RUB_MODE: m_session.OnRubMode(wParam != 0); break;
    case WM_GAME_SHOW_BANK: ToggleBank(); break;
    case ::WM_GAME_BANK_ORDER:
        // The session sees an order only through this callback; when TakeBankOrder gives false the
        // sync is skipped.
        if (!TakeBankOrder(wParam, [this](const BankInput* order) { m_session.OnBankOrder(order); }))
            return 0;
        break;
    case ::WM_GAME_SOUND_CHANGED: m_session.OnSoundChanged(wParam, lParam); break;
    case WM_GAME_TOGGLE_SETTINGS: m_session.OnToggleSettings(); break;
    default: return CGameFrameDlg::WindowProc(message, wParam, lParam);
    }
    AfterSessionChange();
    return 0;
}

// --- IGameHost

std::optional<SeatUser> CGameClientDlg::UserAt(WORD chair) const
{
    const tagUserData* user = GetUserData(chair);
    if (!user)
        return std::nullopt;
    SeatUser seat;
    seat.userId = user->dwUserID;
    // Counts up to the terminating null, so the record's name has to be terminated.
    seat.nickname.assign(user->szNickname, std::char_traits<WCHAR>::length(user->szNickname));
    seat.money = user->score.lGameCoins;
    seat.bank = user->lBankAmount;
    return seat;
}

void CGameClientDlg::InsertChatLine(const CString& text)
{
    InsertGeneralString(text, kNoticeColour, true);
}

DWORD CGameClientDlg::TickCount() const
{
    return GetTickCount();
}

CString CGameClientDlg::GameText(const char16_t* key, const char16_t* builtIn) const
{
    return GetGameText(kKindId, key, builtIn);
}

// Folder and file are joined without a separator, so the folder path has to end with one.
CString CGameClientDlg::SoundPath(const std::u16string& file) const
{
    return CGlobal::instance().GetGameSoundPath(kSkinKey) + CString(file);
}

void CGameClientDlg::PlaySound(const std::u16string& file)
{
    PlayGameSound(SoundPath(file));
}

void CGameClientDlg::PlayMusic(const std::u16string& file, bool repeat)
{
    PlayMCISound(SoundPath(file), kMusicAlias, repeat);
}

void CGameClientDlg::StopMusic()
{
    CloseMCISound(kMusicAlias);
}

void CGameClientDlg::ShowMessageBox(const CString& text)
{
    AfxMessageBox(text, MB_OK);
}

// Shows the dialog when it is hidden and hides it when visible; before SetupGameWindow there is no
// dialog and the call does nothing.
void CGameClientDlg::ToggleSettings(bool gameSound, bool music)
{
    if (m_setDlg)
        m_setDlg->ShowSettings(!m_setDlg->IsWindowVisible(), gameSound ? 1 : 0, this, music ? 1 : 0);
}

void CGameClientDlg::SetSoundButtonImage(const char16_t* file)
{
    m_gameView.SetSoundButtonImage(file);
}

void CGameClientDlg::StartDeal(const Hands& hands, BYTE keyCard, BYTE startSeat)
{
    // The reveal mode is set first so that the hands are handed over with the session's current
    // choice in place.
    m_gameView.Deal().m_autoReveal = m_session.m_autoReveal;
    m_gameView.Deal().SetDealtHands(hands, keyCard, startSeat);
}

void CGameClientDlg::ShowHands(const Hands& hands)
{
    m_gameView.ShowHands(hands);
}

void CGameClientDlg::ClearCards()
{
    m_gameView.ClearCards();
}

void CGameClientDlg::StopAnimations()
{
    m_gameView.StopAnimations();
}

void CGameClientDlg::SetWinBlink(bool on)
{
    m_gameView.SetWinBlink(on);
}

void CGameClientDlg::Repaint()
{
    m_gameView.UpdateGameView(nullptr);
}

int CGameClientDlg::Random()
{
    return CrtRand();
}

} // namespace smallnine
