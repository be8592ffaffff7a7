/*
 * Translates between raw message bytes and the game's record types. Each parser first checks the
 * block's size, then reads fields at fixed offsets, and answers nullopt rather than a partly
 * filled record. The offsets live in one namespace per record, where static_asserts tie them to
 * the declared sizes. Scenes share a common base and grow with the game status, so one parser
 * handles them all and stops where the status's record ends. Two builders go the other way and
 * return buffers ready to send, and small helpers check cards and map bet areas to slots. Nothing
 * here keeps state between calls.
 */
#include "Protocol.h"

#include "ByteOrder.h"

namespace smallnine {

namespace {

// Offsets of the server records.
namespace bet_placed {
constexpr std::size_t kChair = 0, kArea = 2, kAmount = 8;
// The last field's end must equal the record size, here 8 + 8 = 16, so moving an offset or
// resizing the record alone stops the build. The asserts below do the same for their records.
static_assert(kAmount + 8 == BetPlaced::kSize);
}
namespace round_end {
constexpr std::size_t kWinFlags = 9, kBankerMoney = 16, kMyScore = 24, kBankerTotal = 32, kBankerScore = 40,
                      kBankerRounds = 48, kBankerFlag = 52;
// The flag is read as one byte, but the record runs to the end of its four-byte place: 52 + 4 =
// 56.
static_assert(kBankerFlag + 4 == RoundEnd::kSize);
}
namespace banker_queue {
constexpr std::size_t kMark = 0, kName = 2, kNameChars = 32, kJoins = 66, kMyQueue = 67, kMoney = 72, kCounts = 80,
                      kChairs = 96;
// The name is 32 UTF-16 units of two bytes each, so it fills bytes 2 to 65 and the next field
// starts at 66.
static_assert(kName + 2 * kNameChars == kJoins);
static_assert(kCounts + 4 * kNamedQueueCount == kChairs);
static_assert(kChairs + 2 * kNamedQueueCount * kQueuePlaces == BankerQueue::kSize);
}
namespace banker_change {
constexpr std::size_t kRounds = 0, kBankerQueue = 1, kMyQueue = 2, kChair = 4, kTotal = 8, kMoney = 16, kFlag = 24;
static_assert(kFlag + 8 == BankerChange::kSize);
}
namespace user_score {
constexpr std::size_t kChair = 0, kMoney = 8, kBankerChair = 16, kBankerRounds = 18, kBankerTotal = 24,
                      kBankerFlag = 32;
static_assert(kBankerFlag + 8 == UserScore::kSize);
}
namespace round_result {
constexpr std::size_t kMyResult = 8, kSecond = 16, kThird = 24;
// Only an upper bound: the three results must fit inside the record, which may be longer than the
// last of them.
static_assert(kThird + 8 <= RoundResult::kSize);
}
namespace deal {
constexpr std::size_t kHands = 0, kKeyCard = 8;
static_assert(kHands + kHandCount * kCardsPerHand == kKeyCard && kKeyCard + 1 == Deal::kSize);
}
namespace betting_open {
constexpr std::size_t kDeck = 0, kBetCeiling = 8;
// Eight more bytes follow the ceiling; they count towards the size but are not read.
static_assert(kBetCeiling + 8 + 8 == BettingOpen::kSize);
}
namespace banker_left {
constexpr std::size_t kMyScore = 8, kBankerMoney = 16, kBankerScore = 24, kBankerRounds = 32, kBankerFlag = 33;
static_assert(kBankerFlag + 7 == BankerLeft::kSize);
}
namespace applicant_score {
constexpr std::size_t kChair = 0, kMoney = 8;
static_assert(kMoney + 8 == ApplicantScore::kSize);
}
namespace bank_reply {
constexpr std::size_t kUserId = 0;
// The terms are the reply's parts in order, 552 bytes together. Only the user id at the front is
// read here, yet the whole size is still required.
static_assert(4 + 4 + 2 * 256 + 8 + 8 + 16 == kBankReplySize);
}
namespace scene {
constexpr std::size_t kApplyCondition = 0, kBetLimit = 16, kQueueLimit = 28, kBankerTotal = 32, kBankerMoney = 40,
                      kChips = 48, kBankerChair = 96, kBankerRounds = 98, kQueueMode = 99, kBankerMayBank = 100,
                      kChipScale = 101, kBettingSeconds = 102, kBetCeiling = 104, kBankerFlag = 112,
                      kSecondsLeft = 120, kMyBets = 128, kAllBets = 176, kHands = 225, kMyScore = 240,
                      kBankerScore = 248;
static_assert(kChips + 8 * kChipCount == kBankerChair);
static_assert(kSecondsLeft + 8 == SceneBase::kSize);
// The bets start exactly where the base ends, which lets every status share the base offsets.
static_assert(kMyBets == SceneBase::kSize && kAllBets == kMyBets + 8 * kSlotCount);
static_assert(kAllBets + 8 * kSlotCount == kSceneBettingSize);
// The hands begin at 225, one byte after the betting scene's 224. Their 8 card bytes and 7 further
// bytes bring the dealt scene to 240, where the settlement scores start.
static_assert(kHands + kHandCount * kCardsPerHand + 7 == kSceneDealtSize);
static_assert(kMyScore == kSceneDealtSize && kBankerScore + 8 == kSceneSettleSize);
}
namespace bet_request {
constexpr std::size_t kArea = 0, kAmount = 8;
static_assert(kAmount + 8 == kBetRequestSize);
}
namespace queue_request {
constexpr std::size_t kApply = 0, kQueue = 1, kRounds = 2;
static_assert(kRounds + 1 == kQueueRequestSize);
}

// Reads consecutive 8-byte amounts in slot order, not in area order; SlotOfArea translates between
// the two. The caller must have checked the size already.
SlotAmounts ReadSlots(const BYTE* data, std::size_t offset)
{
    SlotAmounts slots{};
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = ReadI64(data, offset + 8 * i);
    return slots;
}

// Cards lie hand after hand, so card c of hand h is at offset + h * kCardsPerHand + c. One invalid
// byte rejects the whole set, so a caller never gets hands that are half filled.
std::optional<Hands> ReadHands(const BYTE* data, std::size_t offset)
{
    Hands hands{};
    for (std::size_t h = 0; h < hands.size(); ++h)
        for (std::size_t c = 0; c < hands[h].size(); ++c) {
            const BYTE card = ReadU8(data, offset + h * kCardsPerHand + c);
            if (!IsCardByte(card))
                return std::nullopt;
            hands[h][c] = card;
        }
    return hands;
}

} // namespace

// The high four bits are the colour, 0 to 3, and the low four the value, 1 to 13. So 0x31 passes
// as colour 3, value 1, while 0x0E fails because its value is 14. The card back is accepted ahead
// of this test.
bool IsCardByte(BYTE card)
{
    if (card == kCardBack)
        return true;
    const int colour = card >> 4;
    const int value = card & 0x0F;
    return colour <= 3 && value >= 1 && value <= 13;
}

std::optional<BetPlaced> ParseBetPlaced(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, BetPlaced::kSize))
        return std::nullopt;
    BetPlaced record;
    record.chair = ReadU16(data, bet_placed::kChair);
    // The area is passed on as received; SlotOfArea answers -1 for one outside 1 to 6.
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
    record.bankerMoney = ReadI64(data, round_end::kBankerMoney);
    record.myScore = ReadI64(data, round_end::kMyScore);
    record.bankerTotal = ReadI64(data, round_end::kBankerTotal);
    record.bankerScore = ReadI64(data, round_end::kBankerScore);
    record.bankerRounds = ReadU8(data, round_end::kBankerRounds);
    record.bankerFlag = ReadU8(data, round_end::kBankerFlag);
    return record;
}

