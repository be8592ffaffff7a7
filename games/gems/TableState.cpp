#include "TableState.h"

namespace gems {

namespace {

// Lamps of ring order A, from the top-left corner down the left side, along
// the bottom, up the right side and back along the top; offsets from the
// table's centre.
constexpr std::array<TablePoint, kLampCount> kLampOffsetsA = {{
    {-373, -337}, {-373, -268}, {-373, -199}, {-373, -130}, {-373, -61}, {-373, 8}, {-373, 77},
    {-373, 146}, {-280, 146}, {-187, 146}, {-95, 146}, {-2, 146}, {91, 146}, {183, 146},
    {275, 146}, {275, 77}, {275, 8}, {275, -61}, {275, -130}, {275, -199}, {275, -268},
    {275, -337}, {181, -337}, {88, -337}, {-84, -337}, {-188, -337}, {-280, -337},
}};
constexpr std::array<int, kChipCount> kChipRows = {-183, -125, -67, -9, 50, 108, 166, 224};

} // namespace

void TableState::ResetTableView()
{
    m_lMyAreaBet = {};
    m_bGameOver = false;
    m_lLightStep = 0;
    m_lMyTotalBet = 0;
    m_cbGoldShown = 0;
    m_lExtraStep = {};
    m_bResultKept = false;
}

void TableState::LayoutTableView(int width, int height)
{
    const int cx = width / 2, cy = height / 2;
    for (int k = 0; k < kAreaCount; ++k)
        m_ptArea[k] = {cx + 278 - 90 * k, cy + 232};
    for (int k = 0; k < kChipCount; ++k)
        m_ptChip[k] = {cx - 481, cy + kChipRows[k]};
    for (int i = 0; i < kLampCount; ++i) {
        m_ptLampA[i] = {cx + kLampOffsetsA[i].x, cy + kLampOffsetsA[i].y};
        m_ptLampB[kLampCount - 1 - i] = m_ptLampA[i];
    }
    m_ptAllIn = {cx - 491, cy + 305};
    m_ptLeave = {cx + 369, cy + 298};
    m_ptSound = {cx + 369, cy + 248};
    m_ptGold = {cx - 275, cy - 200};
}

} // namespace gems
