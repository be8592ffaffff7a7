// The gem-symbol table's model: every field the table shows, the places of
// its buttons, lamps and gold flash, and the two button states the game sets
// (the bet buttons enabled, which sound button shows). The game session and
// the result animation write it; the drawing and the bet rules read it.
#pragma once

#include <array>
#include <cstdint>

#include "Protocol.h"

namespace gems {

constexpr int kLampCount = 27;
// The top-centre lamp's index in ring order A and in ring order B.
constexpr int kCentreLampA = 24;
constexpr int kCentreLampB = 2;

struct TablePoint {
    int x = 0;
    int y = 0;
    bool operator==(const TablePoint&) const = default;
};

struct TableState {
    std::int64_t m_lGameWin = 0;
    std::int64_t m_lLightStep = 0;
    BYTE m_cbGoldShown = 0;
    std::array<BYTE, kMaxExtraLights> m_cbExtraArea{};
    bool m_bTopUpMode = false;
    bool m_bBlinkDark = false;
    bool m_bShowLights = false;
    std::int64_t m_lMyTotalBet = 0;
    AreaAmounts m_lMyAreaBet{};
    std::int64_t m_lCurrentChip = 1;
    std::int64_t m_lAreaLimit = 0;
    TableFigures m_lTableFigure{};
    bool m_bGameOver = false;
    // Until the server sends the real values.
    ChipValues m_lChipValue{0, 2, 3, 4, 5, 6, 7, 8};
    bool m_bAllLamps = false;
    std::array<std::int64_t, kMaxExtraLights> m_lExtraStep{};
    BYTE m_cbWinArea = 0;
    AreaNumbers m_dwAreaNumber{};
    std::array<std::int64_t, kReelCount> m_lReelShown{};
    BYTE m_cbRingMode = 0;
    bool m_bLightStopped = false;
    WORD m_wMyViewChair = kNoChair;
    // After a run the player saw to its end, its lights stay on their lamps
    // and the areas they won stay framed, without the shade, until a new
    // result runs or the next betting starts.
    bool m_bResultKept = false;

    // The all-in button and the eight area buttons, enabled together.
    bool m_betButtonsEnabled = false;
    // The sound button shown: "CANCEL.PNG" while the sound is on, else "SET.PNG".
    bool m_soundOnButtonShown = true;

    std::array<TablePoint, kAreaCount> m_ptArea{};
    std::array<TablePoint, kChipCount> m_ptChip{};
    std::array<TablePoint, kLampCount> m_ptLampA{};
    std::array<TablePoint, kLampCount> m_ptLampB{};
    TablePoint m_ptGold{};
    TablePoint m_ptAllIn{};
    TablePoint m_ptLeave{};
    TablePoint m_ptSound{};

    void SetMyTotalBet(std::int64_t total) { m_lMyTotalBet = total; }
    // Between games: the player's bets, the game-over mark, the light steps,
    // the kept result and the gold flash.
    void ResetTableView();
    // Every place of the table for a client area of this size.
    void LayoutTableView(int width, int height);

    // The ring of the current result and its top-centre lamp.
    const std::array<TablePoint, kLampCount>& Ring() const { return m_cbRingMode == 0 ? m_ptLampA : m_ptLampB; }
    int CentreLamp() const { return m_cbRingMode == 0 ? kCentreLampA : kCentreLampB; }
};

} // namespace gems
