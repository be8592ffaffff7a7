/*
 * Keeps the queue as ready-made texts, so money is formatted when a row is added or updated, not
 * at each drawing. Add, Remove and Update all locate rows through Find.
 */
#include "ApplicantList.h"

#include <algorithm>

#include "MoneyText.h"

void ApplicantList::Add(const tagApplicantRow& row)
{
    if (Find(row.strUserName) >= 0)
        return;
    m_rows.push_back({row.strUserName, FormatMoney(row.lScore), row.cbMark ? u"1" : u"0"});
}

void ApplicantList::Remove(const CString& name)
{
    const int index = Find(name);
    if (index >= 0)
        m_rows.erase(m_rows.begin() + index);
}

void ApplicantList::Update(const tagApplicantRow& row)
{
    const int index = Find(row.strUserName);
    if (index >= 0)
        m_rows[std::size_t(index)].money = FormatMoney(row.lScore);
}

void ApplicantList::Clear()
{
    // With m_firstRow kept, DrawEnd can fall below it; a loop from one to the other then runs zero
    // times.
    m_rows.clear();
}

int ApplicantList::Find(const CString& name) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].name.CompareNoCase(name) == 0)
            return int(i);
    }
    return -1;
}

bool ApplicantList::ScrollUp()
{
    if (m_firstRow < 1)
        return false;
    --m_firstRow;
    return true;
}

bool ApplicantList::ScrollDown()
{
    // With five of seven rows visible, the first row goes no further than 2.
    if (m_firstRow + m_visibleRows >= Count())
        return false;
    ++m_firstRow;
    return true;
}

int ApplicantList::DrawEnd() const
{
    return std::min(m_firstRow + m_visibleRows, Count());
}
