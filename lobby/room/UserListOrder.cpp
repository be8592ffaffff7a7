/*
 * Turns a user record into what a user list needs: a status icon, a column's text, and a place in
 * the sort order. Text and order are worked out separately, so a column can look blank and still
 * have a number to sort by. For sorting, OrderKeyOf takes the needed values out of a record once,
 * and CompareUserKeys ranks two such keys. A key also points back at its record, which must stay
 * in place while the key is used.
 */
#include "UserListOrder.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "CString.h"
#include "WireBytes.h"

namespace {

// Statuses 0 and 1 share column 0, 2 gives column 1, and 3 and 4 share column 2. From 5 on the
// column is the status less 2, so 5 gives 3, held at the last column.
int StatusColumn(BYTE status)
{
    if (status <= 2)
        return std::max(0, int(status) - 1);
    if (status <= 4)
        return 2;
    return std::min(kStatusIconColumns - 1, int(status) - 2);
}

// The first match wins, so a marked right hides the relation, and the relation hides both orders.
// Master order 1 asks for row 9, within the last row. Member orders 1, 2 and 3 give rows 4, 5 and
// 6, and higher ones stay at 6 so as not to run into row 7.
int StatusRow(const tagUserData& user)
{
    if (user.dwUserRight & kMarkedUserRight)
        return 7;
    if (user.cbRelation == 1)
        return 1;
    if (user.cbRelation == 2)
        return 2;
    if (user.cbMasterOrder != 0)
        return std::min(kStatusIconRows - 1, 8 + int(user.cbMasterOrder));
    if (user.cbMemberOrder != 0)
        return std::min(6, 3 + int(user.cbMemberOrder));
    return 0;
}

// The default stands for the flee rate; RateText is reached only with the four rate columns.
DWORD RateCount(const tagUserData& user, WORD dataId)
{
    switch (dataId) {
    case UCI_WIN_RATE:
        return user.score.dwWinCount;
    case UCI_LOST_RATE:
        return user.score.dwLostCount;
    case UCI_DRAW_RATE:
        return user.score.dwDrawCount;
    default:
        return user.score.dwFleeCount;
    }
}

// A number in decimal, right-aligned in at least `width` characters, as
// "%d" / "%3d" / "%I64d" write it: every arriving user has a dozen of these
// columns, so they are written straight rather than through the formatter.
void WriteDecimal(std::u16string& out, LONGLONG value, int width = 0)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room. to_chars writes no terminator, hence the length from its end pointer.
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    const size_t length = size_t(written.ptr - digits);
    // The value 7 at width 3 gets a pad of 2; 1234 at width 3 gets none and is written whole.
    const size_t pad = length < size_t(width) ? size_t(width) - length : 0;
    // Written unit by unit into the string's own storage: appending the
    // narrow digits as a range would build a wide copy of them first.
    out.resize(pad + length);
    std::fill_n(out.begin(), pad, u' ');
    std::copy(digits, written.ptr, out.begin() + ptrdiff_t(pad));
}

std::u16string RateText(const tagUserData& user, WORD dataId)
{
    const DWORD count = RateCount(user, dataId);
    const LONG played = GamesPlayed(user);
    // A count or total that is zero, or negative once read as signed, gives an empty cell. It also
    // keeps the division below from a zero divisor.
    if (LONG(count) <= 0 || played <= 0)
        return {};
    const double rate = double(count) * 100.0 / double(played);
    // Too small to show in two decimals: 1 in 20000 is 0.005 and leaves the cell empty. 1 in 20
    // gives " 5.00%", padded to line up with two-digit rates.
    if (rate < 0.01)
        return {};
    CString text;
    text.Format(u"%5.2f%%", rate);
    return text.str();
}

template <typename T>
int Numeric(T first, T second)
{
    // Compares instead of subtracting, because a difference such as 0.3 would become 0 as an int
    // and make two rates look equal.
    return first == second ? 0 : (first > second ? 1 : -1);
}

double RateOf(DWORD count, DWORD total)
{
    // 0 divided by 0 would be a NaN, which Numeric would rank below the other value whichever side
    // it stood on, and the sort would lose its consistent order.
    return total == 0 ? 0.0 : double(count) / double(total);
}

