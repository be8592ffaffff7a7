// The car-emblem game's messages: the server's game messages by sub id, the
// three scene records by game status and the client's requests. Every record
// is read and written at its byte offsets, little-endian; a record of the
// wrong size, or one whose area, position or history is out of range, is
// refused before anything acts on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WinTypes.h"

namespace carwheel {

constexpr WORD kNoChair = 0xFFFF;
constexpr int kAreaCount = 8;
constexpr int kChipCount = 6;
constexpr int kWheelPositions = 32;
constexpr int kHistoryCapacity = 20;
constexpr int kSeatCount = 8;

enum GameStatus : BYTE {
    kStatusFree = 0,
    kStatusBetting = 100,
    kStatusWheel = 101,
};

enum ServerSub : WORD {
    kSubWheelResult = 100,
    kSubBetPlaced = 101,
    kSubRoundEnd = 102,
    kSubBankerQueue = 103,
    kSubBankerChange = 104,
    kSubScoreChanged = 105,
    kSubBettingOpen = 109,
    kSubBankReply = 110,
    kSubSeatScore = 111,
    kSubBankerForcedOut = 115,
};

enum ClientSub : WORD {
    kSubBetRequest = 1,
    kSubBankerApply = 2,
    kSubBankOrder = 3,
};

using AreaAmounts = std::array<std::int64_t, kAreaCount>;
using ChipValues = std::array<std::int64_t, kChipCount>;

// The result history: area numbers 1 to 8, oldest first.
struct History {
    std::array<BYTE, kHistoryCapacity> areas{};
    BYTE count = 0;
    bool operator==(const History&) const = default;
};

struct WheelResult {
    static constexpr std::size_t kSize = 16;
    BYTE position = 0; // 0 to 31
};

struct BetPlaced {
    static constexpr std::size_t kSize = 24;
    WORD chair = 0;
    std::int64_t amount = 0;
    BYTE area = 0; // 0 to 7
};

struct RoundEnd {
    static constexpr std::size_t kSize = 80;
    std::int64_t ownLimit = 0;
    BYTE freeSeconds = 0;
    BYTE bankerRounds = 0;
    std::int64_t ownChange = 0;
    std::int64_t secondScore = 0;
    std::int64_t bankerScore = 0;
    History history;
};

struct Applicant {
    static constexpr std::size_t kSize = 80;
    std::u16string nickname;
    std::int64_t treasure = 0;
    bool joins = false;
};

struct BankerChange {
    static constexpr std::size_t kSize = 32;
    WORD chair = kNoChair;
    BYTE rounds = 0;
    std::int64_t score = 0;
};

struct ScoreChanged {
    static constexpr std::size_t kSize = 40;
    WORD chair = 0;
    std::int64_t treasure = 0;
    WORD bankerChair = kNoChair;
    std::int64_t bankerScore = 0;
    BYTE bankerRounds = 0;
};

struct BettingOpen {
    static constexpr std::size_t kSize = 64;
    BYTE bettingSeconds = 0;
    ChipValues chips{};
    std::int64_t ownLimit = 0;
};

struct SeatScore {
    static constexpr std::size_t kSize = 16;
    WORD chair = 0;
    std::int64_t treasure = 0;
};

constexpr std::size_t kBankerForcedOutSize = 8;
constexpr std::size_t kBankReplySize = 552;

std::optional<WheelResult> ParseWheelResult(const BYTE* data, std::size_t size);
std::optional<BetPlaced> ParseBetPlaced(const BYTE* data, std::size_t size);
std::optional<RoundEnd> ParseRoundEnd(const BYTE* data, std::size_t size);
std::optional<Applicant> ParseApplicant(const BYTE* data, std::size_t size);
std::optional<BankerChange> ParseBankerChange(const BYTE* data, std::size_t size);
std::optional<ScoreChanged> ParseScoreChanged(const BYTE* data, std::size_t size);
std::optional<BettingOpen> ParseBettingOpen(const BYTE* data, std::size_t size);
std::optional<SeatScore> ParseSeatScore(const BYTE* data, std::size_t size);
// The user id at the head of a bank reply of the right size.
std::optional<DWORD> BankReplyUserId(const BYTE* data, std::size_t size);

// The scenes of statuses 0, 100 and 101 carry the same fields at different
// offsets; the banker score and the free seconds are not in every one.
struct Scene {
    BYTE status = kStatusFree;
    std::int64_t ownLimit = 0;
    BYTE bankerRounds = 0;
    std::int64_t applyLimit = 0;
    std::int64_t bankerScore = 0; // statuses 0 and 101
    WORD bankerChair = kNoChair;
    BYTE bettingSeconds = 0;
    ChipValues chips{};
    BYTE secondsLeft = 0; // statuses 0 and 100
    History history;
    AreaAmounts ownBets{};
};

constexpr std::size_t kSceneFreeSize = 216;
constexpr std::size_t kSceneBettingSize = 224;
constexpr std::size_t kSceneWheelSize = 232;

// The exact size of the scene of a status, or 0 for a status without one.
std::size_t SceneSize(BYTE status);
std::optional<Scene> ParseScene(BYTE status, const BYTE* data, std::size_t size);

std::vector<BYTE> BuildBetRequest(BYTE area, std::int64_t amount);
std::vector<BYTE> BuildBankerApply(bool apply);

} // namespace carwheel
