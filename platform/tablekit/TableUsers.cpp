#include "TableUsers.h"

#include <algorithm>

bool TableUsers::Put(const tagUserData& user)
{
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
    user->lScore = score.score;
    user->lGameGold = score.gameGold;
    user->lWinCount = score.winCount;
    user->lLostCount = score.lostCount;
    user->lDrawCount = score.drawCount;
    user->lFleeCount = score.fleeCount;
    user->lExperience = score.experience;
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
    if (table == INVALID_TABLE || chair == INVALID_CHAIR)
        return nullptr;
    for (const tagUserData& user : m_users) {
        if (user.wTableID == table && user.wChairID == chair && user.cbUserStatus != US_LOOKON)
            return &user;
    }
    return nullptr;
}

tagUserData* TableUsers::Find(DWORD userId)
{
    return const_cast<tagUserData*>(static_cast<const TableUsers*>(this)->ByUserId(userId));
}
