// The bull-hand game's messages: the server's game messages by sub id, the
// scene records by game status and the client's requests. Every record is
// read and written at its byte offsets, little-endian, and a record of the
// wrong size is refused before a byte of it is read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WinTypes.h"

namespace bullhand {

constexpr WORD kNoChair = 0xFFFF;
constexpr BYTE kNoWinFlags = 0xFF;
constexpr int kAreaCount = 4;
constexpr int kSlotCount = 6;
constexpr int kHandCount = 5;
constexpr int kCardsPerHand = 5;
constexpr int kChipCount = 8;
constexpr int kNamedQueueCount = 4;
constexpr int kQueuePlaces = 3;

// Game statuses (the frame's status byte).
enum GameStatus : BYTE {
    kStatusFree = 0,
    kStatusDealing = 100,
    kStatusSettlement = 101,
    kStatusBetting = 102,
};

// Server game messages.
enum ServerSub : WORD {
    kSubRoundStart = 100,
    kSubBetPlaced = 101,
    kSubRoundEnd = 102,
    kSubQueueChange = 103,
    kSubBankerChange = 104,
    kSubUserScore = 105,
    kSubHistory = 106,
    kSubRoundResult = 108,
    kSubDealCards = 109,
    kSubBettingOpens = 110,
    kSubFreeTime = 111,
    kSubBankerLeft = 112,
    kSubBankReply = 113,
    kSubQueueLength = 114,
    kSubApplicantScore = 115,
    kSubClearApplicants = 120,
};

// Client requests.
enum ClientSub : WORD {
    kSubBetRequest = 1,
    kSubQueueRequest = 2,
    kSubKeepDeck = 3,
    kSubBankOrder = 5,
};

// The server's slot of each bet area (areas 1 to 4); slots 2 and 4 are unused.
constexpr std::array<int, kAreaCount> kAreaSlots = {1, 0, 5, 3};
inline int SlotOfArea(int area) { return kAreaSlots[static_cast<std::size_t>(area - 1)]; }
inline bool IsBetArea(int area) { return area >= 1 && area <= kAreaCount; }

using SlotAmounts = std::array<std::int64_t, kSlotCount>;
using HandCards = std::array<std::array<BYTE, kCardsPerHand>, kHandCount>;

// Server records, as the client reads them.
struct BetPlaced {
    static constexpr std::size_t kSize = 16;
    WORD chair = 0;
    BYTE area = 0;
    std::int64_t amount = 0;
};

struct RoundEnd {
    static constexpr std::size_t kSize = 56;
    BYTE winFlags = 0;
    std::int64_t myScore = 0;
    std::int64_t bankerTreasure = 0;
    std::int64_t bankerScore = 0;
    BYTE bankerRounds = 0;
};

struct QueueChange {
    static constexpr std::size_t kSize = 120;
    BYTE mark = 0;
    std::u16string nickname;
    bool joins = false;
    std::int64_t treasure = 0;
    std::array<DWORD, kNamedQueueCount> queueCounts{};
    std::array<std::array<WORD, kQueuePlaces>, kNamedQueueCount> queueChairs{};
};

struct BankerChange {
    static constexpr std::size_t kSize = 24;
    BYTE bankerRounds = 0;
    BYTE fromQueue = 0;
    WORD chair = kNoChair;
    std::int64_t treasure = 0;
};

struct UserScore {
    static constexpr std::size_t kSize = 32;
    WORD chair = 0;
    std::int64_t treasure = 0;
    WORD bankerChair = kNoChair;
    BYTE bankerRounds = 0;
    std::int64_t bankerTreasure = 0;
};

// Sub 108 and sub 112 carry the same two scores at the same offsets.
struct RoundScores {
    std::int64_t myScore = 0;
    std::int64_t bankerScore = 0;
};
constexpr std::size_t kRoundResultSize = 128;
constexpr std::size_t kBankerLeftSize = 40;
constexpr std::size_t kRoundStartSize = 48;

struct DealCards {
    static constexpr std::size_t kSize = 61;
    BYTE keyCard = 0;
    HandCards dealt{};
    std::array<std::array<BYTE, 2>, kHandCount> kinds{};
    HandCards arranged{};
};

struct ApplicantScore {
    static constexpr std::size_t kSize = 16;
    WORD chair = 0;
    std::int64_t treasure = 0;
};

constexpr std::size_t kBettingOpensSize = 1;
constexpr std::size_t kQueueLengthSize = 4;

// The bank result (sub 113) is the shared bank record; the game only checks
// its size and whose it is before handing it to the bank dialog.
constexpr std::size_t kBankReplySize = 552;
std::optional<DWORD> BankReplyUserId(const BYTE* data, std::size_t size);

std::optional<BetPlaced> ParseBetPlaced(const BYTE* data, std::size_t size);
std::optional<RoundEnd> ParseRoundEnd(const BYTE* data, std::size_t size);
std::optional<QueueChange> ParseQueueChange(const BYTE* data, std::size_t size);
std::optional<BankerChange> ParseBankerChange(const BYTE* data, std::size_t size);
std::optional<UserScore> ParseUserScore(const BYTE* data, std::size_t size);
std::optional<RoundScores> ParseRoundResult(const BYTE* data, std::size_t size);
std::optional<RoundScores> ParseBankerLeft(const BYTE* data, std::size_t size);
std::optional<DealCards> ParseDealCards(const BYTE* data, std::size_t size);
std::optional<ApplicantScore> ParseApplicantScore(const BYTE* data, std::size_t size);
std::optional<DWORD> ParseQueueLength(const BYTE* data, std::size_t size);
// Betting opens (sub 110): its one byte, the deck byte.
std::optional<BYTE> ParseBettingOpens(const BYTE* data, std::size_t size);

// Scenes. The base is the whole scene of status 0 and the head of the others.
struct SceneBase {
    static constexpr std::size_t kSize = 144;
    std::int64_t applyCondition = 0;
    std::int64_t personalBetLimit = 0;
    DWORD bankerGames = 0;
    std::array<std::int64_t, kChipCount> chipValues{};
    LONG queueLimit = 0;
    std::int64_t bankerTreasure = 0;
    WORD bankerChair = kNoChair;
    BYTE bankerRounds = 0;
    BYTE queueMode = 0;
    BYTE bankerMayBank = 0;
    BYTE moneyScale = 0;
    std::int64_t betCeiling = 0;
    BYTE secondsLeft = 0;
};

struct Scene {
    BYTE status = kStatusFree;
    SceneBase base;
    SlotAmounts myBets{};  // statuses 100, 101, 102
    SlotAmounts allBets{}; // statuses 100, 101, 102
    RoundScores scores;    // status 101
};

constexpr std::size_t kSceneBettingSize = 240;
constexpr std::size_t kSceneDealtSize = 272;
constexpr std::size_t kSceneSettleSize = 288;

// The exact size of the scene of a status, or 0 for a status without a scene.
std::size_t SceneSize(BYTE status);
std::optional<Scene> ParseScene(BYTE status, const BYTE* data, std::size_t size);

// Client requests, built whole.
std::vector<BYTE> BuildBetRequest(BYTE area, std::int64_t amount);
std::vector<BYTE> BuildQueueRequest(bool apply, BYTE queue);

} // namespace bullhand
