/*
 * Runs the client's side of a round: server messages, the opening scene, clock ticks and the
 * player's commands come in, and table changes, sounds, timers and requests go out. The phase is
 * written to both the table and the host by SetRoundStatus, and UpdateButtons then works out the
 * buttons from that phase, the banker, my application and the queue. Requests for bets and queue
 * places only send; the table takes the bet or the place when the server's message arrives. A
 * record that does not parse is dropped before it touches the table, except that a scene's status
 * is applied first.
 */
#include "GameSession.h"

#include "CheckedFormat.h"
#include "ControlIds.h"
#include "PostedBet.h"

namespace bullhand {

namespace {

constexpr WORD kChairsAtTable = 8;
constexpr WCHAR kLineBreak = 13;

// The key finds the text in the host's text source and builtIn goes along as the default. Where a
// text holds %s or %d, the places in both must take the same arguments in the same order.
struct GameTextKey {
    const char16_t* key;
    const char16_t* builtIn;
};

constexpr GameTextKey kQueueFull = {u"排队满员", u"[提示]:抱歉，庄排队人数达到了限制人数，请稍后申请!"};
constexpr GameTextKey kRubAuto = {u"搓牌改为自动", u"[提示]:搓牌方式改为自动!"};
constexpr GameTextKey kRubManual = {u"搓牌改为手动", u"[提示]:搓牌方式改为手动!"};
constexpr GameTextKey kRubRefused = {u"不能设置搓牌", u"[提示]:发牌时不能设置搓牌方式，请稍后设置!"};
constexpr GameTextKey kBankerNoDeposit = {u"庄家不允许存钱", u"[提示]：庄家不允许存钱操作!"};
constexpr GameTextKey kBankerNoBank = {u"庄家不允许操作银行", u"[提示]：庄家不允许进行银行操作!"};
constexpr GameTextKey kNoBankInGame = {u"游戏中不允许操作银行", u"[提示]：游戏已开始，请在空闲时间进行存入银行操作!"};
constexpr GameTextKey kBankerLeft = {u"庄家离开", u"[提示]：当前庄家离开，游戏结束!"};
constexpr GameTextKey kSettleHead = {u"结算提示", u"[提示]:游戏结束，结算如下:"};
constexpr GameTextKey kSettleBanker = {u"庄家得分", u"庄家得分:%s"};
constexpr GameTextKey kSettleMine = {u"自己得分", u"您的得分:%s"};
constexpr GameTextKey kRulesHead = {u"房间设置信息", u"[提示]:本房间设置如下:"};
constexpr GameTextKey kRulesCondition = {u"坐庄条件", u"申请做庄家需 %s游戏币."};
constexpr GameTextKey kRulesNoQueueLimit = {u"排队无限制提示", u"庄排队数限制 无限制."};
constexpr GameTextKey kRulesQueueLimit = {u"排队限制提示", u"庄排队数限制 %d人."};
constexpr GameTextKey kRulesRounds = {u"每次坐庄局数", u"每次坐庄局数 %d."};
constexpr GameTextKey kRulesBetLimit = {u"个人下注限制", u"个人下注限制 %s."};

const std::u16string kGameStart = u"GAME_START.wav";
const std::u16string kGameEnd = u"GAME_END.wav";
const std::u16string kPlaceJetton = u"PLACE_JETTON.wav";
const std::u16string kSendCard = u"SEND_CARD.wav";
const std::u16string kAddGold = u"ADD_GOLD.wav";

// Overflow needs operands of opposite sign, so the sign of b tells which end was passed: INT64_MIN
// minus 1 stays at INT64_MIN, and INT64_MAX minus -1 stays at INT64_MAX.
std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b)
{
    std::int64_t difference;
    if (__builtin_sub_overflow(a, b, &difference))
        return b > 0 ? INT64_MIN : INT64_MAX;
    return difference;
}

} // namespace

GameSession::GameSession(IGameHost& host, TableState& table, int minIntervalTime)
    : m_minIntervalTime(minIntervalTime), m_host(host), m_table(table)
{
}

// Empty when nobody is found at my chair, so callers test it before they read a nickname or
// treasure.
std::optional<SeatUser> GameSession::Me() const
{
    return m_host.UserAt(m_host.GetMeChairID());
}

// The returned function holds this session's pointer, so it must not be called after the session
// is gone.
ChipPile::RandomSource GameSession::RandomSource()
{
    return [this] { return m_host.Random(); };
}

// The apply condition of 100000000 holds until ApplySceneBase puts in the room's own, so a smaller
// treasure cannot enable the apply buttons before then.
void GameSession::ResetRoundState()
{
    m_myTotal = 0;
    m_applied = 0;
    m_applyCondition = 100000000;
    m_bankerChair = kNoChair;
}

