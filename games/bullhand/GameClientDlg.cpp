/*
 * Joins the game's rules to the window around them. Game messages, scenes, clock ticks and the
 * view's requests go in to m_session, apart from the bank button's, which toggles the bank here.
 * What the session needs in return, such as seated users, texts, sounds, the applicant list and
 * the settings window, it gets through the IGameHost methods. The session works on the table state
 * that the view owns, so both sides see one set of data. SetupGameWindow has to run before
 * ToggleSettings has a window to show.
 */
#include "GameClientDlg.h"

#include "ApplyUser.h"
#include "CWinApp.h"
#include "ControlIds.h"
#include "CrtRandom.h"
#include "DialogMessageBox.h"
#include "DynamicLibrary.h"
#include "GameClientText.h"
#include "GameCommonTemplates.h"
#include "GameSetDlg.h"
#include "Global.h"
#include "IniFile.h"
#include "MoneyText.h"
#include "TickCount.h"

namespace bullhand {

namespace {

constexpr int kKindId = 20025;
constexpr COLORREF kNoticeColour = RGB(255, 0, 0);

// A free function, because the constructor calls it while the dialog's members are still being
// built. The 50 is handed over as the fallback for a missing entry.
int ReadMinIntervalTime()
{
    CString path;
    path.Format(u"%sGameSet.ini", CGlobal::instance().GetGameSkinPath(u"torvane10").GetString());
    CINIFile ini(path, 256);
    return ini.GetKeyVal(u"GameSet", u"MinIntervalTime", 50);
}

} // namespace

// The session takes a reference to the view's state, so m_gameView must stay declared before
// m_session in the class: members are built in declaration order, whatever the order written here.
// The base class receives the view's address before the view is built and may only store it at
// that point.
CGameClientDlg::CGameClientDlg()
    : CBankHostAdapter(&m_gameView, kSubBankOrder), m_session(*this, m_gameView.State(), ReadMinIntervalTime())
{
}

CGameClientDlg::~CGameClientDlg()
{
    // The window goes first, while its C++ object is still whole; resetting the pointer then frees
    // the object.
    if (m_setDlg && m_setDlg->GetSafeHwnd())
        m_setDlg->DestroyWindow();
    m_setDlg.reset();
}

// --- Frame hooks

bool CGameClientDlg::SetupGameWindow()
{
    CString title;
    title.Format(u"%s：%s -- Ver：1.2.0.0", GetClientText(u"STR12", u"游戏大厅").GetString(),
                 GameText(u"游戏名称", u"Torvane").GetString());
    SetWindowText(title.Left(127));
    if (HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(128) : nullptr) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    CreateBank(std::make_unique<CGameBankDlg>(this));
    // A second call keeps the settings window that exists instead of making another.
    if (!m_setDlg) {
        m_setDlg = std::make_unique<CGameSetDlg>(this);
        m_setDlg->Create(this);
    }
    // The optional fault reporter: called once when its library is in the
    // program folder; a missing library or entry changes nothing.
    if (HMODULE faultkit = LoadLibrary(u"Faultkit.dll")) {
        using ReportEntry = void (*)(const char*);
        if (FARPROC entry = GetProcAddress(faultkit, "callpro"))
            reinterpret_cast<ReportEntry>(entry)("torvane10.exe 1.0");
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
    ToggleSettings(m_session.m_gameSound != 0, m_session.m_backMusic != 0);
}

bool CGameClientDlg::OnGameClockTick(WORD chair, UINT secondsLeft, UINT id)
{
    m_session.OnGameClockTick(id, secondsLeft);
    return true;
}

void CGameClientDlg::OnWatchModeChanged(bool, bool, WORD)
{
}

bool CGameClientDlg::HandleGameMessage(WORD sub, const void* data, WORD size)
{
    return m_session.HandleGameMessage(sub, static_cast<const BYTE*>(data), size);
}

bool CGameClientDlg::HandleGameScene(BYTE status, bool, const void* data, WORD size)
{
    return m_session.HandleGameScene(status, static_cast<const BYTE*>(data), size);
}

// --- Window messages

void CGameClientDlg::OnTimer(UINT_PTR id)
{
    // The score board's timer belongs to the session and stops here; any other id must reach the
    // frame, which runs timers of its own.
    if (id == kTimerScoreBoard) {
        m_session.OnScoreBoardTick();
        return;
    }
    CGameFrameDlg::OnTimer(id);
}

LRESULT CGameClientDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GAME_BET:
        // The whole 64-bit chip value travels in lParam, as a number.
        m_session.OnBet(wParam, lParam);
        return 0;
    case WM_GAME_BANKER_QUEUE: m_session.OnBankerQueue(int(wParam), BYTE(lParam)); return 0;
    case WM_GAME_SOUND_OR_SETTINGS: m_session.OnSoundOrSettings(wParam, lParam); return 0;
    case WM_GAME_RUB_MODE: m_session.OnRubMode(wParam != 0); return 0;
    case WM_GAME_KEEP_CARDS: m_session.OnKeepCards(); return 0;
    case WM_GAME_SHOW_BANK: ToggleBank(); return 0;
    case ::WM_GAME_BANK_ORDER:
        // The order is handed to the lambda as a pointer for the length of the call, so the
        // session has to take what it needs from it before returning.
        TakeBankOrder(wParam, [this](const BankInput* order) { m_session.OnBankOrder(order); });
        return 0;
    case ::WM_GAME_SOUND_CHANGED: m_session.OnSoundChanged(wParam, lParam); return 0;
    case WM_GAME_HAND_SOUND: m_session.OnHandSound(BYTE(wParam), BYTE(lParam)); return 0;
    default: return CGameFrameDlg::WindowProc(message, wParam, lParam);
    }
}

