// The mahjong game's messages: the server's game messages by sub id, the two
// scene records by game status and the client's requests. Every record is
// read and written at its byte offsets, little-endian; a record of the wrong
// size, or one whose chairs, tile codes or counts the table cannot hold, is
// refused before anything of it is used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "TileTypes.h"
#include "WinTypes.h"

namespace mahjong {

constexpr WORD kNoChair = 0xFFFF;
constexpr int kWallTiles = 36;
constexpr int kRoundTiles = 72;
constexpr int kMaxFlowers = 8;
constexpr int kMaxSceneDiscards = 55;

using HandTiles = std::array<TileCode, kMaxHandTiles>;

enum GameStatus : BYTE {
    kStatusFree = 0,
    kStatusPlaying = 101,
};

enum ServerSub : WORD {
    kSubRoundStart = 100,
    kSubDiscard = 101,
    kSubDraw = 102,
    kSubTingNotice = 103,
    kSubActionOffer = 104,
    kSubActionResult = 105,
    kSubRoundEnd = 106,
    kSubTrusteeNotice = 107,
    kSubFlowerSwap = 108,
    kSubSilentDiscard = 109,
    kSubChipOffer = 110,
};

enum ClientSub : WORD {
    kSubDiscardRequest = 1,
    kSubTingRequest = 2,
    kSubActionRequest = 3,
    kSubTrusteeRequest = 4,
    kSubFlowerRequest = 5,
    kSubChipChoice = 6,
};

// A chair of the table (0 or 1).
inline bool IsTableChair(WORD chair) { return chair < kChairCount; }

struct RoundStart {
    static constexpr std::size_t kSize = 32;
    BYTE stackValue = 0;     // the deal starts after 2 * d - 2 tiles of the first wall
    BYTE wallChairValue = 0; // the first wall is that of chair (banker + 7 - e) mod 2
    WORD banker = kNoChair;
    WORD current = kNoChair;
    HandTiles tiles {};      // 13, or 14 for the banker
    std::int64_t baseBet = 0;
};

// Sub 101 and sub 109.
struct Discard {
    static constexpr std::size_t kSize = 4;
    WORD chair = kNoChair;
    TileCode tile = 0;
};

struct Draw {
    static constexpr std::size_t kSize = 4;
    TileCode tile = 0; // 0 no tile; the other chair's client only tests it for 0
    ActionMask mask = 0;
    WORD current = kNoChair;
};

constexpr std::size_t kTingNoticeSize = 2;

struct ActionOffer {
    static constexpr std::size_t kSize = 4;
    ActionMask mask = 0;
    TileCode tile = 0;
};

struct ActionResult {
    static constexpr std::size_t kSize = 6;
    WORD actor = kNoChair;
    WORD provider = kNoChair;
    BYTE code = 0;
    TileCode centre = 0;
};

struct TrusteeNotice {
    static constexpr std::size_t kSize = 4;
    bool on = false;
    WORD chair = kNoChair;
};

struct FlowerSwap {
    static constexpr std::size_t kSize = 38;
    ActionMask mask = 0;
    std::array<WORD, kChairCount> flowerCounts {};
    std::array<std::array<TileCode, kMaxFlowers>, kChairCount> flowers {};
    HandTiles tiles {};
};

struct ChipOffer {
    static constexpr std::size_t kSize = 24;
    WORD banker = kNoChair;
    std::int64_t chipBase = 0;
    bool watchOnly = false;
};

struct FreeScene {
    static constexpr std::size_t kSize = 8;
    LONG cellScore = 0;
    WORD banker = kNoChair;
    std::array<BYTE, kChairCount> trustee {};
};

struct PlayScene {
    static constexpr std::size_t kSize = 212;
    LONG cellScore = 0;
    BYTE stackValue = 0;
    BYTE wallChairValue = 0;
    WORD banker = kNoChair;
    WORD current = kNoChair;
    TileCode actionTile = 0;
    ActionMask actionMask = 0;
    std::array<BYTE, kChairCount> ready {};
    BYTE tilesLeft = 0;
    std::array<BYTE, kChairCount> trustee {};
    WORD lastDiscardChair = kNoChair;
    TileCode lastDiscardTile = 0;
    std::array<BYTE, kChairCount> discardCounts {};
    std::array<std::array<TileCode, kMaxSceneDiscards>, kChairCount> discards {};
    BYTE handCount = 0;
    HandTiles hand {};
    TileCode drawnTile = 0;
    std::array<BYTE, kChairCount> meldCounts {};
    std::array<std::array<tagMeldRecord, kMaxMelds>, kChairCount> melds {};
};

struct RoundEnd {
    static constexpr std::size_t kSize = 728;
    WORD provider = kNoChair;
    TileCode winningTile = 0;
    std::array<LONG, kChairCount> winKinds {};
    std::array<LONG, kChairCount> scores {};
    std::array<BYTE, kChairCount> tileCounts {};
    std::array<HandTiles, kChairCount> tiles {};
};

std::optional<RoundStart> ParseRoundStart(const BYTE* data, std::size_t size);
std::optional<Discard> ParseDiscard(const BYTE* data, std::size_t size);
std::optional<Draw> ParseDraw(const BYTE* data, std::size_t size);
std::optional<WORD> ParseTingNotice(const BYTE* data, std::size_t size);
std::optional<ActionOffer> ParseActionOffer(const BYTE* data, std::size_t size);
std::optional<ActionResult> ParseActionResult(const BYTE* data, std::size_t size);
std::optional<TrusteeNotice> ParseTrusteeNotice(const BYTE* data, std::size_t size);
std::optional<FlowerSwap> ParseFlowerSwap(const BYTE* data, std::size_t size);
std::optional<ChipOffer> ParseChipOffer(const BYTE* data, std::size_t size);
std::optional<RoundEnd> ParseRoundEnd(const BYTE* data, std::size_t size);
std::optional<FreeScene> ParseFreeScene(const BYTE* data, std::size_t size);
std::optional<PlayScene> ParsePlayScene(const BYTE* data, std::size_t size);

// Client requests, built whole.
std::vector<BYTE> BuildDiscardRequest(TileCode tile);
std::vector<BYTE> BuildActionRequest(BYTE code, TileCode tile);
std::vector<BYTE> BuildTrusteeRequest(bool on);
std::vector<BYTE> BuildFlowerRequest(TileCode flower);
constexpr std::size_t kChipChoiceSize = 16;
std::vector<BYTE> BuildChipChoice(WORD chipChair, std::int64_t amount);

} // namespace mahjong
