/*
 * Keeps the state of one small-nine table and moves it through the free, betting, dealt and
 * settlement phases. HandleGameScene sets the state up from a snapshot, and HandleGameMessage then
 * applies the incoming messages: a Parse function reads the record, and the handler changes the
 * doors, the applicants, the history or the banker fields. IGameHost does the drawing, sounds,
 * timers, card display and sending. UpdateButtons works the buttons out afresh from that state, so
 * it has to run after the fields it reads have changed. The player's bets, queue requests and bank
 * orders go the other way and are checked here before the host sends them.
 */
#include "GameSession.h"

#include "CheckedFormat.h"
#include "MoneyFormat.h"
#include "PostedBet.h"

namespace smallnine {

namespace {

// The key looks a line up through IGameHost::GameText, and builtIn is the wording handed over with
// it. Where a line holds %s or %d, the wording must keep the number and order of the arguments
// given to FormatWithFallback.
struct GameTextKey {
    const char16_t* key;
    const char16_t* builtIn;
};

constexpr GameTextKey kRulesHead = {u"房间设置信息", u"[提示]:本房间设置如下:"};
constexpr GameTextKey kRulesCondition = {u"坐庄条件", u"申请做庄家需 %s游戏币."};
constexpr GameTextKey kRulesQueueLimit = {u"排队限制提示", u"庄排队数限制 %d人."};
constexpr GameTextKey kRulesNoQueueLimit = {u"排队无限制提示", u"庄排队数限制 无限制."};
constexpr GameTextKey kRulesBetLimit = {u"个人下注限制", u"个人下注限制 %s."};
constexpr GameTextKey kSettleHead = {u"结算提示", u"[提示]:游戏结束，结算如下:"};
constexpr GameTextKey kSettleBanker = {u"庄家得分", u"庄家得分:%s"};
constexpr GameTextKey kSettleMine = {u"自己得分", u"您的得分:%s"};
constexpr GameTextKey kBankerLeftText = {u"庄家离开", u"[提示]：当前庄家离开，游戏结束!"};
constexpr GameTextKey kQueueFull = {u"排队满员", u"[提示]:抱歉，庄排队人数达到了限制人数，请稍后申请!"};
constexpr GameTextKey kRubRefused = {u"不能设置搓牌", u"[提示]:发牌时不能设置搓牌方式，请稍后设置!"};
constexpr GameTextKey kRubAuto = {u"搓牌改为自动", u"[提示]:搓牌方式改为自动!"};
constexpr GameTextKey kRubManual = {u"搓牌改为手动", u"[提示]:搓牌方式改为手动!"};
constexpr GameTextKey kBankerNoDeposit = {u"庄家不允许存钱", u"[提示]：庄家不允许存钱操作!"};
constexpr GameTextKey kBankerNoBank = {u"庄家不允许操作银行", u"[提示]：庄家不允许进行银行操作!"};
constexpr GameTextKey kNoDepositInRound = {u"游戏中不允许操作银行", u"[提示]：游戏已开始，请在空闲时间进行存入银行操作!"};

constexpr const char16_t* kLineBreak = u"\r";
constexpr UINT kScoreBoardMilliseconds = 1000;
// Four ticks of 1000 milliseconds each, so OnScoreBoardTick takes the score board down about four
// seconds after ShowScoreBoard.
constexpr int kScoreBoardTicks = 4;

// Picks one of five tunes by writing a digit over the 0 at index 13, just after the 13 characters
// of PLACE_JETTON_. A counter of 7 gives PLACE_JETTON_2.mp3. The unsigned cast keeps the remainder
// within 0 to 4 for a negative counter too. Changing the name's length means changing the index.
std::u16string MusicFile(int counter)
{
    std::u16string file = u"PLACE_JETTON_0.mp3";
    file[13] = static_cast<char16_t>(u'0' + static_cast<unsigned>(counter) % 5);
    return file;
}

} // namespace

// Card 0x31 counts as 6 and every other card as its low four bits. So 0x31 gives (6 + 3) % 4 = 1,
// where its low bits alone would give 0, and 0x0A gives (10 + 3) % 4 = 1.
BYTE GetStartSeat(BYTE keyCard)
{
    const int value = keyCard == 0x31 ? 6 : (keyCard & 0x0F);
    // (value − 1) mod 4 within 0 to 3, also for a value of 0.
    return static_cast<BYTE>((value + 3) % 4);
}

GameSession::GameSession(IGameHost& host, int minIntervalTime) : m_minIntervalTime(minIntervalTime), m_host(host)
{
    // The history buttons start disabled; the rest follow UpdateButtons.
    for (int id : kChipButtons)
        m_buttons[id] = {false, true};
}

// The large apply condition is a placeholder until ApplySceneBase brings the room's own. With it,
// UpdateButtons keeps the apply button disabled for a player who has less than that sum.
void GameSession::ResetRoundState()
{
    m_myRounds = 1;
    m_myTotal = 0;
    m_applied = false;
    m_applyCondition = 100000000;
    m_bankerChair = kNoChair;
}

std::optional<SeatUser> GameSession::Me() const { return m_host.UserAt(m_host.GetMeChairID()); }

// The test against kNoChair comes first so that a player without a chair is not taken for the
// banker of a table that has none.
bool GameSession::IAmBanker() const { return m_bankerChair != kNoChair && m_bankerChair == m_host.GetMeChairID(); }

// Only effects pass through here and obey m_gameSound. Music goes straight to the host and obeys
// m_backMusic.
void GameSession::Play(const char16_t* file)
{
    if (m_gameSound)
        m_host.PlaySound(file);
}

void GameSession::Notice(const char16_t* key, const char16_t* builtIn)
{
    m_host.InsertChatLine(m_host.GameText(key, builtIn));
}

void GameSession::SetButton(int id, bool enabled, bool visible) { m_buttons[id] = {enabled, visible}; }

void GameSession::SetButtonEnabled(int id, bool enabled) { m_buttons[id].enabled = enabled; }

// The status is stored before UpdateButtons runs, because the chip, queue and rubbing buttons
// depend on it. Fields that UpdateButtons reads and a handler sets after this call need another
// UpdateButtons.
void GameSession::ChangeGameStatus(BYTE status)
{
    m_gameStatus = status;
    m_host.SetGameStatus(status);
    UpdateButtons();
}

// The score board runs on a window timer and the four phases on game timers, which the host stops
// by different calls. Handlers call this before they set the next phase's timer, since it would
// kill that one as well.
void GameSession::KillRoundTimers()
{
    m_host.StopWindowTimer(kTimerScoreBoard);
    for (UINT id : {kTimerDealt, kTimerBetting, kTimerFree, kTimerSettlement})
        m_host.KillGameTimer(id);
    m_host.StopAnimations();
}

// Sets only what is shown of the banker: the chair as seen from my seat, the rounds and the total.
// The table chair in m_bankerChair is left to the caller. With kNoChair the rounds and total
// become 0, whatever was passed.
void GameSession::SetBankerState(WORD chair, BYTE rounds, std::int64_t total)
{
    m_bankerViewChair = chair == kNoChair ? kNoChair : m_host.SwitchViewChairID(chair);
    m_bankerRounds = chair == kNoChair ? 0 : rounds;
    m_bankerTotal = chair == kNoChair ? 0 : total;
}

void GameSession::SetWinFlags(BYTE flags)
{
    m_winFlags = flags;
    m_host.SetWinBlink(flags != kNoWinFlags);
}

// Stops the timer before starting it, so a board that is already up gets its full four ticks
// again. The middle score is 0 here; OnRoundResult is what fills in all three.
void GameSession::ShowScoreBoard(std::int64_t mine, std::int64_t banker)
{
    m_host.StopWindowTimer(kTimerScoreBoard);
    m_host.StartWindowTimer(kTimerScoreBoard, kScoreBoardMilliseconds);
    m_scoreBoardCountdown = kScoreBoardTicks;
    m_roundScores = {mine, 0, banker};
    m_scoreBoardShown = true;
}

void GameSession::AddBet(bool mine, int area, std::int64_t amount)
{
    if (m_doors.AddAreaBet(mine, area, amount, [this] { return m_host.Random(); }))
        m_host.Repaint();
}

void GameSession::UpdateApplicantMoney(const std::u16string& name, std::int64_t money)
{
    m_applicants.Update(name, money);
}

// Recomputes the buttons from the current state. The chip buttons are handled first and for
// everybody. Without a user in my chair, or when looking on, the function then returns and leaves
// the other buttons as they were.
void GameSession::UpdateButtons()
{
    const WORD me = m_host.GetMeChairID();
    const bool lookon = m_host.IsLookonMode();
    const bool bankerSet = m_bankerChair != kNoChair;
    if (!lookon && m_gameStatus == kStatusBetting && bankerSet && m_bankerChair != me) {
        // The banker's money counts while the view shows a banker who sits.
        const bool bankerSeated = m_bankerViewChair != kNoChair && m_host.UserAt(m_bankerChair).has_value();
        const auto enabled = m_doors.UpdateChipButtons(m_doors.GetAllowedBet(bankerSeated, m_bankerMoney));
        for (std::size_t chip = 0; chip < kChipButtons.size(); ++chip)
            SetButtonEnabled(kChipButtons[chip], enabled[chip]);
    } else {
        // Dropping the selected chip together with disabling the buttons keeps a choice from the
        // betting phase from lasting into a phase where no bet can be made.
        m_doors.SetSelectedChip(0);
        for (int id : kChipButtons)
            SetButtonEnabled(id, false);
    }
    const auto mine = Me();
    if (!mine || lookon)
        return;
    // The single applicant list counts only in queue mode 0, and a limit of 0 or less means no
    // limit. In the other modes each named queue is tested by its own count below.
    const bool queueFull = m_queueLimit > 0 && m_queueMode == 0 && m_applicants.Count() >= m_queueLimit;
    const bool mayApply = !m_applied && !queueFull && mine->money >= m_applyCondition;
    SetButton(kButtonApply, mayApply, m_queueMode == 0 && !m_applied);
    for (int queue = 1; queue <= kNamedQueueCount; ++queue) {
        // The test is "at most the limit", so with a limit of 5 a count of 5 still enables the
        // queue and 6 does not. OnBankerQueueRequest draws the same line by subtracting one. The
        // check for a limit of 0 or less must come first, or a negative limit would turn into a
        // huge DWORD.
        const bool enabled = mayApply && m_queueMode != 0
            && (m_queueLimit <= 0 || m_queueCounts[std::size_t(queue)] <= DWORD(m_queueLimit));
        SetButton(kButtonQueue1 + queue - 1, enabled, enabled && m_gameStatus != kStatusDealt);
    }
    const bool iAmBanker = IAmBanker();
    SetButton(kButtonCancel, (m_applied || iAmBanker) && !m_stepDownRequested, m_applied && !m_stepDownRequested);
    // Updated only while an application stands, so otherwise the last value is kept.
    if (m_applied)
        m_cancelStepsDown = iAmBanker;
    // With a chip scale in force the bank button is left alone, which keeps it hidden the way
    // ApplySceneBase set it.
    if (!m_doors.ChipScale()) {
        const bool bank = !iAmBanker || m_bankerMayBank;
        SetButton(kButtonBank, bank, bank);
    }
    SetButtonEnabled(kButtonAutoRub, m_gameStatus != kStatusDealt);
    SetButtonEnabled(kButtonManualRub, m_gameStatus != kStatusDealt);
}

// Dispatches one message by its sub-command. False means the record was refused, but only some
// commands report that: the deal, betting-open, banker-left, bank-reply, queue-count and
// applicant-score cases drop a record that does not parse and still return true. Unknown commands
// also return true.
bool GameSession::HandleGameMessage(WORD sub, const BYTE* data, std::size_t size)
{
    switch (sub) {
    case kSubRoundStart:
        if (size != kRoundStartSize)
            return false;
        ChangeGameStatus(kStatusDealt);
        Play(u"GAME_START.wav");
        return true;
    case kSubBetPlaced: return OnBetPlaced(data, size);
    case kSubRoundEnd: return OnRoundEnd(data, size);
    case kSubBankerQueue: return OnBankerQueue(data, size);
    case kSubBankerChange: return OnBankerChange(data, size);
    // An empty score message is accepted without being parsed and changes nothing.
    case kSubUserScore: return size == 0 || OnUserScore(data, size);
    case kSubHistory:
        // Each byte is the win flags of one past round. My bets on those rounds are not in the
        // message, so the bet mask is 0, unlike in OnRoundEnd.
        for (std::size_t i = 0; data != nullptr && i < size; ++i)
            m_history.AddHistoryEntry(data[i], 0);
        if (size > 0)
            m_host.Repaint();
        return true;
    case kSubRoundResult: return OnRoundResult(data, size);
    case kSubDeal: OnDeal(data, size); return true;
    case kSubBettingOpen: OnBettingOpen(data, size); return true;
    case kSubFreeTime: OnFreeTime(); return true;
    case kSubBankerLeft: OnBankerLeft(data, size); return true;
    case kSubBankReply: OnBankReply(data, size); return true;
    case kSubQueueCount:
        if (const auto count = ParseQueueCount(data, size)) {
            m_queueCounts[0] = *count;
            m_host.Repaint();
        }
        return true;
    case kSubApplicantScore: OnApplicantScore(data, size); return true;
    case kSubClearApplicants:
        m_applicants.Clear();
        m_host.Repaint();
        return true;
    default: return true;
    }
}

bool GameSession::OnBetPlaced(const BYTE* data, std::size_t size)
{
    const auto bet = ParseBetPlaced(data, size);
    if (!bet)
        return false;
    // Limits the bet sound to one per interval. The first bet only starts the clock and stays
    // silent. With an interval of 100 and the last sound at tick 1000, a bet at 1100 is silent and
    // one at 1101 is heard. The tick moves only when a sound plays, so a steady stream of bets
    // still sounds now and then.
    if (m_gameSound) {
        const DWORD now = m_host.TickCount();
        if (!m_betSoundSeen) {
            m_betSoundSeen = true;
            m_lastBetSoundTick = now;
        } else if (now - DWORD(m_minIntervalTime) > m_lastBetSoundTick) {
            m_host.PlaySound(u"ADD_GOLD.wav");
            m_lastBetSoundTick = now;
        }
    }
    // Someone looking on shares the chair number of the player they watch, so that player's bets
    // must not be counted as theirs.
    const bool mine = !m_host.IsLookonMode() && bet->chair == m_host.GetMeChairID();
    AddBet(mine, bet->area, bet->amount);
    UpdateButtons();
    return true;
}

bool GameSession::OnRoundEnd(const BYTE* data, std::size_t size)
{
    const auto end = ParseRoundEnd(data, size);
    if (!end)
        return false;
    ChangeGameStatus(kStatusSettlement);
    SetWinFlags(end->winFlags);
    // The bet mask is read while the doors still hold this round's bets. They are cleared only
    // when betting or free time opens, so the entry has to be made here.
    m_history.AddHistoryEntry(end->winFlags, m_doors.GetMyBetMask(IAmBanker()));
    m_bankerMoney = end->bankerMoney;
    ShowScoreBoard(end->myScore, end->bankerScore);
    // A player who neither bet nor won or lost anything gets no settlement lines. The banker
    // usually has no bets of his own but gets them through a score other than 0.
    if (end->myScore != 0 || m_doors.HasMyBets()) {
        // One line each for the head, the banker's score and mine.
        const CString builtIn = CString(kSettleHead.builtIn) + kLineBreak + kSettleBanker.builtIn + kLineBreak
            + kSettleMine.builtIn;
        // The two amounts are passed banker first, then mine, so the lines must be joined in that
        // same order in both templates.
        const CString fromFile = m_host.GameText(kSettleHead.key, kSettleHead.builtIn) + kLineBreak
            + m_host.GameText(kSettleBanker.key, kSettleBanker.builtIn) + kLineBreak
            + m_host.GameText(kSettleMine.key, kSettleMine.builtIn);
        m_host.InsertChatLine(FormatWithFallback(fromFile.view(), builtIn.view(),
                                                 {FormatMoney(end->bankerScore), FormatMoney(end->myScore)}));
    }
    if (m_bankerChair != kNoChair)
        SetBankerState(m_bankerChair, end->bankerRounds, end->bankerTotal);
    // ChangeGameStatus already ran this above, but with the banker's money and state from before
    // the settlement.
    UpdateButtons();
    if (m_gameSound)
        m_host.PlaySound(end->myScore > 0 ? u"GAME_WIN.wav" : end->myScore < 0 ? u"GAME_LOST.wav" : u"GAME_END.wav");
    if (const auto mine = Me())
        m_host.BankSetAmounts(mine->bank, mine->money, false);
    m_host.SetGameTimer(kTimerSettlement, 5);
    m_host.Repaint();
    return true;
}

bool GameSession::OnBankerQueue(const BYTE* data, std::size_t size)
{
    const auto queue = ParseBankerQueue(data, size);
    if (!queue)
        return false;
    if (m_queueMode != 0) {
        for (std::size_t q = 0; q < queue->chairs.size(); ++q)
            for (std::size_t p = 0; p < kQueuePlaces; ++p) {
                const WORD chair = queue->chairs[q][p];
                m_queueChairs[q][p] = chair == kNoChair ? kNoChair : m_host.SwitchViewChairID(chair);
            }
        // Slot 0 of m_queueCounts belongs to the separate queue-count message, so the count of
        // named queue q goes to q + 1. UpdateButtons and OnBankerQueueRequest index it by the
        // queue's number from 1.
        for (std::size_t q = 0; q < queue->counts.size(); ++q)
            m_queueCounts[q + 1] = queue->counts[q];
        m_myQueue = queue->myQueue;
    }
    const auto mine = Me();
    const bool isMe = mine && mine->nickname == queue->name;
    const auto banker = m_bankerChair != kNoChair ? m_host.UserAt(m_bankerChair) : std::nullopt;
    const bool isBanker = banker && banker->nickname == queue->name;
    if (!queue->joins) {
        if (m_queueMode == 0)
            m_applicants.Remove(queue->name);
        if (isMe) {
            m_applied = false;
            m_shownQueue = 0;
            m_queueCounts[0] = 0;
            // Whatever the answer was, joining or leaving, a pending step-down is over. Until then
            // the flag keeps the cancel button disabled.
            m_stepDownRequested = false;
            UpdateButtons();
        }
        // Clears only the banker as shown. m_bankerChair keeps its value until a banker change, a
        // banker-left message or a scene sets it.
        if (isBanker)
            SetBankerState(kNoChair, 0, 0);
    } else {
        // The sitting banker is kept out of the list of those waiting, just as OnBankerChange
        // removes a new banker from it.
        if (m_queueMode == 0 && !isBanker)
            m_applicants.Add(queue->name, queue->money, queue->mark);
        if (isMe) {
            m_applied = true;
            m_stepDownRequested = false;
            UpdateButtons();
        }
    }
    m_host.Repaint();
    return true;
}

bool GameSession::OnBankerChange(const BYTE* data, std::size_t size)
{
    const auto change = ParseBankerChange(data, size);
    if (!change)
        return false;
    // Compared with the old chair, so this must come before m_bankerChair is overwritten. A
    // message that names the same banker again raises no tip.
    if (change->chair != m_bankerChair)
        m_bankerChangeTip = true;
    if (m_queueMode != 0) {
        m_bankerQueueType = change->bankerQueue;
        m_myQueue = change->myQueue;
    }
    const WORD me = m_host.GetMeChairID();
    if (IAmBanker() && !m_host.IsLookonMode() && change->chair != me && m_queueMode == 0)
        m_applied = false;
    m_bankerChair = change->chair;
    SetBankerState(change->chair, change->rounds, change->total);
    m_bankerMoney = change->money;
    if (m_bankerChair != kNoChair)
        if (const auto banker = m_host.UserAt(m_bankerChair))
            m_applicants.Remove(banker->nickname);
    UpdateButtons();
    m_host.Repaint();
    return true;
}

bool GameSession::OnUserScore(const BYTE* data, std::size_t size)
{
    const auto score = ParseUserScore(data, size);
    if (!score)
        return false;
    if (const auto user = m_host.UserAt(score->chair))
        UpdateApplicantMoney(user->nickname, score->money);
    // The banker's figures count only if the message speaks of the banker known here, so a late
    // message about an earlier one cannot replace the shown state.
    if (score->bankerChair == m_bankerChair) {
        SetBankerState(score->bankerChair, score->bankerRounds, score->bankerTotal);
        UpdateButtons();
    }
    m_host.Repaint();
    return true;
}

bool GameSession::OnRoundResult(const BYTE* data, std::size_t size)
{
    const auto result = ParseRoundResult(data, size);
    if (!result)
        return false;
    m_myRounds = WORD(m_myRounds + 1);
    // The running total stops at the limits of its type instead of overflowing, however many
    // rounds are added.
    m_myTotal = SaturatingAdd(m_myTotal, result->myResult);
    m_roundScores = {result->myResult, result->second, result->third};
    return true;
}

// A record that does not parse is dropped before anything changes. Otherwise the status moves to
// dealt, the key card decides the seat the deal starts from, and the dealt clock is set to 16
// seconds.
void GameSession::OnDeal(const BYTE* data, std::size_t size)
{
    const auto deal = ParseDeal(data, size);
    if (!deal)
        return;
    m_host.StopMusic();
    ChangeGameStatus(kStatusDealt);
    m_host.StartDeal(deal->hands, deal->keyCard, GetStartSeat(deal->keyCard));
    m_host.SetGameTimer(kTimerDealt, 16);
}

void GameSession::OnBettingOpen(const BYTE* data, std::size_t size)
{
    const auto open = ParseBettingOpen(data, size);
    if (!open)
        return;
    // The ceiling is set before ChangeGameStatus, whose UpdateButtons asks the doors how much may
    // still be bet.
    m_doors.SetMyBetCeiling(open->betCeiling);
    KillRoundTimers();
    ChangeGameStatus(kStatusBetting);
    m_scoreBoardShown = false;
    SetWinFlags(kNoWinFlags);
    m_doors.ClearBets();
    m_host.ClearCards();
    m_deckHint = open->deck == 0;
    Play(u"GAME_START.wav");
    Play(u"PLACE_JETTON.wav");
    if (m_backMusic)
        m_host.PlayMusic(MusicFile(m_musicCounter), true);
    // Moves on even when the music is off, so the choice of tune follows the rounds opened and not
    // the tunes played.
    ++m_musicCounter;
    m_host.SetGameTimer(kTimerBetting, m_bettingSeconds);
    m_host.Repaint();
}

void GameSession::OnFreeTime()
{
    KillRoundTimers();
    ChangeGameStatus(kStatusFree);
    m_host.SetGameTimer(kTimerFree, 8);
    m_host.ClearCards();
    m_scoreBoardShown = false;
    SetWinFlags(kNoWinFlags);
    m_doors.ClearBets();
    m_host.Repaint();
}

void GameSession::OnBankerLeft(const BYTE* data, std::size_t size)
{
    const auto left = ParseBankerLeft(data, size);
    if (!left)
        return;
    KillRoundTimers();
    Notice(kBankerLeftText.key, kBankerLeftText.builtIn);
    ChangeGameStatus(kStatusSettlement);
    m_doors.ClearBets();
    m_host.ClearCards();
    // Brings the applicants' money up to date from the users in the eight chairs, as this message
    // carries only the banker's and my figures. Empty chairs are skipped.
    for (WORD chair = 0; chair < 8; ++chair)
        if (const auto user = m_host.UserAt(chair))
            UpdateApplicantMoney(user->nickname, user->money);
    m_bankerMoney = left->bankerMoney;
    ShowScoreBoard(left->myScore, left->bankerScore);
    if (m_bankerChair != kNoChair)
        SetBankerState(m_bankerChair, left->bankerRounds, left->bankerMoney);
    UpdateButtons();
    m_host.SetGameTimer(kTimerSettlement, 5);
    // The chair is given up last, because the banker's figures above are set only while it is
    // known. The scores are already copied into m_roundScores and stay.
    m_bankerChair = kNoChair;
    SetBankerState(kNoChair, 0, 0);
    m_host.Repaint();
}

// The raw reply is passed on only when its user id is mine. A reply for another user, or one
// without a readable id, is dropped.
void GameSession::OnBankReply(const BYTE* data, std::size_t size)
{
    const auto userId = BankReplyUserId(data, size);
    const auto mine = Me();
    if (userId && mine && mine->userId == *userId)
        m_host.BankDeliverReply(data, size);
}

// The applicant list is kept by nickname, so the chair must still hold a user to be matched. In
// the named-queue modes the message is ignored.
void GameSession::OnApplicantScore(const BYTE* data, std::size_t size)
{
    const auto score = ParseApplicantScore(data, size);
    if (!score || m_queueMode != 0)
        return;
    const auto user = m_host.UserAt(score->chair);
    if (!user)
        return;
    UpdateApplicantMoney(user->nickname, score->money);
    m_bankerMoney = score->money;
    UpdateButtons();
}

bool GameSession::HandleGameScene(BYTE status, const BYTE* data, std::size_t size)
{
    // The status is taken before the scene is read, so a scene refused for
    // its status or size still leaves its status behind: the game's own
    // order, which breaks the rule that a refused record changes nothing.
    ChangeGameStatus(status);
    const auto scene = ParseScene(status, data, size);
    if (!scene)
        return false;
    // The base comes first, so that the chip values, the banker and the bet ceiling are in place
    // before the bets are restored.
    ApplySceneBase(scene->base);
    switch (status) {
    case kStatusFree:
        Play(u"PLACE_JETTON.wav");
        m_host.SetGameTimer(kTimerFree, scene->base.secondsLeft);
        break;
    case kStatusBetting:
        RestoreSceneBets(scene->allBets, scene->myBets);
        m_host.SetGameTimer(kTimerFree, scene->base.secondsLeft);
        break;
    case kStatusDealt:
        m_host.ShowHands(scene->hands);
        RestoreSceneBets(scene->allBets, scene->myBets);
        Play(u"GAME_START.wav");
        m_host.SetGameTimer(kTimerDealt, scene->base.secondsLeft);
        break;
    case kStatusSettlement:
        m_host.ShowHands(scene->hands);
        RestoreSceneBets(scene->allBets, scene->myBets);
        // Set directly and not through ShowScoreBoard, so no countdown starts here and the board
        // stays until betting or free time opens.
        m_roundScores = {scene->myScore, 0, scene->bankerScore};
        m_scoreBoardShown = true;
        m_host.SetGameTimer(kTimerSettlement, scene->base.secondsLeft);
        break;
    }
    m_host.Repaint();
    return true;
}

// The queue line is formatted on its own first, since the limited wording takes a number and the
// unlimited one takes none. The finished line then fills the second %s of the whole text, which
// keeps the outer argument list the same in both cases.
void GameSession::ShowRoomRules(const SceneBase& base)
{
    CString queueText;
    if (base.queueLimit > 0)
        queueText = FormatWithFallback(m_host.GameText(kRulesQueueLimit.key, kRulesQueueLimit.builtIn).view(),
                                       kRulesQueueLimit.builtIn, {base.queueLimit});
    else
        queueText = m_host.GameText(kRulesNoQueueLimit.key, kRulesNoQueueLimit.builtIn);
    const CString builtIn = CString(kRulesHead.builtIn) + kLineBreak + kRulesCondition.builtIn + kLineBreak + u"%s"
        + kRulesBetLimit.builtIn;
    const CString fromFile = m_host.GameText(kRulesHead.key, kRulesHead.builtIn) + kLineBreak
        + m_host.GameText(kRulesCondition.key, kRulesCondition.builtIn) + kLineBreak + u"%s"
        + m_host.GameText(kRulesBetLimit.key, kRulesBetLimit.builtIn);
    m_host.InsertChatLine(FormatWithFallback(
        fromFile.view(), builtIn.view(),
        {FormatMoney(base.applyCondition), queueText, FormatMoney(base.personalBetLimit)}));
}

// Copies the room's settings and the banker from a scene. UpdateButtons closes it because it reads
// nearly all of these fields: the condition, queue mode and limit, the banker's right to bank, the
// banker and his money.
void GameSession::ApplySceneBase(const SceneBase& base)
{
    m_bankerMayBank = base.bankerMayBank != 0;
    m_bettingSeconds = base.bettingSeconds;
    m_doors.SetChipValues(base.chipValues, base.chipScale != 0);
    if (base.chipScale != 0)
        m_buttons[kButtonBank].visible = false;
    m_applyCondition = base.applyCondition;
    m_queueMode = base.queueMode;
    m_queueLimit = base.queueLimit;
    ShowRoomRules(base);
    m_myViewChair = m_host.SwitchViewChairID(m_host.GetMeChairID());
    m_doors.SetMyBetCeiling(base.betCeiling);
    if (const auto mine = Me())
        m_host.BankSetAmounts(mine->bank, mine->money, true);
    m_bankerChair = base.bankerChair;
    SetBankerState(base.bankerChair, base.bankerRounds, base.bankerTotal);
    m_bankerMoney = base.bankerMoney;
    UpdateButtons();
}

void GameSession::RestoreSceneBets(const SlotAmounts& allBets, const SlotAmounts& myBets)
{
    for (int area = 1; area <= 6; ++area) {
        const std::size_t slot = std::size_t(SlotOfArea(area));
        AddBet(true, area, myBets[slot]);
        // The scene gives the total of all bets, mine included, so mine is taken off to get the
        // others' share: 500 in all with 200 of mine leaves 300. If the subtraction would
        // overflow, the others' bet is left out.
        std::int64_t others = 0;
        if (!__builtin_sub_overflow(allBets[slot], myBets[slot], &others))
            AddBet(false, area, others);
    }
}

// Closes the betting locally when the betting clock reaches 0, without waiting for the deal
// message. Other clocks and earlier ticks do nothing.
void GameSession::OnGameClockTick(UINT id, UINT secondsLeft)
{
    if (id != kTimerBetting || secondsLeft != 0)
        return;
    ChangeGameStatus(kStatusDealt);
    m_doors.SetSelectedChip(0);
    Play(u"STOP_JETTON.wav");
    m_host.StopMusic();
}

void GameSession::OnScoreBoardTick()
{
    if (--m_scoreBoardCountdown <= 0) {
        m_host.StopWindowTimer(kTimerScoreBoard);
        m_scoreBoardShown = false;
        m_host.Repaint();
    }
}

// The area and amount arrive as plain message parameters, so BetAClickCouldMake first checks them
// against what a click on the table could produce now. Nothing is laid on the doors here: chips
// appear when OnBetPlaced receives a bet.
void GameSession::OnBetRequest(WPARAM area, LPARAM amount)
{
    // With no banker nobody bets; the buttons only catch up.
    if (m_bankerChair == kNoChair) {
        UpdateButtons();
        return;
    }
    TableBetting betting;
    betting.open = m_gameStatus == kStatusBetting && !IAmBanker() && !m_host.IsLookonMode();
    // The chips fit while they stay within the player's room and the banker's.
    const bool bankerSeated = m_bankerViewChair != kNoChair && m_host.UserAt(m_bankerChair).has_value();
    // The lambda holds references to locals, so betting must not outlive this call. An area that
    // is no door yields no possible bet.
    betting.clickOn = [&](BYTE door) -> std::optional<AreaClickBets> {
        if (!IsDoorArea(door))
            return std::nullopt;
        return AreaClickBets{m_doors.ChipValues(), m_doors.GetAllowedBet(bankerSeated, m_bankerMoney), std::nullopt};
    };
    const std::optional<PostedBet> bet = BetAClickCouldMake(area, amount, betting);
    if (!bet)
        return;
    m_host.SendData(kSubBetRequest, BuildBetRequest(bet->area, bet->amount));
    UpdateButtons();
}

void GameSession::OnQueueButton(BYTE queue)
{
    m_shownQueue = queue;
    OnBankerQueueRequest(kApplyToNamedQueue, queue);
}

void GameSession::OnBankerQueueRequest(WPARAM action, LPARAM queue)
{
    const auto mine = Me();
    if (!mine || mine->money < m_applyCondition || m_host.IsLookonMode())
        return;
    const bool apply = action != 0;
    if (IAmBanker()) {
        if (apply)
            return;
        m_host.SendData(kSubQueueRequest, BuildQueueRequest(false, 0));
        SetButton(kButtonCancel, false, false);
        // Remembered as well as disabling the button, because the next UpdateButtons would
        // otherwise enable it again before the answer arrives.
        m_stepDownRequested = true;
        return;
    }
    // A queue number outside 1 to kNamedQueueCount becomes 0, which also keeps the index into
    // m_queueCounts below within range.
    const BYTE queueByte = queue >= 1 && queue <= kNamedQueueCount ? BYTE(queue) : 0;
    if (!apply) {
        m_host.SendData(kSubQueueRequest, BuildQueueRequest(false, queueByte));
        return;
    }
    if (m_queueLimit > 0) {
        std::int64_t count = m_applicants.Count();
        // Taking one off matches the test in UpdateButtons: with a limit of 5, a count of 5 gives
        // 4 and passes, while 6 gives 5 and is refused.
        if (action == kApplyToNamedQueue && m_queueMode != 0 && queueByte != 0)
            count = std::int64_t(m_queueCounts[queueByte]) - 1;
        if (count >= m_queueLimit) {
            Notice(kQueueFull.key, kQueueFull.builtIn);
            return;
        }
    }
    m_host.SendData(kSubQueueRequest, BuildQueueRequest(true, queueByte));
}

void GameSession::OnRubMode(bool automatic)
{
    if (m_gameStatus == kStatusDealt) {
        Notice(kRubRefused.key, kRubRefused.builtIn);
        return;
    }
    m_autoReveal = automatic;
    if (automatic)
        Notice(kRubAuto.key, kRubAuto.builtIn);
    else
        Notice(kRubManual.key, kRubManual.builtIn);
}

// Decides whether a bank order may go out. The banker may only withdraw, and only if the room lets
// him bank; other players may withdraw at any time but deposit only in free time. Each path that
// sends nothing calls BankAllowRequest, and a new refusal must do the same.
void GameSession::OnBankOrder(const BankInput* input)
{
    if (input == nullptr) {
        m_host.BankAllowRequest();
        return;
    }
    const bool deposit = !input->withdraw;
    const auto refuse = [this](const GameTextKey& text) {
        m_host.ShowMessageBox(m_host.GameText(text.key, text.builtIn));
        m_host.BankAllowRequest();
    };
    if (IAmBanker()) {
        if (!m_bankerMayBank)
            return refuse(kBankerNoBank);
        if (deposit)
            return refuse(kBankerNoDeposit);
    } else if (m_gameStatus != kStatusFree && deposit) {
        return refuse(kNoDepositInRound);
    }
    const auto mine = Me();
    if (!mine) {
        m_host.BankAllowRequest();
        return;
    }
    m_host.SendBankOrder(mine->userId, input->password, deposit, input->amount);
}

void GameSession::OnToggleSettings() { m_host.ToggleSettings(m_gameSound, m_backMusic); }

void GameSession::OnSoundChanged(WPARAM gameSound, LPARAM music)
{
    m_gameSound = gameSound == 1;
    const bool musicOn = music == 1;
    if (!m_backMusic && musicOn) {
        // Music belongs to the betting phase, so switching it on at another time only changes the
        // button, and OnBettingOpen starts the next tune.
        if (m_gameStatus == kStatusBetting)
            m_host.PlayMusic(MusicFile(m_musicCounter), false);
        m_host.SetSoundButtonImage(u"BackSoundC.PNG");
    } else if (m_backMusic && !musicOn) {
        m_host.StopMusic();
        m_host.SetSoundButtonImage(u"BackSoundO.PNG");
    }
    // Stored last, because both tests above compare the new setting with the old one to act only
    // on a change.
    m_backMusic = musicOn;
}

void GameSession::OnSoundOrSettings(WPARAM what)
{
    if (what == 100)
        Play(u"SEND_CARD.wav");
}

} // namespace smallnine