// The host must have the status before UpdateButtons runs, because that method reads it back
// through GetGameStatus; the other way round the buttons would follow the previous phase.
void GameSession::SetRoundStatus(BYTE status)
{
    m_table.m_gameStatus = status;
    m_host.SetGameStatus(status);
    UpdateButtons();
}

// Derives every button from the current state instead of tracking changes, so it can be called
// again at any time. Call it after changing the banker, my application, the queue counts or the
// phase.
void GameSession::UpdateButtons()
{
    const std::optional<SeatUser> me = Me();
    const BYTE status = m_host.GetGameStatus();
    const WORD banker = m_bankerChair;
    const WORD myChair = m_host.GetMeChairID();
    const bool lookon = m_host.IsLookonMode();

    // Chips need a phase open for betting and a banker who is someone else; with no banker there
    // is nobody to bet against.
    if (!lookon && status == kStatusBetting && banker != myChair && banker != kNoChair)
        m_table.UpdateChipButtons(m_table.GetAllowedBet());
    else
        m_table.DisableChipButtons();
    // This stands before the onlooker's return, so the chips are hidden during the deal for
    // onlookers too.
    m_table.ShowChipButtons(status != kStatusDealing);
    if (lookon)
        return;

    // Only the single list of mode 0 can be full here, and a limit of 0 or less means no limit.
    // With a limit of 10, the tenth applicant fills it.
    const bool listFull = m_table.m_queueLimit > 0 && m_table.m_queueMode == 0
        && m_host.ApplicantCount() >= m_table.m_queueLimit;
    const bool canApply = m_applied == 0 && !listFull && me && me->treasure >= m_applyCondition;
    m_table.SetButton(IDC_APPLY_BANKER, canApply, m_table.m_queueMode == 0 && m_applied == 0);
    // Queue numbers start at 1 and index the counts directly, since entry 0 holds the separate
    // queue length. A count equal to the limit still leaves the button enabled, which matches
    // OnBankerQueue taking one off the count: with a limit of 10, a count of 10 passes both and 11
    // fails both.
    for (int queue = 1; queue <= kNamedQueueCount; ++queue) {
        const bool enabled = canApply && m_table.m_queueMode != 0
            && (m_table.m_queueLimit <= 0 || m_table.m_queueCounts[static_cast<std::size_t>(queue)] <= m_table.m_queueLimit);
        m_table.SetButton(IDC_QUEUE_1 + queue - 1, enabled, enabled && status != kStatusDealing);
    }
    m_table.SetButton(IDC_CANCEL_BANKER, (m_applied != 0 || banker == myChair) && m_table.m_cancelRequested == 0,
                      m_applied != 0 && m_table.m_cancelRequested == 0);
    if (m_applied != 0 && me)
        m_table.SetCancelButtonImage(me->chair == banker);
    // The test for kNoChair keeps an empty banker's seat from matching my own chair should that be
    // kNoChair as well.
    const bool keepDeck = status == kStatusSettlement && banker != kNoChair && banker == myChair
        && m_table.m_keptDeckRounds == 0;
    m_table.SetButton(IDC_KEEP_DECK, keepDeck, keepDeck);
    // The bank button is left as it is in rooms with the money scale. Elsewhere the banker loses
    // it unless the room lets the banker use the bank.
    if (!m_table.m_moneyScale) {
        const bool bank = banker != myChair || m_bankerMayBank != 0;
        m_table.SetButton(IDC_BANK, bank, bank);
    }
    m_table.SetButtonEnabled(IDC_AUTO_REVEAL, status != kStatusDealing);
    m_table.SetButtonEnabled(IDC_MANUAL_REVEAL, status != kStatusDealing);
}

// False tells the caller that a record was refused. The handlers without a result drop a bad
// record silently, so their messages count as handled either way, as do unknown ids.
bool GameSession::HandleGameMessage(WORD sub, const BYTE* data, std::size_t size)
{
    switch (sub) {
    case kSubRoundStart: return OnRoundStart(size);
    case kSubBetPlaced: return OnBetPlaced(data, size);
    case kSubRoundEnd: return OnRoundEnd(data, size);
    case kSubQueueChange: return OnQueueChange(data, size);
    case kSubBankerChange: return OnBankerChange(data, size);
    case kSubUserScore: return OnUserScore(data, size);
    case kSubHistory: OnHistory(data, size); return true;
    case kSubRoundResult: return OnRoundResult(data, size);
    case kSubDealCards: OnDealCards(data, size); return true;
    case kSubBettingOpens: OnBettingOpens(data, size); return true;
    case kSubFreeTime: OnFreeTime(); return true;
    case kSubBankerLeft: OnBankerLeft(data, size); return true;
    case kSubBankReply: OnBankReply(data, size); return true;
    case kSubQueueLength: OnQueueLength(data, size); return true;
    case kSubApplicantScore: OnApplicantScore(data, size); return true;
    case kSubClearApplicants: m_host.ClearApplicants(); return true;
    default: return true; // 107, 116 to 119 and every other id are not the game's
    }
}

