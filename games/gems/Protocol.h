// The gem-symbol game's messages: the server's game messages by sub id, the
// scene records by game status and the client's bet request. Every record is
// read at its byte offsets, little-endian, and a record of the wrong size, or
// one whose counts the client cannot hold, is refused before anything is used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "WinTypes.h"

namespace gems {

constexpr WORD kNoChair = 0xFFFF;
constexpr int kAreaCount = 8;
constexpr int kChipCount = 8;
constexpr int kFigureCount = 3;
constexpr int kReelCount = 3;
constexpr int kMaxExtraLights = 4;
constexpr int kWinMarkChairs = 200;
constexpr int kSymbolCount = 11;

// Game statuses (the frame's status byte).
enum GameStatus : BYTE {
    kStatusFree = 0,
    kStatusBetting = 100,
    kStatusResult = 101,
};

// Server game messages.
enum ServerSub : WORD {
    kSubRoundResult = 100,
    kSubBetPlaced = 101,
    kSubRoundEnd = 102,
    kSubBettingOpen = 109,
};

// The client's one request.
constexpr WORD kSubBetRequest = 1;

// The area code and amount with which the client asks to take back all its
// bets of the game; no area button carries this code.
constexpr BYTE kWithdrawArea = 11;
constexpr std::int64_t kWithdrawAmount = 10;

using AreaAmounts = std::array<std::int64_t, kAreaCount>;
using ChipValues = std::array<std::int64_t, kChipCount>;
using TableFigures = std::array<std::int64_t, kFigureCount>;
using AreaNumbers = std::array<DWORD, kAreaCount>;

struct BettingOpen {
    static constexpr std::size_t kSize = 160;
    BYTE betSeconds = 0;
    ChipValues chipValue{};
    TableFigures tableFigure{};
    std::int64_t areaLimit = 0;
    AreaNumbers areaNumber{};
};

struct BetPlaced {
    static constexpr std::size_t kSize = 80;
    WORD chair = 0;
    std::int64_t totalBet = 0;
    AreaAmounts areaBet{};
};

struct RoundResult {
    static constexpr std::size_t kSize = 215;
    std::array<BYTE, kMaxExtraLights> extraArea{}; // entries past extraCount are 0
    BYTE winArea = 0;
    std::array<BYTE, kWinMarkChairs> chairWin{};
    BYTE lightLamp = 0;
    BYTE ringMode = 0;
    std::array<BYTE, kMaxExtraLights> extraLamp{};
    BYTE extraCount = 0;
    std::array<BYTE, kReelCount> reelStop{};

    // The winner mark of a chair; a chair the record has no mark for has
    // not won.
    BYTE WinMarkOf(WORD chair) const { return chair < kWinMarkChairs ? chairWin[chair] : 0; }
};

struct RoundEnd {
    static constexpr std::size_t kSize = 88;
    std::int64_t gameResult = 0;
    std::int64_t gameWin = 0;
};

// The fields the three scenes share; secondsLeft is the betting scene's,
// gameWin the result scene's (0 in the others).
struct Scene {
    static constexpr std::size_t kFreeSize = 288;
    static constexpr std::size_t kBettingSize = 288;
    static constexpr std::size_t kResultSize = 296;
    BYTE betSeconds = 0;
    ChipValues chipValue{};
    TableFigures tableFigure{};
    std::int64_t areaLimit = 0;
    AreaNumbers areaNumber{};
    AreaAmounts myAreaBet{};
    std::int64_t myTotalBet = 0;
    BYTE secondsLeft = 0;
    std::int64_t gameWin = 0;
};

std::optional<BettingOpen> ReadBettingOpen(const BYTE* data, std::size_t size);
std::optional<BetPlaced> ReadBetPlaced(const BYTE* data, std::size_t size);
// Refuses a result with more extra lights than the table holds.
std::optional<RoundResult> ReadRoundResult(const BYTE* data, std::size_t size);
std::optional<RoundEnd> ReadRoundEnd(const BYTE* data, std::size_t size);
// The scene of a game status; nothing for another status or a wrong size.
std::optional<Scene> ReadScene(BYTE status, const BYTE* data, std::size_t size);

// The bet request (sub 1, 16 bytes): the area code, seven zero bytes and the
// amount to add to the area.
constexpr std::size_t kBetRequestSize = 16;
std::vector<BYTE> BuildBetRequest(BYTE area, std::int64_t amount);

} // namespace gems
