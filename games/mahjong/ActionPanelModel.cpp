/*
 * Turns an offer of mahjong actions into panel rows, geometry and the message for a click.
 * ShowActions stores the offer and counts its rows; WindowRect and RowAt work from that count,
 * while Rows builds the row contents afresh on each call. SetHovered keeps the row that Click
 * later looks up, so the row order must be the same in drawing and hit testing.
 */
#include "ActionPanelModel.h"

#include <algorithm>

namespace mahjong {

namespace {
// For the chows the index is the offered tile's place in the run: tile 5 with ActionChiRight,
// index 2, gives 3, 4, 5.
constexpr ActionMask kRowBits[4] = {ActionChiLeft, ActionChiCentre, ActionChiRight, ActionPeng};
constexpr UINT kChoiceMessage = 301;
constexpr UINT kTingMessage = 300;
} // namespace

void ActionPanelModel::ShowActions(TileCode actionTile, ActionMask actionMask, const tagGangChoices& choices)
{
    tile = actionTile;
    mask = actionMask;
    rowCount = 0;
    hovered = kNoRow;
    // Rows stops at the first 0, so kongs left from an earlier offer would otherwise show again.
    gangTiles.fill(0);
    const std::size_t gangs = std::min<std::size_t>(choices.count, gangTiles.size());
    for (std::size_t i = 0; i < gangs; ++i) {
        gangTiles[i] = choices.tiles[i];
        ++rowCount;
    }
    // The kong bit makes no row of its own: kong rows come from the choices.
    for (ActionMask bit : kRowBits)
        if (mask & bit)
            ++rowCount;
    visible = true;
}

std::vector<PanelRow> ActionPanelModel::Rows() const
{
    std::vector<PanelRow> rows;
    for (int d = 0; d < 4; ++d) {
        const ActionMask bit = kRowBits[d];
        if (!(mask & bit))
            continue;
        PanelRow row;
        if (bit == ActionPeng) {
            row.tiles = {tile, tile, tile, 0};
            row.labelCell = 1;
        } else {
            for (int k = 0; k < 3; ++k)
                row.tiles[std::size_t(k)] = TileCode(tile - d + k);
            row.labelCell = 0;
        }
        row.choice = {kChoiceMessage, bit, LPARAM(tile)};
        rows.push_back(row);
    }
    for (TileCode gang : gangTiles) {
        if (gang == 0)
            break;
        PanelRow row;
        row.tiles = {gang, gang, gang, gang};
        row.tileCount = 4;
        row.labelCell = 3;
        row.choice = {kChoiceMessage, ActionGang, LPARAM(gang)};
        rows.push_back(row);
    }
    return rows;
}

CRect ActionPanelModel::WindowRect() const
{
    const int top = anchorY - kRowHeight * rowCount - 41;
    const int extra = rowCount > 0 ? 5 : 0;
    const int x = anchorX - kPanelWidth;
    const int y = top - extra;
    // The bottom always comes out at anchorY, so the panel grows upward: two rows give a height of
    // 41 + 110 + 5 = 156.
    return CRect(x, y, x + kPanelWidth, y + 41 + kRowHeight * rowCount + extra);
}

std::array<CPoint, 3> ActionPanelModel::ButtonPlaces(int bw, int bh) const
{
    const int y = WindowRect().Height() - bh - 9;
    // Leaves 3 pixels between buttons and 8 to the right of the last.
    return {CPoint(159 - 3 * bw, y), CPoint(162 - 2 * bw, y), CPoint(165 - bw, y)};
}

BYTE ActionPanelModel::RowAt(CPoint point, int clientWidth) const
{
    if (rowCount == 0)
        return kNoRow;
    if (point.x >= 5 && point.x < clientWidth - 5 && point.y >= 5 && point.y < kRowHeight * rowCount + 5)
        return BYTE((point.y - 7) / kRowHeight);
    return kNoRow;
}

bool ActionPanelModel::SetHovered(BYTE row)
{
    if (row == hovered)
        return false;
    hovered = row;
    return true;
}

std::optional<PanelChoice> ActionPanelModel::Click() const
{
    if (hovered == kNoRow)
        return std::nullopt;
    const std::vector<PanelRow> rows = Rows();
    // SetHovered accepts any number, so the index is checked here.
    if (hovered >= rows.size())
        return std::nullopt;
    return rows[hovered].choice;
}

PanelChoice ActionPanelModel::ButtonChoice(UINT button)
{
    switch (button) {
    case kPanelButtonWin: return {kChoiceMessage, ActionHu, 0};
    case kPanelButtonTing: return {kTingMessage, 0, 0};
    // Pass, like any other id, sends an action with code 0.
    default: return {kChoiceMessage, 0, 0};
    }
}

} // namespace mahjong
