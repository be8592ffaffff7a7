// The tables of one room as the room and its seating rules see them: per
// table the lock and playing flags, the chair users, the chair marked for
// the start button and the note. The table grid draws from this state and
// is told which table to redraw; nothing here knows a window.
#pragma once

#include <functional>
#include <vector>

#include "WinTypes.h"

class IUserItem;

constexpr WORD kMaxTableChairs = 8;

struct tagTableState {
    BYTE cbLocked = 0;
    BYTE cbPlaying = 0;
    WORD wTableID = 0xFFFF;
    WORD wMarkedChair = 0xFFFF;
    WORD wChairCount = 0;
    WORD wTableFace = 1;
    WCHAR szNote[64] = {};
    IUserItem* chairUsers[kMaxTableChairs] = {};
};

class TableStates {
public:
    // Tables 0 .. tableCount - 1; in a room with a single table the table
    // counts one chair of its own, while the room's chair count stays what
    // a click on it can find (CountChairs).
    void Init(WORD tableCount, WORD chairCount, WORD tableFace);
    void Clear();

    WORD CountTables() const { return static_cast<WORD>(m_tables.size()); }
    WORD CountChairs() const { return m_chairCount; }
    // The drawing style of table 0, which also decides when the game client
    // starts; 1 when there are no tables yet.
    WORD TableFace() const { return m_tables.empty() ? WORD(1) : m_tables[0].wTableFace; }

    tagTableState* GetStateBlock(WORD table);
    const tagTableState* GetStateBlock(WORD table) const;

    // Null for a missing table, a chair above 7 or either value 0xFFFF.
    IUserItem* GetChairUser(WORD table, WORD chair) const;
    bool SetChairUser(WORD table, WORD chair, IUserItem* user);
    bool SetLocked(WORD table, bool locked);
    bool SetPlaying(WORD table, bool playing);
    bool IsLocked(WORD table) const;
    bool IsPlaying(WORD table) const;
    // Empty chairs below the table's chair count; `lastFree` the highest of
    // them, 0xFFFF when none.
    int CountFreeChairs(WORD table, WORD& lastFree) const;
    // Forgets a user on every chair (a user reset or the user leaving).
    void ClearUserEverywhere(IUserItem* user);

    // Told with the table number whenever something drawn changed.
    std::function<void(WORD table)> onChanged;

private:
    void changed(WORD table)
    {
        if (onChanged)
            onChanged(table);
    }

    std::vector<tagTableState> m_tables;
    WORD m_chairCount = 0;
};
