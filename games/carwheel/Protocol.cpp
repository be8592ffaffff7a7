/*
 * Turns message bytes into typed records, and the client's requests into bytes. A parser first has
 * HasRecordSize check the buffer, then reads fields at named offsets, and returns nothing if the
 * size or a checked field is refused, so its caller gets a whole record or none. The
 * static_asserts tie the offset tables to the record sizes, so a shifted field tends to stop the
 * build rather than misread a message. Scenes of three statuses share one parser, which picks its
 * offset table by status. Nothing is kept between calls.
 */
#include "Protocol.h"

#include "ByteOrder.h"

namespace carwheel {

namespace {

namespace wheel_result {
// Only the byte at 8 is read. The assert counts it together with the seven bytes after it: 8 + 8 =
// 16.
constexpr std::size_t kPosition = 8;
static_assert(kPosition + 8 == WheelResult::kSize);
}
namespace bet_placed {
constexpr std::size_t kChair = 0, kAmount = 8, kArea = 16;
static_assert(kArea + 8 == BetPlaced::kSize);
}
namespace round_end {
// The 20 history bytes fill 56 to 75 and their count follows at 76. The 4 in the last assert is
// that count byte plus three unread ones, which gives 80.
constexpr std::size_t kOwnLimit = 0, kFreeSeconds = 8, kBankerRounds = 24, kOwnChange = 32, kSecondScore = 40,
                      kBankerScore = 48, kHistory = 56, kHistoryCount = 76;
static_assert(kHistory + kHistoryCapacity == kHistoryCount);
static_assert(kHistoryCount + 4 == RoundEnd::kSize);
}
namespace applicant {
constexpr std::size_t kNickname = 0, kNicknameChars = 32, kTreasure = 64, kJoins = 72;
// A nickname character takes two bytes, so 32 of them fill 64 bytes and the treasure starts right
// behind.
static_assert(kNickname + 2 * kNicknameChars == kTreasure);
static_assert(kJoins + 8 == Applicant::kSize);
}
namespace banker_change {
constexpr std::size_t kChair = 0, kRounds = 2, kScore = 8;
// Two more 8-byte slots follow the score, at 16 and 24. They count towards the 32 bytes but are
// not read.
static_assert(kScore + 8 + 8 + 8 == BankerChange::kSize);
}
namespace score_changed {
constexpr std::size_t kChair = 0, kTreasure = 8, kBankerChair = 16, kBankerScore = 24, kBankerRounds = 32;
static_assert(kBankerRounds + 8 == ScoreChanged::kSize);
}
namespace betting_open {
constexpr std::size_t kSeconds = 0, kChips = 8, kOwnLimit = 56;
// Six chips of 8 bytes starting at 8 end at 56, where the limit begins; changing kChipCount alone
// breaks the build here.
static_assert(kChips + 8 * kChipCount == kOwnLimit);
static_assert(kOwnLimit + 8 == BettingOpen::kSize);
}
namespace seat_score {
constexpr std::size_t kChair = 0, kTreasure = 8;
static_assert(kTreasure + 8 == SeatScore::kSize);
}
namespace bank_reply {
constexpr std::size_t kUserId = 0;
static_assert(4 + 4 + 512 + 8 + 8 + 16 == kBankReplySize);
}

// Where each scene keeps its fields; 0 stands for a field the scene lacks.
struct SceneOffsets {
    // The tables below fill these members by position, so the order here must match theirs.
    // ParseScene tests only bankerScore and secondsLeft for 0; a 0 in another column would be read
    // as a real offset.
    std::size_t size, ownLimit, bankerRounds, applyLimit, bankerScore, bankerChair, bettingSeconds, chips,
        secondsLeft, history, historyCount, ownBets;
};
constexpr SceneOffsets kFreeScene{kSceneFreeSize, 8, 32, 40, 48, 56, 58, 64, 208, 112, 132, 136};
constexpr SceneOffsets kBettingScene{kSceneBettingSize, 8, 48, 56, 0, 72, 74, 80, 128, 129, 149, 152};
constexpr SceneOffsets kWheelScene{kSceneWheelSize, 8, 32, 40, 48, 56, 58, 64, 0, 120, 140, 144};
static_assert(kFreeScene.chips + 8 * kChipCount == kFreeScene.history);
static_assert(kFreeScene.history + kHistoryCapacity == kFreeScene.historyCount);
// The own bets end at 136 + 64 = 200. The extra 8 is an unread slot, which puts the seconds at
// 208.
static_assert(kFreeScene.ownBets + 8 * kAreaCount + 8 == kFreeScene.secondsLeft);
static_assert(kFreeScene.secondsLeft + 8 == kSceneFreeSize);
static_assert(kBettingScene.chips + 8 * kChipCount == kBettingScene.secondsLeft);
static_assert(kBettingScene.history + kHistoryCapacity == kBettingScene.historyCount);
static_assert(kBettingScene.ownBets + 8 * kAreaCount + 8 == kSceneBettingSize);
static_assert(kWheelScene.chips + 8 * kChipCount + 8 == kWheelScene.history);
static_assert(kWheelScene.history + kHistoryCapacity == kWheelScene.historyCount);
// Own bets end at 144 + 64 = 208, and 24 unread bytes fill the scene up to 232.
static_assert(kWheelScene.ownBets + 8 * kAreaCount + 24 == kSceneWheelSize);

namespace bet_request {
constexpr std::size_t kArea = 0, kAmount = 8, kSize = 16;
static_assert(kAmount + 8 == kSize);
}
constexpr std::size_t kBankerApplySize = 1;

// A count above the capacity is taken as the capacity; an entry that names
// no area would index past the emblem pictures, so such a history is refused.
std::optional<History> ReadHistory(const BYTE* data, std::size_t offset, std::size_t countOffset)
{
    // All 20 slots are copied, but only the first count of them are checked, so a reader must stop
    // at count. A count byte of 25 becomes 20; a count of 3 checks slots 0 to 2; a count of 0
    // passes as an empty history.
    History history;
    const BYTE count = ReadU8(data, countOffset);
    history.count = count > kHistoryCapacity ? BYTE(kHistoryCapacity) : count;
    for (std::size_t i = 0; i < kHistoryCapacity; ++i)
        history.areas[i] = ReadU8(data, offset + i);
    for (std::size_t i = 0; i < history.count; ++i)
        if (history.areas[i] < 1 || history.areas[i] > kAreaCount)
            return std::nullopt;
    return history;
}

// Does no bounds check: the caller must have checked the record size, since 48 bytes are read from
// the offset on.
ChipValues ReadChips(const BYTE* data, std::size_t offset)
{
    ChipValues chips{};
    for (std::size_t i = 0; i < kChipCount; ++i)
        chips[i] = ReadI64(data, offset + 8 * i);
    return chips;
}

// Chip values are amounts the player puts down: one that is not positive
// would let a click bet nothing or take money back.
bool ChipsSound(const ChipValues& chips)
{
    for (const std::int64_t chip : chips)
        if (chip <= 0)
            return false;
    return true;
}

} // namespace

std::optional<WheelResult> ParseWheelResult(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, WheelResult::kSize))
        return std::nullopt;
    WheelResult record;
    record.position = ReadU8(data, wheel_result::kPosition);
    // The position is unsigned, so the upper bound is enough: 31 passes and 32 is refused.
    if (record.position >= kWheelPositions)
        return std::nullopt;
    return record;
}

