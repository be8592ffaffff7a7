// The stud game's records: what the game server sends (game messages of
// main command 100 and the two scenes) and the three requests the client
// sends. Each reader checks the exact size and every chair, count and card
// byte the client would use, and refuses the whole record otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "WinTypes.h"

namespace stud {

constexpr WORD kChairCount = 4;
constexpr WORD kNoChair = 0xFFFF;
constexpr int kMaxRowCards = 5;

// Sub commands of the server's game messages.
enum ServerSub : WORD {
    kSubRoundStart = 100,
    kSubBetNotice = 101,
    kSubFoldNotice = 102,
    kSubDealNotice = 103,
    kSubRoundEnd = 104,
    kSubRoundEndAgain = 105,
    kSubUnused = 106,
    kSubLockState = 107,
};

// Sub commands of the client's requests.
enum ClientSub : WORD {
    kSubBetRequest = 1,
    kSubFoldRequest = 2,
    kSubLockRequest = 3,
};

// Game status bytes of the frame, which also select the scene record.
constexpr BYTE kStatusFree = 0;
constexpr BYTE kStatusPlaying = 100;

// A card byte: colour 0 to 3 in the high four bits, value 1 to 13 in the
// low four; 0 and 255 stand for a card seen from the back.
bool IsCardByte(BYTE card);
bool IsChair(WORD chair);
bool IsChairOrNone(WORD chair);

struct RoundStartRecord {
    static constexpr std::size_t kSize = 56;
    std::array<BYTE, kChairCount> firstCards{};
    WORD currentChair = kNoChair;
    std::int64_t maxScore = 0;
    std::int64_t followAmount = 0;
    std::int64_t cellScore = 0;
    std::array<BYTE, kChairCount> secondCards{};
    std::int64_t turnMaximum = 0;
    bool showAll = false;
};

struct BetNoticeRecord {
    static constexpr std::size_t kSize = 40;
    WORD betChair = 0;
    WORD nextChair = kNoChair;
    std::int64_t roundBet = 0;
    std::int64_t followAmount = 0;
};

struct FoldNoticeRecord {
    static constexpr std::size_t kSize = 16;
    WORD foldChair = 0;
    std::int64_t maxScore = 0;
};

struct DealNoticeRecord {
    static constexpr std::size_t kSize = 32;
    static constexpr int kCardsPerChair = 2;
    std::int64_t maxScore = 0;
    WORD currentChair = kNoChair;
    WORD firstChair = 0;
    BYTE cardsPerChair = 0;
    std::array<std::array<BYTE, kCardsPerChair>, kChairCount> cards{};
};

struct RoundEndRecord {
    static constexpr std::size_t kSize = 48;
    std::int64_t tax = 0;
    std::array<std::int64_t, kChairCount> scoreChanges{};
    std::array<BYTE, kChairCount> firstCards{};
    bool operator==(const RoundEndRecord&) const = default;
};

struct LockStateRecord {
    static constexpr std::size_t kSize = 4;
    bool locked = false;
};

struct FreeSceneRecord {
    static constexpr std::size_t kSize = 16;
    std::int64_t cellScore = 0;
    BYTE decimalMode = 0;
    bool locked = false;
};

struct PlaySceneRecord {
    static constexpr std::size_t kSize = 136;
    BYTE decimalMode = 0;
    WORD currentChair = kNoChair;
    std::array<bool, kChairCount> playing{};
    std::array<BYTE, kChairCount> cardCounts{};
    std::array<std::array<BYTE, kMaxRowCards>, kChairCount> cards{};
    std::int64_t cellScore = 0;
    std::int64_t maxScore = 0;
    std::int64_t followAmount = 0;
    std::array<std::int64_t, kChairCount> roundBets{};
    std::array<std::int64_t, kChairCount> earlierTotals{};
    std::int64_t turnMaximum = 0;
    bool showHandDeclared = false;
};

std::optional<RoundStartRecord> ReadRoundStart(const BYTE* data, std::size_t size);
std::optional<BetNoticeRecord> ReadBetNotice(const BYTE* data, std::size_t size);
std::optional<FoldNoticeRecord> ReadFoldNotice(const BYTE* data, std::size_t size);
std::optional<DealNoticeRecord> ReadDealNotice(const BYTE* data, std::size_t size);
std::optional<RoundEndRecord> ReadRoundEnd(const BYTE* data, std::size_t size);
std::optional<LockStateRecord> ReadLockState(const BYTE* data, std::size_t size);
std::optional<FreeSceneRecord> ReadFreeScene(const BYTE* data, std::size_t size);
std::optional<PlaySceneRecord> ReadPlayScene(const BYTE* data, std::size_t size);

// Sub 1: the chair's new bet for the current betting round (8 bytes).
std::vector<BYTE> BuildBetRequest(std::int64_t bet);
// Sub 3: lock flag, a padding byte, then the current chair (4 bytes).
std::vector<BYTE> BuildLockRequest(bool lock, WORD currentChair);

} // namespace stud