// The message is checked by its size alone, as its content is not used.
bool GameSession::OnRoundStart(std::size_t size)
{
    if (size != kRoundStartSize)
        return false;
    SetRoundStatus(kStatusDealing);
    if (m_gameSound)
        m_host.PlayEffect(kGameStart);
    m_host.StopMusic();
    return true;
}

// Adds the bet to its area for everyone at the table, my own bets included, because OnBet leaves
// the table unchanged when it sends.
bool GameSession::OnBetPlaced(const BYTE* data, std::size_t size)
{
    const std::optional<BetPlaced> bet = ParseBetPlaced(data, size);
    if (!bet)
        return false;
    if (m_gameSound) {
        const DWORD tick = m_host.TickCount();
        // The first bet only records its tick and stays silent. Later ones sound when more than
        // the interval has passed since the last sound: with an interval of 100 and a mark of
        // 1000, tick 1100 is silent and 1101 plays. Silent bets leave the mark alone, so a steady
        // stream of bets is still heard from time to time.
        if (!m_betSoundSeen) {
            m_betSoundSeen = true;
            m_lastBetSoundTick = tick;
        } else if (DWORD(tick - static_cast<DWORD>(m_minIntervalTime)) > m_lastBetSoundTick) {
            m_host.PlayEffect(kAddGold);
            m_lastBetSoundTick = tick;
        }
    }
    // An onlooker shares a chair number with a player, so a matching chair alone does not make the
    // bet mine.
    const bool mine = !m_host.IsLookonMode() && bet->chair == m_host.GetMeChairID();
    m_table.AddAreaBet(mine, bet->area, bet->amount, RandomSource());
    // The new bet can change the allowed bet, which decides the chip buttons.
    UpdateButtons();
    return true;
}

// Applicants are found by nickname, so the seats supply both the name and the current treasure;
// empty chairs are skipped.
void GameSession::RefreshApplicantsOfSeatedUsers()
{
    for (WORD chair = 0; chair < kChairsAtTable; ++chair)
        if (const std::optional<SeatUser> user = m_host.UserAt(chair))
            m_host.UpdateApplicant(user->nickname, user->treasure);
}

// The timer is stopped first so that a board opened again gets its full time. OnScoreBoardTick
// counts down from 4 and hides the board on the fourth tick.
void GameSession::OpenScoreBoard(const RoundScores& scores)
{
    m_host.StopWindowTimer(kTimerScoreBoard);
    m_host.StartWindowTimer(kTimerScoreBoard, 1000);
    m_table.SetRoundScores(scores.myScore, scores.bankerScore);
    m_table.ShowScoreBoard(true);
    m_scoreBoardCountdown = 4;
}

// The session keeps the server's chair numbers and the table takes view chairs, so the change is
// made here. kNoChair is no seat to convert and goes through as it is, with rounds and treasure
// set to 0.
void GameSession::SetBankerDisplay(WORD chair, BYTE rounds, std::int64_t treasure)
{
    if (chair == kNoChair)
        m_table.SetBankerState(kNoChair, 0, 0);
    else
        m_table.SetBankerState(m_host.SwitchViewChairID(chair), rounds, treasure);
}

// Settles the round on the table. The bets stay in place here; OnFreeTime or OnBettingOpens clears
// them.
bool GameSession::OnRoundEnd(const BYTE* data, std::size_t size)
{
    const std::optional<RoundEnd> end = ParseRoundEnd(data, size);
    if (!end)
        return false;
    SetRoundStatus(kStatusSettlement);
    m_table.SetWinFlags(end->winFlags);
    RefreshApplicantsOfSeatedUsers();
    m_table.AddHistoryEntry(end->winFlags, m_table.GetMyBetMask());
    OpenScoreBoard({end->myScore, end->bankerScore});
    // A score of 0 writes no chat lines, though the score board opens all the same.
    if (end->myScore != 0) {
        // Both versions name the banker's score first and mine second, which is the order of the
        // arguments below. Moving a line in one means moving it in the other and in the arguments.
        const CString builtIn = CString(kSettleHead.builtIn) + kLineBreak + kSettleBanker.builtIn + kLineBreak
            + kSettleMine.builtIn;
        const CString fromFile = m_host.GameText(kSettleHead.key, kSettleHead.builtIn) + kLineBreak
            + m_host.GameText(kSettleBanker.key, kSettleBanker.builtIn) + kLineBreak
            + m_host.GameText(kSettleMine.key, kSettleMine.builtIn);
        m_host.InsertChatLine(FormatWithFallback(fromFile.view(), builtIn.view(),
                                                 {m_host.MoneyText(end->bankerScore), m_host.MoneyText(end->myScore)}));
    }
    if (m_bankerChair != kNoChair)
        SetBankerDisplay(m_bankerChair, end->bankerRounds, end->bankerTreasure);
    UpdateButtons();
    if (m_gameSound)
        m_host.PlayEffect(kGameEnd);
    if (const std::optional<SeatUser> me = Me())
        m_host.BankSetAmounts(me->bank, me->treasure, false);
    m_host.SetGameTimer(kTimerSettlement, 5);
    m_table.Repaint();
    return true;
}