int Texts(const WCHAR* first, const WCHAR* second, size_t width)
{
    const std::u16string_view a = wire::fieldText(first, width);
    const std::u16string_view b = wire::fieldText(second, width);
    // Compares code unit by code unit, so case counts and no locale plays a part.
    const int order = a.compare(b);
    return order == 0 ? 0 : (order > 0 ? 1 : -1);
}

bool OrdersByText(WORD dataId)
{
    return dataId == UCI_NICKNAME || dataId == UCI_SIGNATURE || dataId == UCI_GROUP;
}

// The default is the group name; CompareUserKeys comes here only for columns that OrdersByText
// accepts.
int TextOrder(const tagUserData& a, const tagUserData& b, WORD dataId)
{
    switch (dataId) {
    case UCI_NICKNAME:
        return Texts(a.szNickname, b.szNickname, 32);
    case UCI_SIGNATURE:
        return Texts(a.szSignature, b.szSignature, 128);
    default:
        return Texts(a.szGroupName, b.szGroupName, 32);
    }
}

// The number a column orders by, for the columns that do not order by a
// text; 0 for a column that orders nothing. A long double holds every one
// of them exactly, 64-bit coins too.
long double NumberKey(const tagUserData& user, WORD dataId)
{
    switch (dataId) {
    case UCI_GAME_ID:
        return user.dwUserID;
    case UCI_TABLE:
        return user.wTableID;
    case UCI_NET_DELAY:
        return user.wNetDelay;
    case UCI_WIN:
        return user.score.dwWinCount;
    case UCI_LOST:
        return user.score.dwLostCount;
    case UCI_DRAW:
        return user.score.dwDrawCount;
    case UCI_FLEE:
        return user.score.dwFleeCount;
    case UCI_WIN_RATE:
        return RateOf(user.score.dwWinCount, user.score.dwWinCount + user.score.dwLostCount);
    case UCI_FLEE_RATE:
        return RateOf(user.score.dwFleeCount, DWORD(GamesPlayed(user)));
    case UCI_SCORE:
        return user.score.lScore;
    case UCI_GAME_COINS:
    case UCI_LEVEL:
        return user.score.lGameCoins;
    case UCI_GAMES_PLAYED:
        return GamesPlayed(user);
    case UCI_EXPERIENCE:
        return user.score.dwExperience;
    case UCI_GIFT_VALUE:
        return user.dwGiftValue;
    default:
        return 0;
    }
}

} // namespace

int UserStatusIcon(const tagUserData& user, bool queueRoom)
{
    if (queueRoom)
        return kQueueRoomIcon;
    // The icons are numbered row by row. A user with member order 2, status 2 and no higher mark
    // is in row 5, column 1, which is icon 5 * kStatusIconColumns + 1.
    return StatusRow(user) * kStatusIconColumns + StatusColumn(user.cbUserStatus);
}

LONG GamesPlayed(const tagUserData& user)
{
    // The sum is made unsigned and then read as signed, so a huge total can come out negative;
    // RateText checks for that.
    return LONG(user.score.dwWinCount + user.score.dwLostCount + user.score.dwDrawCount + user.score.dwFleeCount);
}

std::u16string UserColumnText(const tagUserData& user, WORD dataId, const UserColumnContext& context)
{
    std::u16string text;
    WriteUserColumnText(user, dataId, context, text);
    return text;
}

