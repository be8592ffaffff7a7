/*
 * Links list items into a tree and walks it for searches and player sums. Constructing an item
 * with a parent appends it to that parent's children; nothing here takes it out again, so an item
 * has to stay alive as long as its parent's children are walked. Searches test the item kind
 * before they cast to the class that holds the record. The deep walks keep their own stack on the
 * heap, so nesting depth does not use up the call stack.
 */
#include "ListItems.h"

#include <climits>
#include <new>
#include <vector>

CListItem::CListItem(CListItem* parent, ListItemKind itemKind)
    : m_parent(parent)
    , m_itemKind(itemKind)
{
    // When the append throws, the item is not built and the parent's
    // children are as they were.
    if (parent != nullptr)
        parent->m_children.Add(this);
}

void CListItem::ReserveChildren(size_t count)
{
    // Comparing with the room left below INT_MAX keeps the addition from overflowing and the cast
    // to int exact. A larger count is ignored, since reserving is only a hint.
    if (count > size_t(INT_MAX - m_children.GetCount()))
        return;
    try {
        m_children.Reserve(m_children.GetCount() + int(count));
    } catch (const std::bad_alloc&) {
    }
}

CListItem* CListItem::GetChildItem(int index) const
{
    // An index out of range gives null; the loops in this file stay below the child count and use
    // the result unchecked.
    if (index < 0 || index >= m_children.GetCount())
        return nullptr;
    return m_children[index];
}

namespace {

// The first direct child of `item` that is of `kind` and satisfies `match`.
template <typename Match>
CListItem* findDirectChild(const CListItem* item, ListItemKind kind, const Match& match)
{
    for (int i = 0; i < item->GetChildCount(); ++i) {
        CListItem* child = item->GetChildItem(i);
        // The kind test must come first: match casts the child to the class of that kind and reads
        // its record.
        if (child->GetItemKind() == kind && match(child))
            return child;
    }
    return nullptr;
}

// The deep search: the direct children first, then the same search in each
// child in order. Walked with a stack of its own, since stations may nest
// as deep as the server sends them.
template <typename Match>
CListItem* findDeep(const CListItem* start, ListItemKind kind, const Match& match)
{
    // A parent whose direct children did not match, with the index of the child to descend into
    // next.
    struct Frame {
        const CListItem* item;
        int nextChild;
    };
    std::vector<Frame> pending;
    const CListItem* current = start;
    for (;;) {
        // If the start has children A and B, B matches and A holds another match below it, B is
        // found first although A comes earlier.
        if (CListItem* found = findDirectChild(current, kind, match))
            return found;
        pending.push_back({current, 0});
        current = nullptr;
        // Climbs until some parent still has an unvisited child. An empty stack means that the
        // whole subtree has been searched.
        while (current == nullptr) {
            if (pending.empty())
                return nullptr;
            // The reference is valid only until the next push or pop, so the index is advanced
            // through it before either happens.
            Frame& top = pending.back();
            if (top.nextChild < top.item->GetChildCount())
                current = top.item->GetChildItem(top.nextChild++);
            else
                pending.pop_back();
        }
    }
}

} // namespace

CListType* CListItem::SearchTypeItem(WORD typeId) const
{
    return static_cast<CListType*>(findDirectChild(this, ListItem_Type, [&](const CListItem* item) {
        return static_cast<const CListType*>(item)->GetRecord().typeId == typeId;
    }));
}

CListKind* CListItem::SearchKindItem(WORD kindId) const
{
    return static_cast<CListKind*>(findDirectChild(this, ListItem_Kind, [&](const CListItem* item) {
        return static_cast<const CListKind*>(item)->GetRecord().kindId == kindId;
    }));
}

CListProcess* CListItem::SearchProcessItem(WORD kindId) const
{
    return static_cast<CListProcess*>(findDirectChild(this, ListItem_Process, [&](const CListItem* item) {
        return static_cast<const CListProcess*>(item)->GetRecord().kindId == kindId;
    }));
}

CListStation* CListItem::SearchStationItem(WORD kindId, WORD stationId, bool deep) const
{
    auto match = [&](const CListItem* item) {
        const tagListStationRecord& record = static_cast<const CListStation*>(item)->GetRecord();
        // Both ids must agree, so equal station ids of different kinds are kept apart.
        return record.kindId == kindId && record.stationId == stationId;
    };
    CListItem* found = deep ? findDeep(this, ListItem_Station, match) : findDirectChild(this, ListItem_Station, match);
    return static_cast<CListStation*>(found);
}

CListServer* CListItem::SearchServerItem(WORD kindId, WORD serverId, bool deep) const
{
    auto match = [&](const CListItem* item) {
        const tagListServerRecord& record = static_cast<const CListServer*>(item)->GetRecord();
        return record.kindId == kindId && record.serverId == serverId;
    };
    CListItem* found = deep ? findDeep(this, ListItem_Server, match) : findDirectChild(this, ListItem_Server, match);
    return static_cast<CListServer*>(found);
}

DWORD SumServerOnline(const CListItem& item)
{
    // Stations nest as deep as the server sends them: a stack of our own.
    DWORD total = 0;
    // The start item's own count is not added, only those of servers below it. Only stations are
    // descended into, so a game type, whose children are kinds, gives 0. A kind with a server of
    // 10 players and a station holding servers of 5 and 7 gives 22.
    std::vector<const CListItem*> pending {&item};
    while (!pending.empty()) {
        const CListItem* current = pending.back();
        pending.pop_back();
        for (int i = 0; i < current->GetChildCount(); ++i) {
            const CListItem* child = current->GetChildItem(i);
            if (child->GetItemKind() == ListItem_Server)
                total += static_cast<const CListServer*>(child)->GetRecord().onlineCount;
            else if (child->GetItemKind() == ListItem_Station)
                pending.push_back(child);
        }
    }
    return total;
}

CListType::CListType(CListItem* parent, const tagListTypeRecord& record)
    : CListItem(parent, ListItem_Type)
    , m_record(record)
{
}

CListKind::CListKind(CListItem* parent, const tagListKindRecord& record, bool installed)
    : CListItem(parent, ListItem_Kind)
    , m_installed(installed)
    , m_record(record)
{
}

CListProcess::CListProcess(CListItem* parent, const tagListProcessRecord& record, bool installed)
    : CListItem(parent, ListItem_Process)
    , m_installed(installed)
    , m_record(record)
{
}

// The kind is passed beside the parent because a station may stand under another station, where
// the parent is not the kind.
CListStation::CListStation(CListItem* parent, CListKind* owningKind, const tagListStationRecord& record)
    : CListItem(parent, ListItem_Station)
    , m_owningKind(owningKind)
    , m_record(record)
{
}

CListServer::CListServer(CListItem* parent, CListKind* owningKind, const tagListServerRecord& record)
    : CListItem(parent, ListItem_Server)
    , m_owningKind(owningKind)
    , m_record(record)
{
}

// Without a parent the item is in no children array, so neither the searches nor the player sum
// can reach it.
CListInside::CListInside(const tagListInsideRecord& record)
    : CListItem(nullptr, ListItem_Inside)
    , m_record(record)
{
}