// Takes in someone joining or leaving a queue. This message, not my click, is what sets and clears
// m_applied.
bool GameSession::OnQueueChange(const BYTE* data, std::size_t size)
{
    std::optional<QueueChange> change = ParseQueueChange(data, size);
    if (!change)
        return false;
    // The table stores view chairs, so the record's copy is converted in place; kNoChair marks an
    // empty place and must stay recognisable.
    for (auto& queue : change->queueChairs)
        for (WORD& chair : queue)
            if (chair != kNoChair)
                chair = m_host.SwitchViewChairID(chair);
    if (m_table.m_queueMode != 0) {
        m_table.SetQueueUsers(change->queueChairs);
        // The record counts the named queues from 0 and the table from 1, so the first queue's
        // count goes to entry 1.
        for (std::size_t q = 0; q < kNamedQueueCount; ++q)
            m_table.m_queueCounts[q + 1] = static_cast<int>(change->queueCounts[q]);
    }
    const std::optional<SeatUser> me = Me();
    const bool mine = me && me->nickname == change->nickname;
    std::optional<SeatUser> banker;
    if (m_bankerChair != kNoChair)
        banker = m_host.UserAt(m_bankerChair);
    const bool isBanker = banker && banker->nickname == change->nickname;
    if (change->joins) {
        // The sitting banker is kept out of the applicants' list even when the message says he
        // joins.
        if (m_table.m_queueMode == 0 && !isBanker)
            m_host.AddApplicant(change->nickname, change->treasure, change->mark);
        if (mine) {
            m_applied = 1;
            // An answer about my own place ends a pending cancel, so the cancel button can come
            // back.
            m_table.m_cancelRequested = 0;
            UpdateButtons();
        }
    } else {
        if (m_table.m_queueMode == 0)
            m_host.RemoveApplicant(change->nickname);
        if (mine) {
            m_applied = 0;
            m_table.m_shownQueue = 0;
            m_table.m_queueCounts[0] = 0;
            m_table.m_cancelRequested = 0;
            UpdateButtons();
        }
        if (isBanker)
            m_table.SetBankerState(kNoChair, 0, 0);
    }
    m_table.Repaint();
    return true;
}

// The steps before the new chair is stored compare it with the old one and must stay ahead of that
// assignment.
bool GameSession::OnBankerChange(const BYTE* data, std::size_t size)
{
    const std::optional<BankerChange> change = ParseBankerChange(data, size);
    if (!change)
        return false;
    // The tip is for a real change of chair; a message that names the same banker again passes
    // false.
    m_table.ShowBankerChangeTip(change->chair != m_bankerChair);
    if (m_table.m_queueMode != 0)
        m_table.m_bankerQueue = change->fromQueue;
    const WORD myChair = m_host.GetMeChairID();
    // A player who gives up the bank in mode 0 no longer counts as having applied, which lets the
    // apply button return. Without this UpdateButtons would go on treating the old application as
    // open.
    if (m_bankerChair == myChair && !m_host.IsLookonMode() && change->chair != myChair && m_table.m_queueMode == 0)
        m_applied = 0;
    m_bankerChair = change->chair;
    SetBankerDisplay(change->chair, change->bankerRounds, change->treasure);
    // Whoever becomes banker leaves the applicants' list.
    if (change->chair != kNoChair)
        if (const std::optional<SeatUser> banker = m_host.UserAt(change->chair))
            m_host.RemoveApplicant(banker->nickname);
    UpdateButtons();
    m_table.Repaint();
    return true;
}

// The applicant's row is updated in any case. The banker's figures are used only when the record
// names the banker known here, so figures for another banker cannot overwrite the display.
bool GameSession::OnUserScore(const BYTE* data, std::size_t size)
{
    const std::optional<UserScore> score = ParseUserScore(data, size);
    if (!score)
        return false;
    if (const std::optional<SeatUser> user = m_host.UserAt(score->chair))
        m_host.UpdateApplicant(user->nickname, score->treasure);
    if (score->bankerChair == m_bankerChair) {
        SetBankerDisplay(score->bankerChair, score->bankerRounds, score->bankerTreasure);
        UpdateButtons();
    }
    m_table.Repaint();
    return true;
}

