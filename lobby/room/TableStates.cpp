/*
 * Holds the tables in one vector whose index is the table number. Lookups and changes to a single
 * table go through GetStateBlock, which turns a number out of range, 0xFFFF included, into null.
 * Setters report what they change through onChanged. The chair users are plain pointers that are
 * never deleted here, so a user must be cleared from the chairs before its item goes away.
 */
#include "TableStates.h"

void TableStates::Init(WORD tableCount, WORD chairCount, WORD tableFace)
{
    m_tables.assign(tableCount, tagTableState {});
    m_chairCount = chairCount;
    // Init(1, 100, face) gives the table wChairCount 1 while CountChairs answers 100.
    const WORD chairsPerView = tableCount == 1 ? WORD(1) : chairCount;
    for (WORD i = 0; i < tableCount; ++i) {
        m_tables[i].wTableID = i;
        m_tables[i].wChairCount = chairsPerView;
        m_tables[i].wTableFace = tableFace;
    }
}

void TableStates::Clear()
{
    m_tables.clear();
    m_chairCount = 0;
}

tagTableState* TableStates::GetStateBlock(WORD table)
{
    return table < m_tables.size() ? &m_tables[table] : nullptr;
}

const tagTableState* TableStates::GetStateBlock(WORD table) const
{
    return table < m_tables.size() ? &m_tables[table] : nullptr;
}

IUserItem* TableStates::GetChairUser(WORD table, WORD chair) const
{
    const tagTableState* state = GetStateBlock(table);
    // The limit is the array's size, not the table's chair count: chair 5 of a four-chair table is
    // accepted.
    if (state == nullptr || chair >= kMaxTableChairs)
        return nullptr;
    return state->chairUsers[chair];
}

bool TableStates::SetChairUser(WORD table, WORD chair, IUserItem* user)
{
    tagTableState* state = GetStateBlock(table);
    if (state == nullptr || chair >= kMaxTableChairs)
        return false;
    state->chairUsers[chair] = user;
    // Reported even when the same user is set again, unlike the flags below, which report only a
    // real change.
    changed(table);
    return true;
}

bool TableStates::SetLocked(WORD table, bool locked)
{
    tagTableState* state = GetStateBlock(table);
    if (state == nullptr)
        return false;
    if (bool(state->cbLocked) != locked) {
        state->cbLocked = locked ? 1 : 0;
        changed(table);
    }
    return true;
}

bool TableStates::SetPlaying(WORD table, bool playing)
{
    tagTableState* state = GetStateBlock(table);
    if (state == nullptr)
        return false;
    if (bool(state->cbPlaying) != playing) {
        state->cbPlaying = playing ? 1 : 0;
        changed(table);
    }
    return true;
}

bool TableStates::IsLocked(WORD table) const
{
    const tagTableState* state = GetStateBlock(table);
    return state != nullptr && state->cbLocked != 0;
}

bool TableStates::IsPlaying(WORD table) const
{
    const tagTableState* state = GetStateBlock(table);
    return state != nullptr && state->cbPlaying != 0;
}

// With 4 chairs and users on chairs 0 and 2, the count is 2 and `lastFree` ends as 3, since later
// chairs overwrite earlier ones.
int TableStates::CountFreeChairs(WORD table, WORD& lastFree) const
{
    lastFree = 0xFFFF;
    const tagTableState* state = GetStateBlock(table);
    if (state == nullptr)
        return 0;
    int count = 0;
    for (WORD chair = 0; chair < state->wChairCount && chair < kMaxTableChairs; ++chair) {
        if (state->chairUsers[chair] == nullptr) {
            ++count;
            lastFree = chair;
        }
    }
    return count;
}

// Looks at all eight slots because SetChairUser can fill those past the chair count. Expects a
// real user, as null would match the empty chairs. onChanged runs inside the loop, so its handler
// must not call Init or Clear.
void TableStates::ClearUserEverywhere(IUserItem* user)
{
    for (tagTableState& state : m_tables)
        for (WORD chair = 0; chair < kMaxTableChairs; ++chair)
            if (state.chairUsers[chair] == user) {
                state.chairUsers[chair] = nullptr;
                changed(state.wTableID);
            }
}
