// The game's effects on the table, by game chair, turned into the table's
// view seats: the half of the game dialog's IStudGameView that only moves
// the table's model. A chair the mapping puts beyond the four seats
// changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "StudGameView.h"
#include "StudRecords.h"
#include "StudTable.h"

namespace stud {

class StudSeatTable {
public:
    // `seatOfChair` is the frame's chair-to-view-seat mapping.
    StudSeatTable(StudTable& table, std::function<WORD(WORD)> seatOfChair);

    WORD SeatOf(WORD chair) const;

    void QueueDealCard(WORD chair, BYTE card);
    void SetCardRow(WORD chair, const CardRow& row);
    void SetRowPeekable(WORD chair, bool peekable);
    void SetStacks(WORD chair, std::int64_t roundBet, std::int64_t earlierTotal);
    void SetSeatStartScore(WORD chair, std::int64_t score);
    void AnimateAnte(WORD chair);
    void AnimateBet(WORD chair);
    void AnimateCollect(WORD chair);
    void AnimatePayout(WORD chair, WORD targetChair);
    void AddHistoryResult(WORD chair, DWORD userId, const std::u16string& name, std::int64_t change);

private:
    StudTable& m_table;
    std::function<WORD(WORD)> m_seatOfChair;
};

} // namespace stud
