// What the action panel offers and how it lies: one row per chow, pong or
// kong that may be made (tiles and label), the win, ready and pass buttons
// below, the panel's rectangle from its bottom-right anchor and which row a
// point hovers. The window CControlWnd paints and clicks through this.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Geometry.h"
#include "TileTypes.h"
#include "WinTypes.h"

namespace mahjong {

inline constexpr BYTE kNoRow = 0xFF;
inline constexpr int kPanelWidth = 173;
inline constexpr int kRowHeight = 55;

enum ActionPanelButton : UINT {
    kPanelButtonWin = 100,
    kPanelButtonTing = 101,
    kPanelButtonPass = 102,
};

// The message a row or button sends to the game dialog.
struct PanelChoice {
    UINT message; // offset from WM_USER: 300 ready, 301 an action
    WPARAM code;
    LPARAM tile;
    bool operator==(const PanelChoice&) const = default;
};

struct PanelRow {
    std::array<TileCode, 4> tiles {};
    int tileCount = 3;
    int labelCell = 0; // cell of the label strip: 0 chow, 1 pong, 3 kong
    PanelChoice choice {};
};

class ActionPanelModel {
public:
    void SetAnchor(int x, int y) { anchorX = x; anchorY = y; }
    void ShowActions(TileCode tile, ActionMask mask, const tagGangChoices& choices);

    std::vector<PanelRow> Rows() const;
    BYTE RowCount() const { return rowCount; }
    // The panel's rectangle in the parent's client area.
    CRect WindowRect() const;
    // The top-left corners of the win, ready and pass buttons of the size given.
    std::array<CPoint, 3> ButtonPlaces(int buttonWidth, int buttonHeight) const;
    bool WinEnabled() const { return (mask & ActionHu) != 0; }
    bool TingEnabled() const { return (mask & ActionTing) != 0; }
    // The row under a point of the panel's client area; kNoRow outside.
    BYTE RowAt(CPoint point, int clientWidth) const;
    // Stores the hovered row; true when it changed.
    bool SetHovered(BYTE row);
    BYTE Hovered() const { return hovered; }
    // The choice of the hovered row, if any.
    std::optional<PanelChoice> Click() const;
    static PanelChoice ButtonChoice(UINT button);

    ActionMask mask = 0;
    TileCode tile = 0;
    std::array<TileCode, 5> gangTiles {};
    bool visible = false;

private:
    int anchorX = 0;
    int anchorY = 0;
    BYTE rowCount = 0;
    BYTE hovered = kNoRow;
};

} // namespace mahjong
