/*
 * Keeps round results in a circular buffer with a movable window of columns over it. Adding writes
 * at m_head and pushes m_tail ahead when the two meet, so the strip spans at most 255 entries; the
 * older and newer steps move m_firstVisible by one place. The column list follows these indices,
 * but the win rates scan the whole buffer whatever the indices say.
 */
#include "RoundHistory.h"

#include <cstdio>

namespace smallnine {

void RoundHistory::AddHistoryEntry(BYTE flags, BYTE mask)
{
    m_ring[std::size_t(m_head)] = {flags, mask};
    m_head = (m_head + 1) % kRing;
    // Equal places mean an empty ring, so a full one gives up its oldest entry.
    if (m_head == m_tail) {
        m_tail = (m_tail + 1) % kRing;
        if (m_firstVisible < m_tail)
            m_firstVisible = m_tail;
    }
    if (Count() > kShown) {
        // Adding kRing keeps the difference from going negative: with m_head at 5, the first
        // column is (5 + 256 - 14) % 256 = 247.
        m_firstVisible = (m_head + kRing - kShown) % kRing;
        m_olderEnabled = true;
        m_newerEnabled = false;
    }
}

bool RoundHistory::ShowOlder()
{
    if (m_firstVisible == m_tail)
        return false;
    m_firstVisible = (m_firstVisible + kRing - 1) % kRing;
    if (m_firstVisible == m_tail)
        m_olderEnabled = false;
    m_newerEnabled = true;
    return true;
}

bool RoundHistory::ShowNewer()
{
    const int after = (m_head - m_firstVisible + kRing) % kRing;
    if (after == kShown)
        return false;
    m_firstVisible = (m_firstVisible + 1) % kRing;
    if (after == kShown + 1)
        m_newerEnabled = false;
    m_olderEnabled = true;
    return true;
}

void RoundHistory::ResetPlaces()
{
    m_head = m_tail = m_firstVisible = 0;
}

std::vector<int> RoundHistory::ShownColumns() const
{
    std::vector<int> columns;
    if (m_head == m_tail)
        return columns;
    for (int index = m_firstVisible; index != m_head && int(columns.size()) < kShown; index = (index + 1) % kRing)
        columns.push_back(index);
    return columns;
}

int RoundHistory::Cell(const Entry& entry, BYTE winBit, BYTE lowerBit)
{
    // The win bit outranks the lower bit. A win with its mask bit set gives 0, without it 1.
    int cell = (entry.flags & winBit) ? 0 : (entry.flags & lowerBit) ? 4 : 2;
    if ((entry.mask & winBit) == 0)
        ++cell;
    return cell;
}

std::vector<std::u16string> RoundHistory::WinRates() const
{
    int total = 0;
    int wins[3] = {0, 0, 0};
    static constexpr BYTE kWinBits[3] = {0x02, 0x08, 0x20}; // ShunMen, DuiMen, DaoMen
    for (const Entry& entry : m_ring) {
        // Slots never written have zero flags and must not count as rounds.
        if (entry.flags == 0)
            continue;
        ++total;
        for (int door = 0; door < 3; ++door)
            if (entry.flags & kWinBits[door])
                ++wins[door];
    }
    std::vector<std::u16string> rates;
    if (total == 0)
        return rates;
    for (int count : wins) {
        const float rate = float(count * 100.0 / total);
        char text[32];
        std::snprintf(text, sizeof text, "%.2f%%", double(rate));
        rates.emplace_back(text, text + std::char_traits<char>::length(text));
    }
    return rates;
}

} // namespace smallnine