std::optional<BetPlaced> ParseBetPlaced(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, BetPlaced::kSize))
        return std::nullopt;
    BetPlaced record;
    record.chair = ReadU16(data, bet_placed::kChair);
    record.amount = ReadI64(data, bet_placed::kAmount);
    record.area = ReadU8(data, bet_placed::kArea);
    // Areas count from 0 to 7 here, unlike the 1 to 8 stored in a history. An amount of 0 passes;
    // the chair is handed on unchecked.
    if (record.area >= kAreaCount || record.amount < 0)
        return std::nullopt;
    return record;
}

std::optional<RoundEnd> ParseRoundEnd(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, RoundEnd::kSize))
        return std::nullopt;
    // Read before the record is filled, so a refused history ends the parse at once. The scores,
    // the change and the limit are taken as sent, whatever their sign.
    const auto history = ReadHistory(data, round_end::kHistory, round_end::kHistoryCount);
    if (!history)
        return std::nullopt;
    RoundEnd record;
    record.ownLimit = ReadI64(data, round_end::kOwnLimit);
    record.freeSeconds = ReadU8(data, round_end::kFreeSeconds);
    record.bankerRounds = ReadU8(data, round_end::kBankerRounds);
    record.ownChange = ReadI64(data, round_end::kOwnChange);
    record.secondScore = ReadI64(data, round_end::kSecondScore);
    record.bankerScore = ReadI64(data, round_end::kBankerScore);
    record.history = *history;
    return record;
}

std::optional<Applicant> ParseApplicant(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, Applicant::kSize))
        return std::nullopt;
    Applicant record;
    record.nickname = ReadUtf16Field(data, applicant::kNickname, applicant::kNicknameChars);
    record.treasure = ReadI64(data, applicant::kTreasure);
    // Only the value 1 counts as joining; 0, 2 or 255 all give false.
    record.joins = ReadU8(data, applicant::kJoins) == 1;
    return record;
}

// The chair is not compared with kSeatCount, so kNoChair (0xFFFF) can come through. A caller has
// to test it before using it as a seat index.
std::optional<BankerChange> ParseBankerChange(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, BankerChange::kSize))
        return std::nullopt;
    BankerChange record;
    record.chair = ReadU16(data, banker_change::kChair);
    record.rounds = ReadU8(data, banker_change::kRounds);
    record.score = ReadI64(data, banker_change::kScore);
    return record;
}

