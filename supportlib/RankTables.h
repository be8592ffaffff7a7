// RankTables: the level tables behind the level-name service. The common
// table (section USER_SCORE_LEVEL) is read once for names and, separately,
// once for indexes, each on its first use and never again; a game kind's
// table (section GAMERANK_<kind>) is read anew on every request that needs
// it, so an operator's edit of a kind's levels shows at once.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include "LevelTable.h"

class RankTables {
public:
    explicit RankTables(CString configPath);

    // Images/Room/TableConfig.ini of the program folder, shared by the
    // whole process.
    static RankTables& Shared();

    // Types 2, 4 and 8 name from the common table; other types from the
    // kind's table when it names the value, else from the common one.
    const WCHAR* NameFor(WORD kindId, LONGLONG value, WORD type);
    int IndexFor(LONGLONG value);

private:
    const LevelTable& commonNames();

    CString m_configPath;
    bool m_commonNamesRead = false;
    bool m_commonIndexesRead = false;
    LevelTable m_commonNames;
    LevelTable m_commonIndexes;
    LevelTable m_kindTable;
};