void GameSession::OnHistory(const BYTE* data, std::size_t size)
{
    if (data == nullptr)
        return;
    for (std::size_t i = 0; i < size; ++i)
        m_table.AddHistoryEntry(data[i], 0);
}

bool GameSession::OnRoundResult(const BYTE* data, std::size_t size)
{
    const std::optional<RoundScores> scores = ParseRoundResult(data, size);
    if (!scores)
        return false;
    // The running total stops at the limits of 64 bits instead of wrapping. ApplySceneBase is
    // where it is handed to the table.
    m_myTotal = SaturatingAdd(m_myTotal, scores->myScore);
    m_table.SetRoundScores(scores->myScore, scores->bankerScore);
    return true;
}

// The status changes before the hands are set, so betting is already closed when the table
// receives the cards.
void GameSession::OnDealCards(const BYTE* data, std::size_t size)
{
    const std::optional<DealCards> deal = ParseDealCards(data, size);
    if (!deal)
        return;
    SetRoundStatus(kStatusDealing);
    UpdateButtons();
    // The key card decides which hand is dealt first: a low half of 10 gives (10 - 1) % 5, hand 4.
    m_table.SetDealtHands(*deal, CGameLogic::GetStartSeat(deal->keyCard));
    m_host.SetGameTimer(kTimerDealing, 23);
}

// The remainder picks one of five files, numbered 0 to 4. OnBettingOpens moves the track on after
// playing, so music switched on later in the same phase starts with the next file.
void GameSession::PlayBettingMusic()
{
    CString file;
    file.Format(u"PLACE_JETTON_%d.mp3", m_musicTrack % 5);
    m_host.PlayMusic(file.str());
}

// Starts a round's betting from an empty table: cards, flags, bets and strips of the last round
// go, whether or not a free-time message came before.
void GameSession::OnBettingOpens(const BYTE* data, std::size_t size)
{
    const std::optional<BYTE> deck = ParseBettingOpens(data, size);
    if (!deck)
        return;
    // The ceiling goes in ahead of SetRoundStatus, which refreshes the chip buttons from the
    // allowed bet.
    if (const std::optional<SeatUser> me = Me())
        m_table.SetMyBetCeiling(me->treasure);
    m_table.m_shownCards.fill(0);
    SetRoundStatus(kStatusBetting);
    m_table.ShowScoreBoard(false);
    m_table.SetWinFlags(kNoWinFlags);
    m_table.ClearBets();
    m_table.EmptyCardStrips();
    m_table.ShowDeckHint(*deck == 0);
    if (m_backMusic)
        PlayBettingMusic();
    if (m_gameSound)
        m_host.PlayEffect(kGameStart);
    // The track advances even with the music off, so the files follow the rounds and not the times
    // they were heard.
    ++m_musicTrack;
    m_host.SetGameTimer(kTimerBetting, 20);
    m_table.Repaint();
}

void GameSession::OnFreeTime()
{
    SetRoundStatus(kStatusFree);
    m_host.SetGameTimer(kTimerFree, 8);
    m_table.EmptyCardStrips();
    m_table.ShowScoreBoard(false);
    m_table.SetWinFlags(kNoWinFlags);
    m_table.ClearBets();
}

// Covers the clocks of all four phases, the score board's timer and the running animations, so
// nothing from the broken-off round fires later.
void GameSession::StopAllTimers()
{
    m_host.StopWindowTimer(kTimerScoreBoard);
    for (UINT id : {kTimerDealing, kTimerBetting, kTimerFree, kTimerSettlement})
        m_host.KillGameTimer(id);
    m_table.StopAnimations();
}

// Ends the round at once when the banker goes, with a settlement of its own.
void GameSession::OnBankerLeft(const BYTE* data, std::size_t size)
{
    const std::optional<RoundScores> scores = ParseBankerLeft(data, size);
    if (!scores)
        return;
    // This must come before OpenScoreBoard, which starts the score board's timer; stopping the
    // timers afterwards would leave the board without its countdown.
    StopAllTimers();
    m_host.InsertChatLine(m_host.GameText(kBankerLeft.key, kBankerLeft.builtIn));
    SetRoundStatus(kStatusSettlement);
    m_table.ClearBets();
    m_table.EmptyCardStrips();
    RefreshApplicantsOfSeatedUsers();
    OpenScoreBoard(*scores);
    UpdateButtons();
    m_host.SetGameTimer(kTimerSettlement, 5);
    m_bankerChair = kNoChair;
    m_table.SetBankerState(kNoChair, 0, 0);
    m_table.Repaint();
}

// Only a reply that carries my user id reaches the bank; one for another user, or any reply while
// my seat is empty, is dropped.
void GameSession::OnBankReply(const BYTE* data, std::size_t size)
{
    const std::optional<DWORD> userId = BankReplyUserId(data, size);
    if (!userId)
        return;
    const std::optional<SeatUser> me = Me();
    if (me && me->userId == *userId)
        m_host.BankDeliverReply(data, size);
}

