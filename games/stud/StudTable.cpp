/*
 * Keeps the stud table's model: its layout points, chip stacks, card rows, deal queue, chip moves
 * and running results. A deal or chip move starts a timer through the sink, and OnTimer then
 * advances it tick by tick until the card lands or the chips arrive. Layout has to run before
 * anything moves, since the paths start from the points it sets. A seat's round stack is at index
 * 2 * seat, its total stack right after it.
 */
#include "StudTable.h"

#include <algorithm>

namespace stud {

namespace {

POINT At(int x, int y)
{
    return POINT{x, y};
}

POINT StepOf(POINT from, POINT to, int ticks)
{
    // Whole-pixel division cuts towards zero, so a path may end a little short: 100 pixels over 8
    // ticks gives steps of 12 and stops at 96. The tick count must not be zero.
    return POINT{(to.x - from.x) / ticks, (to.y - from.y) / ticks};
}

bool IsSeat(WORD seat)
{
    return seat < kSeatCount;
}

} // namespace

StudTable::StudTable(IStudTableSink& sink) : m_sink(sink)
{
}

void StudTable::Layout(int width, int height)
{
    // Points are offsets from the middle, in seat order top, right, bottom, left: at 1024 by 768
    // the middle is 512, 384 and seat 0's face point is 502, 37.
    const int c = width / 2;
    const int d = height / 2;
    namePoints = {At(c + 37, d - 347), At(c + 336, d - 90), At(c + 5, d + 316), At(c - 336, d - 90)};
    facePoints = {At(c - 10, d - 347), At(c + 351, d - 90), At(c - 37, d + 316), At(c - 383, d - 90)};
    timerPoints = {At(c - 45, d - 326), At(c + 352, d - 115), At(c - 77, d + 327), At(c - 354, d - 115)};
    // Each ready badge stands beside its seat's face, where its timer runs
    // in a game: the own seat's too, clear of the chips a game leaves.
    readyPoints = {At(c - 47, d - 326), At(c + 330, d - 115), At(c - 79, d + 327), At(c - 333, d - 115)};
    stackPoints = {At(c - 35, d - 105), At(c + 33, d - 105), At(c + 102, d - 33), At(c + 102, d + 39),
                   At(c + 31, d + 97),  At(c - 35, d + 97),  At(c - 102, d + 39), At(c - 102, d - 33)};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        // Move points 0 to 3 are the faces, 4 to 7 the round stacks and 8 to 11 the total stacks.
        // Seat 2 thus uses 2, 6 and 10.
        m_movePoints[std::size_t(seat)] = facePoints[std::size_t(seat)];
        m_movePoints[std::size_t(4 + seat)] = stackPoints[std::size_t(2 * seat)];
        m_movePoints[std::size_t(8 + seat)] = stackPoints[std::size_t(2 * seat + 1)];
    }
    m_rows[0].SetAnchor(At(c, d - 300), RowAlignX::Centre, RowAlignY::Top);
    m_rows[1].SetAnchor(At(c + 373, d), RowAlignX::Right, RowAlignY::Centre);
    m_rows[2].SetAnchor(At(c, d + 298), RowAlignX::Centre, RowAlignY::Bottom);
    m_rows[3].SetAnchor(At(c - 373, d), RowAlignX::Left, RowAlignY::Centre);
    m_dealOrigin = At(c - 40, d - 52);
}

void StudTable::Reset()
{
    // The history and the decimal mode are left alone, so both outlast a reset.
    m_maxScore = 0;
    m_cellScore = 0;
    m_startScores = {};
    m_bannerOn = false;
    m_flying = m_dealOrigin;
    m_dealQueue.clear();
    m_flyTicks = 0;
    m_sink.StopViewTimer(kTimerDeal);
    m_moving = {};
    m_moveStep = {};
    m_movingSeat = kNoSeat;
    // A chip timer still running after a reset finds no moving seat, counts these ticks down and
    // is stopped by EndMove.
    m_moveTicks = kChipTicks;
    m_moveRunning = m_anteMove = m_betMove = m_collectMove = false;
    m_payout = {};
    for (CGoldView& stack : m_stacks)
        stack.SetAmount(0, m_decimalMode);
    for (CCardControl& row : m_rows) {
        row.SetCards(nullptr, 0);
        row.RevealFirstCard(false);
        row.SetSelectable(false);
    }
}

void StudTable::SetStakeLimits(std::int64_t maxScore, std::int64_t cellScore)
{
    m_maxScore = maxScore;
    m_cellScore = cellScore;
    m_sink.RepaintTable();
}

