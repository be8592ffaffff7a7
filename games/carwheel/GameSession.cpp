/*
 * Drives one seat's view of the game by turning server records into changes of the shared
 * TableState and calls on the host. HandleGameMessage picks a handler, which parses its record,
 * updates the model and, where the controls or picture may change, calls RefreshBetControls and
 * RedrawTable. HandleGameScene fills the same state from a snapshot. Requests go the other way:
 * they are checked against that state and then sent, and the own bets grow only when the server's
 * record comes back. RefreshBetControls reads the host's status, so a handler has to set the
 * status before it refreshes.
 */
#include "GameSession.h"

#include <algorithm>
#include <array>
#include <limits>

#include "PostedBet.h"

namespace carwheel {

// Both arguments are kept as references, so the host and the table must outlive the session.
GameSession::GameSession(IGameHost& host, TableState& table) : m_host(host), m_table(table)
{
}

// Puts the sound, the queue place, the apply limit and the banker back to their starting values.
// The accumulated result and the music counter are left alone and run on.
void GameSession::ResetRoundState()
{
    m_sound = true;
    m_applicant = false;
    m_applyLimit = 100000000;
    m_bankerChair = kNoChair;
}

// Looks the player up afresh on each call, so the treasure is the host's current one. Empty when
// the host has no user at the own chair, which callers check before use.
std::optional<SeatUser> GameSession::Me() const
{
    return m_host.UserAt(m_host.GetMeChairID());
}

// Returns whether sound is on, not whether the file played; OnBettingOpen uses this to add a
// second effect only when the first was allowed.
bool GameSession::Effect(const char16_t* file)
{
    if (m_sound)
        m_host.PlayEffect(file);
    return m_sound;
}

void GameSession::SetOwnLimit(std::int64_t limit)
{
    m_table.ownLimit = limit;
}

// The status lives in two places: the host's copy is what this class reads back through
// GetGameStatus, the table's copy belongs to the model the view draws from. Writing both here
// keeps them from drifting apart.
void GameSession::SetStatus(BYTE status)
{
    m_host.SetGameStatus(status);
    m_table.status = status;
}

// Picks one of five tracks by the counter's remainder: a counter of 7 gives 7 % 5 = 2 and so
// PLACE_JETTON_2.mp3. The counter itself moves on in OnBettingOpen, so switching music off and on
// within a round restarts the same track.
void GameSession::StartMusic()
{
    std::u16string file = u"PLACE_JETTON_";
    file.push_back(static_cast<char16_t>(u'0' + m_musicCounter % 5));
    file += u".mp3";
    m_host.PlayMusic(file);
}

// Stops the host's timers together with the animation's matching state. With slowingToo false only
// the fast run ends and the slowing timer is not touched, which is how OnRoundEnd calls it.
void GameSession::StopWheelTimers(bool slowingToo)
{
    if (slowingToo) {
        m_host.StopWindowTimer(kWheelTimerFast);
        m_host.StopWindowTimer(kWheelTimerSlowing);
        m_wheel.StopRunning();
    } else {
        m_host.StopWindowTimer(kWheelTimerFast);
        m_wheel.StopFastRun();
    }
}

// Queue rows are found by nickname, so the chair is first turned into its user; an empty chair
// changes nothing.
void GameSession::UpdateQueueRow(WORD chair, std::int64_t treasure)
{
    if (const auto user = m_host.UserAt(chair))
        m_host.UpdateApplicant(user->nickname, treasure);
}

// With a limit of 1000 and bets of 300 the room is 700. The result may be negative when the limit
// drops below what is already bet. The subtraction is clamped at the smallest 64-bit value: a
// limit of min + 5 with bets of 10 yields min instead of wrapping round to a huge positive room.
std::int64_t GameSession::OwnRoom() const
{
    const std::int64_t total = m_table.OwnTotalBet();
    // An own limit far below a large total would overflow; no room is left.
    return total > 0 && m_table.ownLimit < std::numeric_limits<std::int64_t>::min() + total
               ? std::numeric_limits<std::int64_t>::min()
               : m_table.ownLimit - total;
}

// Works out every control from the current state, so it can be called at any time and repeatedly.
// Chips need an open betting phase, a banker, and a player who is neither that banker nor looking
// on. A looker-on gets the chips disabled and the other buttons left as they were.
void GameSession::RefreshBetControls()
{
    const bool lookon = m_host.IsLookonMode();
    const WORD me = m_host.GetMeChairID();
    if (lookon || m_host.GetGameStatus() != kStatusBetting || m_bankerChair == me || m_bankerChair == kNoChair) {
        m_table.DisableChipButtons();
    } else {
        m_table.UpdateChipButtons(OwnRoom());
    }
    if (lookon)
        return;
    const auto user = Me();
    const std::int64_t treasure = user ? user->treasure : 0;
    const bool banker = m_bankerChair == me;
    auto& apply = m_table.Button(kButtonApply);
    // Applying needs at least the limit: with a limit of 100000000, a treasure of exactly that
    // much enables the button.
    apply.enabled = !m_applicant && treasure >= m_applyLimit;
    apply.shown = !m_applicant;
    auto& cancel = m_table.Button(kButtonCancel);
    cancel.enabled = (m_applicant || banker) && !m_cancelPending;
    cancel.shown = m_applicant && !m_cancelPending;
    // The applicant flag stays set after the player becomes banker, so this one button serves both
    // cases and only its picture changes: stepping down as banker, or withdrawing an application.
    if (m_applicant)
        m_table.cancelImage = banker ? u"BT_CANCEL_BANKER.PNG" : u"BT_CANCEL_APPLY.PNG";
    auto& bank = m_table.Button(kButtonBank);
    bank.enabled = !banker;
    bank.shown = !banker;
}

// False means that a record failed its check. Unknown sub-commands count as handled, and so do
// bank replies and seat scores, whose handlers drop a bad record without reporting it.
bool GameSession::HandleGameMessage(WORD sub, const BYTE* data, std::size_t size)
{
    switch (sub) {
    case kSubWheelResult: return OnWheelResult(data, size);
    case kSubBetPlaced: return OnBetPlaced(data, size);
    case kSubRoundEnd: return OnRoundEnd(data, size);
    case kSubBankerQueue: return OnBankerQueue(data, size);
    case kSubBankerChange: return OnBankerChange(data, size);
    case kSubScoreChanged: return OnScoreChanged(data, size);
    case kSubBettingOpen: return OnBettingOpen(data, size);
    case kSubBankReply: OnBankReply(data, size); return true;
    case kSubSeatScore: OnSeatScore(data, size); return true;
    case kSubBankerForcedOut: return OnBankerForcedOut(data, size);
    default: return true;
    }
}

bool GameSession::OnWheelResult(const BYTE* data, std::size_t size)
{
    const auto record = ParseWheelResult(data, size);
    if (!record)
        return false;
    m_host.KillGameTimer(kTimerBetting);
    StopWheelTimers(true);
    SetStatus(kStatusWheel);
    m_table.phase = kPhaseWheel;
    // Refreshed after the status moves on, so the chips go off for the spin.
    RefreshBetControls();
    // The animation chooses which timer runs first, and that id is then used to look up the
    // interval, so the two cannot disagree.
    const UINT timer = m_wheel.Start(record->position);
    m_host.StartWindowTimer(timer, WheelTimerInterval(timer));
    Effect(u"GAME_START.wav");
    m_host.StopMusic();
    return true;
}

// Advances the animation by one step and carries out what the step asks for. The animation owns no
// timers itself; it returns the ids to stop and start. Ticks it does not handle leave the table
// untouched and cause no redraw.
void GameSession::OnWheelTimer(UINT id)
{
    const WheelTick tick = m_wheel.Tick(id, [this] { return m_host.Random(); });
    if (!tick.handled)
        return;
    // The running light takes the place of a bet's flash.
    if (m_wheel.LightPosition() >= 0)
        m_table.flash = 0;
    if (tick.tickSound)
        Effect(u"car_dd.wav");
    // Stopping comes before starting, so a step that names the same id for both still ends with
    // that timer running.
    if (tick.stopTimer)
        m_host.StopWindowTimer(tick.stopTimer);
    if (tick.startTimer)
        m_host.StartWindowTimer(tick.startTimer, WheelTimerInterval(tick.startTimer));
    m_host.RedrawTable();
}

// Runs for every player's bet. All bets add chips to the area, but only those from the own chair
// count towards ownBets and so reduce OwnRoom.
bool GameSession::OnBetPlaced(const BYTE* data, std::size_t size)
{
    const auto record = ParseBetPlaced(data, size);
    if (!record)
        return false;
    auto& own = m_table.ownBets[record->area];
    const bool mine = record->chair == m_host.GetMeChairID();
    // A sum past the 64-bit range is no bet anyone placed.
    if (mine && own > std::numeric_limits<std::int64_t>::max() - record->amount)
        return false;
    if (mine)
        own += record->amount;
    // The louder file is for amounts above 5000000; a bet of exactly 5000000 still gets the
    // ordinary one.
    Effect(record->amount > 5000000 ? u"ADD_GOLD_EX.wav" : u"ADD_GOLD.wav");
    // The record counts areas from 0 while AddAreaBet counts from 1, so area 0 in the record is
    // passed as 1.
    m_table.AddAreaBet(record->area + 1, record->amount, [this] { return m_host.Random(); });
    m_host.StartViewTimer(kViewTimerFlash, 1000);
    if (!m_host.IsLookonMode())
        RefreshBetControls();
    m_host.RedrawTable();
    return true;
}

// Clears the table, books the result and opens the free phase. The banker panel, history and own
// limit come from the record, while the queue's amounts and the bank's treasure are read from the
// host's users.
bool GameSession::OnRoundEnd(const BYTE* data, std::size_t size)
{
    const auto record = ParseRoundEnd(data, size);
    if (!record)
        return false;
    m_table.ClearRoundChips();
    m_wheel.Clear();
    SetStatus(kStatusFree);
    m_host.KillGameTimer(kTimerBetting);
    StopWheelTimers(false);
    for (WORD chair = 0; chair < kSeatCount; ++chair)
        if (const auto user = m_host.UserAt(chair))
            m_host.UpdateApplicant(user->nickname, user->treasure);
    const std::int64_t change = record->ownChange;
    // The running total saturates instead of overflowing: at max - 10 a win of 25 leaves it at
    // max. Each comparison is arranged so that it cannot overflow itself.
    if ((change > 0 && m_accumulated > std::numeric_limits<std::int64_t>::max() - change) ||
        (change < 0 && m_accumulated < std::numeric_limits<std::int64_t>::min() - change))
        m_accumulated = change > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    else
        m_accumulated += change;
    m_table.accumulatedResult = m_accumulated;
    m_table.endPanelShown = true;
    m_table.endOwnChange = change;
    m_table.endSecondScore = record->secondScore;
    m_host.StartViewTimer(kViewTimerEndPanel, 5000);
    SetOwnLimit(record->ownLimit);
    if (m_bankerChair != kNoChair)
        m_table.SetBanker(m_host.SwitchViewChairID(m_bankerChair), record->bankerRounds, record->bankerScore);
    m_table.SetResultHistory(record->history);
    Effect(change > 0 ? u"GAME_WIN.wav" : change < 0 ? u"GAME_LOST.wav" : u"GAME_END.wav");
    if (const auto me = Me())
        m_host.BankSetAmounts(0, me->treasure, false);
    m_host.SetGameTimer(kTimerFree, record->freeSeconds);
    m_table.phase = kPhaseFree;
    RefreshBetControls();
    m_host.RedrawTable();
    return true;
}

bool GameSession::OnBankerQueue(const BYTE* data, std::size_t size)
{
    const auto record = ParseApplicant(data, size);
    if (!record)
        return false;
    const auto me = Me();
    // The queue record carries a nickname and no chair, so the own entry is recognised by name.
    const bool mine = me && me->nickname == record->nickname;
    if (record->joins) {
        const auto banker = m_bankerChair == kNoChair ? std::nullopt : m_host.UserAt(m_bankerChair);
        // The sitting banker is not listed among those waiting. When the banker is the player, the
        // applicant flag is still set below, which keeps the cancel button available.
        if (!banker || banker->nickname != record->nickname)
            m_host.AddApplicant(record->nickname, record->treasure);
        if (mine) {
            m_applicant = true;
            RefreshBetControls();
        }
    } else {
        m_host.RemoveApplicant(record->nickname);
        if (mine) {
            m_applicant = false;
            // The server's confirmation of leaving ends the wait begun in OnBankerQueueRequest, so
            // the cancel button can appear again for a later application.
            m_cancelPending = false;
            RefreshBetControls();
        }
    }
    return true;
}

bool GameSession::OnBankerChange(const BYTE* data, std::size_t size)
{
    const auto record = ParseBankerChange(data, size);
    if (!record)
        return false;
    // Compared before m_bankerChair is overwritten: a record naming the same chair renews the
    // rounds without showing the tip.
    const bool changed = record->chair != m_bankerChair;
    m_table.bankerTipShown = changed;
    if (changed)
        m_host.StartViewTimer(kViewTimerBankerTip, 3000);
    const WORD me = m_host.GetMeChairID();
    // Needs the old banker chair, so it has to run before the assignment below. A player who has
    // just stopped being banker loses the applicant flag and may apply again.
    if (m_bankerChair == me && record->chair != me && !m_host.IsLookonMode())
        m_applicant = false;
    m_bankerChair = record->chair;
    if (m_bankerChair == kNoChair) {
        m_table.SetBanker(kNoChair, record->rounds, record->score);
    } else {
        // A seated banker begins with a score of 0; the record's score is shown only when the
        // chair falls vacant. The new banker also leaves the waiting list.
        m_table.SetBanker(m_host.SwitchViewChairID(m_bankerChair), record->rounds, 0);
        if (const auto banker = m_host.UserAt(m_bankerChair))
            m_host.RemoveApplicant(banker->nickname);
    }
    RefreshBetControls();
    m_host.RedrawTable();
    return true;
}

bool GameSession::OnScoreChanged(const BYTE* data, std::size_t size)
{
    const auto record = ParseScoreChanged(data, size);
    if (!record)
        return false;
    UpdateQueueRow(record->chair, record->treasure);
    // The queue row is updated whoever is banker, but the panel accepts the figures only if the
    // record names the banker known here, so one about another banker cannot overwrite the current
    // one's score.
    if (record->bankerChair == m_bankerChair) {
        m_table.SetBanker(m_bankerChair == kNoChair ? kNoChair : m_host.SwitchViewChairID(m_bankerChair),
                          record->bankerRounds, record->bankerScore);
        RefreshBetControls();
    }
    m_host.RedrawTable();
    return true;
}

bool GameSession::OnBettingOpen(const BYTE* data, std::size_t size)
{
    // The record is checked before the count-down starts, so that a bad one
    // leaves the round where it was.
    const auto record = ParseBettingOpen(data, size);
    if (!record)
        return false;
    m_host.SetGameTimer(kTimerBetting, m_bettingSeconds);
    m_table.phase = kPhaseBetting;
    SetStatus(kStatusBetting);
    m_wheel.Hide();
    StopWheelTimers(true);
    m_bettingSeconds = record->bettingSeconds;
    m_table.chipValues = record->chips;
    // The own bets must be emptied before the refresh below, because OwnRoom subtracts them: with
    // a new limit of 1000 and 300 left from the last round, the chips would be judged by 700.
    m_table.ownBets = {};
    SetOwnLimit(record->ownLimit);
    if (Effect(u"PLACE_JETTON.wav"))
        m_host.PlayEffect(u"GAME_START.wav");
    if (m_music)
        StartMusic();
    ++m_musicCounter;
    RefreshBetControls();
    m_host.RedrawTable();
    return true;
}

void GameSession::OnSeatScore(const BYTE* data, std::size_t size)
{
    if (const auto record = ParseSeatScore(data, size))
        UpdateQueueRow(record->chair, record->treasure);
}

// A reply is passed on only when its user id is the player's own; one that is unreadable or meant
// for someone else is dropped.
void GameSession::OnBankReply(const BYTE* data, std::size_t size)
{
    const auto userId = BankReplyUserId(data, size);
    const auto me = Me();
    if (userId && me && *userId == me->userId)
        m_host.BankDeliverReply(data, size);
}

bool GameSession::OnBankerForcedOut(const BYTE* data, std::size_t size)
{
    if (size != kBankerForcedOutSize || data == nullptr)
        return false;
    SetStatus(kStatusFree);
    return true;
}

// Rebuilds the state for a player who enters in the middle of a game. Parsing comes first, so a
// bad scene changes nothing. The three statuses differ in the banker figures shown and in the
// count-down started.
bool GameSession::HandleGameScene(BYTE status, const BYTE* data, std::size_t size)
{
    const auto scene = ParseScene(status, data, size);
    if (!scene)
        return false;
    m_table.status = status;
    if (const auto me = Me())
        m_host.BankSetAmounts(me->bank, me->treasure, true);
    SetOwnLimit(scene->ownLimit);
    m_table.SetResultHistory(scene->history);
    m_bankerChair = scene->bankerChair;
    const bool banker = m_bankerChair != kNoChair;
    const WORD bankerSeat = banker ? m_host.SwitchViewChairID(m_bankerChair) : kNoChair;
    // While betting is open the banker's score is shown as 0, as OnBankerChange does for a new
    // banker. In the other statuses the scene's score is shown if there is a banker.
    if (status == kStatusFree)
        m_table.SetBanker(bankerSeat, banker ? scene->bankerRounds : 0, banker ? scene->bankerScore : 0);
    else if (status == kStatusBetting)
        m_table.SetBanker(bankerSeat, scene->bankerRounds, 0);
    else
        m_table.SetBanker(bankerSeat, scene->bankerRounds, banker ? scene->bankerScore : 0);
    m_bettingSeconds = scene->bettingSeconds;
    m_table.ownBets = scene->ownBets;
    m_table.chipValues = scene->chips;
    m_table.currentChip = scene->chips[0];
    m_applyLimit = scene->applyLimit;
    if (status == kStatusFree) {
        m_host.SetGameTimer(kTimerFree, scene->secondsLeft);
        m_table.phase = kPhaseFree;
    } else if (status == kStatusBetting) {
        RefreshBetControls();
        m_host.SetGameTimer(kTimerBetting, scene->secondsLeft);
        m_table.phase = kPhaseBetting;
    } else {
        Effect(u"GAME_START.wav");
    }
    RefreshBetControls();
    m_host.RedrawTable();
    return true;
}

bool GameSession::OnGameClockTick(UINT id, UINT secondsLeft)
{
    if (id == kTimerBetting && secondsLeft == 0 && m_sound) {
        m_host.PlayEffect(u"STOP_JETTON.wav");
        m_table.currentChip = 0;
        m_host.StopMusic();
    }
    return true;
}

// Checks the request against the bets a click could produce at this moment and sends it only if
// one matches. Nothing is added to ownBets here; that waits for OnBetPlaced.
void GameSession::OnBetRequest(WPARAM area, LPARAM amount)
{
    TableBetting betting;
    betting.open = !m_host.IsLookonMode() && m_host.GetGameStatus() == kStatusBetting
        && m_bankerChair != m_host.GetMeChairID() && m_bankerChair != kNoChair;
    // A click bets the current chip: one of the room's chips, or the
    // denomination the chip buttons fell back to when the room shrank.
    std::array<std::int64_t, kChipCount + 1> chips{};
    std::copy(m_table.chipValues.begin(), m_table.chipValues.end(), chips.begin());
    chips.back() = m_table.currentChip;
    // Areas count from 1 here, as in AddAreaBet; anything outside 1 to kAreaCount offers no bets
    // and so cannot match.
    betting.clickOn = [&](BYTE area) -> std::optional<AreaClickBets> {
        if (area < 1 || area > kAreaCount)
            return std::nullopt;
        return AreaClickBets{chips, OwnRoom(), std::nullopt};
    };
    const std::optional<PostedBet> bet = BetAClickCouldMake(area, amount, betting);
    if (!bet)
        return;
    m_host.SendData(kSubBetRequest, BuildBetRequest(bet->area, bet->amount));
    RefreshBetControls();
}

void GameSession::OnBankerQueueRequest(bool apply)
{
    const auto me = Me();
    if (!me || m_host.IsLookonMode())
        return;
    // Stepping down or leaving the queue needs no coins; only applying does.
    if (apply && me->treasure < m_applyLimit)
        return;
    const bool banker = m_bankerChair == m_host.GetMeChairID();
    if (apply && banker)
        return;
    m_host.SendData(kSubBankerApply, BuildBankerApply(apply));
    // A banker stepping down has the button hidden at once to prevent a second request. The
    // pending flag makes later refreshes keep it hidden until OnBankerQueue reports the player's
    // departure.
    if (!apply && banker) {
        auto& cancel = m_table.Button(kButtonCancel);
        cancel.enabled = false;
        cancel.shown = false;
        m_cancelPending = true;
    }
}

void GameSession::OnBankOrder(const BankInput* input)
{
    if (m_bankerChair == m_host.GetMeChairID()) {
        m_host.ShowMessageBox(m_host.GameText(u"庄家不允许操作银行", u"庄家不允许进行银行操作!"));
        return;
    }
    if (input == nullptr) {
        m_host.BankAllowRequest();
        return;
    }
    const auto me = Me();
    if (!me) {
        m_host.BankAllowRequest();
        return;
    }
    // Withdrawals go through in any status, deposits only in the free one. The host's call takes a
    // deposit flag, hence the negated withdraw.
    if (m_host.GetGameStatus() == kStatusFree || input->withdraw) {
        m_host.SendBankOrder(me->userId, input->password, !input->withdraw, input->amount);
        return;
    }
    m_host.ShowMessageBox(m_host.GameText(u"游戏中不允许操作银行", u"游戏已开始，请在空闲时间进行存入银行操作!"));
    m_host.BankAllowRequest();
}

void GameSession::OnSoundChanged(WPARAM sound, LPARAM music)
{
    m_sound = sound == 1;
    // Compared with the old setting, so a repeated message neither restarts nor stops anything.
    // Music switched on outside betting stays silent until OnBettingOpen starts it.
    if (!m_music && music == 1) {
        if (m_host.GetGameStatus() == kStatusBetting)
            StartMusic();
    } else if (m_music && music != 1) {
        m_host.StopMusic();
    }
    m_music = music == 1;
}

} // namespace carwheel
