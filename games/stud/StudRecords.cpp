/*
 * Turns the raw bytes of the server's messages and scenes into typed records, and writes the bytes
 * of the client's bet and lock requests. A reader compares the size first, then picks fields at
 * the offsets below and returns an empty optional at the first chair, count or card byte it
 * refuses, so the caller gets a whole record or nothing. No state is kept between calls.
 */
#include "StudRecords.h"

#include "ByteOrder.h"

namespace stud {

namespace {

// Offsets of each record's fields. The last field plus its padding ends
// each record, which the asserts check against the record sizes.
namespace start {
// Bytes 6, 7 and 36 to 39 belong to no field and are skipped, which keeps the amounts at multiples
// of eight.
constexpr std::size_t kFirstCards = 0, kCurrentChair = 4, kMaxScore = 8, kFollow = 16, kCell = 24,
                      kSecondCards = 32, kTurnMaximum = 40, kShowAll = 48, kPaddingAfterShowAll = 7;
static_assert(kShowAll + 1 + kPaddingAfterShowAll == RoundStartRecord::kSize);
} // namespace start

namespace bet {
// Bytes 4 to 7 and 16 to 23 are skipped too, so the follow amount does not come straight after the
// round bet.
constexpr std::size_t kBetChair = 0, kNextChair = 2, kRoundBet = 8, kFollow = 24, kUnreadTail = 32;
static_assert(kUnreadTail + 8 == BetNoticeRecord::kSize);
} // namespace bet

namespace fold {
constexpr std::size_t kFoldChair = 0, kMaxScore = 8;
static_assert(kMaxScore + 8 == FoldNoticeRecord::kSize);
} // namespace fold

namespace deal {
// The cards start at an odd offset, right after the one-byte count: 13 + 4 chairs * 2 cards + 11
// padding bytes = 32.
constexpr std::size_t kMaxScore = 0, kCurrentChair = 8, kFirstChair = 10, kCardsPerChair = 12, kCards = 13,
                      kPadding = 11;
static_assert(kCards + kChairCount * DealNoticeRecord::kCardsPerChair + kPadding == DealNoticeRecord::kSize);
} // namespace deal

namespace end {
constexpr std::size_t kTax = 0, kChanges = 8, kFirstCards = 40, kPadding = 4;
static_assert(kChanges + kChairCount * 8 == kFirstCards);
static_assert(kFirstCards + kChairCount + kPadding == RoundEndRecord::kSize);
} // namespace end

namespace lock {
constexpr std::size_t kLocked = 1;
static_assert(kLocked + 3 == LockStateRecord::kSize);
} // namespace lock

namespace freescene {
constexpr std::size_t kCell = 0, kDecimal = 8, kLocked = 9, kPadding = 6;
static_assert(kLocked + 1 + kPadding == FreeSceneRecord::kSize);
} // namespace freescene

namespace playscene {
// The stacks take 16 bytes a chair, the round bet first and the earlier total eight bytes on, so
// four chairs fill 56 to 119.
constexpr std::size_t kDecimal = 0, kCurrentChair = 2, kPlaying = 4, kCardCounts = 8, kCards = 12, kCell = 32,
                      kMaxScore = 40, kFollow = 48, kStacks = 56, kTurnMaximum = 120, kShowHand = 128,
                      kPadding = 7;
static_assert(kCards + kChairCount * kMaxRowCards == kCell);
static_assert(kStacks + kChairCount * 16 == kTurnMaximum);
static_assert(kShowHand + 1 + kPadding == PlaySceneRecord::kSize);
} // namespace playscene

constexpr std::size_t kBetRequestSize = 8;
constexpr std::size_t kLockRequestSize = 4;
constexpr std::size_t kLockRequestChair = 2;
static_assert(kLockRequestChair + 2 == kLockRequestSize);

} // namespace

bool IsCardByte(BYTE card)
{
    // Both back-of-card bytes need this early exit: 0 has value 0 and 0xFF has colour 15, which
    // the test below would refuse.
    if (card == 0 || card == 0xFF)
        return true;
    BYTE colour = card >> 4;
    BYTE value = card & 0x0F;
    // 0x3D (colour 3, value 13) passes; 0x0E fails on value 14, 0x10 on value 0 and 0x41 on colour
    // 4.
    return colour <= 3 && value >= 1 && value <= 13;
}

bool IsChair(WORD chair)
{
    return chair < kChairCount;
}

bool IsChairOrNone(WORD chair)
{
    return IsChair(chair) || chair == kNoChair;
}

std::optional<RoundStartRecord> ReadRoundStart(const BYTE* data, std::size_t size)
{
    // The reads below use fixed offsets and are not told the size, so this test has to come first.
    // A longer record is refused as well as a shorter one.
    if (size != RoundStartRecord::kSize)
        return std::nullopt;
    RoundStartRecord record;
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        record.firstCards[chair] = ReadU8(data, start::kFirstCards + chair);
        record.secondCards[chair] = ReadU8(data, start::kSecondCards + chair);
        if (!IsCardByte(record.firstCards[chair]) || !IsCardByte(record.secondCards[chair]))
            return std::nullopt;
    }
    record.currentChair = ReadU16(data, start::kCurrentChair);
    if (!IsChairOrNone(record.currentChair))
        return std::nullopt;
    record.maxScore = ReadI64(data, start::kMaxScore);
    record.followAmount = ReadI64(data, start::kFollow);
    record.cellScore = ReadI64(data, start::kCell);
    record.turnMaximum = ReadI64(data, start::kTurnMaximum);
    record.showAll = ReadU8(data, start::kShowAll) != 0;
    return record;
}

