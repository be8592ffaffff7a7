// What the stud table view shows, without its window: the four card rows
// and eight chip stacks, the anchor points of the layout, the deal queue
// with its flying card, the chip moves, the banner, the stakes and the
// history panel. The view draws from it and forwards its timers; the table
// asks the view for redraws, timers, the deal sound and the deal's end.
// Seats are view seats: 0 top, 1 right, 2 bottom (the player), 3 left.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "GoldView.h"
#include "StudCardControl.h"
#include "WinTypes.h"

namespace stud {

constexpr int kSeatCount = 4;
constexpr WORD kOwnSeat = 2;
constexpr WORD kNoSeat = 0xFFFF;

// The view's window timers.
constexpr UINT kTimerDeal = 110;      // 30 ms, six ticks per card
constexpr UINT kTimerBanner = 112;    // 3000 ms, once
constexpr UINT kTimerPeek = 113;      // 1000 ms, once
constexpr UINT kTimerChips = 114;     // 100 ms, three ticks
constexpr UINT kTimerPayout = 115;    // 100 ms, three ticks
constexpr UINT kDealMilliseconds = 30;
constexpr UINT kBannerMilliseconds = 3000;
constexpr UINT kPeekMilliseconds = 1000;
constexpr UINT kChipMilliseconds = 100;
constexpr int kDealTicks = 6;
constexpr int kChipTicks = 3;

// A stack kind of SetSeatStack: 1 the total of earlier rounds, any other
// value the bet of this round.
constexpr int kRoundStack = 0;
constexpr int kTotalStack = 1;

class IStudTableSink {
public:
    virtual ~IStudTableSink() = default;
    virtual void RepaintTable() = 0;
    virtual void StartViewTimer(UINT id, UINT milliseconds) = 0;
    virtual void StopViewTimer(UINT id) = 0;
    virtual void PlayDealSound() = 0;
    // The deal queue emptied after its last flight.
    virtual void DealFinished() = 0;
};

struct HistorySlot {
    DWORD userId = 0;
    std::u16string name;   // at most 128 characters
    std::int64_t total = 0;
};

struct SendCardItem {
    WORD seat = 0;
    BYTE card = 0;
};

class StudTable {
public:
    static constexpr std::size_t kHistoryNameLength = 128;

    explicit StudTable(IStudTableSink& sink);

    // The layout's points for a view of this size.
    void Layout(int width, int height);
    // Back to an empty table (the frame's reset).
    void Reset();

    void SetStakeLimits(std::int64_t maxScore, std::int64_t cellScore);
    void SetSeatStack(WORD seat, int kind, std::int64_t amount);
    void SetSeatStartScore(WORD seat, std::int64_t amount);  // kNoSeat clears all four
    void SetDecimalMode(bool decimalMode) { m_decimalMode = decimalMode; }
    void ShowAllInBanner(bool on);
    void ShowChipTray(bool shown) { m_chipTrayShown = shown; }
    void AddHistoryResult(WORD seat, DWORD userId, const std::u16string& name, std::int64_t change);

    void QueueDealCard(WORD seat, BYTE card);
    void FinishDeal();
    bool IsDealing() const { return !m_dealQueue.empty(); }

    void AnimateAnte(WORD seat);
    void AnimateBet(WORD seat);
    void AnimateCollect(WORD seat);
    void AnimatePayout(WORD seat, WORD target);
    // The start button also stops a chip move short.
    void StopChipMove() { m_moveRunning = false; }

    // A window timer of the table; false for an id it does not own.
    bool OnTimer(UINT id);

    // The point a stack is drawn at now (its moving point during a move).
    POINT StackDrawPoint(int index) const;
    // The sum of the stacks drawn (those above 0).
    std::int64_t Pot() const;
    // A playing seat's coins in hand: its start score less both its stacks,
    // held at the ends of the 64-bit range for amounts no table holds.
    std::int64_t CoinsInHand(WORD seat) const;

    CCardControl& Row(WORD seat) { return m_rows[seat]; }
    const CCardControl& Row(WORD seat) const { return m_rows[seat]; }
    const CGoldView& Stack(int index) const { return m_stacks[std::size_t(index)]; }
    const std::deque<SendCardItem>& DealQueue() const { return m_dealQueue; }
    POINT FlyingPoint() const { return m_flying; }
    POINT DealOrigin() const { return m_dealOrigin; }
    bool BannerOn() const { return m_bannerOn; }
    bool ChipTrayShown() const { return m_chipTrayShown; }
    bool DecimalMode() const { return m_decimalMode; }
    std::int64_t MaxScore() const { return m_maxScore; }
    std::int64_t CellScore() const { return m_cellScore; }
    std::int64_t StartScore(WORD seat) const { return m_startScores[seat]; }
    const HistorySlot& History(WORD seat) const { return m_history[seat]; }
    WORD MovingSeat() const { return m_movingSeat; }
    bool MoveRunning() const { return m_moveRunning; }

    // Layout points per seat.
    std::array<POINT, kSeatCount> namePoints{};
    std::array<POINT, kSeatCount> facePoints{};
    std::array<POINT, kSeatCount> timerPoints{};
    std::array<POINT, kSeatCount> readyPoints{};
    std::array<POINT, 2 * kSeatCount> stackPoints{};

private:
    void StartFlight();
    void LandFront();
    void StartMove(WORD seat, POINT from, POINT to, UINT timer);
    void EndMove(UINT timer);

    IStudTableSink& m_sink;
    std::array<CCardControl, kSeatCount> m_rows;
    std::array<CGoldView, 2 * kSeatCount> m_stacks;
    std::array<std::int64_t, kSeatCount> m_startScores{};
    std::array<HistorySlot, kSeatCount> m_history{};
    std::int64_t m_maxScore = 0;
    std::int64_t m_cellScore = 0;
    bool m_decimalMode = false;
    bool m_bannerOn = false;
    bool m_chipTrayShown = false;

    std::deque<SendCardItem> m_dealQueue;
    POINT m_dealOrigin{0, 0};
    POINT m_flying{0, 0};
    POINT m_flyStep{0, 0};
    int m_flyTicks = 0;

    // Twelve move points: 0-3 the faces, 4-7 the round stacks, 8-11 the totals.
    std::array<POINT, 3 * kSeatCount> m_movePoints{};
    std::array<POINT, kSeatCount> m_moving{};
    std::array<POINT, kSeatCount> m_moveStep{};
    WORD m_movingSeat = kNoSeat;
    int m_moveTicks = kChipTicks;
    bool m_moveRunning = false;
    bool m_anteMove = false;
    bool m_betMove = false;
    bool m_collectMove = false;
    std::array<bool, kSeatCount> m_payout{};
};

} // namespace stud
