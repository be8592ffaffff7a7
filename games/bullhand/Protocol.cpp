/*
 * Turns raw server bytes into typed records and client requests into raw bytes. Each parser checks
 * the exact length first and yields an empty optional on a mismatch, so the fixed-offset reads
 * after it stay inside the buffer. The offsets sit in one namespace per record, and static_asserts
 * tie them to the sizes declared in the header, so a moved field stops the build. Values are
 * handed on as received; ranges of chairs, areas and amounts are left to the caller. The functions
 * keep no state and can be called in any order.
 */
#include "Protocol.h"

#include "ByteOrder.h"

namespace bullhand {

namespace {

// Offsets of the server records.
namespace bet_placed {
constexpr std::size_t kChair = 0, kArea = 2, kAmount = 8;
static_assert(kAmount + 8 == BetPlaced::kSize);
}
namespace round_end {
// Bytes 0 to 8 and 10 to 23 are not read. The round count is a single byte, yet the assert
// reserves eight for it, which brings the record to 56.
constexpr std::size_t kWinFlags = 9, kMyScore = 24, kBankerTreasure = 32, kBankerScore = 40, kBankerRounds = 48;
static_assert(kBankerRounds + 8 == RoundEnd::kSize);
}
namespace queue_change {
// The name takes 2 + 2 * 32 = 66 bytes, so the join flag follows it directly. Four 4-byte counts
// fill 80 to 95, and twelve 2-byte chairs fill 96 to 119.
constexpr std::size_t kMark = 0, kNickname = 2, kNicknameChars = 32, kJoins = 66, kTreasure = 72, kCounts = 80,
                      kChairs = 96;
static_assert(kNickname + 2 * kNicknameChars == 66);
static_assert(kChairs + 2 * kNamedQueueCount * kQueuePlaces == QueueChange::kSize);
}
namespace banker_change {
// The second 8 in the assert stands for the last eight bytes, which count towards the length but
// are not read.
constexpr std::size_t kRounds = 0, kFromQueue = 1, kChair = 4, kTreasure = 8;
static_assert(kTreasure + 8 + 8 == BankerChange::kSize);
}
namespace user_score {
constexpr std::size_t kChair = 0, kTreasure = 8, kBankerChair = 16, kBankerRounds = 18, kBankerTreasure = 24;
static_assert(kBankerTreasure + 8 == UserScore::kSize);
}
namespace round_scores {
// Shared by two messages of 40 and 128 bytes. The scores end at byte 32, so proving that they fit
// the shorter one covers both.
constexpr std::size_t kMyScore = 8, kBankerScore = 24;
static_assert(kBankerScore + 8 <= kBankerLeftSize && kBankerLeftSize <= kRoundResultSize);
}
namespace deal_cards {
// Packed without gaps: 1 + 25 = 26, 26 + 10 = 36, 36 + 25 = 61.
constexpr std::size_t kKeyCard = 0, kDealt = 1, kKinds = 26, kArranged = 36;
static_assert(kDealt + kHandCount * kCardsPerHand == kKinds);
static_assert(kKinds + 2 * kHandCount == kArranged);
static_assert(kArranged + kHandCount * kCardsPerHand == DealCards::kSize);
}
namespace applicant_score {
constexpr std::size_t kChair = 0, kTreasure = 8;
static_assert(kTreasure + 8 == ApplicantScore::kSize);
}
namespace bank_reply {
constexpr std::size_t kUserId = 0;
static_assert(4 + 4 + 512 + 8 + 8 + 16 == kBankReplySize);
}
namespace scene {
// One table serves the four scene sizes, because each longer scene extends the shorter one. Six
// slots of 8 bytes take the bets from 144 to 192 and from 192 to 240; the 32 bytes from 240 to 271
// are not read, and the two scores end at 288.
constexpr std::size_t kApplyCondition = 0, kBetLimit = 16, kBankerGames = 24, kChips = 32, kQueueLimit = 96,
                      kBankerTreasure = 104, kBankerChair = 120, kBankerRounds = 122, kQueueMode = 123,
                      kBankerMayBank = 124, kMoneyScale = 125, kBetCeiling = 128, kSecondsLeft = 136,
                      kMyBets = 144, kAllBets = 192, kMyScore = 272, kBankerScore = 280;
static_assert(kChips + 8 * kChipCount == kQueueLimit);
static_assert(kSecondsLeft + 8 == SceneBase::kSize);
static_assert(kMyBets == SceneBase::kSize && kAllBets == kMyBets + 8 * kSlotCount);
static_assert(kAllBets + 8 * kSlotCount == kSceneBettingSize);
static_assert(kSceneBettingSize + 32 == kSceneDealtSize);
static_assert(kMyScore == kSceneDealtSize && kBankerScore + 8 == kSceneSettleSize);
}
namespace bet_request {
constexpr std::size_t kArea = 0, kAmount = 8, kSize = 16;
static_assert(kAmount + 8 == kSize);
}
namespace queue_request {
constexpr std::size_t kApply = 0, kQueue = 1, kSize = 2;
}

// The result is indexed by server slot, not by bet area: area 1 is found at index 1 but area 2 at
// index 0, so go through SlotOfArea. The caller must have checked the length.
SlotAmounts ReadSlots(const BYTE* data, std::size_t offset)
{
    SlotAmounts slots{};
    for (int i = 0; i < kSlotCount; ++i)
        slots[static_cast<std::size_t>(i)] = ReadI64(data, offset + 8 * static_cast<std::size_t>(i));
    return slots;
}

// Cards are stored hand by hand. With offset 1, card 3 of hand 2 comes from byte 1 + 2 * 5 + 3 =
// 14.
void ReadHands(const BYTE* data, std::size_t offset, HandCards& hands)
{
    for (int hand = 0; hand < kHandCount; ++hand)
        for (int card = 0; card < kCardsPerHand; ++card)
            hands[static_cast<std::size_t>(hand)][static_cast<std::size_t>(card)] =
                data[offset + static_cast<std::size_t>(hand * kCardsPerHand + card)];
}

// Does no length check of its own; the two callers each test their own record size first.
RoundScores ReadScores(const BYTE* data)
{
    return {ReadI64(data, round_scores::kMyScore), ReadI64(data, round_scores::kBankerScore)};
}

} // namespace

// The area is passed on unchecked. SlotOfArea indexes its table directly, so IsBetArea must hold
// before the area is used there.
std::optional<BetPlaced> ParseBetPlaced(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, BetPlaced::kSize))
        return std::nullopt;
    BetPlaced record;
    record.chair = ReadU16(data, bet_placed::kChair);
    record.area = ReadU8(data, bet_placed::kArea);
    record.amount = ReadI64(data, bet_placed::kAmount);
    return record;
}

