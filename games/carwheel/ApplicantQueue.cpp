/*
 * Keeps applicants in the order they were added, one row per nickname, with a scroll position over
 * them. Add, Remove and Update look the nickname up through Find, and VisibleRows copies out the
 * rows from m_firstRow on.
 */
#include "ApplicantQueue.h"

#include <algorithm>

namespace carwheel {

bool ApplicantQueue::Add(const std::u16string& nickname, std::int64_t amount)
{
    if (Find(nickname) >= 0)
        return false;
    m_rows.push_back({nickname, amount});
    return true;
}

void ApplicantQueue::Remove(const std::u16string& nickname)
{
    const int index = Find(nickname);
    if (index < 0)
        return;
    m_rows.erase(m_rows.begin() + index);
}

// An unknown nickname is ignored, not added.
void ApplicantQueue::Update(const std::u16string& nickname, std::int64_t amount)
{
    const int index = Find(nickname);
    if (index >= 0)
        m_rows[std::size_t(index)].amount = amount;
}

void ApplicantQueue::Clear()
{
    m_rows.clear();
    m_firstRow = 0;
}

int ApplicantQueue::Find(const std::u16string& nickname) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& row) { return row.nickname == nickname; });
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

bool ApplicantQueue::ScrollUp()
{
    if (m_firstRow < 1)
        return false;
    --m_firstRow;
    return true;
}

bool ApplicantQueue::ScrollDown()
{
    // Stops once the last row is in view, so a list that fits does not scroll.
    if (m_firstRow + kVisibleRows >= Count())
        return false;
    ++m_firstRow;
    return true;
}

std::vector<ApplicantQueue::Row> ApplicantQueue::VisibleRows() const
{
    // The end is held to the row count, so a short list gives fewer rows and an empty one none.
    const int end = std::min(m_firstRow + kVisibleRows, Count());
    std::vector<Row> shown;
    for (int i = m_firstRow; i < end; ++i)
        shown.push_back(m_rows[std::size_t(i)]);
    return shown;
}

} // namespace carwheel
