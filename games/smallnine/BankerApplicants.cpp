/*
 * Keeps the rows in the order they were added and finds them by a linear search on the name, so
 * adding a listed name, or removing or updating an unlisted one, changes nothing.
 */
#include "BankerApplicants.h"

#include "MoneyFormat.h"

namespace smallnine {

void BankerApplicants::Add(const std::u16string& name, std::int64_t money, BYTE mark)
{
    if (Find(name) < 0)
        m_rows.push_back({name, money, mark});
}

void BankerApplicants::Remove(const std::u16string& name)
{
    const int index = Find(name);
    if (index >= 0)
        m_rows.erase(m_rows.begin() + index);
}

void BankerApplicants::Update(const std::u16string& name, std::int64_t money)
{
    const int index = Find(name);
    if (index >= 0)
        m_rows[std::size_t(index)].money = money;
}

int BankerApplicants::Find(const std::u16string& name) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].name == name)
            return int(i);
    return -1;
}

// The index must name an existing row: it isn't checked, so a -1 from Find must not be passed on.
std::vector<CString> BankerApplicants::Texts(int index) const
{
    const Row& row = m_rows[std::size_t(index)];
    return {CString(row.name.c_str()), FormatMoney(row.money), CString(row.mark ? u"1" : u"0")};
}

bool BankerApplicants::ScrollUp()
{
    if (m_firstRow <= 0)
        return false;
    --m_firstRow;
    return true;
}

// With 5 rows the first visible row stops at 2, because 2 + 3 reaches the count.
bool BankerApplicants::ScrollDown()
{
    if (m_firstRow + kVisibleRows >= Count())
        return false;
    ++m_firstRow;
    return true;
}

int BankerApplicants::DrawEnd() const
{
    const int end = m_firstRow + kVisibleRows;
    return end < Count() ? end : Count();
}

} // namespace smallnine
