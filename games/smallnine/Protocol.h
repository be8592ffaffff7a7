// The small-nine game's messages: the server's game messages by sub id, the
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

namespace smallnine {

constexpr WORD kNoChair = 0xFFFF;
constexpr BYTE kNoWinFlags = 0xFF;
constexpr BYTE kCardBack = 0xFF;
constexpr int kSlotCount = 6;
constexpr int kChipCount = 6;
constexpr int kHandCount = 4;
constexpr int kCardsPerHand = 2;
constexpr int kNamedQueueCount = 4;
constexpr int kQueuePlaces = 3;

// Game statuses (the frame's status byte).
enum GameStatus : BYTE {
    kStatusFree = 0,
    kStatusDealt = 100,
    kStatusSettlement = 101,
    kStatusBetting = 102,
};

// Server game messages.
enum ServerSub : WORD {
    kSubRoundStart = 100,
    kSubBetPlaced = 101,
    kSubRoundEnd = 102,
    kSubBankerQueue = 103,
    kSubBankerChange = 104,
    kSubUserScore = 105,
    kSubHistory = 106,
    kSubRoundResult = 108,
    kSubDeal = 109,
    kSubBettingOpen = 110,
    kSubFreeTime = 111,
    kSubBankerLeft = 112,
    kSubBankReply = 113,
    kSubQueueCount = 114,
    kSubApplicantScore = 115,
    kSubClearApplicants = 120,
};

// Client requests.
enum ClientSub : WORD {
    kSubBetRequest = 1,
    kSubQueueRequest = 2,
    kSubBankOrder = 5,
};

using SlotAmounts = std::array<std::int64_t, kSlotCount>;
using Hands = std::array<std::array<BYTE, kCardsPerHand>, kHandCount>;
using QueueChairs = std::array<std::array<WORD, kQueuePlaces>, kNamedQueueCount>;

// A card byte: the back, or a colour 0 to 3 in the high four bits and a
// value 1 to 13 in the low four bits.
bool IsCardByte(BYTE card);

constexpr std::size_t kRoundStartSize = 48;

struct BetPlaced {
    static constexpr std::size_t kSize = 16;
    WORD chair = 0;
    BYTE area = 0;
    std::int64_t amount = 0;
};

struct RoundEnd {
    static constexpr std::size_t kSize = 56;
    BYTE winFlags = 0;
    std::int64_t bankerMoney = 0;
    std::int64_t myScore = 0;
    std::int64_t bankerTotal = 0;
    std::int64_t bankerScore = 0;
    BYTE bankerRounds = 0;
    BYTE bankerFlag = 0;
};

struct BankerQueue {
    static constexpr std::size_t kSize = 120;
    BYTE mark = 0;
    std::u16string name;
    bool joins = false;
    BYTE myQueue = 0;
    std::int64_t money = 0;
    std::array<DWORD, kNamedQueueCount> counts{};
    QueueChairs chairs{};
};

struct BankerChange {
    static constexpr std::size_t kSize = 32;
    BYTE rounds = 0;
    BYTE bankerQueue = 0;
    BYTE myQueue = 0;
    WORD chair = kNoChair;
    std::int64_t total = 0;
    std::int64_t money = 0;
    BYTE flag = 0;
};

struct UserScore {
    static constexpr std::size_t kSize = 40;
    WORD chair = 0;
    std::int64_t money = 0;
    WORD bankerChair = kNoChair;
    BYTE bankerRounds = 0;
    std::int64_t bankerTotal = 0;
    BYTE bankerFlag = 0;
};

struct RoundResult {
    static constexpr std::size_t kSize = 128;
    std::int64_t myResult = 0;
    std::int64_t second = 0;
    std::int64_t third = 0;
};

struct Deal {
    static constexpr std::size_t kSize = 9;
    Hands hands{};
    BYTE keyCard = 0;
};

struct BettingOpen {
    static constexpr std::size_t kSize = 24;
    BYTE deck = 0;
    std::int64_t betCeiling = 0;
};

struct BankerLeft {
    static constexpr std::size_t kSize = 40;
    std::int64_t myScore = 0;
    std::int64_t bankerMoney = 0;
    std::int64_t bankerScore = 0;
    BYTE bankerRounds = 0;
    BYTE bankerFlag = 0;
};

struct ApplicantScore {
    static constexpr std::size_t kSize = 16;
    WORD chair = 0;
    std::int64_t money = 0;
};

constexpr std::size_t kQueueCountSize = 4;
constexpr std::size_t kBankReplySize = 552;

std::optional<BetPlaced> ParseBetPlaced(const BYTE* data, std::size_t size);
std::optional<RoundEnd> ParseRoundEnd(const BYTE* data, std::size_t size);
std::optional<BankerQueue> ParseBankerQueue(const BYTE* data, std::size_t size);
std::optional<BankerChange> ParseBankerChange(const BYTE* data, std::size_t size);
std::optional<UserScore> ParseUserScore(const BYTE* data, std::size_t size);
std::optional<RoundResult> ParseRoundResult(const BYTE* data, std::size_t size);
// Refused also when a card byte is neither a card nor the back.
std::optional<Deal> ParseDeal(const BYTE* data, std::size_t size);
std::optional<BettingOpen> ParseBettingOpen(const BYTE* data, std::size_t size);
std::optional<BankerLeft> ParseBankerLeft(const BYTE* data, std::size_t size);
std::optional<ApplicantScore> ParseApplicantScore(const BYTE* data, std::size_t size);
std::optional<DWORD> ParseQueueCount(const BYTE* data, std::size_t size);
// The user id at the head of the bank result.
std::optional<DWORD> BankReplyUserId(const BYTE* data, std::size_t size);

// Scenes. The base is the whole scene of status 0 and the head of the others.
struct SceneBase {
    static constexpr std::size_t kSize = 128;
    std::int64_t applyCondition = 0;
    std::int64_t personalBetLimit = 0;
    LONG queueLimit = 0;
    std::int64_t bankerTotal = 0;
    std::int64_t bankerMoney = 0;
    std::array<std::int64_t, kChipCount> chipValues{};
    WORD bankerChair = kNoChair;
    BYTE bankerRounds = 0;
    BYTE queueMode = 0;
    BYTE bankerMayBank = 0;
    BYTE chipScale = 0;
    BYTE bettingSeconds = 0;
    std::int64_t betCeiling = 0;
    BYTE bankerFlag = 0;
    BYTE secondsLeft = 0;
};

struct Scene {
    BYTE status = kStatusFree;
    SceneBase base;
    SlotAmounts myBets{};  // statuses 100, 101, 102
    SlotAmounts allBets{}; // statuses 100, 101, 102
    Hands hands{};         // statuses 100, 101
    std::int64_t myScore = 0;     // status 101
    std::int64_t bankerScore = 0; // status 101
};

constexpr std::size_t kSceneBettingSize = 224;
constexpr std::size_t kSceneDealtSize = 240;
constexpr std::size_t kSceneSettleSize = 256;

// The exact size of the scene of a status, or 0 for a status without a scene.
std::size_t SceneSize(BYTE status);
std::optional<Scene> ParseScene(BYTE status, const BYTE* data, std::size_t size);

// The server's bet slot of each door area (areas 1 to 6); the view books
// only the doors 1, 3 and 6.
int SlotOfArea(int area);
bool IsDoorArea(int area);

// Client requests, built whole.
constexpr std::size_t kBetRequestSize = 16;
constexpr std::size_t kQueueRequestSize = 3;
std::vector<BYTE> BuildBetRequest(BYTE area, std::int64_t amount);
std::vector<BYTE> BuildQueueRequest(bool apply, BYTE queue);

} // namespace smallnine
