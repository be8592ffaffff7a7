/*
 * Loads and saves one game kind's limits in a profile section named after the kind, so kinds with
 * equal names share their settings. Load offers each member's present value as the default, and
 * Save writes the same nine keys. The list item is kept as a pointer and read on each call, so it
 * must not be null and must outlive those calls.
 */
#include "GameOption.h"

#include <algorithm>

#include "ProfileScore.h"

#include "ListItems.h"
#include "Profile.h"

CGameOption::CGameOption(WORD kindId, const CListKind* kindItem) : m_wKindID(kindId), m_pListKind(kindItem) {}

CString CGameOption::GetSectionName() const
{
    // The name field holds at most 32 characters; a name that fills it has
    // no terminator.
    const WCHAR* name = m_pListKind->GetRecord().kindName;
    const WCHAR* end = std::find(name, name + CountArray(m_pListKind->GetRecord().kindName), u'\0');
    // The explicit length is 3 for "ABC" and 32 for a full field, so nothing past the field is
    // read.
    return CString(name, static_cast<int>(end - name));
}

void CGameOption::Load()
{
    const CString section = GetSectionName();
    const WCHAR* name = section.GetString();
    m_lMaxScore = ReadProfileScore(name, u"MaxScore", m_lMaxScore);
    m_lLessScore = ReadProfileScore(name, u"LessScore", m_lLessScore);
    m_bLimitScore = GetProfileInt(name, u"LimitScore", m_bLimitScore) != 0;
    // Only the low 16 bits survive the cast: a stored 65537 loads as 1.
    m_wNetDelay = static_cast<WORD>(GetProfileInt(name, u"NetDelay", m_wNetDelay));
    m_bLimitDelay = GetProfileInt(name, u"LimitDelay", m_bLimitDelay) != 0;
    m_wFleeRate = static_cast<WORD>(GetProfileInt(name, u"FleeRate", m_wFleeRate));
    m_bLimitFlee = GetProfileInt(name, u"LimitFlee", m_bLimitFlee) != 0;
    m_wWinRate = static_cast<WORD>(GetProfileInt(name, u"WinRate", m_wWinRate));
    m_bLimitWin = GetProfileInt(name, u"LimitWin", m_bLimitWin) != 0;
}

void CGameOption::Save() const
{
    const CString section = GetSectionName();
    const WCHAR* name = section.GetString();
    WriteProfileInt(name, u"LimitScore", m_bLimitScore);
    WriteProfileScore(name, u"MaxScore", m_lMaxScore);
    WriteProfileScore(name, u"LessScore", m_lLessScore);
    WriteProfileInt(name, u"LimitDelay", m_bLimitDelay);
    WriteProfileInt(name, u"NetDelay", m_wNetDelay);
    WriteProfileInt(name, u"FleeRate", m_wFleeRate);
    WriteProfileInt(name, u"LimitFlee", m_bLimitFlee);
    WriteProfileInt(name, u"WinRate", m_wWinRate);
    WriteProfileInt(name, u"LimitWin", m_bLimitWin);
}
