/*
 * Runs the client's side of a round: it turns server records into round state in m_round and
 * passes the visible part on to m_view. Messages and scenes come in through the two handle methods
 * and end in an apply method; clicks and clock ticks send requests, and the table changes when the
 * server's notice returns. Cards are queued for a dealing animation, so the bet buttons wait for
 * onDealFinished, and so does the result when the round ends in mid-deal. The result display uses
 * the round's names and playing flags, then clears them.
 */
#include "StudGame.h"

#include <limits>

#include "RoundResult.h"

namespace stud {

namespace {

// Stacks come from the server unchecked; gathering them must not wrap.
std::int64_t AddStacks(std::int64_t a, std::int64_t b)
{
    // A sum can overflow only when both numbers have the same sign, so the sign of a tells which
    // limit to stop at.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return a < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return sum;
}

} // namespace

bool StudGame::isOwnChair(WORD chair) const
{
    // The range test comes first so that kNoChair does not match a view that has no own chair.
    return IsChair(chair) && chair == m_view.ownChair();
}

bool StudGame::handleGameMessage(WORD subCommand, const BYTE* data, std::size_t size)
{
    switch (subCommand) {
    case kSubRoundStart: return takeNotice(ReadRoundStart(data, size), false, &StudGame::applyRoundStart);
    case kSubBetNotice: return takeNotice(ReadBetNotice(data, size), true, &StudGame::applyBet);
    case kSubFoldNotice: return takeNotice(ReadFoldNotice(data, size), true, &StudGame::applyFold);
    case kSubDealNotice: return takeNotice(ReadDealNotice(data, size), true, &StudGame::applyDeal);
    // Both round end codes carry the same record and are handled alike.
    case kSubRoundEnd:
    case kSubRoundEndAgain: return takeNotice(ReadRoundEnd(data, size), false, &StudGame::applyRoundEnd);
    case kSubLockState: {
        // The lock state is independent of the round, so it is applied here directly. A record
        // that can't be read changes nothing and answers false.
        auto record = ReadLockState(data, size);
        if (!record)
            return false;
        m_round.locked = record->locked;
        m_view.setLockButton(record->locked);
        return true;
    }
    default:
        return false;
    }
}

bool StudGame::handleGameScene(BYTE status, const BYTE* data, std::size_t size)
{
    // The status decides which record layout the bytes are read as; a status other than free or
    // playing is refused.
    if (status == kStatusFree) {
        auto record = ReadFreeScene(data, size);
        if (!record)
            return false;
        applyFreeScene(*record);
        return true;
    }
    if (status == kStatusPlaying) {
        auto record = ReadPlayScene(data, size);
        if (!record)
            return false;
        applyPlayScene(*record);
        return true;
    }
    return false;
}

// Clears what belongs to one round. The decimal mode and the lock state are left alone: the mode
// arrives with a scene, not with a round start, so clearing it here would show later amounts in
// the wrong unit. Rows and stacks are emptied by onStartClicked, which also has to update the
// view.
void StudGame::resetRoundState()
{
    m_round.maxScore = 0;
    m_round.followAmount = 0;
    m_round.cellScore = 0;
    m_round.turnMaximum = 0;
    m_round.playing = {};
    m_round.currentChair = kNoChair;
    m_round.startScores = {};
    m_round.names = {};
    m_round.lastEnd = {};
    m_round.turnCount = 0;
    m_round.showHandDeclared = false;
}

void StudGame::onWatchModeChanged()
{
    m_view.setRowPeekable(m_view.ownChair(), m_view.isLookonAllowed());
}

BetInputs StudGame::betInputs() const
{
    BetInputs in;
    in.maxScore = m_round.maxScore;
    in.followAmount = m_round.followAmount;
    in.turnMaximum = m_round.turnMaximum;
    in.cellScore = m_round.cellScore;
    in.decimalMode = m_round.decimalMode;
    in.showHandDeclared = m_round.showHandDeclared;
    in.turnCount = m_round.turnCount;
    WORD own = m_view.ownChair();
    // Without an own chair the seat fields keep their defaults, since the arrays have no entry for
    // kNoChair.
    if (IsChair(own)) {
        in.startScore = m_round.startScores[own];
        in.roundBet = m_round.roundStacks[own];
        in.earlierTotal = m_round.totalStacks[own];
        // queueCard raises the count at once, so cards still in flight are already included.
        in.cardCount = m_round.rows[own].count;
    }
    return in;
}

// Writes the state and the view together so that they can't drift apart. The first amount is the
// bet of the current betting round, the second what was staked before it.
void StudGame::setStacks(WORD chair, std::int64_t roundBet, std::int64_t earlierTotal)
{
    m_round.roundStacks[chair] = roundBet;
    m_round.totalStacks[chair] = earlierTotal;
    m_view.setStacks(chair, roundBet, earlierTotal);
}

void StudGame::clearRow(WORD chair)
{
    m_round.rows[chair] = CardRow{};
    m_view.setCardRow(chair, m_round.rows[chair]);
}

// The state gets the card immediately while the view queues it for dealing, so the row here can be
// ahead of what is on screen.
void StudGame::queueCard(WORD chair, BYTE card)
{
    // A row holds five cards; the view drops a sixth the same way.
    CardRow& row = m_round.rows[chair];
    if (row.count < kMaxRowCards)
        row.cards[row.count++] = card;
    m_view.queueDealCard(chair, card);
}

void StudGame::setTurnTimer(WORD chair)
{
    // Nobody's turn has no count-down.
    if (IsChair(chair))
        m_view.setGameTimer(chair, kTimerTurn, kTimerTurnSeconds);
}

void StudGame::showBetButtons()
{
    m_view.activateGameFrame();
    // The buttons are decided afresh from the current state, so callers must update the amounts
    // and the turn count first.
    m_view.showBetButtons(DecideBetButtons(betInputs()));
}

void StudGame::applyRoundStart(const RoundStartRecord& record)
{
    m_round.maxScore = record.maxScore;
    m_round.followAmount = record.followAmount;
    m_round.currentChair = record.currentChair;
    m_round.turnMaximum = record.turnMaximum;
    m_round.cellScore = record.cellScore;
    m_round.names = {};
    m_round.playing = {};
    // Needs the new cell score, so it comes after the assignment above.
    m_view.setRaiseButtonTexts(RaiseButtonTexts(m_round.cellScore, m_round.decimalMode));

    m_round.showHandDeclared = false;
    m_round.gameStatus = kStatusPlaying;
    m_view.setGameStatus(kStatusPlaying);
    m_view.setStakes(m_round.maxScore, m_round.cellScore);

    for (WORD chair = 0; chair < kChairCount; ++chair) {
        if (const SeatUser* user = m_view.seatUser(chair)) {
            m_round.playing[chair] = true;
            m_round.startScores[chair] = user->treasure;
            // The ante counts as an earlier stake, not as a bet of this round: with a cell score
            // of 100 the seat starts with 0 and 100.
            setStacks(chair, 0, m_round.cellScore);
            // The name is copied now, so the result can still name a player who leaves before the
            // round ends.
            m_round.names[chair] = user->nickname.substr(0, kNameLength);
            m_view.setSeatStartScore(chair, user->treasure);
            m_view.animateAnte(chair);
        } else {
            m_round.playing[chair] = false;
            m_round.startScores[chair] = 0;
            setStacks(chair, 0, 0);
        }
        // Old cards must go before the new ones are queued below; otherwise the new cards would be
        // added to last round's row.
        clearRow(chair);
    }

    if (!m_view.isLookingOn()) {
        m_view.activateGameFrame();
        m_view.setRowPeekable(m_view.ownChair(), true);
    }

    // One full pass for the first cards and another for the second, so the cards go round the
    // table as in a real deal.
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        if (!m_round.playing[chair])
            continue;
        BYTE first = 0;
        if (record.showAll) {
            first = record.firstCards[chair];
            // The flag is set and sent while the row is still empty, so the first card is marked
            // as face up before it is queued.
            m_round.rows[chair].firstShown = true;
            m_view.setCardRow(chair, m_round.rows[chair]);
        } else if (isOwnChair(chair)) {
            first = record.firstCards[chair];
        }
        // For another player's hidden card this queues 0, which stands for a card whose value is
        // not known.
        queueCard(chair, first);
    }
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        if (m_round.playing[chair])
            queueCard(chair, record.secondCards[chair]);
    }
    m_view.playSound(u"GAME_START.wav");
}