std::optional<RoundEnd> ParseRoundEnd(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, RoundEnd::kSize))
        return std::nullopt;
    RoundEnd record;
    record.winFlags = ReadU8(data, round_end::kWinFlags);
    record.myScore = ReadI64(data, round_end::kMyScore);
    record.bankerTreasure = ReadI64(data, round_end::kBankerTreasure);
    record.bankerScore = ReadI64(data, round_end::kBankerScore);
    record.bankerRounds = ReadU8(data, round_end::kBankerRounds);
    return record;
}

std::optional<QueueChange> ParseQueueChange(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, QueueChange::kSize))
        return std::nullopt;
    QueueChange record;
    record.mark = ReadU8(data, queue_change::kMark);
    record.nickname = ReadUtf16Field(data, queue_change::kNickname, queue_change::kNicknameChars);
    // Exactly 1 means joining; any other value reads as leaving.
    record.joins = ReadU8(data, queue_change::kJoins) == 1;
    record.treasure = ReadI64(data, queue_change::kTreasure);
    // All three places are read whatever the count says, and the count is not limited to three, so
    // it must not be used as a loop bound over the chairs. Place 1 of queue 2 lies at 96 + 2 * (2
    // * 3 + 1) = 110.
    for (std::size_t q = 0; q < kNamedQueueCount; ++q) {
        record.queueCounts[q] = ReadU32(data, queue_change::kCounts + 4 * q);
        for (std::size_t place = 0; place < kQueuePlaces; ++place)
            record.queueChairs[q][place] = ReadU16(data, queue_change::kChairs + 2 * (q * kQueuePlaces + place));
    }
    return record;
}

std::optional<BankerChange> ParseBankerChange(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, BankerChange::kSize))
        return std::nullopt;
    BankerChange record;
    record.bankerRounds = ReadU8(data, banker_change::kRounds);
    record.fromQueue = ReadU8(data, banker_change::kFromQueue);
    record.chair = ReadU16(data, banker_change::kChair);
    record.treasure = ReadI64(data, banker_change::kTreasure);
    return record;
}

std::optional<UserScore> ParseUserScore(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, UserScore::kSize))
        return std::nullopt;
    UserScore record;
    record.chair = ReadU16(data, user_score::kChair);
    record.treasure = ReadI64(data, user_score::kTreasure);
    record.bankerChair = ReadU16(data, user_score::kBankerChair);
    record.bankerRounds = ReadU8(data, user_score::kBankerRounds);
    record.bankerTreasure = ReadI64(data, user_score::kBankerTreasure);
    return record;
}

std::optional<RoundScores> ParseRoundResult(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, kRoundResultSize))
        return std::nullopt;
    return ReadScores(data);
}

std::optional<RoundScores> ParseBankerLeft(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, kBankerLeftSize))
        return std::nullopt;
    return ReadScores(data);
}

