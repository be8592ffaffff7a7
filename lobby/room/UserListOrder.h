// The rules of the room's user list that need no window: the status icon of
// a user, the text a column shows for a user and the order of two users
// under a column's sort. Columns name the value they show by the data id of
// the server's column description (main 3 sub 103).
#pragma once

#include <string>

#include "WinTypes.h"

#include "UserRecord.h"

// The data ids of the columns.
enum UserColumnId : WORD {
    UCI_GAME_ID = 1,
    UCI_NICKNAME = 2,
    UCI_TABLE = 101,
    UCI_NET_DELAY = 103,
    UCI_WIN = 200,
    UCI_LOST = 201,
    UCI_DRAW = 202,
    UCI_FLEE = 203,
    UCI_WIN_RATE = 204,
    UCI_LOST_RATE = 205,
    UCI_DRAW_RATE = 206,
    UCI_FLEE_RATE = 207,
    UCI_SCORE = 209,
    UCI_GAME_COINS = 210,
    UCI_GAMES_PLAYED = 211,
    UCI_EXPERIENCE = 212,
    UCI_LEVEL = 213,
    UCI_SIGNATURE = 215,
    UCI_GIFT_VALUE = 216,
    UCI_GROUP = 301,
};

// The icon strip holds ten rows of six: a row for who the user is to the
// player (friend, unwelcome, member, administrator), a column per status.
constexpr int kStatusIconColumns = 6;
constexpr int kStatusIconRows = 10;
// Every user of a queue room shows this one.
constexpr int kQueueRoomIcon = 48;
// A user-right bit whose holders show the row of their own.
constexpr DWORD kMarkedUserRight = 0x10000000;

int UserStatusIcon(const tagUserData& user, bool queueRoom);

// Games played: win + lost + draw + flee.
LONG GamesPlayed(const tagUserData& user);

// What a column shows for a user. The level column (213) asks `levelName`
// with the value it ranks by.
struct UserColumnContext {
    WORD kindId = 0;
    WORD serverType = 0;
    // GAME_LEVEL_TYPE of the skin: 2 ranks by experience, else by coins.
    int levelType = 1;
    const WCHAR* (*levelName)(void* owner, WORD kindId, LONGLONG value, WORD serverType) = nullptr;
    void* levelOwner = nullptr;
};
std::u16string UserColumnText(const tagUserData& user, WORD dataId, const UserColumnContext& context);
// The same text written over `out`, whose storage a caller writing many
// rows keeps from one to the next.
void WriteUserColumnText(const tagUserData& user, WORD dataId, const UserColumnContext& context, std::u16string& out);

// The order of two users under a column: negative when `first` goes first.
// The logged-on user always leads, then higher member orders; for the
// nickname column friends come next. Only the column's own key follows the
// direction (`ascending` false sorts descending). Equal keys compare equal,
// so a sort keeps their present order.
int CompareUsers(const tagUserData& first, const tagUserData& second, WORD dataId, bool ascending, DWORD ownUserId);

// What CompareUsers reads of a user under one column, read once: sorting
// many users by their keys touches no records but for the text columns.
struct UserOrderKey {
    DWORD userId = 0;
    BYTE memberOrder = 0;
    bool isFriend = false;
    // The column's value, for the columns that do not order by a text.
    long double number = 0;
    // The record, which the text columns order by.
    const tagUserData* record = nullptr;
};
UserOrderKey OrderKeyOf(const tagUserData& user, WORD dataId);
// CompareUsers of the two users the keys were read from, under the same
// column.
int CompareUserKeys(const UserOrderKey& first, const UserOrderKey& second, WORD dataId, bool ascending, DWORD ownUserId);
