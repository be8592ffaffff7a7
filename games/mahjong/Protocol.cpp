/*
 * Turns the game's fixed-size server records into checked structures and builds the bytes of the
 * player's requests. A parser first demands the exact record size, then reads fields at fixed
 * offsets and gives up with nullopt at the first value it refuses, so a half-filled structure
 * never reaches the caller. Tile lists go through shared helpers that bound the count before any
 * tile is read. The functions keep no state between calls and can be used in any order; the
 * builders write what they are given without checking it.
 */
#include "Protocol.h"

#include "ByteOrder.h"
#include "GameLogic.h"
#include "MeldRecord.h"

namespace mahjong {

namespace {

// Round start.
constexpr std::size_t kStartStack = 0, kStartWallChair = 1, kStartBanker = 2, kStartCurrent = 4, kStartTiles = 7,
                      kStartBaseBet = 24;
// Bytes 21 to 23, between the tiles and the base bet, are not read.
constexpr std::size_t kStartUnreadBytes = 3;
// 7 + 14 + 3 = 24: the asserts tie the offsets to the record sizes, so a changed limit such as
// kMaxHandTiles stops the build instead of shifting fields silently.
static_assert(kStartTiles + kMaxHandTiles + kStartUnreadBytes == kStartBaseBet);
static_assert(kStartBaseBet + 8 == RoundStart::kSize);
// Discard, draw, offer, result, trustee.
constexpr std::size_t kDiscardChair = 0, kDiscardTile = 2;
static_assert(kDiscardTile + 2 == Discard::kSize);
constexpr std::size_t kDrawTile = 0, kDrawMask = 1, kDrawCurrent = 2;
static_assert(kDrawCurrent + 2 == Draw::kSize);
constexpr std::size_t kOfferMask = 2, kOfferTile = 3;
// Bytes 0 and 1 of an offer are not read.
static_assert(kOfferTile + 1 == ActionOffer::kSize);
constexpr std::size_t kResultActor = 0, kResultProvider = 2, kResultCode = 4, kResultCentre = 5;
static_assert(kResultCentre + 1 == ActionResult::kSize);
constexpr std::size_t kTrusteeOn = 0, kTrusteeChair = 2;
static_assert(kTrusteeChair + 2 == TrusteeNotice::kSize);
// Flower swap.
constexpr std::size_t kSwapMask = 2, kSwapCounts = 4, kSwapFlowers = 8, kSwapTiles = 24;
// Two chairs with room for 8 flowers each fill bytes 8 to 23, so the second chair's flowers start
// at 16.
static_assert(kSwapFlowers + kChairCount * kMaxFlowers == kSwapTiles);
static_assert(kSwapTiles + kMaxHandTiles == FlowerSwap::kSize);
// Stake-multiple offer and choice.
constexpr std::size_t kChipBanker = 0, kChipBase = 8, kChipWatchOnly = 16;
static_assert(kChipWatchOnly + 8 == ChipOffer::kSize);
constexpr std::size_t kChoiceChair = 0, kChoiceAmount = 8;
static_assert(kChoiceAmount + 8 == kChipChoiceSize);
// Round end.
constexpr std::size_t kEndProvider = 4, kEndTile = 6, kEndWinKinds = 8, kEndScores = 24, kEndCounts = 32,
                      kEndTiles = 34, kEndFans = 64, kFanEntries = 83;
// Bytes 62 and 63, between the tiles and the fan entries, are not read.
constexpr std::size_t kEndUnreadBytes = 2;
static_assert(kEndTiles + kChairCount * kMaxHandTiles + kEndUnreadBytes == kEndFans);
// The fan entries count towards the record's size, 64 + 83 * 8 = 728, but ParseRoundEnd does not
// decode them.
static_assert(kEndFans + kFanEntries * 8 == RoundEnd::kSize);
// Free scene.
constexpr std::size_t kFreeCell = 0, kFreeBanker = 4, kFreeTrustee = 6;
static_assert(kFreeTrustee + kChairCount == FreeScene::kSize);
// Play scene.
constexpr std::size_t kPlayCell = 0, kPlayStack = 4, kPlayWallChair = 5, kPlayBanker = 6, kPlayCurrent = 8,
                      kPlayActionTile = 10, kPlayActionMask = 11, kPlayReady = 12, kPlayLeft = 14, kPlayTrustee = 15,
                      kPlayLastChair = 18, kPlayLastTile = 20, kPlayDiscardCounts = 21, kPlayDiscards = 23,
                      kPlayHandCount = 143, kPlayHand = 144, kPlayDrawn = 158, kPlayMeldCounts = 159, kPlayMelds = 162;
// Bytes 133 to 142, between the discards and the hand, are not read.
constexpr std::size_t kPlayUnreadBytes = 10;
// 23 + 2 * 55 + 10 = 143: each chair has a fixed block of 55 discard places, however few it has
// used.
static_assert(kPlayDiscards + kChairCount * kMaxSceneDiscards + kPlayUnreadBytes == kPlayHandCount);
static_assert(kPlayHand + kMaxHandTiles == kPlayDrawn);
// The last two bytes, after the melds, are not read.
constexpr std::size_t kPlayTrailingBytes = 2;
static_assert(kPlayMelds + kChairCount * kMaxMelds * kMeldRecordSize + kPlayTrailingBytes == PlayScene::kSize);

// For fields that may name nobody, such as the current chair; fields that must name a seat are
// tested with IsTableChair alone.
bool IsChairOrNone(WORD chair) { return IsTableChair(chair) || chair == kNoChair; }
bool IsTileOrNone(TileCode tile) { return tile == 0 || CGameLogic::IsValidTile(tile); }

// A dealt hand: 13 valid tiles and a 14th that is a tile or none.
bool ReadDealtHand(const BYTE* data, std::size_t offset, HandTiles& tiles)
{
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        tiles[i] = ReadU8(data, offset + i);
        // Only the last place may hold 0, so a hand with a gap among its first 13 tiles is
        // refused.
        const bool valid = i + 1 < tiles.size() ? CGameLogic::IsValidTile(tiles[i]) : IsTileOrNone(tiles[i]);
        if (!valid)
            return false;
    }
    return true;
}

// `count` valid tiles; the unused places are read as none.
bool ReadTileList(const BYTE* data, std::size_t offset, std::size_t count, TileCode* tiles, std::size_t room)
{
    // The count comes from the record itself, so it is bounded before it steers any read: a hand
    // count of 15 against 14 places is refused. This also keeps the reads inside the list's own
    // block.
    if (count > room)
        return false;
    // Runs over the whole room rather than the count, so that unused places become 0 even if the
    // record holds leftovers there.
    for (std::size_t i = 0; i < room; ++i) {
        tiles[i] = i < count ? ReadU8(data, offset + i) : 0;
        if (i < count && !CGameLogic::IsValidTile(tiles[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<RoundStart> ParseRoundStart(const BYTE* data, std::size_t size)
{
    // The exact size is checked before any field is read, which is what lets the fixed offsets
    // below go without bounds checks of their own.
    if (!data || size != RoundStart::kSize)
        return std::nullopt;
    RoundStart start;
    start.stackValue = ReadU8(data, kStartStack);
    start.wallChairValue = ReadU8(data, kStartWallChair);
    start.banker = ReadU16(data, kStartBanker);
    start.current = ReadU16(data, kStartCurrent);
    start.baseBet = ReadI64(data, kStartBaseBet);
    // The banker must be seated, while the current chair may be kNoChair. A stack value of 0
    // refuses the whole record.
    if (start.stackValue == 0 || !IsTableChair(start.banker) || !IsChairOrNone(start.current)
        || !ReadDealtHand(data, kStartTiles, start.tiles))
        return std::nullopt;
    return start;
}

std::optional<Discard> ParseDiscard(const BYTE* data, std::size_t size)
{
    if (!data || size != Discard::kSize)
        return std::nullopt;
    Discard discard;
    discard.chair = ReadU16(data, kDiscardChair);
    discard.tile = ReadU8(data, kDiscardTile);
    // A discard must name a real tile; unlike the tile of an action offer, 0 is not accepted here.
    if (!IsTableChair(discard.chair) || !CGameLogic::IsValidTile(discard.tile))
        return std::nullopt;
    return discard;
}

std::optional<Draw> ParseDraw(const BYTE* data, std::size_t size)
{
    if (!data || size != Draw::kSize)
        return std::nullopt;
    Draw draw;
    draw.tile = ReadU8(data, kDrawTile);
    draw.mask = ReadU8(data, kDrawMask);
    draw.current = ReadU16(data, kDrawCurrent);
    if (!IsTableChair(draw.current))
        return std::nullopt;
    return draw;
}

std::optional<WORD> ParseTingNotice(const BYTE* data, std::size_t size)
{
    if (!data || size != kTingNoticeSize)
        return std::nullopt;
    const WORD chair = ReadU16(data, 0);
    if (!IsTableChair(chair))
        return std::nullopt;
    return chair;
}

std::optional<ActionOffer> ParseActionOffer(const BYTE* data, std::size_t size)
{
    if (!data || size != ActionOffer::kSize)
        return std::nullopt;
    ActionOffer offer;
    offer.mask = ReadU8(data, kOfferMask);
    offer.tile = ReadU8(data, kOfferTile);
    // 0 is accepted as an offer without a tile, so callers must be ready for it.
    if (!IsTileOrNone(offer.tile))
        return std::nullopt;
    return offer;
}

std::optional<ActionResult> ParseActionResult(const BYTE* data, std::size_t size)
{
    if (!data || size != ActionResult::kSize)
        return std::nullopt;
    ActionResult result;
    result.actor = ReadU16(data, kResultActor);
    result.provider = ReadU16(data, kResultProvider);
    result.code = ReadU8(data, kResultCode);
    result.centre = ReadU8(data, kResultCentre);
    if (!IsTableChair(result.actor) || !IsTableChair(result.provider))
        return std::nullopt;
    // Code 0 names no meld, so the centre is then passed on unchecked. Any other code is tried out
    // as an exposed meld, which puts it under the same IsValidMeld rules as the melds of a play
    // scene.
    if (result.code != 0) {
        tagMeldRecord meld;
        meld.kind = result.code;
        meld.centre = result.centre;
        meld.exposed = 1;
        meld.provider = result.provider;
        if (!CGameLogic().IsValidMeld(meld))
            return std::nullopt;
    }
    return result;
}

std::optional<TrusteeNotice> ParseTrusteeNotice(const BYTE* data, std::size_t size)
{
    if (!data || size != TrusteeNotice::kSize)
        return std::nullopt;
    TrusteeNotice notice;
    // Only the value 1 switches on; a byte of 2 reads as off. The watch-only flag of a chip offer
    // differs, as any non-zero byte sets it.
    notice.on = ReadU8(data, kTrusteeOn) == 1;
    notice.chair = ReadU16(data, kTrusteeChair);
    if (!IsTableChair(notice.chair))
        return std::nullopt;
    return notice;
}

std::optional<FlowerSwap> ParseFlowerSwap(const BYTE* data, std::size_t size)
{
    if (!data || size != FlowerSwap::kSize)
        return std::nullopt;
    FlowerSwap swap;
    swap.mask = ReadU8(data, kSwapMask);
    for (std::size_t chair = 0; chair < kChairCount; ++chair) {
        swap.flowerCounts[chair] = ReadU16(data, kSwapCounts + 2 * chair);
        auto& flowers = swap.flowers[chair];
        // The count is a 16-bit number here, where the other records use one byte. ReadTileList
        // must succeed before the flower loop below, because that loop trusts the count as an
        // index limit.
        if (!ReadTileList(data, kSwapFlowers + kMaxFlowers * chair, swap.flowerCounts[chair], flowers.data(),
                          flowers.size()))
            return std::nullopt;
        // ReadTileList accepts any valid tile, so the narrower rule that these are flowers needs
        // its own pass.
        for (std::size_t i = 0; i < swap.flowerCounts[chair]; ++i)
            if (!CGameLogic::IsFlowerTile(flowers[i]))
                return std::nullopt;
    }
    if (!ReadDealtHand(data, kSwapTiles, swap.tiles))
        return std::nullopt;
    return swap;
}

std::optional<ChipOffer> ParseChipOffer(const BYTE* data, std::size_t size)
{
    if (!data || size != ChipOffer::kSize)
        return std::nullopt;
    ChipOffer offer;
    offer.banker = ReadU16(data, kChipBanker);
    offer.chipBase = ReadI64(data, kChipBase);
    // The flag takes one byte of the eight that end the record; the other seven are not read.
    offer.watchOnly = ReadU8(data, kChipWatchOnly) != 0;
    if (!IsTableChair(offer.banker))
        return std::nullopt;
    return offer;
}

std::optional<RoundEnd> ParseRoundEnd(const BYTE* data, std::size_t size)
{
    if (!data || size != RoundEnd::kSize)
        return std::nullopt;
    RoundEnd end;
    end.provider = ReadU16(data, kEndProvider);
    end.winningTile = ReadU8(data, kEndTile);
    // Both may be absent: the provider as kNoChair and the winning tile as 0.
    if (!IsChairOrNone(end.provider) || !IsTileOrNone(end.winningTile))
        return std::nullopt;
    for (std::size_t chair = 0; chair < kChairCount; ++chair) {
        // Both arrays hold 32-bit numbers, hence the step of 4: chair 1 has its win kinds at byte
        // 12 and its score at byte 28.
        end.winKinds[chair] = ReadI32(data, kEndWinKinds + 4 * chair);
        end.scores[chair] = ReadI32(data, kEndScores + 4 * chair);
        end.tileCounts[chair] = ReadU8(data, kEndCounts + chair);
        // The tile blocks have a fixed stride of 14, so chair 1 starts at byte 48 even when chair
        // 0 holds fewer tiles.
        if (!ReadTileList(data, kEndTiles + kMaxHandTiles * chair, end.tileCounts[chair], end.tiles[chair].data(),
                          end.tiles[chair].size()))
            return std::nullopt;
    }
    return end;
}

std::optional<FreeScene> ParseFreeScene(const BYTE* data, std::size_t size)
{
    if (!data || size != FreeScene::kSize)
        return std::nullopt;
    FreeScene scene;
    scene.cellScore = ReadI32(data, kFreeCell);
    scene.banker = ReadU16(data, kFreeBanker);
    for (std::size_t chair = 0; chair < kChairCount; ++chair)
        scene.trustee[chair] = ReadU8(data, kFreeTrustee + chair);
    // A free scene may come without a banker, whereas a play scene must name one.
    if (!IsChairOrNone(scene.banker))
        return std::nullopt;
    return scene;
}

std::optional<PlayScene> ParsePlayScene(const BYTE* data, std::size_t size)
{
    if (!data || size != PlayScene::kSize)
        return std::nullopt;
    PlayScene scene;
    scene.cellScore = ReadI32(data, kPlayCell);
    scene.stackValue = ReadU8(data, kPlayStack);
    scene.wallChairValue = ReadU8(data, kPlayWallChair);
    scene.banker = ReadU16(data, kPlayBanker);
    scene.current = ReadU16(data, kPlayCurrent);
    scene.actionTile = ReadU8(data, kPlayActionTile);
    scene.actionMask = ReadU8(data, kPlayActionMask);
    scene.tilesLeft = ReadU8(data, kPlayLeft);
    scene.lastDiscardChair = ReadU16(data, kPlayLastChair);
    scene.lastDiscardTile = ReadU8(data, kPlayLastTile);
    scene.handCount = ReadU8(data, kPlayHandCount);
    scene.drawnTile = ReadU8(data, kPlayDrawn);
    // The single fields are settled before the lists. The current chair, last discard chair and
    // the three tiles may be absent, but the banker may not, and no more tiles can be left than a
    // round has.
    if (scene.stackValue == 0 || !IsTableChair(scene.banker) || !IsChairOrNone(scene.current)
        || !IsTileOrNone(scene.actionTile) || scene.tilesLeft > kRoundTiles || !IsChairOrNone(scene.lastDiscardChair)
        || !IsTileOrNone(scene.lastDiscardTile) || !IsTileOrNone(scene.drawnTile))
        return std::nullopt;
    // The drawn tile is a field of its own and is not counted in handCount by this parser; both
    // are handed on as sent.
    if (!ReadTileList(data, kPlayHand, scene.handCount, scene.hand.data(), scene.hand.size()))
        return std::nullopt;
    for (std::size_t chair = 0; chair < kChairCount; ++chair) {
        scene.ready[chair] = ReadU8(data, kPlayReady + chair);
        scene.trustee[chair] = ReadU8(data, kPlayTrustee + chair);
        scene.discardCounts[chair] = ReadU8(data, kPlayDiscardCounts + chair);
        auto& discards = scene.discards[chair];
        if (!ReadTileList(data, kPlayDiscards + kMaxSceneDiscards * chair, scene.discardCounts[chair],
                          discards.data(), discards.size()))
            return std::nullopt;
        scene.meldCounts[chair] = ReadU8(data, kPlayMeldCounts + chair);
        // Checked before the loop, which would otherwise stop at kMaxMelds and let a too large
        // count through to the caller.
        if (scene.meldCounts[chair] > kMaxMelds)
            return std::nullopt;
        for (std::size_t i = 0; i < kMaxMelds; ++i) {
            tagMeldRecord& meld = scene.melds[chair][i];
            // Slots are laid out chair by chair: the second slot of chair 0 starts at 162 + 6 =
            // 168, and chair 1 follows after kMaxMelds slots.
            const std::size_t at = kPlayMelds + (chair * kMaxMelds + i) * kMeldRecordSize;
            if (i >= scene.meldCounts[chair])
                continue; // slots past the count are not read
            // ReadMeldRecord accepts kind 0 as an empty slot, but a slot within the count must
            // hold a meld, so that case is refused here.
            if (!ReadMeldRecord(data + at, kMeldRecordSize, meld) || meld.kind == 0)
                return std::nullopt;
        }
    }
    return scene;
}

std::vector<BYTE> BuildDiscardRequest(TileCode tile)
{
    // The braces matter: they make one byte holding the tile, while parentheses would make a
    // vector of that many zero bytes.
    return {tile};
}

std::vector<BYTE> BuildActionRequest(BYTE code, TileCode tile)
{
    return {code, tile};
}

std::vector<BYTE> BuildTrusteeRequest(bool on)
{
    return {BYTE(on ? 1 : 0)};
}

std::vector<BYTE> BuildFlowerRequest(TileCode flower)
{
    return {flower};
}

std::vector<BYTE> BuildChipChoice(WORD chipChair, std::int64_t amount)
{
    // Starting from zeros gives bytes 2 to 7, between the chair and the amount, a defined value,
    // as neither write below touches them.
    std::vector<BYTE> record(kChipChoiceSize, 0);
    WriteU16(record.data(), kChoiceChair, chipChair);
    WriteI64(record.data(), kChoiceAmount, amount);
    return record;
}

} // namespace mahjong
