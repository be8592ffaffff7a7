// The car-emblem table's model, as the game dialog writes it and the view
// draws it: the chips, the current chip and the chip buttons, the own bets
// and the chips laid on each area, the result history with its scrolling,
// the banker's data, the end panel, the tip and the buttons' states.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "Protocol.h"
#include "WinTypes.h"

namespace carwheel {

// The fixed denominations behind chip buttons, pictures and cursors.
constexpr std::array<std::int64_t, kChipCount> kDenominations = {100, 1000, 10000, 100000, 1000000, 10000000};
// The chip buttons in order of their chip.
constexpr std::array<UINT, kChipCount> kChipButtons = {200, 201, 202, 203, 221, 223};

enum ButtonId : UINT {
    kButtonApply = 230,
    kButtonCancel = 231,
    kButtonSettings = 602,
    kButtonBank = 603,
    kButtonListUp = 604,
    kButtonListDown = 605,
    kButtonHistoryOlder = 610,
    kButtonHistoryNewer = 611,
};

enum ViewPhase : BYTE { kPhaseNone = 0, kPhaseFree = 1, kPhaseBetting = 2, kPhaseWheel = 3 };

struct ChipItem {
    int x = 0;
    int y = 0;
    BYTE kind = 0; // 0 to 5
    bool operator==(const ChipItem&) const = default;
};

// A hostile amount would otherwise lay billions of chips; past this many an
// area keeps its total but lays no more pictures.
constexpr std::size_t kMaxChipsPerArea = 200;

struct ButtonState {
    bool enabled = true;
    bool shown = true;
    bool operator==(const ButtonState&) const = default;
};

class TableState {
public:
    using Random = std::function<int()>;

    TableState();

    // The view's reset: no banker, no bets, apply shown and disabled, cancel
    // hidden with the cancel-application picture.
    void Reset();

    // Enables each chip button the remaining room pays for, and lowers the
    // current chip to the largest that still fits.
    void UpdateChipButtons(std::int64_t remaining);
    void DisableChipButtons();
    std::int64_t OwnTotalBet() const;
    // Lays the chips of an amount on area 1 to 8 and flashes one of the four
    // wheel positions of its emblem; returns false for an area out of range.
    bool AddAreaBet(int area, std::int64_t amount, const Random& random);
    void ClearRoundChips();
    void SetResultHistory(const History& history);
    void HistoryOlder();
    void HistoryNewer();
    // The history entries drawn, oldest first (at most 7).
    std::vector<BYTE> VisibleHistory() const;
    void SetBanker(WORD viewSeat, BYTE rounds, std::int64_t score);

    ButtonState& Button(UINT id) { return m_buttons[id]; }
    const ButtonState& Button(UINT id) const;

    BYTE phase = kPhaseNone;
    BYTE status = kStatusFree;
    ChipValues chipValues = kDenominations;
    std::int64_t currentChip = 100;
    std::int64_t ownLimit = 0;
    AreaAmounts ownBets{};
    std::array<std::vector<ChipItem>, kAreaCount> areaChips;
    AreaAmounts areaTotals{};
    BYTE flash = 0; // 0 none, else a wheel position + 1
    History history;
    BYTE historyOffset = 0;
    WORD ownViewSeat = 0;
    WORD bankerViewSeat = kNoChair;
    BYTE bankerRounds = 0;
    std::int64_t bankerScore = 0;
    std::int64_t accumulatedResult = 0;
    bool endPanelShown = false;
    std::int64_t endOwnChange = 0;
    std::int64_t endSecondScore = 0;
    bool bankerTipShown = false;
    const char16_t* cancelImage = u"BT_CANCEL_APPLY.PNG";

private:
    std::map<UINT, ButtonState> m_buttons;
};

} // namespace carwheel
