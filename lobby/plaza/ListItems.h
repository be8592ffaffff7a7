// The items of the server list tree: a built-in root, game types under it,
// kinds and process entries under types, stations under kinds or stations,
// servers under kinds or stations. An item knows its parent and its
// children in insertion order; the model's flat lists own the items, the
// children array only points at them.
#pragma once

#include "WinTypes.h"

#include "ArrayTemplate.h"
#include "ServerListRecords.h"

enum ListItemKind : LONG {
    ListItem_Type = 0,
    ListItem_Kind = 1,
    ListItem_Process = 2,
    ListItem_Station = 3,
    ListItem_Server = 4,
    ListItem_Inside = 5,
};

class CListType;
class CListKind;
class CListProcess;
class CListStation;
class CListServer;

// The view's node of an item; the tree view sets it when it inserts the
// item and nobody else reads it.
using ListTreeNode = void*;

class CListItem {
public:
    // Appends the new item to the parent's children (none for a root).
    CListItem(CListItem* parent, ListItemKind itemKind);
    CListItem(const CListItem&) = delete;
    CListItem& operator=(const CListItem&) = delete;
    virtual ~CListItem() = default;

    ListTreeNode GetTreeNode() const { return m_treeNode; }
    void SetTreeNode(ListTreeNode node) { m_treeNode = node; }
    CListItem* GetParentItem() const { return m_parent; }
    ListItemKind GetItemKind() const { return m_itemKind; }
    int GetChildCount() const { return m_children.GetCount(); }
    CListItem* GetChildItem(int index) const;
    // Room for `count` more children at once, so that a long run of new
    // children does not grow the array step by step. Without the memory the
    // array grows as children come.
    void ReserveChildren(size_t count);

    // First direct child of that item kind with the id.
    CListType* SearchTypeItem(WORD typeId) const;
    CListKind* SearchKindItem(WORD kindId) const;
    CListProcess* SearchProcessItem(WORD kindId) const;
    // First direct child with both ids; when there is none and `deep` is
    // set, the same search in each child in order, depth first.
    CListStation* SearchStationItem(WORD kindId, WORD stationId, bool deep) const;
    CListServer* SearchServerItem(WORD kindId, WORD serverId, bool deep) const;

private:
    ListTreeNode m_treeNode = nullptr;
    CListItem* m_parent = nullptr;
    CArrayTemplate<CListItem*> m_children;
    ListItemKind m_itemKind;
};

class CListType : public CListItem {
public:
    CListType(CListItem* parent, const tagListTypeRecord& record);
    tagListTypeRecord& GetRecord() { return m_record; }
    const tagListTypeRecord& GetRecord() const { return m_record; }

private:
    tagListTypeRecord m_record;
};

class CListKind : public CListItem {
public:
    CListKind(CListItem* parent, const tagListKindRecord& record, bool installed);
    bool IsInstalled() const { return m_installed; }
    void SetInstalled(bool installed) { m_installed = installed; }
    tagListKindRecord& GetRecord() { return m_record; }
    const tagListKindRecord& GetRecord() const { return m_record; }

private:
    bool m_installed = false;
    tagListKindRecord m_record;
};

class CListProcess : public CListItem {
public:
    CListProcess(CListItem* parent, const tagListProcessRecord& record, bool installed);
    bool IsInstalled() const { return m_installed; }
    tagListProcessRecord& GetRecord() { return m_record; }
    const tagListProcessRecord& GetRecord() const { return m_record; }

private:
    bool m_installed = false;
    tagListProcessRecord m_record;
};

class CListStation : public CListItem {
public:
    CListStation(CListItem* parent, CListKind* owningKind, const tagListStationRecord& record);
    CListKind* GetKindItem() const { return m_owningKind; }
    tagListStationRecord& GetRecord() { return m_record; }
    const tagListStationRecord& GetRecord() const { return m_record; }

private:
    CListKind* m_owningKind = nullptr;
    tagListStationRecord m_record;
};

class CListServer : public CListItem {
public:
    CListServer(CListItem* parent, CListKind* owningKind, const tagListServerRecord& record);
    CListKind* GetKindItem() const { return m_owningKind; }
    tagListServerRecord& GetRecord() { return m_record; }
    const tagListServerRecord& GetRecord() const { return m_record; }

private:
    CListKind* m_owningKind = nullptr;
    tagListServerRecord m_record;
};

// The players of every server below the item, those under its stations
// (at any depth) included: what the kind's caption shows, so that a kind
// whose rooms all stand in stations reads the sum of its rooms, as the
// logon server's own kind count does.
DWORD SumServerOnline(const CListItem& item);

class CListInside : public CListItem {
public:
    explicit CListInside(const tagListInsideRecord& record);
    tagListInsideRecord& GetRecord() { return m_record; }
    const tagListInsideRecord& GetRecord() const { return m_record; }

private:
    tagListInsideRecord m_record;
};
