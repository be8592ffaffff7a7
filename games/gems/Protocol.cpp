/*
 * Turns the raw bytes of server records into structs, and a bet into the bytes of a request. Each
 * record has its own set of byte offsets, and the static_asserts tie the ends of its arrays to
 * later offsets or to the record size, so a count or size changed alone fails the build. A reader
 * compares the size first and then reads at fixed offsets with no further length test, so that
 * comparison must stay ahead of the reads. The functions share no state.
 */
#include "Protocol.h"

#include "ByteOrder.h"

namespace gems {

namespace {

namespace betting_open {
constexpr std::size_t kBetSeconds = 0, kChipValue = 8, kTableFigure = 72, kAreaLimit = 120, kAreaNumber = 128;
static_assert(kChipValue + 8 * kChipCount == kTableFigure);
// The figures end at 72 + 24 = 96; the 24 bytes from there to the limit at 120 are skipped by
// ReadBettingOpen.
static_assert(kTableFigure + 8 * kFigureCount + 16 + 8 == kAreaLimit);
static_assert(kAreaNumber + 4 * kAreaCount == BettingOpen::kSize);
}
namespace bet_placed {
// The chair takes two bytes and the total starts at 8, so bytes 2 to 7 are not read.
constexpr std::size_t kChair = 0, kTotalBet = 8, kAreaBet = 16;
static_assert(kAreaBet + 8 * kAreaCount == BetPlaced::kSize);
}
namespace round_result {
// This record is packed without padding: the 200 marks from 5 end at 205, and the four lamps from
// 207 end at 211.
constexpr std::size_t kExtraArea = 0, kWinArea = 4, kChairWin = 5, kLightLamp = 205, kRingMode = 206,
                      kExtraLamp = 207, kExtraCount = 211, kReelStop = 212;
static_assert(kChairWin + kWinMarkChairs == kLightLamp);
static_assert(kExtraLamp + kMaxExtraLights == kExtraCount);
static_assert(kReelStop + kReelCount == RoundResult::kSize);
}
namespace round_end {
// kAreaValues serves only the size check, 24 + 64 = 88; neither these values nor the first 8 bytes
// are read.
constexpr std::size_t kGameResult = 8, kGameWin = 16, kAreaValues = 24;
static_assert(kAreaValues + 8 * kAreaCount == RoundEnd::kSize);
}
namespace scene_free {
// The free and result scenes share this layout. The result scene adds gameWin at 288, exactly
// where a free record ends.
constexpr std::size_t kBetSeconds = 0, kChipValue = 8, kTableFigure = 72, kAreaLimit = 96, kAreaNumber = 176,
                      kMyAreaBet = 208, kMyTotalBet = 272, kGameWin = 288;
static_assert(kChipValue + 8 * kChipCount == kTableFigure);
static_assert(kTableFigure + 8 * kFigureCount == kAreaLimit);
// Of the 80 bytes from 96 to 176 only the first 8, the limit, are read.
static_assert(kAreaLimit + 8 + 8 + 8 * kAreaCount == kAreaNumber);
static_assert(kAreaNumber + 4 * kAreaCount == kMyAreaBet);
static_assert(kMyAreaBet + 8 * kAreaCount == kMyTotalBet);
static_assert(kMyTotalBet + 8 + 8 == Scene::kFreeSize);
static_assert(kGameWin + 8 == Scene::kResultSize);
}
namespace scene_betting {
// The seconds left take an 8-byte slot at 72, so each later offset is 8 above its free-scene twin:
// 72 becomes 80, 272 becomes 280.
constexpr std::size_t kBetSeconds = 0, kChipValue = 8, kSecondsLeft = 72, kTableFigure = 80, kAreaLimit = 104,
                      kAreaNumber = 184, kMyAreaBet = 216, kMyTotalBet = 280;
static_assert(kChipValue + 8 * kChipCount == kSecondsLeft);
static_assert(kTableFigure + 8 * kFigureCount == kAreaLimit);
static_assert(kAreaLimit + 8 + 8 + 8 * kAreaCount == kAreaNumber);
static_assert(kAreaNumber + 4 * kAreaCount == kMyAreaBet);
static_assert(kMyAreaBet + 8 * kAreaCount == kMyTotalBet);
// A betting scene has the same 288 bytes as a free one, so the size cannot tell them apart;
// ReadScene must choose the layout by status.
static_assert(kMyTotalBet + 8 == Scene::kBettingSize);
}
namespace bet_request {
constexpr std::size_t kArea = 0, kAmount = 8;
static_assert(kAmount + 8 == kBetRequestSize);
}

// N follows from the destination array, so the number of values read cannot differ from what it
// holds. Chip value 7, for example, is read at 8 + 8 * 7 = 64 and ends at 72.
template <std::size_t N>
void ReadAmounts(const BYTE* data, std::size_t offset, std::array<std::int64_t, N>& out)
{
    for (std::size_t i = 0; i < N; ++i)
        out[i] = ReadI64(data, offset + 8 * i);
}

void ReadNumbers(const BYTE* data, std::size_t offset, AreaNumbers& out)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = ReadU32(data, offset + 4 * i);
}

} // namespace