void StudGame::applyBet(const BetNoticeRecord& record)
{
    const WORD chair = record.betChair;
    m_round.currentChair = record.nextChair;
    m_round.followAmount = record.followAmount;

    // Tested with the new follow amount. Once the flag is set the test is skipped for the rest of
    // the round, so the banner is not raised again by later bets.
    if (!m_round.showHandDeclared && m_round.playing[chair]
        && ReachesShowHand(m_round.followAmount, m_round.totalStacks[chair], m_round.turnMaximum,
                           m_round.startScores[chair])) {
        m_round.showHandDeclared = true;
        m_view.showAllInBanner(true);
    }
    if (record.roundBet > 0) {
        m_view.animateBet(chair);
        // The record's amount replaces the round stack and is not added to it: after a bet of 200,
        // a record with 500 shows 500, not 700.
        setStacks(chair, record.roundBet, m_round.totalStacks[chair]);
    }
    if (!m_view.isLookingOn() && isOwnChair(record.nextChair)) {
        // Counted before the buttons are shown, because betInputs hands the count to the decision.
        ++m_round.turnCount;
        showBetButtons();
    }
    setTurnTimer(record.nextChair);
    // Uses the flag as updated above, so the bet that reaches the limit already gets the show hand
    // sound, as do later bets in the round.
    if (m_round.playing[chair])
        m_view.playSound(m_round.showHandDeclared ? u"SHOW_HAND.wav" : u"ADD_SCORE.wav");
    if (!m_view.isLookingOn())
        m_view.enableFollow();
}