void GameSession::OnQueueLength(const BYTE* data, std::size_t size)
{
    const std::optional<DWORD> length = ParseQueueLength(data, size);
    if (!length)
        return;
    // Entry 0 is this separate length; the named queues begin at entry 1 and are filled by
    // OnQueueChange.
    m_table.m_queueCounts[0] = static_cast<int>(*length);
    m_table.Repaint();
}

void GameSession::OnApplicantScore(const BYTE* data, std::size_t size)
{
    const std::optional<ApplicantScore> score = ParseApplicantScore(data, size);
    // The applicants' list is used in mode 0 only, so with named queues there is no row to update.
    if (!score || m_table.m_queueMode != 0)
        return;
    if (const std::optional<SeatUser> user = m_host.UserAt(score->chair))
        m_host.UpdateApplicant(user->nickname, score->treasure);
}

// Rebuilds the table for a player who enters in the middle of a round: first what every scene
// shares, then the bets, sounds and scores of its phase.
bool GameSession::HandleGameScene(BYTE status, const BYTE* data, std::size_t size)
{
    // The status is taken before the scene is read, so a scene refused for
    // its status or size still leaves its status behind: the game's own
    // order, which breaks the rule that a refused record changes nothing.
    SetRoundStatus(status);
    const std::optional<Scene> scene = ParseScene(status, data, size);
    if (!scene)
        return false;
    ApplySceneBase(scene->base);
    // The clocks take the time that remains, not the full 8, 20, 23 or 5 that the live messages
    // start with.
    const UINT seconds = scene->base.secondsLeft;
    switch (status) {
    case kStatusFree:
        if (m_gameSound)
            m_host.PlayEffect(kPlaceJetton);
        m_host.SetGameTimer(kTimerFree, seconds);
        break;
    case kStatusBetting:
        RestoreSceneBets(scene->allBets, scene->myBets);
        if (m_backMusic)
            PlayBettingMusic();
        m_host.SetGameTimer(kTimerBetting, seconds);
        break;
    case kStatusDealing:
        RestoreSceneBets(scene->allBets, scene->myBets);
        if (m_gameSound)
            m_host.PlayEffect(kGameStart);
        m_host.SetGameTimer(kTimerDealing, seconds);
        break;
    case kStatusSettlement:
        RestoreSceneBets(scene->allBets, scene->myBets);
        m_table.SetRoundScores(scene->scores.myScore, scene->scores.bankerScore);
        // The board is shown without starting its countdown, so it stays up until free time or the
        // next betting phase hides it.
        m_table.ShowScoreBoard(true);
        m_host.SetGameTimer(kTimerSettlement, seconds);
        break;
    }
    return true;
}

// Puts in the room's settings and the banker, and refreshes the buttons last because they depend
// on the apply condition, the queue mode and the banker set above.
void GameSession::ApplySceneBase(const SceneBase& base)
{
    m_table.SetChipValues(base.chipValues, base.moneyScale != 0);
    m_host.SetMoneyScale(base.moneyScale != 0);
    m_bankerMayBank = base.bankerMayBank;
    m_applyCondition = base.applyCondition;
    m_table.SetQueueMode(base.queueMode, base.queueLimit);
    ShowRoomRules(base);
    m_table.m_myViewChair = m_host.SwitchViewChairID(m_host.GetMeChairID());
    m_table.SetPlayerRecord(m_myTotal);
    m_table.SetMyBetCeiling(base.betCeiling);
    if (const std::optional<SeatUser> me = Me())
        m_host.BankSetAmounts(me->bank, me->treasure, true);
    m_bankerChair = base.bankerChair;
    SetBankerDisplay(base.bankerChair, base.bankerRounds, base.bankerTreasure);
    UpdateButtons();
}

void GameSession::ShowRoomRules(const SceneBase& base)
{
    // The queue line takes one argument or none, so it is finished first and then fills a plain
    // %s. That keeps the outer text at four arguments in either case.
    CString queueText;
    if (base.queueLimit <= 0)
        queueText = m_host.GameText(kRulesNoQueueLimit.key, kRulesNoQueueLimit.builtIn);
    else
        queueText = FormatWithFallback(m_host.GameText(kRulesQueueLimit.key, kRulesQueueLimit.builtIn).view(),
                                       kRulesQueueLimit.builtIn, {base.queueLimit});
    // The places run condition, queue line, rounds, personal limit, in both versions and in the
    // arguments.
    const CString builtIn = CString(kRulesHead.builtIn) + kLineBreak + kRulesCondition.builtIn + kLineBreak + u"%s"
        + kLineBreak + kRulesRounds.builtIn + kLineBreak + kRulesBetLimit.builtIn;
    const CString fromFile = m_host.GameText(kRulesHead.key, kRulesHead.builtIn) + kLineBreak
        + m_host.GameText(kRulesCondition.key, kRulesCondition.builtIn) + kLineBreak + u"%s" + kLineBreak
        + m_host.GameText(kRulesRounds.key, kRulesRounds.builtIn) + kLineBreak
        + m_host.GameText(kRulesBetLimit.key, kRulesBetLimit.builtIn);
    m_host.InsertChatLine(FormatWithFallback(
        fromFile.view(), builtIn.view(),
        {m_host.MoneyText(base.applyCondition), queueText, static_cast<LONG>(base.bankerGames),
         m_host.MoneyText(base.personalBetLimit)}));
}

