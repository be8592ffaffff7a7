/*
 * Keeps a flat, unsorted list of user records and serves lookups by scanning it from the front.
 * Put holds each user id to a single record, which is why the id lookups may stop at the first
 * hit. The pointers handed out point into the vector, so use them before the next Put, removal or
 * Clear.
 */
#include "TableUsers.h"

#include <algorithm>

bool TableUsers::Put(const tagUserData& user)
{
    // Replacing comes before the size check, so a known user can still be updated when 512 records
    // are held.
    if (tagUserData* known = Find(user.dwUserID)) {
        *known = user;
        return true;
    }
    if (m_users.size() >= kMaxTableUsers)
        return false;
    m_users.push_back(user);
    return true;
}

const tagUserData* TableUsers::SetStatus(DWORD userId, BYTE status, WORD netDelay)
{
    tagUserData* user = Find(userId);
    if (!user)
        return nullptr;
    if (status == US_NULL || status == US_FREE) {
        // The pointer's distance from data() is the index to erase; later records move down one
        // place.
        m_users.erase(m_users.begin() + (user - m_users.data()));
        return nullptr;
    }
    user->cbUserStatus = status;
    user->wNetDelay = netDelay;
    return user;
}

const tagUserData* TableUsers::SetScore(const ChannelUserScore& score)
{
    tagUserData* user = Find(score.userId);
    if (!user)
        return nullptr;
    user->score.lScore = score.score;
    user->score.lGameCoins = score.gameGold;
    user->score.dwWinCount = score.winCount;
    user->score.dwLostCount = score.lostCount;
    user->score.dwDrawCount = score.drawCount;
    user->score.dwFleeCount = score.fleeCount;
    user->score.dwExperience = score.experience;
    user->lBankAmount = score.bankAmount;
    return user;
}

void TableUsers::Clear()
{
    m_users.clear();
}

const tagUserData* TableUsers::ByUserId(DWORD userId) const
{
    const auto found = std::find_if(m_users.begin(), m_users.end(),
                                    [userId](const tagUserData& user) { return user.dwUserID == userId; });
    return found == m_users.end() ? nullptr : &*found;
}

const tagUserData* TableUsers::ByChair(WORD table, WORD chair) const
{
    if (table == kNoTable || chair == kNoChair)
        return nullptr;
    for (const tagUserData& user : m_users) {
        if (user.wTableID == table && user.wChairID == chair && user.cbUserStatus != US_LOOKON)
            return &user;
    }
    return nullptr;
}

tagUserData* TableUsers::Find(DWORD userId)
{
    // Shares the const search; dropping const is sound because this object is itself non-const
    // here.
    return const_cast<tagUserData*>(static_cast<const TableUsers*>(this)->ByUserId(userId));
}