void StudGame::applyFold(const FoldNoticeRecord& record)
{
    const WORD chair = record.foldChair;
    m_round.playing[chair] = false;
    if (isOwnChair(chair)) {
        // The own game is over although the others may play on. onDealFinished tells this from a
        // real round end by the playing flag, which is cleared above.
        m_round.gameStatus = kStatusFree;
        m_view.setGameStatus(kStatusFree);
    }

    CardRow& row = m_round.rows[chair];
    row.firstShown = false;
    // The values are wiped but the count is kept, so the hand stays on the table as a row of
    // backs.
    for (int k = 0; k < row.count; ++k)
        row.cards[k] = 0;
    m_view.setRowPeekable(chair, false);
    m_view.setCardRow(chair, row);

    // A fold can change the limit. If the own seat is to act and was not the one that folded, its
    // buttons were decided with the old limit and must be decided again.
    if (record.maxScore != m_round.maxScore) {
        m_round.maxScore = record.maxScore;
        m_round.turnMaximum = record.maxScore;
        m_view.setStakes(m_round.maxScore, m_round.cellScore);
        if (!m_view.isLookingOn() && isOwnChair(m_round.currentChair) && m_round.currentChair != chair)
            showBetButtons();
    }
    // The count-down may belong to another seat, which must keep its time.
    if (m_view.timerChair() == chair)
        m_view.killGameTimer(kTimerTurn);
    m_view.playSound(u"GIVE_UP.wav");
}

void StudGame::applyDeal(const DealNoticeRecord& record)
{
    // A new betting round starts with nothing to follow and no turns taken.
    m_round.followAmount = 0;
    m_round.maxScore = record.maxScore;
    m_round.currentChair = record.currentChair;
    m_view.setStakes(m_round.maxScore, m_round.cellScore);
    m_round.turnCount = 0;

    for (WORD chair = 0; chair < kChairCount; ++chair) {
        m_view.animateCollect(chair);
        // Moves the round's bets into the earlier total: 200 on top of 100 becomes 0 and 300.
        setStacks(chair, 0, AddStacks(m_round.roundStacks[chair], m_round.totalStacks[chair]));
    }
    for (int k = 0; k < record.cardsPerChair; ++k) {
        for (WORD step = 0; step < kChairCount; ++step) {
            // Starts at the record's first chair and wraps past the last one, so that each pass
            // gives a seat at most one card.
            WORD chair = static_cast<WORD>((record.firstChair + step) % kChairCount);
            // A 0 means no card for this seat and is skipped, unlike the 0 queued at round start
            // for a hidden first card.
            BYTE card = record.cards[chair][k];
            if (m_round.playing[chair] && card != 0)
                queueCard(chair, card);
        }
    }
    if (!m_round.showHandDeclared)
        m_view.playSound(u"ADD_SCORE.wav");
}

void StudGame::applyRoundEnd(const RoundEndRecord& record)
{
    const WORD own = m_view.ownChair();
    if (m_view.isLookingOn())
        m_view.playSound(u"GAME_END.wav");
    else if (IsChair(own) && record.scoreChanges[own] > 0)
        m_view.playSound(u"GAME_WIN.wav");
    else
        m_view.playSound(u"GAME_LOST.wav");

    m_round.gameStatus = kStatusFree;
    m_view.setGameStatus(kStatusFree);
    m_view.killGameTimer(kTimerTurn);
    // Kept because the result may be shown later, when this record no longer exists.
    m_round.lastEnd = record;

    // While cards are still being dealt the result waits for onDealFinished; showing it now would
    // lay hands open before their cards arrive.
    if (!m_view.isDealing())
        showRoundResult();
    if (IsChair(own))
        m_view.setGameTimer(own, kTimerResult, kTimerResultSeconds);
}

