// Where the room window puts its panes for a client size: the splitter
// between the tables on the left and the people on the right, the table
// grid under the title strip, the toolbar above it, the user list, the item
// area and the chat pane on the right with the chat input's row at the
// bottom. Plain arithmetic over the sizes the windows have, so that the
// window code (RoomViewLayout.cpp) only applies the result.
#pragma once

#include <array>

#include "Geometry.h"
#include "WinTypes.h"

// Where the player keeps the splitter. It is kept as a share of the width
// it was set for, so that the room keeps its proportions when the frame is
// restored, resized or maximised.
struct RoomSplitterPlace {
    int left = 0;            // the bar's left edge ...
    int forWidth = 0;        // ... in a room this wide; 0: never placed
    bool collapsed = false;  // the right panel folded away by the bar's button
};

// What the layout starts from: the client size and the sizes of the
// windows it places at their own size.
struct RoomLayoutInput {
    int width = 0;
    int height = 0;
    RoomSplitterPlace splitter;
    // ROOM_USERLIST_HEIGHT of the skin: how much of the upper three
    // sevenths the user list leaves to the item area.
    int userListHeight = 78;
    bool queueRoom = false;
    bool chatEnabled = false;
    // The width the right panel's panes take whole (beside the pixel
    // between them and the splitter): the user list's columns, the item
    // area, the chat input's row.
    int rightPanelNeed = 0;
    // The height the item area takes under the user list.
    int itemAreaHeight = 0;
    SIZE emoticonButton{0, 0};   // the second emoticon button's size
    SIZE sendButton{0, 0};
    SIZE queueButton{0, 0};
    SIZE exitButton{0, 0};
    SIZE searchButton{0, 0};
    SIZE joinButton{0, 0};
};

struct RoomPlacement {
    // The splitter as the room keeps it after this layout.
    RoomSplitterPlace splitter;
    int splitterLeft = 0;
    // The bar's drag range: x lower, y upper.
    POINT splitterRange{};
    RECT splitterBar{};
    // The table grid; empty in a queue room, which shows no tables.
    RECT grid{};
    RECT userList{};
    // The item area under the user list: its top-left corner and the
    // space it may take.
    RECT itemArea{};
    // The band of the skin's view pictures under the user list: drawn from
    // its left to its right edge with their tops at its top, which is the
    // item area's.
    RECT band{};
    // The title strip's text: the game's and the server's names.
    RECT title{};
    // A queue room's count of those waiting, in the left panel.
    RECT queueCount{};
    RECT chatPane{};
    RECT queueButton{};
    // The emoticon, colour and clean-screen buttons, in this order.
    std::array<RECT, 3> chatButtons{};
    RECT chatTarget{};
    RECT chatInput{};
    RECT sendButton{};
    // The left panel's toolbar, right to left: exit room, search user,
    // automatic seat, lock, bank.
    std::array<RECT, 5> toolbar{};
};

// The right panel's narrowest width for the chat input's row: the target
// box, a usable input and the send button of this width.
int RoomChatRowNeed(int sendButtonWidth);

// The splitter's first place: 78 % of the width.
constexpr int kRoomSplitterSharePercent = 78;

RoomPlacement LayOutRoom(const RoomLayoutInput& input);
