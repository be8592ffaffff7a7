// LevelTable: one table of levels read from a section of the table
// configuration file: up to 100 levels, each a threshold and a name, in
// file order. A value's level is the last one whose threshold it reaches.
#pragma once

#include "CString.h"
#include "WinTypes.h"

class CINIFile;

class LevelTable {
public:
    static constexpr int kMostLevels = 100;
    static constexpr int kNameCapacity = 32;

    // Reads ITEM_COUNT (default 25, at most 100 used) levels of the section,
    // threshold USER_LEVELi and name RANK_NAMEi; from level 1 on a
    // threshold of 0, or a missing one, ends the table early.
    void Load(const CINIFile& file, const WCHAR* section);

    int GetCount() const { return m_count; }
    LONGLONG GetThreshold(int index) const { return m_thresholds[index]; }
    // The name of the value's level; empty for an empty table.
    const WCHAR* NameOf(LONGLONG value) const;
    // The index of the first level whose threshold is above the value, or
    // the last index (-1 for an empty table) when there is none.
    int IndexOf(LONGLONG value) const;

private:
    int firstAbove(LONGLONG value) const;

    int m_count = 0;
    LONGLONG m_thresholds[kMostLevels] = {};
    WCHAR m_names[kMostLevels][kNameCapacity] = {};
};