// --- IGameHost

BYTE CGameClientDlg::GetGameStatus() const
{
    return CGameFrameDlg::GetGameStatus();
}

// Copies the frame's record into a SeatUser, so the session holds no pointer into the frame's user
// list. A chair without a user gives an empty optional, which differs from a user with no coins.
std::optional<SeatUser> CGameClientDlg::UserAt(WORD chair) const
{
    const tagUserData* user = GetUserData(chair);
    if (!user)
        return std::nullopt;
    SeatUser seat;
    seat.userId = user->dwUserID;
    // The length is counted up to the terminating zero, so the nickname buffer must contain one.
    seat.nickname.assign(user->szNickname, std::char_traits<WCHAR>::length(user->szNickname));
    seat.chair = user->wChairID;
    seat.treasure = user->score.lGameCoins;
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

CString CGameClientDlg::MoneyText(std::int64_t amount) const
{
    return FormatMoney(amount);
}

void CGameClientDlg::SetMoneyScale(bool scale)
{
    g_moneyScaleFlag = scale ? 1 : 0;
}

CString CGameClientDlg::SoundPath(const std::u16string& file) const
{
    return CGlobal::instance().GetGameSoundPath(u"torvane10") + CString(file);
}

void CGameClientDlg::PlayEffect(const std::u16string& file)
{
    PlayGameSound(SoundPath(file));
}

bool CGameClientDlg::SoundFileExists(const std::u16string& file) const
{
    return CINIFile::IsFileExist(SoundPath(file));
}

void CGameClientDlg::PlayMusic(const std::u16string& file)
{
    // The music plays under one fixed MCI alias, and an alias can name just one open device. The
    // old piece is therefore closed before the next is opened.
    CloseMCISound(u"gamesound");
    PlayMCISound(SoundPath(file), u"gamesound", false);
}

void CGameClientDlg::StopMusic()
{
    CloseMCISound(u"gamesound");
}

void CGameClientDlg::AddApplicant(const std::u16string& nickname, std::int64_t amount, BYTE mark)
{
    tagApplicantRow row;
    row.strUserName = CString(nickname);
    row.lScore = amount;
    row.cbMark = mark;
    m_gameView.Applicants().AddApplicant(row);
}

void CGameClientDlg::RemoveApplicant(const std::u16string& nickname)
{
    m_gameView.Applicants().RemoveApplicant(CString(nickname));
}

// Sends the name and the new amount; the mark is not filled in here, unlike in AddApplicant.
void CGameClientDlg::UpdateApplicant(const std::u16string& nickname, std::int64_t amount)
{
    tagApplicantRow row;
    row.strUserName = CString(nickname);
    row.lScore = amount;
    m_gameView.Applicants().UpdateApplicant(row);
}

void CGameClientDlg::ClearApplicants()
{
    m_gameView.Applicants().ClearApplicants();
}

int CGameClientDlg::ApplicantCount() const
{
    // Applicants() is not a const method, hence the cast; the count is only read.
    return const_cast<CGameClientView&>(m_gameView).Applicants().GetApplicantCount();
}

void CGameClientDlg::ShowMessageBox(const CString& text)
{
    AfxMessageBox(text, MB_OK);
}

void CGameClientDlg::ToggleSettings(bool gameSound, bool music)
{
    // Shows the window when it is hidden and hides it when it is visible, passing the current
    // sound and music choices along as 1 or 0. Before SetupGameWindow has made the window, nothing
    // happens.
    if (m_setDlg)
        m_setDlg->ShowSettings(!m_setDlg->IsWindowVisible(), gameSound ? 1 : 0, this, music ? 1 : 0);
}

void CGameClientDlg::SetSoundButtonImage(const char16_t* file)
{
    m_gameView.SetSoundButtonImage(file);
}

int CGameClientDlg::Random()
{
    return CrtRand();
}

} // namespace bullhand