std::optional<BankerQueue> ParseBankerQueue(const BYTE* data, std::size_t size)
{
    using namespace banker_queue;
    if (!HasRecordSize(data, size, BankerQueue::kSize))
        return std::nullopt;
    BankerQueue record;
    record.mark = ReadU8(data, kMark);
    record.name = ReadUtf16Field(data, kName, kNameChars);
    // Any nonzero byte counts as joining.
    record.joins = ReadU8(data, kJoins) != 0;
    record.myQueue = ReadU8(data, kMyQueue);
    record.money = ReadI64(data, kMoney);
    for (std::size_t q = 0; q < record.counts.size(); ++q) {
        record.counts[q] = ReadU32(data, kCounts + 4 * q);
        // The chairs form a table with one row per queue and kQueuePlaces two-byte entries in each
        // row, so queue q starts at 96 + 2 * q * kQueuePlaces.
        for (std::size_t p = 0; p < kQueuePlaces; ++p)
            record.chairs[q][p] = ReadU16(data, kChairs + 2 * (q * kQueuePlaces + p));
    }
    return record;
}

std::optional<BankerChange> ParseBankerChange(const BYTE* data, std::size_t size)
{
    using namespace banker_change;
    if (!HasRecordSize(data, size, BankerChange::kSize))
        return std::nullopt;
    BankerChange record;
    record.rounds = ReadU8(data, kRounds);
    record.bankerQueue = ReadU8(data, kBankerQueue);
    record.myQueue = ReadU8(data, kMyQueue);
    record.chair = ReadU16(data, kChair);
    record.total = ReadI64(data, kTotal);
    record.money = ReadI64(data, kMoney);
    record.flag = ReadU8(data, kFlag);
    return record;
}