std::optional<BettingOpen> ReadBettingOpen(const BYTE* data, std::size_t size)
{
    using namespace betting_open;
    if (size != BettingOpen::kSize)
        return std::nullopt;
    BettingOpen r;
    r.betSeconds = ReadU8(data, kBetSeconds);
    ReadAmounts(data, kChipValue, r.chipValue);
    ReadAmounts(data, kTableFigure, r.tableFigure);
    r.areaLimit = ReadI64(data, kAreaLimit);
    ReadNumbers(data, kAreaNumber, r.areaNumber);
    return r;
}

std::optional<BetPlaced> ReadBetPlaced(const BYTE* data, std::size_t size)
{
    using namespace bet_placed;
    if (size != BetPlaced::kSize)
        return std::nullopt;
    BetPlaced r;
    r.chair = ReadU16(data, kChair);
    r.totalBet = ReadI64(data, kTotalBet);
    ReadAmounts(data, kAreaBet, r.areaBet);
    return r;
}

std::optional<RoundResult> ReadRoundResult(const BYTE* data, std::size_t size)
{
    using namespace round_result;
    if (size != RoundResult::kSize)
        return std::nullopt;
    RoundResult r;
    // Read first, although it lies near the record's end, because it bounds the writes to
    // extraArea below; a count of 5 would write past the array.
    r.extraCount = ReadU8(data, kExtraCount);
    if (r.extraCount > kMaxExtraLights)
        return std::nullopt;
    for (int k = 0; k < r.extraCount; ++k)
        r.extraArea[k] = ReadU8(data, kExtraArea + k);
    r.winArea = ReadU8(data, kWinArea);
    for (int chair = 0; chair < kWinMarkChairs; ++chair)
        r.chairWin[chair] = ReadU8(data, kChairWin + chair);
    r.lightLamp = ReadU8(data, kLightLamp);
    r.ringMode = ReadU8(data, kRingMode);
    // All four lamps are read whatever extraCount is, since ComputeTargets works out a target for
    // each of them.
    for (int k = 0; k < kMaxExtraLights; ++k)
        r.extraLamp[k] = ReadU8(data, kExtraLamp + k);
    for (int i = 0; i < kReelCount; ++i)
        r.reelStop[i] = ReadU8(data, kReelStop + i);
    return r;
}

std::optional<RoundEnd> ReadRoundEnd(const BYTE* data, std::size_t size)
{
    using namespace round_end;
    if (size != RoundEnd::kSize)
        return std::nullopt;
    RoundEnd r;
    r.gameResult = ReadI64(data, kGameResult);
    r.gameWin = ReadI64(data, kGameWin);
    return r;
}

std::optional<Scene> ReadScene(BYTE status, const BYTE* data, std::size_t size)
{
    Scene s;
    if (status == kStatusFree || status == kStatusResult) {
        using namespace scene_free;
        if (size != (status == kStatusFree ? Scene::kFreeSize : Scene::kResultSize))
            return std::nullopt;
        s.betSeconds = ReadU8(data, kBetSeconds);
        ReadAmounts(data, kChipValue, s.chipValue);
        ReadAmounts(data, kTableFigure, s.tableFigure);
        s.areaLimit = ReadI64(data, kAreaLimit);
        ReadNumbers(data, kAreaNumber, s.areaNumber);
        ReadAmounts(data, kMyAreaBet, s.myAreaBet);
        s.myTotalBet = ReadI64(data, kMyTotalBet);
        // Only a result record reaches past 288; for a free scene this read would run off the end
        // of the data, so gameWin keeps its 0.
        if (status == kStatusResult)
            s.gameWin = ReadI64(data, kGameWin);
        return s;
    }
    if (status == kStatusBetting) {
        using namespace scene_betting;
        if (size != Scene::kBettingSize)
            return std::nullopt;
        s.betSeconds = ReadU8(data, kBetSeconds);
        ReadAmounts(data, kChipValue, s.chipValue);
        s.secondsLeft = ReadU8(data, kSecondsLeft);
        ReadAmounts(data, kTableFigure, s.tableFigure);
        s.areaLimit = ReadI64(data, kAreaLimit);
        ReadNumbers(data, kAreaNumber, s.areaNumber);
        ReadAmounts(data, kMyAreaBet, s.myAreaBet);
        s.myTotalBet = ReadI64(data, kMyTotalBet);
        return s;
    }
    return std::nullopt;
}

std::vector<BYTE> BuildBetRequest(BYTE area, std::int64_t amount)
{
    // The zero fill supplies bytes 1 to 7, which neither write below touches.
    std::vector<BYTE> out(kBetRequestSize, 0);
    WriteU8(out.data(), bet_request::kArea, area);
    WriteI64(out.data(), bet_request::kAmount, amount);
    return out;
}

} // namespace gems