void StudTable::SetSeatStack(WORD seat, int kind, std::int64_t amount)
{
    if (!IsSeat(seat))
        return;
    m_stacks[std::size_t(2 * seat + (kind == kTotalStack ? 1 : 0))].SetAmount(amount, m_decimalMode);
    m_sink.RepaintTable();
}

void StudTable::SetSeatStartScore(WORD seat, std::int64_t amount)
{
    // Here kNoSeat clears the start scores of all seats.
    if (seat == kNoSeat)
        m_startScores = {};
    else if (IsSeat(seat))
        m_startScores[seat] = amount;
    m_sink.RepaintTable();
}

void StudTable::ShowAllInBanner(bool on)
{
    if (on == m_bannerOn)
        return;
    m_bannerOn = on;
    if (on)
        m_sink.StartViewTimer(kTimerBanner, kBannerMilliseconds);
    m_sink.RepaintTable();
}

void StudTable::AddHistoryResult(WORD seat, DWORD userId, const std::u16string& name, std::int64_t change)
{
    if (!IsSeat(seat))
        return;
    HistorySlot& slot = m_history[seat];
    // A slot follows one user; a different user id replaces the name and starts the total at this
    // change. Adding overflows only when both numbers have the same sign, so the sign of the
    // change picks the limit to hold at.
    if (slot.userId == userId) {
        // A running total of a long session must not wrap.
        if (__builtin_add_overflow(slot.total, change, &slot.total))
            slot.total = change < 0 ? INT64_MIN : INT64_MAX;
    } else {
        slot.userId = userId;
        slot.name = name.substr(0, kHistoryNameLength);
        slot.total = change;
    }
    m_sink.RepaintTable();
}

// --- The deal

void StudTable::QueueDealCard(WORD seat, BYTE card)
{
    if (!IsSeat(seat))
        return;
    m_dealQueue.push_back(SendCardItem{seat, card});
    m_sink.PlayDealSound();
    // The front of the queue is the card in flight. Only a card that finds the queue empty starts
    // the timer; later ones wait until those ahead have landed.
    if (m_dealQueue.size() == 1) {
        m_sink.StartViewTimer(kTimerDeal, kDealMilliseconds);
        StartFlight();
        m_sink.RepaintTable();
    }
}

void StudTable::StartFlight()
{
    m_flying = m_dealOrigin;
    m_flyTicks = kDealTicks;
    // The queue must not be empty. The target is asked for at take-off, once the cards ahead have
    // joined their rows.
    m_flyStep = StepOf(m_dealOrigin, m_rows[m_dealQueue.front().seat].GetNextCardPoint(), kDealTicks);
}

void StudTable::LandFront()
{
    const SendCardItem item = m_dealQueue.front();
    m_dealQueue.pop_front();
    // A sixth card for a full row is dropped.
    m_rows[item.seat].AppendCard(item.card);
}

void StudTable::FinishDeal()
{
    // Lands the waiting cards at once, in order. Unlike the last landing in OnTimer, this does not
    // report DealFinished.
    while (!m_dealQueue.empty())
        LandFront();
    m_sink.StopViewTimer(kTimerDeal);
    m_flyTicks = 0;
    m_sink.RepaintTable();
}

// --- Chip moves

void StudTable::StartMove(WORD seat, POINT from, POINT to, UINT timer)
{
    // One moving seat and one tick count serve the chip moves, so a new move takes both over.
    m_moving[seat] = from;
    m_moveStep[seat] = StepOf(from, to, kChipTicks);
    m_movingSeat = seat;
    m_moveRunning = true;
    m_moveTicks = kChipTicks;
    m_sink.StartViewTimer(timer, kChipMilliseconds);
}

void StudTable::AnimateAnte(WORD seat)
{
    if (!IsSeat(seat))
        return;
    m_anteMove = true;
    StartMove(seat, m_movePoints[seat], m_movePoints[std::size_t(8 + seat)], kTimerChips);
}

void StudTable::AnimateBet(WORD seat)
{
    if (!IsSeat(seat))
        return;
    m_betMove = true;
    StartMove(seat, m_movePoints[seat], m_movePoints[std::size_t(4 + seat)], kTimerChips);
    m_sink.RepaintTable();
}

void StudTable::AnimateCollect(WORD seat)
{
    if (!IsSeat(seat))
        return;
    m_collectMove = true;
    StartMove(seat, m_movePoints[std::size_t(8 + seat)], m_movePoints[std::size_t(4 + seat)], kTimerChips);
}

