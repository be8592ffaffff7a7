// CGameOption: the player's table rules for one game kind, stored in the
// registry in a section named by the kind's name, so that two kinds of the
// same name share one set of values.
#pragma once

#include "CString.h"
#include "WinTypes.h"

class CListKind;

class CGameOption {
public:
    CGameOption(WORD kindId, const CListKind* kindItem);
    virtual ~CGameOption() = default;

    // Reads the nine values, each with its current value as the default.
    void Load();
    void Save() const;

    // The registry section: the kind's name as the server list gives it.
    CString GetSectionName() const;

    WORD m_wKindID;
    const CListKind* m_pListKind;
    LONGLONG m_lMaxScore = 0;
    LONGLONG m_lLessScore = 0;
    bool m_bLimitScore = false;
    WORD m_wNetDelay = 500;
    bool m_bLimitDelay = false;
    WORD m_wFleeRate = 5000;
    bool m_bLimitFlee = false;
    WORD m_wWinRate = 0;
    bool m_bLimitWin = false;
};