std::optional<BetNoticeRecord> ReadBetNotice(const BYTE* data, std::size_t size)
{
    if (size != BetNoticeRecord::kSize)
        return std::nullopt;
    BetNoticeRecord record;
    record.betChair = ReadU16(data, bet::kBetChair);
    record.nextChair = ReadU16(data, bet::kNextChair);
    // The chair that bet has to be a real one, while the next chair may be kNoChair.
    if (!IsChair(record.betChair) || !IsChairOrNone(record.nextChair))
        return std::nullopt;
    record.roundBet = ReadI64(data, bet::kRoundBet);
    record.followAmount = ReadI64(data, bet::kFollow);
    return record;
}

std::optional<FoldNoticeRecord> ReadFoldNotice(const BYTE* data, std::size_t size)
{
    if (size != FoldNoticeRecord::kSize)
        return std::nullopt;
    FoldNoticeRecord record;
    record.foldChair = ReadU16(data, fold::kFoldChair);
    if (!IsChair(record.foldChair))
        return std::nullopt;
    record.maxScore = ReadI64(data, fold::kMaxScore);
    return record;
}

std::optional<DealNoticeRecord> ReadDealNotice(const BYTE* data, std::size_t size)
{
    if (size != DealNoticeRecord::kSize)
        return std::nullopt;
    DealNoticeRecord record;
    record.maxScore = ReadI64(data, deal::kMaxScore);
    record.currentChair = ReadU16(data, deal::kCurrentChair);
    record.firstChair = ReadU16(data, deal::kFirstChair);
    record.cardsPerChair = ReadU8(data, deal::kCardsPerChair);
    // The upper bound matches the two slots a chair has in the record, so a loop up to
    // cardsPerChair stays inside the arrays. The first chair, unlike the current one, may not be
    // kNoChair.
    if (!IsChairOrNone(record.currentChair) || !IsChair(record.firstChair) || record.cardsPerChair < 1
        || record.cardsPerChair > DealNoticeRecord::kCardsPerChair)
        return std::nullopt;
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        for (int k = 0; k < DealNoticeRecord::kCardsPerChair; ++k) {
            // A chair keeps two slots even when one card is dealt: chair 2's second card is at 13
            // + 2 * 2 + 1 = 18.
            BYTE card = ReadU8(data, deal::kCards + chair * DealNoticeRecord::kCardsPerChair + k);
            // A slot past the count is copied without a check, so code using the record must stop
            // at cardsPerChair.
            if (k < record.cardsPerChair && !IsCardByte(card))
                return std::nullopt;
            record.cards[chair][k] = card;
        }
    }
    return record;
}

