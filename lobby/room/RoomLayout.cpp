#include "RoomLayout.h"

#include <algorithm>

#include "RoomControlIds.h"

using room_controls::kSplitterWidth;
using room_controls::kTitleHeight;

namespace {

// The chat input is never narrower than this while the right panel shows.
constexpr int kChatInputLeast = 120;
// The input starts 77 pixels into the panel and ends 28 plus the send
// button's width before its right edge.
constexpr int kChatRowFixed = 77 + 28;

RECT RectOf(int x, int y, int width, int height)
{
    return RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
}

RECT RectOf(int x, int y, SIZE size)
{
    return RectOf(x, y, int(size.cx), int(size.cy));
}

}

int RoomChatRowNeed(int sendButtonWidth)
{
    return kChatRowFixed + kChatInputLeast + sendButtonWidth;
}

RoomPlacement LayOutRoom(const RoomLayoutInput& input)
{
    RoomPlacement placed;
    const int W = input.width;
    const int H = input.height;

    // The splitter: 78 % of the width at first, then the share the player
    // dropped it at, but never so far right that the panes of the right
    // panel are cut, nor left of two fifths of the width; at the right
    // edge while the right panel is folded away.
    placed.splitter = input.splitter;
    if (placed.splitter.forWidth <= 0) {
        placed.splitter.left = kRoomSplitterSharePercent;
        placed.splitter.forWidth = 100;
    }
    const int lower = W * 2 / 5;
    const int upper = std::max(lower, W - kSplitterWidth - 1 - input.rightPanelNeed);
    int s0 = W - kSplitterWidth;
    if (!placed.splitter.collapsed) {
        const int wanted = int(static_cast<long long>(placed.splitter.left) * W / placed.splitter.forWidth);
        s0 = std::min(std::max(std::min(wanted, upper), lower), W - kSplitterWidth);
    }
    s0 = std::max(0, s0);
    placed.splitterLeft = s0;
    placed.splitterRange = POINT{lower, upper};
    placed.splitterBar = RectOf(s0, 0, kSplitterWidth, H);
    if (!input.queueRoom)
        placed.grid = RectOf(0, kTitleHeight, s0, H - 29);

    const int S = s0 + kSplitterWidth;
    const int q = H * 3 / 7;
    const int u = input.userListHeight;
    // The panes start one pixel right of the bar and end at the window's
    // right edge.
    const int paneWidth = W - S - 1;
    placed.userList = RectOf(S + 1, 1, paneWidth, q - u);
    placed.queueButton = RectOf(s0 / 2 - 30, H / 2 + 20, input.queueButton);
    placed.queueCount = RECT{s0 / 2 - 80, H / 2 - 80, s0 / 2 + 200, H / 2};
    placed.title = RECT{40, 0, std::max(40, s0 - 208), kTitleHeight};

    const SIZE e = input.emoticonButton;
    for (int i = 0; i < 3; ++i)
        placed.chatButtons[size_t(i)] = RectOf(S + 15 + i * (int(e.cx) + 5), H - 60, e);
    // The boxes are as high as the send button; their lists open below.
    const SIZE send = input.sendButton;
    placed.chatTarget = RectOf(S + 5, H - 28, 70, int(send.cy));
    placed.chatInput = RectOf(S + 77, H - 28, W - S - 105 - int(send.cx), int(send.cy));
    placed.sendButton = RectOf(std::max(S, W - int(send.cx) - 17), H - 28, send);

    // The item area in the band under the user list, 4 pixels below it;
    // the chat pane starts below the band, or below the item area where
    // that reaches further down.
    const int itemsTop = q - u + 4;
    placed.itemArea = RECT{S, itemsTop, W, H};
    const int chatTop = std::max(q + 38, itemsTop + input.itemAreaHeight);
    const int chatBottom = input.chatEnabled ? H - 62 : H - 6;
    placed.chatPane = RectOf(S + 1, chatTop, paneWidth, chatBottom - chatTop);
    placed.band = RECT{S, itemsTop, W, chatTop};

    // The toolbar, right to left from 12 pixels before the splitter; the
    // lock and bank buttons take the automatic seat button's size.
    int x = s0 - 12 - int(input.exitButton.cx);
    placed.toolbar[0] = RectOf(x, 0, input.exitButton);
    x -= int(input.searchButton.cx);
    placed.toolbar[1] = RectOf(x, 0, input.searchButton);
    for (size_t i = 2; i < placed.toolbar.size(); ++i) {
        x -= int(input.joinButton.cx);
        placed.toolbar[i] = RectOf(x, 0, input.joinButton);
    }
    return placed;
}