std::optional<DealCards> ParseDealCards(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, DealCards::kSize))
        return std::nullopt;
    DealCards record;
    record.keyCard = ReadU8(data, deal_cards::kKeyCard);
    ReadHands(data, deal_cards::kDealt, record.dealt);
    // Two bytes per hand: hand 3 has its pair at 26 + 6 = 32 and 33.
    for (std::size_t hand = 0; hand < kHandCount; ++hand) {
        record.kinds[hand][0] = ReadU8(data, deal_cards::kKinds + 2 * hand);
        record.kinds[hand][1] = ReadU8(data, deal_cards::kKinds + 2 * hand + 1);
    }
    ReadHands(data, deal_cards::kArranged, record.arranged);
    return record;
}

std::optional<ApplicantScore> ParseApplicantScore(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, ApplicantScore::kSize))
        return std::nullopt;
    return ApplicantScore{ReadU16(data, applicant_score::kChair), ReadI64(data, applicant_score::kTreasure)};
}

std::optional<DWORD> ParseQueueLength(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, kQueueLengthSize))
        return std::nullopt;
    return ReadU32(data, 0);
}

std::optional<BYTE> ParseBettingOpens(const BYTE* data, std::size_t size)
{
    constexpr std::size_t kDeck = 0;
    static_assert(kDeck + 1 == kBettingOpensSize);
    if (!HasRecordSize(data, size, kBettingOpensSize))
        return std::nullopt;
    return ReadU8(data, kDeck);
}

// Extracts only the owner's id; the rest of the record stays in the caller's buffer.
std::optional<DWORD> BankReplyUserId(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, kBankReplySize))
        return std::nullopt;
    return ReadU32(data, bank_reply::kUserId);
}

// Sizes do not follow the numeric order of the statuses: betting is 102 but has a shorter scene
// than dealing, which is 100.
std::size_t SceneSize(BYTE status)
{
    switch (status) {
    case kStatusFree: return SceneBase::kSize;
    case kStatusBetting: return kSceneBettingSize;
    case kStatusDealing: return kSceneDealtSize;
    case kStatusSettlement: return kSceneSettleSize;
    default: return 0;
    }
}

std::optional<Scene> ParseScene(BYTE status, const BYTE* data, std::size_t size)
{
    const std::size_t expected = SceneSize(status);
    // Zero marks an unknown status and is refused by itself; otherwise an empty record could match
    // an expected length of 0.
    if (expected == 0 || !HasRecordSize(data, size, expected))
        return std::nullopt;
    Scene result;
    result.status = status;
    // A reference into the result, so the fields filled below are returned with it.
    SceneBase& base = result.base;
    base.applyCondition = ReadI64(data, scene::kApplyCondition);
    base.personalBetLimit = ReadI64(data, scene::kBetLimit);
    base.bankerGames = ReadU32(data, scene::kBankerGames);
    for (std::size_t i = 0; i < kChipCount; ++i)
        base.chipValues[i] = ReadI64(data, scene::kChips + 8 * i);
    base.queueLimit = ReadI32(data, scene::kQueueLimit);
    base.bankerTreasure = ReadI64(data, scene::kBankerTreasure);
    base.bankerChair = ReadU16(data, scene::kBankerChair);
    base.bankerRounds = ReadU8(data, scene::kBankerRounds);
    base.queueMode = ReadU8(data, scene::kQueueMode);
    base.bankerMayBank = ReadU8(data, scene::kBankerMayBank);
    base.moneyScale = ReadU8(data, scene::kMoneyScale);
    base.betCeiling = ReadI64(data, scene::kBetCeiling);
    base.secondsLeft = ReadU8(data, scene::kSecondsLeft);
    // A free scene ends at byte 144, just where the bets would begin, so reading them would
    // overrun it. Its amounts stay zero.
    if (status != kStatusFree) {
        result.myBets = ReadSlots(data, scene::kMyBets);
        result.allBets = ReadSlots(data, scene::kAllBets);
    }
    // Only the 288-byte scene reaches the scores at 272 and 280; for the others they stay zero.
    if (status == kStatusSettlement)
        result.scores = {ReadI64(data, scene::kMyScore), ReadI64(data, scene::kBankerScore)};
    return result;
}

std::vector<BYTE> BuildBetRequest(BYTE area, std::int64_t amount)
{
    // Zero filling matters: bytes 1 to 7, between area and amount, are never written and go out as
    // zeros.
    std::vector<BYTE> record(bet_request::kSize, 0);
    WriteU8(record.data(), bet_request::kArea, area);
    WriteI64(record.data(), bet_request::kAmount, amount);
    return record;
}

// The queue byte is written for a cancel as well, so the caller's value is sent either way.
std::vector<BYTE> BuildQueueRequest(bool apply, BYTE queue)
{
    std::vector<BYTE> record(queue_request::kSize, 0);
    WriteU8(record.data(), queue_request::kApply, apply ? 1 : 0);
    WriteU8(record.data(), queue_request::kQueue, queue);
    return record;
}

} // namespace bullhand