// Each branch replaces the whole of `out`, so a caller can pass the same string for cell after
// cell and reuse its storage.
void WriteUserColumnText(const tagUserData& user, WORD dataId, const UserColumnContext& context, std::u16string& out)
{
    switch (dataId) {
    case UCI_GAME_ID:
        return WriteDecimal(out, LONG(user.dwGameID));
    case UCI_NICKNAME:
        out.assign(wire::fieldText(user.szNickname, 32));
        return;
    case UCI_TABLE:
        // Table numbers count from 0 but are shown from 1: table 0 reads "  1". The no-table value
        // must be caught first, or it would be shown as a number.
        if (user.wTableID == kNoTable)
            out.clear();
        else
            WriteDecimal(out, LONG(user.wTableID) + 1, 3);
        return;
    case UCI_NET_DELAY:
        return WriteDecimal(out, LONG(user.wNetDelay));
    case UCI_WIN:
        return WriteDecimal(out, LONG(user.score.dwWinCount));
    case UCI_LOST:
        return WriteDecimal(out, LONG(user.score.dwLostCount));
    case UCI_DRAW:
        return WriteDecimal(out, LONG(user.score.dwDrawCount));
    case UCI_FLEE:
        return WriteDecimal(out, LONG(user.score.dwFleeCount));
    case UCI_WIN_RATE:
    case UCI_LOST_RATE:
    case UCI_DRAW_RATE:
    case UCI_FLEE_RATE:
        out = RateText(user, dataId);
        return;
    case UCI_SCORE:
        return WriteDecimal(out, user.score.lScore);
    case UCI_GAME_COINS:
        return WriteDecimal(out, user.score.lGameCoins);
    case UCI_GAMES_PLAYED:
        return WriteDecimal(out, GamesPlayed(user));
    case UCI_EXPERIENCE:
        return WriteDecimal(out, LONG(user.score.dwExperience));
    case UCI_LEVEL: {
        // Emptied first, so that a missing lookup function or a level without a name leaves a
        // blank cell and not the previous text.
        out.clear();
        if (context.levelName == nullptr)
            return;
        // Level type 2 looks the name up by experience, any other type by game coins.
        const LONGLONG value = context.levelType == 2 ? LONGLONG(LONG(user.score.dwExperience)) : user.score.lGameCoins;
        if (const WCHAR* name = context.levelName(context.levelOwner, context.kindId, value, context.serverType))
            out.assign(name);
        return;
    }
    case UCI_SIGNATURE:
        out.assign(wire::fieldText(user.szSignature, 128));
        return;
    case UCI_GIFT_VALUE:
        return WriteDecimal(out, LONG(user.dwGiftValue));
    default:
        out.clear();
        return;
    }
}

UserOrderKey OrderKeyOf(const tagUserData& user, WORD dataId)
{
    UserOrderKey key;
    key.userId = user.dwUserID;
    key.memberOrder = user.cbMemberOrder;
    key.isFriend = user.cbRelation == 1;
    // A text column stores 0 here, as its text is read through `record` when keys are compared. A
    // key is thus good only for the column it was made for.
    key.number = OrdersByText(dataId) ? 0 : NumberKey(user, dataId);
    key.record = &user;
    return key;
}

int CompareUserKeys(const UserOrderKey& first, const UserOrderKey& second, WORD dataId, bool ascending, DWORD ownUserId)
{
    // Must come before the own-user tests: otherwise the own user compared with itself would rank
    // before itself, which a sort does not allow.
    if (first.userId == second.userId)
        return 0;
    // This rule and the member and friend rules return before `ascending` is looked at, so the own
    // user stays on top and higher member orders stay ahead in both directions.
    if (first.userId == ownUserId)
        return -1;
    if (second.userId == ownUserId)
        return 1;
    if (first.memberOrder != second.memberOrder)
        return first.memberOrder > second.memberOrder ? -1 : 1;
    if (dataId == UCI_NICKNAME && first.isFriend != second.isFriend)
        return first.isFriend ? -1 : 1;
    const int order =
        OrdersByText(dataId) ? TextOrder(*first.record, *second.record, dataId) : Numeric(first.number, second.number);
    // Only the column's own order is turned round. For scores 50 and 80, Numeric gives -1;
    // descending makes it 1, and 80 comes first. Equal values give 0 and leave the order to the
    // caller's sort.
    return ascending ? order : -order;
}

int CompareUsers(const tagUserData& first, const tagUserData& second, WORD dataId, bool ascending, DWORD ownUserId)
{
    // Builds both keys anew at each call, which suits a single comparison; for a long list, keys
    // made once per user save that work.
    return CompareUserKeys(OrderKeyOf(first, dataId), OrderKeyOf(second, dataId), dataId, ascending, ownUserId);
}