void StudTable::AnimatePayout(WORD seat, WORD target)
{
    if (!IsSeat(seat) || !IsSeat(target))
        return;
    // The flag makes both of the seat's stacks travel to the target's face and tells EndMove to
    // empty them.
    m_payout[seat] = true;
    StartMove(seat, m_movePoints[std::size_t(8 + seat)], m_movePoints[target], kTimerPayout);
}

void StudTable::EndMove(UINT timer)
{
    // The flags have to fall when the moving point is zeroed, or the stack would be drawn at 0, 0.
    m_moveRunning = m_anteMove = m_betMove = m_collectMove = false;
    if (IsSeat(m_movingSeat)) {
        m_moving[m_movingSeat] = POINT{0, 0};
        m_moveStep[m_movingSeat] = POINT{0, 0};
    }
    m_movingSeat = kNoSeat;
    m_moveTicks = kChipTicks;
    m_sink.StopViewTimer(timer);
    if (timer == kTimerPayout) {
        // The stacks are emptied only after the move, for each flagged seat and not just the one
        // that moved last.
        for (WORD seat = 0; seat < kSeatCount; ++seat) {
            if (!m_payout[seat])
                continue;
            m_stacks[std::size_t(2 * seat)].SetAmount(0, m_decimalMode);
            m_stacks[std::size_t(2 * seat + 1)].SetAmount(0, m_decimalMode);
            m_payout[seat] = false;
        }
    }
}

bool StudTable::OnTimer(UINT id)
{
    switch (id) {
    case kTimerDeal:
        if (m_dealQueue.empty()) {
            m_sink.StopViewTimer(kTimerDeal);
            return true;
        }
        m_flying.x += m_flyStep.x;
        m_flying.y += m_flyStep.y;
        m_sink.RepaintTable();
        if (--m_flyTicks > 0)
            return true;
        LandFront();
        // The card has landed and the timer is stopped before DealFinished, so cards queued in
        // answer to it can start the timer afresh.
        if (m_dealQueue.empty()) {
            m_sink.StopViewTimer(kTimerDeal);
            m_sink.DealFinished();
        } else {
            StartFlight();
            m_sink.PlayDealSound();
        }
        return true;
    case kTimerBanner:
        m_sink.StopViewTimer(kTimerBanner);
        m_bannerOn = false;
        m_sink.RepaintTable();
        return true;
    case kTimerChips:
    case kTimerPayout:
        if (IsSeat(m_movingSeat)) {
            m_moving[m_movingSeat].x += m_moveStep[m_movingSeat].x;
            m_moving[m_movingSeat].y += m_moveStep[m_movingSeat].y;
        }
        m_sink.RepaintTable();
        if (--m_moveTicks <= 0)
            EndMove(id);
        return true;
    default:
        return false;
    }
}

POINT StudTable::StackDrawPoint(int index) const
{
    const WORD seat = WORD(index / 2);
    const bool total = index % 2 == 1;
    // A round stack travels with its seat's move, a total stack during an ante, and both in a
    // payout. Index 5 is seat 2's total stack.
    const bool moving = (!total && seat == m_movingSeat) || (total && m_anteMove)
                        || (m_payout[seat] && m_moveRunning);
    return moving ? m_moving[seat] : stackPoints[std::size_t(index)];
}

std::int64_t StudTable::Pot() const
{
    std::int64_t pot = 0;
    // Stacks at zero or below add nothing, and the sum holds at INT64_MAX instead of wrapping.
    for (const CGoldView& stack : m_stacks)
        if (stack.GetAmount() > 0 && __builtin_add_overflow(pot, stack.GetAmount(), &pot))
            return INT64_MAX;
    return pot;
}

std::int64_t StudTable::CoinsInHand(WORD seat) const
{
    // The difference of three 64-bit amounts can leave their range, so it is worked out in 128
    // bits and clipped after: a start score of 1000 with stacks of 200 and 300 leaves 500. The
    // seat is used as an index and must be below kSeatCount.
    const __int128 left = __int128(m_startScores[seat]) - m_stacks[std::size_t(2 * seat)].GetAmount()
                          - m_stacks[std::size_t(2 * seat + 1)].GetAmount();
    if (left > INT64_MAX)
        return INT64_MAX;
    if (left < INT64_MIN)
        return INT64_MIN;
    return std::int64_t(left);
}

} // namespace stud