std::optional<UserScore> ParseUserScore(const BYTE* data, std::size_t size)
{
    using namespace user_score;
    if (!HasRecordSize(data, size, UserScore::kSize))
        return std::nullopt;
    UserScore record;
    record.chair = ReadU16(data, kChair);
    record.money = ReadI64(data, kMoney);
    record.bankerChair = ReadU16(data, kBankerChair);
    record.bankerRounds = ReadU8(data, kBankerRounds);
    record.bankerTotal = ReadI64(data, kBankerTotal);
    record.bankerFlag = ReadU8(data, kBankerFlag);
    return record;
}

std::optional<RoundResult> ParseRoundResult(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, RoundResult::kSize))
        return std::nullopt;
    RoundResult record;
    record.myResult = ReadI64(data, round_result::kMyResult);
    record.second = ReadI64(data, round_result::kSecond);
    record.third = ReadI64(data, round_result::kThird);
    return record;
}

std::optional<Deal> ParseDeal(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, Deal::kSize))
        return std::nullopt;
    Deal record;
    const auto hands = ReadHands(data, deal::kHands);
    record.keyCard = ReadU8(data, deal::kKeyCard);
    // The hands may contain card backs, but the key card must be a real face. A failure in either
    // drops the whole deal.
    if (!hands || record.keyCard == kCardBack || !IsCardByte(record.keyCard))
        return std::nullopt;
    record.hands = *hands;
    return record;
}

std::optional<BettingOpen> ParseBettingOpen(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, BettingOpen::kSize))
        return std::nullopt;
    BettingOpen record;
    record.deck = ReadU8(data, betting_open::kDeck);
    record.betCeiling = ReadI64(data, betting_open::kBetCeiling);
    return record;
}

std::optional<BankerLeft> ParseBankerLeft(const BYTE* data, std::size_t size)
{
    using namespace banker_left;
    if (!HasRecordSize(data, size, BankerLeft::kSize))
        return std::nullopt;
    BankerLeft record;
    record.myScore = ReadI64(data, kMyScore);
    record.bankerMoney = ReadI64(data, kBankerMoney);
    record.bankerScore = ReadI64(data, kBankerScore);
    record.bankerRounds = ReadU8(data, kBankerRounds);
    record.bankerFlag = ReadU8(data, kBankerFlag);
    return record;
}

std::optional<ApplicantScore> ParseApplicantScore(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, ApplicantScore::kSize))
        return std::nullopt;
    ApplicantScore record;
    record.chair = ReadU16(data, applicant_score::kChair);
    record.money = ReadI64(data, applicant_score::kMoney);
    return record;
}

std::optional<DWORD> ParseQueueCount(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, kQueueCountSize))
        return std::nullopt;
    return ReadU32(data, 0);
}

std::optional<DWORD> BankReplyUserId(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, kBankReplySize))
        return std::nullopt;
    return ReadU32(data, bank_reply::kUserId);
}

