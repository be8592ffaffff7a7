/*
 * Turns server messages, scenes, clock ticks and table requests into changes of the shared table
 * model and calls on the host. Each message is decoded first, and one that can't be read returns
 * false before anything changes. A round moves the status from betting to result to free, and that
 * status decides whether a bet request is sent. A scene fills the model for a player who joins
 * midway, including the betting time that the next opening's clock needs.
 */
#include "GameSession.h"

#include <string>

namespace gems {

namespace {

// Copies each byte into one UTF-16 unit with no decoding, so it suits ASCII only, such as the
// digits and minus sign of "-250".
std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

// m_animation is declared before m_host and m_table and so is built first; it must take the
// parameters, since those members are not bound yet.
GameSession::GameSession(IGameHost& host, TableState& table)
    : m_animation(host, table, m_bSoundOn), m_host(host), m_table(table)
{
}

void GameSession::ResetRoundState()
{
    m_animation.ResetRound();
    // The sound comes back on; the table's sound button keeps its picture.
    m_bSoundOn = true;
}

bool GameSession::OnGameClockTick(WORD, UINT secondsLeft, UINT id)
{
    // Ticks of other timers are accepted and ignored.
    if (id != kTimerBetting)
        return true;
    // Ticks 5 down to 0 play the warning, so the tick at 0 asks for two sounds.
    if (secondsLeft <= 5)
        Sound(u"GAME_WARN.WAV");
    if (secondsLeft == 0) {
        m_table.m_betButtonsEnabled = false;
        Sound(u"STOP_JETTON.wav");
    }
    return true;
}

bool GameSession::HandleGameMessage(WORD sub, const BYTE* data, std::size_t size)
{
    switch (sub) {
    case kSubRoundResult: return OnRoundResult(data, size);
    case kSubBetPlaced: return OnBetPlaced(data, size);
    case kSubRoundEnd: return OnRoundEnd(data, size);
    case kSubBettingOpen: return OnBettingOpen(data, size);
    // An unknown message counts as handled; false is kept for one that can't be read.
    default: return true;
    }
}

bool GameSession::OnBettingOpen(const BYTE* data, std::size_t size)
{
    const auto open = ReadBettingOpen(data, size);
    if (!open)
        return false;
    // The clock runs for the betting time known before this message; the
    // time it carries sets the clock of the next betting start.
    m_host.SetGameTimer(m_host.GetMeChairID(), kTimerBetting, m_cbBetSeconds);
    m_host.SetGameStatus(kStatusBetting);
    m_table.m_bGameOver = false;
    m_animation.StopForBettingOpen();
    m_table.m_dwAreaNumber = open->areaNumber;
    m_table.m_lTableFigure = open->tableFigure;
    m_table.m_lAreaLimit = open->areaLimit;
    m_table.m_lChipValue = open->chipValue;
    // Must stay after the clock's start: with 20 stored and 15 in the message, this clock runs 20
    // seconds and the next one 15.
    m_cbBetSeconds = open->betSeconds;
    m_table.SetMyTotalBet(0);
    m_table.m_lMyAreaBet = {};
    m_table.m_lGameWin = 0;
    m_table.m_betButtonsEnabled = true;
    m_table.m_wMyViewChair = MyViewChair();
    Sound(u"PLACE_JETTON.wav");
    return true;
}

bool GameSession::OnBetPlaced(const BYTE* data, std::size_t size)
{
    const auto bet = ReadBetPlaced(data, size);
    if (!bet)
        return false;
    // Other players' bets are accepted without effect. The area bets are assigned, not added, so
    // the message has to carry the player's whole standing.
    if (bet->chair == m_host.GetMeChairID()) {
        m_table.SetMyTotalBet(bet->totalBet);
        m_table.m_lMyAreaBet = bet->areaBet;
        Sound(u"ADD_GOLD.wav");
    }
    return true;
}

bool GameSession::OnRoundResult(const BYTE* data, std::size_t size)
{
    const auto result = ReadRoundResult(data, size);
    if (!result)
        return false;
    m_host.KillGameTimer(kTimerBetting);
    // From here OnBetRequest drops requests until betting opens again.
    m_host.SetGameStatus(kStatusResult);
    m_animation.Start(*result, m_host.GetMeChairID());
    m_table.m_wMyViewChair = MyViewChair();
    Sound(u"GAME_START.wav");
    return true;
}

bool GameSession::OnRoundEnd(const BYTE* data, std::size_t size)
{
    const auto end = ReadRoundEnd(data, size);
    if (!end)
        return false;
    m_host.SetGameStatus(kStatusFree);
    m_table.m_lGameWin = end->gameWin;
    m_table.m_bGameOver = true;
    m_host.InsertSystemString(u"\n 本局输赢：" + Widen(std::to_string(end->gameResult)));
    // The winner hears this even with the sound switched off.
    if (end->gameResult > 0)
        m_host.PlayGameSound(u"SCORE.WAV");
    return true;
}

bool GameSession::HandleGameScene(BYTE status, const BYTE* data, std::size_t size)
{
    const auto scene = ReadScene(status, data, size);
    if (!scene)
        return false;
    ApplyScene(*scene);
    if (status == kStatusResult)
        m_table.m_lGameWin = scene->gameWin;
    if (status == kStatusBetting) {
        Sound(u"PLACE_JETTON.wav");
        // The clock resumes at the seconds left in the scene, not at the full betting time.
        m_host.SetGameTimer(m_host.GetMeChairID(), kTimerBetting, scene->secondsLeft);
    } else if (status == kStatusResult) {
        Sound(u"GAME_START.wav");
    }
    return true;
}

// A player who arrives during a game waits for the next betting start.
void GameSession::ApplyScene(const Scene& scene)
{
    m_table.m_betButtonsEnabled = false;
    m_cbBetSeconds = scene.betSeconds;
    m_table.m_lTableFigure = scene.tableFigure;
    m_table.m_lAreaLimit = scene.areaLimit;
    m_table.m_dwAreaNumber = scene.areaNumber;
    m_table.m_lMyAreaBet = scene.myAreaBet;
    m_table.SetMyTotalBet(scene.myTotalBet);
    m_table.m_lChipValue = scene.chipValue;
    m_table.m_lCurrentChip = scene.chipValue[0];
    m_table.m_wMyViewChair = MyViewChair();
}

void GameSession::OnBetRequest(BYTE area, std::int64_t amount)
{
    if (m_host.GetGameStatus() != kStatusBetting)
        return;
    // The model is left alone here; the player's bets change when OnBetPlaced gets the server's
    // answer.
    m_host.SendData(kSubBetRequest, BuildBetRequest(area, amount));
}

void GameSession::OnCloseRequest()
{
    m_host.CloseGameWindow();
}

void GameSession::OnSoundToggle()
{
    m_bSoundOn = !m_bSoundOn;
    m_table.m_soundOnButtonShown = m_bSoundOn;
}

void GameSession::Sound(const char16_t* file)
{
    if (m_bSoundOn)
        m_host.PlayGameSound(file);
}

WORD GameSession::MyViewChair() const
{
    return m_host.SwitchViewChairID(m_host.GetMeChairID());
}

} // namespace gems
