// The strip of past rounds: a ring of 256 entries of the round's door flags
// and my bet mask, the fourteen columns shown with the buttons that move
// them, each column's picture cells and every door's win rate.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "WinTypes.h"

namespace smallnine {

class RoundHistory {
public:
    static constexpr int kRing = 256;
    static constexpr int kShown = 14;

    struct Entry {
        BYTE flags = 0;
        BYTE mask = 0;
    };

    // Adds the round; the strip moves to show the last fourteen. Returns
    // whether the older and newer buttons change (see the two below).
    void AddHistoryEntry(BYTE flags, BYTE mask);
    // One round older / newer; false when the strip did not move.
    bool ShowOlder();
    bool ShowNewer();
    // The ring's places start again; its contents stay (and keep counting
    // in the win rates until overwritten).
    void ResetPlaces();

    bool OlderEnabled() const { return m_olderEnabled; }
    bool NewerEnabled() const { return m_newerEnabled; }
    int Count() const { return (m_head - m_tail + kRing) % kRing; }
    int FirstVisible() const { return m_firstVisible; }
    // The ring indices of the columns shown, left to right.
    std::vector<int> ShownColumns() const;
    const Entry& At(int index) const { return m_ring[std::size_t(index)]; }

    // The picture cell (0 to 5) of a door (its win and lower bits) in an entry.
    static int Cell(const Entry& entry, BYTE winBit, BYTE lowerBit);
    // The win rates of ShunMen, DuiMen and DaoMen over every non-empty
    // entry of the ring, as "66.67%"; empty when there is none.
    std::vector<std::u16string> WinRates() const;

private:
    std::array<Entry, kRing> m_ring{};
    int m_head = 0;
    int m_tail = 0;
    int m_firstVisible = 0;
    bool m_olderEnabled = false;
    bool m_newerEnabled = false;
};

} // namespace smallnine
