/*
 * Passes name and index requests on to a RankTables held by reference, which must outlive this
 * object.
 */
#include "GameRankManager.h"

CGameRankManager::CGameRankManager(RankTables& tables) : m_tables(tables)
{
}

bool CGameRankManager::IsValid()
{
    return m_validity.isSet();
}

bool CGameRankManager::Release()
{
    // Deletes the object itself, so it must come from new.
    if (IsValid())
        delete this;
    return true;
}

void* CGameRankManager::QueryInterface(REFGUID iid, DWORD version)
{
    return QueryOwnInterface<IGameRankManager>(this, IID_IGameRankManager, VER_IGameRankManager_Main, iid, version);
}

const WCHAR* CGameRankManager::GetRankName(WORD kindId, LONGLONG value, WORD type)
{
    return m_tables.NameFor(kindId, value, type);
}

// Kind and type are ignored: indexes come from the common table.
int CGameRankManager::GetRankIndex(WORD, WORD, LONGLONG value)
{
    return m_tables.IndexFor(value);
}
