/*
 * Translates game chairs to view seats through SeatOf and passes the calls on to the table,
 * holding no table state itself. A chair without a seat becomes kNoSeat, which is either stopped
 * here or left for the table to ignore, depending on the call.
 */
#include "StudSeatTable.h"

#include <utility>

namespace stud {

StudSeatTable::StudSeatTable(StudTable& table, std::function<WORD(WORD)> seatOfChair)
    : m_table(table), m_seatOfChair(std::move(seatOfChair))
{
}

WORD StudSeatTable::SeatOf(WORD chair) const
{
    // An empty std::function would throw when called, so a missing mapping also gives no seat.
    if (chair >= kChairCount || !m_seatOfChair)
        return kNoSeat;
    const WORD seat = m_seatOfChair(chair);
    return seat < kSeatCount ? seat : kNoSeat;
}

void StudSeatTable::QueueDealCard(WORD chair, BYTE card)
{
    m_table.QueueDealCard(SeatOf(chair), card);
}

void StudSeatTable::SetCardRow(WORD chair, const CardRow& row)
{
    const WORD seat = SeatOf(chair);
    if (seat == kNoSeat)
        return;
    CCardControl& control = m_table.Row(seat);
    control.RevealFirstCard(row.firstShown);
    control.SetCards(row.cards.data(), row.count);
}

void StudSeatTable::SetRowPeekable(WORD chair, bool peekable)
{
    if (const WORD seat = SeatOf(chair); seat != kNoSeat)
        m_table.Row(seat).SetSelectable(peekable);
}

void StudSeatTable::SetStacks(WORD chair, std::int64_t roundBet, std::int64_t earlierTotal)
{
    const WORD seat = SeatOf(chair);
    // No guard is needed here: SetSeatStack ignores a seat out of range.
    m_table.SetSeatStack(seat, kRoundStack, roundBet);
    m_table.SetSeatStack(seat, kTotalStack, earlierTotal);
}

void StudSeatTable::SetSeatStartScore(WORD chair, std::int64_t score)
{
    // This guard matters: the table takes kNoSeat as the order to clear the start scores of all
    // seats, so an unmapped chair would wipe them.
    if (const WORD seat = SeatOf(chair); seat != kNoSeat)
        m_table.SetSeatStartScore(seat, score);
}

void StudSeatTable::AnimateAnte(WORD chair)
{
    m_table.AnimateAnte(SeatOf(chair));
}

void StudSeatTable::AnimateBet(WORD chair)
{
    m_table.AnimateBet(SeatOf(chair));
}

void StudSeatTable::AnimateCollect(WORD chair)
{
    m_table.AnimateCollect(SeatOf(chair));
}

void StudSeatTable::AnimatePayout(WORD chair, WORD targetChair)
{
    m_table.AnimatePayout(SeatOf(chair), SeatOf(targetChair));
}

void StudSeatTable::AddHistoryResult(WORD chair, DWORD userId, const std::u16string& name, std::int64_t change)
{
    if (const WORD seat = SeatOf(chair); seat != kNoSeat)
        m_table.AddHistoryResult(seat, userId, name, change);
}

} // namespace stud
