// The mahjong client's window messages to the game dialog, child window ids
// and resource ids.
#pragma once

#include "WinTypes.h"

namespace mahjong {

constexpr UINT kWmUserBase = 0x0400;
constexpr UINT WM_MJ_START = kWmUserBase + 100;
constexpr UINT WM_MJ_DISCARD = kWmUserBase + 101;
constexpr UINT WM_MJ_TRUSTEE = kWmUserBase + 102;
constexpr UINT WM_MJ_CHIPS12 = kWmUserBase + 105;
constexpr UINT WM_MJ_CHIPS8 = kWmUserBase + 106;
constexpr UINT WM_MJ_CHIPS4 = kWmUserBase + 107;
constexpr UINT WM_MJ_LEAVE = kWmUserBase + 108;
constexpr UINT WM_MJ_TING = kWmUserBase + 300;
constexpr UINT WM_MJ_ACTION = kWmUserBase + 301;

constexpr UINT kActionPanelId = 10;
constexpr UINT kScorePanelId = 200;
constexpr UINT kScoreCloseId = 100;

// The hand cursor over a tile or a panel row.
constexpr UINT kHandCursorId = 147;
constexpr UINT kIconId = 128;
constexpr UINT kOptionsTemplateId = 175;

} // namespace mahjong
