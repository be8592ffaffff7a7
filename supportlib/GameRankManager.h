// CGameRankManager: the level-name service. Holds no tables of its own; it
// answers from the process's shared RankTables, or from the tables it was
// given.
#pragma once

#include "IGameRankManager.h"
#include "RankTables.h"
#include "ValidityMark.h"

class CGameRankManager final : public IGameRankManager {
public:
    explicit CGameRankManager(RankTables& tables = RankTables::Shared());
    ~CGameRankManager() override = default;

    bool IsValid() override;
    bool Release() override;
    void* QueryInterface(REFGUID iid, DWORD version) override;

    const WCHAR* GetRankName(WORD kindId, LONGLONG value, WORD type) override;
    int GetRankIndex(WORD kindId, WORD type, LONGLONG value) override;

private:
    ValidityMark m_validity;
    RankTables& m_tables;
};