// Zero marks an unknown status. ParseScene depends on that to refuse it before comparing sizes.
std::size_t SceneSize(BYTE status)
{
    switch (status) {
    case kStatusFree: return SceneBase::kSize;
    case kStatusBetting: return kSceneBettingSize;
    case kStatusDealt: return kSceneDealtSize;
    case kStatusSettlement: return kSceneSettleSize;
    default: return 0;
    }
}

// The status chooses the expected size and also how far the reading goes. Fields beyond that point
// keep the values Scene gives them on construction.
std::optional<Scene> ParseScene(BYTE status, const BYTE* data, std::size_t size)
{
    using namespace scene;
    const std::size_t expected = SceneSize(status);
    if (expected == 0 || !HasRecordSize(data, size, expected))
        return std::nullopt;
    Scene record;
    record.status = status;
    SceneBase& base = record.base;
    base.applyCondition = ReadI64(data, kApplyCondition);
    base.personalBetLimit = ReadI64(data, kBetLimit);
    base.queueLimit = ReadI32(data, kQueueLimit);
    base.bankerTotal = ReadI64(data, kBankerTotal);
    base.bankerMoney = ReadI64(data, kBankerMoney);
    for (std::size_t i = 0; i < base.chipValues.size(); ++i)
        base.chipValues[i] = ReadI64(data, kChips + 8 * i);
    base.bankerChair = ReadU16(data, kBankerChair);
    base.bankerRounds = ReadU8(data, kBankerRounds);
    base.queueMode = ReadU8(data, kQueueMode);
    base.bankerMayBank = ReadU8(data, kBankerMayBank);
    base.chipScale = ReadU8(data, kChipScale);
    base.bettingSeconds = ReadU8(data, kBettingSeconds);
    base.betCeiling = ReadI64(data, kBetCeiling);
    base.bankerFlag = ReadU8(data, kBankerFlag);
    base.secondsLeft = ReadU8(data, kSecondsLeft);
    // The free scene ends with the base at byte 128, so reading the bets would run past it.
    if (status == kStatusFree)
        return record;
    record.myBets = ReadSlots(data, kMyBets);
    record.allBets = ReadSlots(data, kAllBets);
    // A betting scene stops at byte 224, before the hands.
    if (status == kStatusBetting)
        return record;
    const auto hands = ReadHands(data, kHands);
    if (!hands)
        return std::nullopt;
    record.hands = *hands;
    // Only the settlement scene is long enough for the two scores at 240 and 248; a dealt scene
    // returns with hands alone.
    if (status == kStatusSettlement) {
        record.myScore = ReadI64(data, kMyScore);
        record.bankerScore = ReadI64(data, kBankerScore);
    }
    return record;
}

// Maps areas 1 to 6 one to one onto slots 0 to 5: area 1 gives slot 1, area 2 slot 0, area 3 slot
// 5. The range test runs before the table is indexed, and -1 must be checked before the result is
// used as an index.
int SlotOfArea(int area)
{
    static constexpr std::array<int, 6> kSlots = {1, 0, 5, 2, 4, 3};
    return area >= 1 && area <= 6 ? kSlots[static_cast<std::size_t>(area - 1)] : -1;
}

// These areas map to the odd slots 1, 5 and 3; the other three take the even ones. A number
// outside 1 to 6 is simply not a door.
bool IsDoorArea(int area) { return area == 1 || area == 3 || area == 6; }

std::vector<BYTE> BuildBetRequest(BYTE area, std::int64_t amount)
{
    // Zero-filled so that bytes 1 to 7, between the area and the amount, are sent as zeros.
    std::vector<BYTE> out(kBetRequestSize, 0);
    WriteU8(out.data(), bet_request::kArea, area);
    WriteI64(out.data(), bet_request::kAmount, amount);
    return out;
}

// The flag goes out as exactly 1 or 0, and the queue byte is sent unchanged for cancelling as well
// as applying. The rounds byte is always 0.
std::vector<BYTE> BuildQueueRequest(bool apply, BYTE queue)
{
    std::vector<BYTE> out(kQueueRequestSize, 0);
    WriteU8(out.data(), queue_request::kApply, apply ? 1 : 0);
    WriteU8(out.data(), queue_request::kQueue, queue);
    WriteU8(out.data(), queue_request::kRounds, 0);
    return out;
}

} // namespace smallnine