void StudGame::onDealFinished()
{
    const WORD own = m_view.ownChair();
    // The own fold also sets the status to free but clears the playing flag. Free with the flag
    // still set therefore marks a round end that came in during the deal.
    if (IsChair(own) && m_round.playing[own] && m_round.gameStatus == kStatusFree) {
        showRoundResult();
        return;
    }
    // The turn that applyRoundStart or applyDeal left open starts here, so the count-down does not
    // run while cards are moving.
    if (!m_view.isLookingOn() && isOwnChair(m_round.currentChair)) {
        ++m_round.turnCount;
        showBetButtons();
    }
    setTurnTimer(m_round.currentChair);
}

// Shows the stored result in the chat, the chips, the cards and the history, then clears the
// round. The order matters: the text, the payouts and the reveal read the names and playing flags
// that the last lines empty.
void StudGame::showRoundResult()
{
    const RoundEndRecord& end = m_round.lastEnd;
    const WORD winner = WinnerChair(end);
    m_view.insertSystemString(RoundResultText(end, m_round.names, m_round.decimalMode));
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        // Winners get their own chips back. Other seats with a name send theirs to the one winner
        // chosen above, even when several chairs won; without a winner those chips stay.
        if (end.scoreChanges[chair] > 0)
            m_view.animatePayout(chair, chair);
        else if (!m_round.names[chair].empty() && winner != kNoChair)
            m_view.animatePayout(chair, winner);
    }

    // The hidden cards of the hands still in are laid open; a folded hand
    // stays turned over, its up cards showing their backs.
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        if (end.scoreChanges[chair] == 0 || end.firstCards[chair] == 0 || !m_round.playing[chair])
            continue;
        CardRow& row = m_round.rows[chair];
        row.cards[0] = end.firstCards[chair];
        // A hand with no cards on record still needs a count of 1, or the first card would lie
        // outside the row.
        if (row.count == 0)
            row.count = 1;
        row.firstShown = true;
        m_view.setCardRow(chair, row);
    }

    for (WORD chair = 0; chair < kChairCount; ++chair) {
        if (const SeatUser* user = m_view.seatUser(chair))
            m_view.addHistoryResult(chair, user->userId, user->nickname, end.scoreChanges[chair]);
        else if (end.scoreChanges[chair] != 0)
            m_view.addHistoryResult(chair, 0, std::u16string(), end.scoreChanges[chair]);
    }

    m_view.showAllInBanner(false);
    m_view.hideBetButtons();
    m_round.maxScore = 0;
    m_round.followAmount = 0;
    m_round.playing = {};
    m_round.turnMaximum = 0;
    m_round.showHandDeclared = false;
    m_round.names = {};
    m_round.currentChair = kNoChair;
}

void StudGame::applyFreeScene(const FreeSceneRecord& record)
{
    m_round.gameStatus = kStatusFree;
    m_round.showHandDeclared = false;
    // Passed to the view before the stakes, so that amounts are shown in the right unit.
    m_round.decimalMode = record.decimalMode != 0;
    m_view.setDecimalMode(m_round.decimalMode);
    m_round.followAmount = 0;
    m_round.cellScore = 0;
    // The view shows the table's cell score, while the round's own copy stays 0 until a round
    // start or play scene sets it.
    m_view.setStakes(0, record.cellScore);
    // A watcher can't start a game, so it gets no start button and no count-down that would close
    // the client.
    if (m_view.isLookingOn())
        return;
    if (record.locked) {
        m_round.locked = true;
        m_view.setLockButton(true);
        // At a locked table the start count-down is not begun here either.
        m_view.showStartButtons(false);
    } else {
        m_view.showStartButtons(true);
        m_view.setGameTimer(m_view.ownChair(), kTimerStart, kTimerStartSeconds);
    }
}