// Carries two chairs, and neither is range-checked here; bankerChair may be kNoChair.
std::optional<ScoreChanged> ParseScoreChanged(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, ScoreChanged::kSize))
        return std::nullopt;
    ScoreChanged record;
    record.chair = ReadU16(data, score_changed::kChair);
    record.treasure = ReadI64(data, score_changed::kTreasure);
    record.bankerChair = ReadU16(data, score_changed::kBankerChair);
    record.bankerScore = ReadI64(data, score_changed::kBankerScore);
    record.bankerRounds = ReadU8(data, score_changed::kBankerRounds);
    return record;
}

std::optional<BettingOpen> ParseBettingOpen(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, BettingOpen::kSize))
        return std::nullopt;
    BettingOpen record;
    record.bettingSeconds = ReadU8(data, betting_open::kSeconds);
    record.chips = ReadChips(data, betting_open::kChips);
    record.ownLimit = ReadI64(data, betting_open::kOwnLimit);
    // One bad chip refuses the whole message, so chips of 100, 1000, 0 and so on yield nothing
    // rather than a shortened set.
    if (!ChipsSound(record.chips))
        return std::nullopt;
    return record;
}

std::optional<SeatScore> ParseSeatScore(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, SeatScore::kSize))
        return std::nullopt;
    // The braces fill SeatScore in declaration order, so its members must stay chair first,
    // treasure second.
    return SeatScore{ReadU16(data, seat_score::kChair), ReadI64(data, seat_score::kTreasure)};
}

// The full 552 bytes are required even though only the first four are read.
std::optional<DWORD> BankReplyUserId(const BYTE* data, std::size_t size)
{
    if (!HasRecordSize(data, size, kBankReplySize))
        return std::nullopt;
    return ReadU32(data, bank_reply::kUserId);
}

// Must list the same statuses as the switch in ParseScene, or a size would be given for a scene
// that cannot be parsed.
std::size_t SceneSize(BYTE status)
{
    switch (status) {
    case kStatusFree: return kSceneFreeSize;
    case kStatusBetting: return kSceneBettingSize;
    case kStatusWheel: return kSceneWheelSize;
    default: return 0;
    }
}

std::optional<Scene> ParseScene(BYTE status, const BYTE* data, std::size_t size)
{
    const SceneOffsets* at = nullptr;
    switch (status) {
    case kStatusFree: at = &kFreeScene; break;
    case kStatusBetting: at = &kBettingScene; break;
    case kStatusWheel: at = &kWheelScene; break;
    default: return std::nullopt;
    }
    // The size is checked against the table chosen by status, so a 216-byte record arriving with
    // status 100 is refused. From here on at is not null, because an unknown status has already
    // returned.
    if (!HasRecordSize(data, size, at->size))
        return std::nullopt;
    const auto history = ReadHistory(data, at->history, at->historyCount);
    if (!history)
        return std::nullopt;
    Scene scene;
    scene.status = status;
    scene.ownLimit = ReadI64(data, at->ownLimit);
    scene.bankerRounds = ReadU8(data, at->bankerRounds);
    scene.applyLimit = ReadI64(data, at->applyLimit);
    // A scene without this field gives 0, the same as a real score of 0; only the status tells the
    // two apart.
    scene.bankerScore = at->bankerScore ? ReadI64(data, at->bankerScore) : 0;
    scene.bankerChair = ReadU16(data, at->bankerChair);
    scene.bettingSeconds = ReadU8(data, at->bettingSeconds);
    scene.chips = ReadChips(data, at->chips);
    scene.secondsLeft = at->secondsLeft ? ReadU8(data, at->secondsLeft) : 0;
    scene.history = *history;
    // Bets lie 8 bytes apart: in the free scene, area 7 is read at 136 + 56 = 192.
    for (std::size_t i = 0; i < kAreaCount; ++i)
        scene.ownBets[i] = ReadI64(data, at->ownBets + 8 * i);
    if (!ChipsSound(scene.chips))
        return std::nullopt;
    // A bet of 0 is an area without a bet and passes, whereas a chip of 0 does not.
    for (const std::int64_t bet : scene.ownBets)
        if (bet < 0)
            return std::nullopt;
    return scene;
}

std::vector<BYTE> BuildBetRequest(BYTE area, std::int64_t amount)
{
    // The buffer starts zeroed, so the seven bytes between area and amount go out as 0. Neither
    // argument is checked here; that is left to the caller.
    std::vector<BYTE> out(bet_request::kSize, 0);
    WriteU8(out.data(), bet_request::kArea, area);
    WriteI64(out.data(), bet_request::kAmount, amount);
    return out;
}

std::vector<BYTE> BuildBankerApply(bool apply)
{
    // The parentheses matter: they mean one byte of the given value, while braces would make a
    // list of two bytes.
    return std::vector<BYTE>(kBankerApplySize, apply ? BYTE(1) : BYTE(0));
}

} // namespace carwheel