// The scene gives each area's total with my part inside it, so my part is taken off before the
// rest is added as the others': a total of 500 with 120 of mine becomes 120 and 380.
void GameSession::RestoreSceneBets(const SlotAmounts& allBets, const SlotAmounts& myBets)
{
    for (BYTE area = 1; area <= kAreaCount; ++area) {
        const auto slot = static_cast<std::size_t>(SlotOfArea(area));
        m_table.AddAreaBet(true, area, myBets[slot], RandomSource());
        m_table.AddAreaBet(false, area, SaturatingSubtract(allBets[slot], myBets[slot]), RandomSource());
    }
}

// Closes betting when the local clock reaches 0 without waiting for the server. OnBet checks the
// status, so no bet request leaves after this.
void GameSession::OnGameClockTick(UINT id, UINT secondsLeft)
{
    if (id != kTimerBetting || secondsLeft != 0)
        return;
    SetRoundStatus(kStatusDealing);
    UpdateButtons();
    m_table.SetSelectedChip(0);
    if (m_gameSound)
        m_host.PlayEffect(kGameStart);
}

void GameSession::OnScoreBoardTick()
{
    --m_scoreBoardCountdown;
    if (m_scoreBoardCountdown <= 0) {
        m_host.StopWindowTimer(kTimerScoreBoard);
        m_table.ShowScoreBoard(false);
    }
}

// Checks a requested bet and sends it. The amount appears on the table once OnBetPlaced receives
// it.
void GameSession::OnBet(WPARAM area, LPARAM amount)
{
    // With no banker nobody bets; the buttons only catch up.
    if (m_bankerChair == kNoChair) {
        UpdateButtons();
        return;
    }
    TableBetting betting;
    // An onlooker, a closed phase or being the banker oneself each close betting for this request.
    betting.open = !m_host.IsLookonMode() && m_host.GetGameStatus() == kStatusBetting
        && m_bankerChair != m_host.GetMeChairID();
    // The chips fit while they stay within the player's room and the banker's.
    betting.clickOn = [this](BYTE area) -> std::optional<AreaClickBets> {
        if (!IsBetArea(area))
            return std::nullopt;
        return AreaClickBets{m_table.m_chipValues, m_table.GetAllowedBet(), std::nullopt};
    };
    // Area and amount come as bare message parameters, so they count only if a click on that area
    // could have produced them from the room's chips within the allowed bet.
    const std::optional<PostedBet> bet = BetAClickCouldMake(area, amount, betting);
    if (!bet)
        return;
    m_host.SendData(kSubBetRequest, BuildBetRequest(bet->area, bet->amount));
    UpdateButtons();
}

// Any action other than 0 applies and 0 cancels. The limit is tested for applications only, so a
// full queue never holds back a cancel.
void GameSession::OnBankerQueue(int action, BYTE queue)
{
    const std::optional<SeatUser> me = Me();
    if (!me || me->treasure < m_applyCondition || m_host.IsLookonMode())
        return;
    const bool apply = action != 0;
    const bool banker = m_host.GetMeChairID() == m_bankerChair;
    // The banker cannot apply again, but passes on with a cancel to give up the bank.
    if (banker && apply)
        return;
    if (apply && m_table.m_queueLimit > 0) {
        int count = m_host.ApplicantCount();
        // The count has one taken off to agree with the buttons' test. The range check comes
        // before the index, and a queue number beyond the named ones counts as 0.
        if (m_table.m_queueMode != 0 && action == kApplyToNamedQueue)
            count = queue <= kNamedQueueCount ? m_table.m_queueCounts[queue] - 1 : 0;
        if (count >= m_table.m_queueLimit) {
            m_host.InsertChatLine(m_host.GameText(kQueueFull.key, kQueueFull.builtIn));
            return;
        }
    }
    m_host.SendData(kSubQueueRequest, BuildQueueRequest(apply, queue));
    // A banker's cancel waits for the server, so the button goes and m_cancelRequested keeps
    // UpdateButtons from bringing it back until a queue message about me clears it.
    if (banker && !apply) {
        m_table.SetButton(IDC_CANCEL_BANKER, false, false);
        m_table.m_cancelRequested = 1;
    }
}