// Rebuilds a running round for a client that joins in the middle. Cards are placed straight into
// the rows instead of being queued, so there is no deal to wait for and the turn is opened at the
// end of this method.
void StudGame::applyPlayScene(const PlaySceneRecord& record)
{
    m_round.gameStatus = kStatusPlaying;
    m_round.decimalMode = record.decimalMode != 0;
    m_view.setDecimalMode(m_round.decimalMode);
    m_round.maxScore = record.maxScore;
    m_round.followAmount = record.followAmount;
    m_round.cellScore = record.cellScore;
    m_round.playing = record.playing;
    m_round.currentChair = record.currentChair;
    m_round.turnMaximum = record.turnMaximum;
    m_round.showHandDeclared = record.showHandDeclared;
    m_view.setStakes(m_round.maxScore, m_round.cellScore);

    for (WORD chair = 0; chair < kChairCount; ++chair) {
        if (const SeatUser* user = m_view.seatUser(chair)) {
            m_round.startScores[chair] = user->treasure;
            m_round.names[chair] = user->nickname.substr(0, kNameLength);
            if (m_round.playing[chair]) {
                CardRow row;
                row.count = record.cardCounts[chair];
                for (int k = 0; k < row.count; ++k)
                    row.cards[k] = record.cards[chair][k];
                m_round.rows[chair] = row;
                m_view.setCardRow(chair, row);
            }
            m_view.setSeatStartScore(chair, user->treasure);
        }
        // Done for empty seats too, so the bets of a player who has left stay on the table.
        setStacks(chair, record.roundBets[chair], record.earlierTotals[chair]);
    }
    m_view.setRaiseButtonTexts(RaiseButtonTexts(m_round.cellScore, m_round.decimalMode));

    const bool lookingOn = m_view.isLookingOn();
    // A watcher may peek at the row in front only when that is allowed; a player may in either
    // case.
    if (!lookingOn || m_view.isLookonAllowed())
        m_view.setRowPeekable(m_view.ownChair(), true);
    if (!lookingOn && isOwnChair(m_round.currentChair))
        showBetButtons();
    setTurnTimer(m_round.currentChair);
}

bool StudGame::handleClockTick(WORD chair, UINT secondsLeft, UINT timerId)
{
    const bool lookingOn = m_view.isLookingOn();
    switch (timerId) {
    case kTimerStart:
        // A player who does not start in time is taken out of the game by closing the client.
        if (secondsLeft == 0) {
            m_view.closeClient();
            return false;
        }
        if (secondsLeft <= kWarnSeconds)
            m_view.playSound(u"GAME_WARN.wav");
        return true;
    case kTimerTurn:
        if (secondsLeft == 0) {
            // Running out of time folds as if the button had been pressed. For other seats and for
            // watchers nothing is sent.
            if (!lookingOn && isOwnChair(chair))
                onFoldClicked();
            return false;
        }
        if (secondsLeft <= kWarnSeconds && !lookingOn)
            m_view.playSound(u"GAME_WARN.wav");
        return true;
    case kTimerResult:
        // Leads from the result into the next start: the start button appears and its own
        // count-down takes over.
        if (!lookingOn) {
            m_view.showStartButtons(true);
            m_view.setGameTimer(m_view.ownChair(), kTimerStart, kTimerStartSeconds);
        }
        return true;
    default:
        return false;
    }
}

void StudGame::onStartClicked()
{
    // Stopped first, since this count-down closes the client when it reaches zero.
    m_view.killGameTimer(kTimerStart);
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        setStacks(chair, 0, 0);
        clearRow(chair);
    }
    m_view.showStartButtons(false);
    m_view.hideBetButtons();
    resetRoundState();
    // Sent after the reset, so that state from a round start can't be wiped by it.
    m_view.sendUserReady();
    m_view.playSound(u"HIT_BUTTON.wav");
}

void StudGame::onBetClicked(int betType)
{
    // Decided before anything below changes, because betInputs reads the show hand flag that this
    // bet may set.
    BetDecision decision = DecideBet(betType, betInputs());
    if (decision.showsBanner)
        m_view.showAllInBanner(true);
    if (decision.reachesLimit)
        m_round.showHandDeclared = true;
    m_view.hideBetButtons();
    m_view.killGameTimer(kTimerTurn);
    // The stack is not touched here; the bet appears on the table when applyBet gets the server's
    // notice.
    m_view.sendData(kSubBetRequest, BuildBetRequest(decision.amount));
}

// Used by the button and by the expired turn clock. The hand stays as it is until applyFold
// handles the server's notice.
void StudGame::onFoldClicked()
{
    m_view.killGameTimer(kTimerTurn);
    m_view.hideBetButtons();
    m_view.sendData(kSubFoldRequest, {});
}

void StudGame::onPeekCard()
{
    m_view.playSound(u"SeeCard.wav");
}

void StudGame::onLockClicked(bool lock)
{
    if (m_view.isLookingOn())
        return;
    // Just a request: the lock button changes when the server's lock state message comes in.
    m_view.sendData(kSubLockRequest, BuildLockRequest(lock, m_round.currentChair));
}

} // namespace stud
