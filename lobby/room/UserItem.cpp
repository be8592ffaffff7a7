/*
 * Fills, updates and resets the single record behind a user item, with a flag that tells an item
 * in use from a cleared one.
 */
#include "UserItem.h"

LONG CUserItem::GetGamesPlayed()
{
    const tagUserScore& s = m_record.score;
    return static_cast<LONG>(s.dwWinCount + s.dwLostCount + s.dwDrawCount + s.dwFleeCount);
}

void CUserItem::StoreStatus(const tagUserStatus& status)
{
    m_record.wTableID = status.wTableID;
    m_record.wChairID = status.wChairID;
    m_record.wNetDelay = status.wNetDelay;
    m_record.cbUserStatus = status.cbUserStatus;
}

void CUserItem::TakeIntoUse(const tagUserData& record)
{
    m_inUse = true;
    m_record = record;
}

void CUserItem::Clear()
{
    m_inUse = false;
    m_record = tagUserData {};
    // Zero is a real table and chair number, so the no-seat values must follow the zeroing.
    m_record.wTableID = kNoTable;
    m_record.wChairID = kNoChair;
}