std::optional<RoundEndRecord> ReadRoundEnd(const BYTE* data, std::size_t size)
{
    if (size != RoundEndRecord::kSize)
        return std::nullopt;
    RoundEndRecord record;
    record.tax = ReadI64(data, end::kTax);
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        // Chair 3's change is at 8 + 24 = 32 and ends where the first cards begin, at 40.
        record.scoreChanges[chair] = ReadI64(data, end::kChanges + 8 * chair);
        record.firstCards[chair] = ReadU8(data, end::kFirstCards + chair);
        if (!IsCardByte(record.firstCards[chair]))
            return std::nullopt;
    }
    return record;
}

std::optional<LockStateRecord> ReadLockState(const BYTE* data, std::size_t size)
{
    if (size != LockStateRecord::kSize)
        return std::nullopt;
    LockStateRecord record;
    record.locked = ReadU8(data, lock::kLocked) != 0;
    return record;
}

std::optional<FreeSceneRecord> ReadFreeScene(const BYTE* data, std::size_t size)
{
    if (size != FreeSceneRecord::kSize)
        return std::nullopt;
    FreeSceneRecord record;
    record.cellScore = ReadI64(data, freescene::kCell);
    record.decimalMode = ReadU8(data, freescene::kDecimal);
    record.locked = ReadU8(data, freescene::kLocked) != 0;
    return record;
}

std::optional<PlaySceneRecord> ReadPlayScene(const BYTE* data, std::size_t size)
{
    if (size != PlaySceneRecord::kSize)
        return std::nullopt;
    PlaySceneRecord record;
    record.decimalMode = ReadU8(data, playscene::kDecimal);
    record.currentChair = ReadU16(data, playscene::kCurrentChair);
    if (!IsChairOrNone(record.currentChair))
        return std::nullopt;
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        record.playing[chair] = ReadU8(data, playscene::kPlaying + chair) != 0;
        record.cardCounts[chair] = ReadU8(data, playscene::kCardCounts + chair);
        // A count of 0 is an empty row and 5 a full one; 6 would run past the chair's own cards.
        if (record.cardCounts[chair] > kMaxRowCards)
            return std::nullopt;
        for (int k = 0; k < kMaxRowCards; ++k) {
            // The last slot, chair 3's fifth card, is at 12 + 15 + 4 = 31, just before the cell
            // score.
            BYTE card = ReadU8(data, playscene::kCards + chair * kMaxRowCards + k);
            if (k < record.cardCounts[chair] && !IsCardByte(card))
                return std::nullopt;
            record.cards[chair][k] = card;
        }
        // Chair 1's pair is at 72 and 80.
        record.roundBets[chair] = ReadI64(data, playscene::kStacks + 16 * chair);
        record.earlierTotals[chair] = ReadI64(data, playscene::kStacks + 16 * chair + 8);
    }
    record.cellScore = ReadI64(data, playscene::kCell);
    record.maxScore = ReadI64(data, playscene::kMaxScore);
    record.followAmount = ReadI64(data, playscene::kFollow);
    record.turnMaximum = ReadI64(data, playscene::kTurnMaximum);
    record.showHandDeclared = ReadU8(data, playscene::kShowHand) != 0;
    return record;
}

std::vector<BYTE> BuildBetRequest(std::int64_t bet)
{
    std::vector<BYTE> bytes(kBetRequestSize, 0);
    // The amount is written as given; keeping it within the betting rules is up to the caller.
    WriteI64(bytes.data(), 0, bet);
    return bytes;
}

std::vector<BYTE> BuildLockRequest(bool lock, WORD currentChair)
{
    // The zero fill also sets byte 1, the padding that no write below touches. The chair goes in
    // as it stands, kNoChair included.
    std::vector<BYTE> bytes(kLockRequestSize, 0);
    WriteU8(bytes.data(), 0, lock ? 1 : 0);
    WriteU16(bytes.data(), kLockRequestChair, currentChair);
    return bytes;
}

} // namespace stud
