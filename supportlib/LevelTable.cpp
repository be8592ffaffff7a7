/*
 * Fills fixed arrays from a configuration section and searches them linearly. NameOf and IndexOf
 * read the same search differently: with thresholds 0, 100 and 200, the value 150 gets the name of
 * level 1 but index 2.
 */
#include "LevelTable.h"

#include "IniFile.h"

namespace {

CString numberedKey(const WCHAR* stem, int number)
{
    CString key;
    key.Format(u"%s%d", stem, number);
    return key;
}

}

void LevelTable::Load(const CINIFile& file, const WCHAR* section)
{
    int wanted = file.GetKeyVal(section, u"ITEM_COUNT", 25);
    if (wanted > kMostLevels)
        wanted = kMostLevels;

    m_count = 0;
    for (int i = 0; i < wanted; ++i) {
        int threshold = file.GetKeyVal(section, numberedKey(u"USER_LEVEL", i), 0);
        if (i >= 1 && threshold == 0)
            break;
        m_thresholds[i] = threshold;
        CString name = file.GetKeyVal(section, numberedKey(u"RANK_NAME", i), u"");
        WideCopy(m_names[i], kNameCapacity, name);
        m_count = i + 1;
    }
}

const WCHAR* LevelTable::NameOf(LONGLONG value) const
{
    if (m_count == 0)
        return u"";
    int above = firstAbove(value);
    if (above < 0)
        return m_names[m_count - 1];
    // A value below the first threshold still gets the first name.
    return m_names[above == 0 ? 0 : above - 1];
}

int LevelTable::IndexOf(LONGLONG value) const
{
    int above = firstAbove(value);
    return above < 0 ? m_count - 1 : above;
}

// Takes the first match in file order, so thresholds must ascend for levels to come out right.
int LevelTable::firstAbove(LONGLONG value) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_thresholds[i] > value)
            return i;
    return -1;
}
