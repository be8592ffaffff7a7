/*
 * Works out a player's win and flee rates and tests the player against a set of seat limits,
 * answering with the message for the first limit broken.
 */
#include "SeatLimits.h"

#include "UserItem.h"

WORD WinRateOf(IUserItem& user)
{
    const LONG played = user.GetGamesPlayed();
    if (played <= 0)
        return 0;
    // The product is taken in 64 bits, since 500000 wins times 10000 would not fit in 32; 30 wins
    // in 80 games give 3750.
    return static_cast<WORD>(ULONGLONG(user.GetRecord()->score.dwWinCount) * 10000 / ULONGLONG(DWORD(played)));
}

WORD FleeRateOf(IUserItem& user)
{
    const LONG played = user.GetGamesPlayed();
    if (played <= 0)
        return 0;
    return static_cast<WORD>(ULONGLONG(user.GetRecord()->score.dwFleeCount) * 10000 / ULONGLONG(DWORD(played)));
}

SeatRefusal CheckSeatLimits(const SeatLimits& limits, IUserItem& user)
{
    const tagUserData& record = *user.GetRecord();
    if (limits.limitDelay && record.wNetDelay > limits.netDelay)
        return {u"STR128", u"[ %s ] 的网络延时太高了，与你的设置不符！ "};
    if (limits.limitDetest && record.cbRelation == 2)
        return {u"STR129", u"你设置了不与不受欢迎的玩家游戏，此桌有你不欢迎的玩家 [ %s ] ！"};
    // A player without games has rate 0 and so fails any minimum above 0.
    if (limits.limitWin && WinRateOf(user) < limits.winRate)
        return {u"STR130", u"[ %s ] 的胜率太低了，与你的设置不符！"};
    if (limits.limitFlee) {
        const WORD flee = FleeRateOf(user);
        if (flee != 0 && flee > limits.fleeRate)
            return {u"STR131", u"[ %s ] 的逃跑率太高了，与你的设置不符！"};
    }
    if (limits.limitScore) {
        // Both bounds are inclusive: a value equal to maxScore or lessScore passes.
        if (record.score.lGameCoins > limits.maxScore)
            return {u"STR132", u"[ %s ] 的积分太高了，与你的设置不符！"};
        if (record.score.lGameCoins < limits.lessScore)
            return {u"STR133", u"[ %s ] 的积分太低了，与你的设置不符！"};
    }
    return {};
}