// The role and the phase are tested again because either may have changed since the button was
// shown. Hiding it after sending prevents a second press.
void GameSession::OnKeepCards()
{
    if (m_bankerChair != m_host.GetMeChairID() || m_host.GetGameStatus() != kStatusSettlement)
        return;
    m_host.SendData(kSubKeepDeck, {});
    m_table.SetButtonVisible(IDC_KEEP_DECK, false);
}

// The mode cannot change while cards are being dealt; the player gets a chat line and the old mode
// stays.
void GameSession::OnRubMode(bool automatic)
{
    if (m_host.GetGameStatus() == kStatusDealing) {
        m_host.InsertChatLine(m_host.GameText(kRubRefused.key, kRubRefused.builtIn));
        return;
    }
    m_table.m_autoReveal = automatic ? 1 : 0;
    const GameTextKey& text = automatic ? kRubAuto : kRubManual;
    m_host.InsertChatLine(m_host.GameText(text.key, text.builtIn));
}

// No order was sent, so no reply will come to the bank; BankAllowRequest is therefore called here.
void GameSession::Refuse(const char16_t* key, const char16_t* builtIn)
{
    m_host.ShowMessageBox(m_host.GameText(key, builtIn));
    m_host.BankAllowRequest();
}

// The banker's rules come first: without the room's permission nothing goes through, and with it
// only withdrawals do. Other players may withdraw in any phase but deposit only in free time.
void GameSession::OnBankOrder(const BankInput* input)
{
    if (input == nullptr)
        return;
    const bool deposit = !input->withdraw;
    if (m_host.GetMeChairID() == m_bankerChair) {
        if (m_bankerMayBank == 0) {
            Refuse(kBankerNoBank.key, kBankerNoBank.builtIn);
            return;
        }
        if (deposit) {
            Refuse(kBankerNoDeposit.key, kBankerNoDeposit.builtIn);
            return;
        }
    }
    if (deposit && m_host.GetGameStatus() != kStatusFree) {
        Refuse(kNoBankInGame.key, kNoBankInGame.builtIn);
        return;
    }
    const std::optional<SeatUser> me = Me();
    if (!me)
        return;
    m_host.SendBankOrder(me->userId, input->password, deposit, input->amount);
}

// Only the value 1 means on. Music is acted on only when its setting changes, so repeating the
// same setting does not restart the track, and m_backMusic is stored last because both branches
// need its old value.
void GameSession::OnSoundChanged(WPARAM gameSound, LPARAM music)
{
    m_gameSound = gameSound == 1 ? 1 : 0;
    const bool musicOn = music == 1;
    if (!m_backMusic && musicOn) {
        // Music belongs to the betting phase; switched on in another phase, it waits for betting
        // to open.
        if (m_host.GetGameStatus() == kStatusBetting)
            PlayBettingMusic();
        m_host.SetSoundButtonImage(u"BackSoundC.PNG");
    } else if (m_backMusic && !musicOn) {
        m_host.StopMusic();
        m_host.SetSoundButtonImage(u"BackSoundO.PNG");
    }
    m_backMusic = musicOn ? 1 : 0;
}

// One command serves two uses: 100 asks for the card sound, and 0 with detail 0 toggles the
// settings. Other values do nothing.
void GameSession::OnSoundOrSettings(WPARAM what, LPARAM detail)
{
    if (what == 100) {
        if (m_gameSound)
            m_host.PlayEffect(kSendCard);
    } else if (what == 0 && detail == 0) {
        m_host.ToggleSettings(m_gameSound != 0, m_backMusic != 0);
    }
}

// Kind 2 takes its name from the points, so subKind 7 gives 牛七, and 0 gives the same name as kind
// 1. Points of 10 or more and unknown kinds give an empty name, which OnHandSound takes as
// silence.
std::u16string GameSession::HandSoundName(BYTE kind, BYTE subKind)
{
    static const char16_t* const kPoints[10] = {u"没牛", u"牛丁", u"牛二", u"牛三", u"牛四",
                                                u"牛五", u"牛六", u"牛七", u"牛八", u"牛九"};
    if (kind == 1)
        return u"没牛";
    if (kind == 2 && subKind < 10)
        return kPoints[subKind];
    if (kind == 3)
        return u"牛牛";
    return {};
}

void GameSession::OnHandSound(BYTE kind, BYTE subKind)
{
    const std::u16string name = HandSoundName(kind, subKind);
    if (name.empty())
        return;
    const std::u16string file = name + u".wav";
    // The file is looked for first, so a hand without a recording passes silently.
    if (m_gameSound && m_host.SoundFileExists(file))
        m_host.PlayEffect(file);
}

} // namespace bullhand
