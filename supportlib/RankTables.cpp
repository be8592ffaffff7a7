/*
 * Chooses which level table answers a request and loads it when needed. Names and indexes use
 * separate copies of the common table, each guarded by its own flag.
 */
#include "RankTables.h"

#include "IniFile.h"

namespace {

constexpr const WCHAR* kCommonSection = u"USER_SCORE_LEVEL";
constexpr int kConfigValueSize = 256;

}

RankTables::RankTables(CString configPath) : m_configPath(std::move(configPath))
{
}

RankTables& RankTables::Shared()
{
    static RankTables tables(CINIFile::GetAppPath() + u"Images/Room/TableConfig.ini");
    return tables;
}

const WCHAR* RankTables::NameFor(WORD kindId, LONGLONG value, WORD type)
{
    if (type == 2 || type == 4 || type == 8)
        return commonNames().NameOf(value);

    // The returned name can point into m_kindTable, which the next load overwrites, so callers
    // must copy it to keep it.
    CString section;
    section.Format(u"GAMERANK_%ld", static_cast<LONG>(kindId));
    m_kindTable.Load(CINIFile(m_configPath, kConfigValueSize), section);
    const WCHAR* name = m_kindTable.NameOf(value);
    // An empty name covers both a missing section and an unnamed level.
    return name[0] != 0 ? name : commonNames().NameOf(value);
}

int RankTables::IndexFor(LONGLONG value)
{
    if (!m_commonIndexesRead) {
        m_commonIndexes.Load(CINIFile(m_configPath, kConfigValueSize), kCommonSection);
        m_commonIndexesRead = true;
    }
    return m_commonIndexes.IndexOf(value);
}

const LevelTable& RankTables::commonNames()
{
    if (!m_commonNamesRead) {
        m_commonNames.Load(CINIFile(m_configPath, kConfigValueSize), kCommonSection);
        m_commonNamesRead = true;
    }
    return m_commonNames;
}
