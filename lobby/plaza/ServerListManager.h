// CServerListManager: the model of the server list. It turns the logon
// server's records into a tree of items under a built-in root, keeps one
// flat list per item class for lookups, tests whether each game's program
// is installed, keeps online counts and tells the view of every change
// through IServerListSink. It owns every item.
//
// Lookups follow the tree's rules (the first match in list order, searched
// depth first below a kind), and keep indexes beside the lists so that a
// list of many thousand servers fills in linear time. The indexes are exact
// because the model only grows: duplicates are refused, so a kind holds at
// most one station and one server of each id, and a type one kind and one
// process entry of each id.
#pragma once

#include <cstddef>
#include <cstdint>

#include "WinTypes.h"

#include "ArrayTemplate.h"
#include "ListItems.h"
#include "ServerListEnvironment.h"
#include "ServerListIndex.h"
#include "ServerListRecords.h"
#include "ServerListSink.h"

class CServerListManager {
public:
    // The lobby's model: the environment of the program folder.
    CServerListManager();
    explicit CServerListManager(ServerListEnvironment environment);
    CServerListManager(const CServerListManager&) = delete;
    CServerListManager& operator=(const CServerListManager&) = delete;
    virtual ~CServerListManager();

    // Keeps the sink and inserts the built-in root, captioned with the
    // client text STR264.
    bool SetListSink(IServerListSink* sink);

    // Each returns false when an insertion failed (the batch stops there;
    // what was inserted before stays), else true. Records whose parent is
    // missing and duplicates are skipped; a duplicate kind or server (the
    // list of a later logon) gives the item its online count.
    bool InsertTypes(const tagListTypeRecord* records, size_t count);
    bool InsertKinds(const tagListKindRecord* records, size_t count);
    bool InsertProcesses(const tagListProcessRecord* records, size_t count);
    bool InsertStations(const tagListStationRecord* records, size_t count);
    bool InsertServers(const tagListServerRecord* records, size_t count);
    // Puts a copy of the server directly under the kind of that id below
    // the first type of `typeId`; nothing when there is no such kind or the
    // server is there already.
    bool InsertHotServer(const tagListServerRecord& record, WORD typeId);
    bool InsertInsides(const tagListInsideRecord* records, size_t count);

    // The item at that index of its flat list, none at or past the end.
    CListType* GetTypeItem(int index) const { return itemAt(m_types, index); }
    CListKind* GetKindItem(int index) const { return itemAt(m_kinds, index); }
    CListProcess* GetProcessItem(int index) const { return itemAt(m_processes, index); }
    CListStation* GetStationItem(int index) const { return itemAt(m_stations, index); }
    CListServer* GetServerItem(int index) const { return itemAt(m_servers, index); }
    CListInside* GetInsideItem(int index) const { return itemAt(m_insides, index); }

    // The first item of the flat list with the ids: an item under its own
    // type comes before its hot copy.
    CListType* FindTypeItem(WORD typeId) const;
    CListKind* FindKindItem(WORD kindId) const;
    CListServer* FindServerItem(WORD kindId, WORD serverId) const;

    bool ExpandItem(CListItem* item);
    bool UpdateServerOnline(CListServer* server, DWORD onlineCount);
    // Sets the count of the first kind of that id; a hot copy keeps its own.
    bool UpdateKindOnline(WORD kindId, DWORD onlineCount);
    // The root's caption becomes "STR264 [ total ]", or the text alone when
    // the show-online switch is off.
    bool UpdateTotalOnline(DWORD totalOnline);
    // Tests again whether the program of every kind of that id (hot copies
    // included) is installed, after a download.
    void RefreshKindInstall(WORD kindId);

private:
    // An item below a parent item, found by one 16-bit id.
    struct ChildKey {
        const CListItem* parent;
        WORD id;
        bool operator==(const ChildKey&) const = default;
    };
    struct ChildKeyHash {
        uint64_t operator()(const ChildKey& key) const
        {
            return uint64_t(reinterpret_cast<uintptr_t>(key.parent)) ^ (uint64_t(key.id) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct IdHash {
        uint64_t operator()(DWORD id) const { return id; }
    };
    template <typename Item>
    using ChildIndex = ServerListIndex<ChildKey, Item, ChildKeyHash>;
    template <typename Item>
    using IdIndex = ServerListIndex<DWORD, Item, IdHash>;

    template <typename Item>
    static Item* itemAt(const CArrayTemplate<Item*>& list, int index)
    {
        return index >= 0 && index < list.GetCount() ? list[index] : nullptr;
    }

    bool kindIsInstalled(const tagListKindRecord& record) const;
    bool programIsInstalled(const WCHAR* programFile) const;
    CString clientText(const WCHAR* key, const WCHAR* builtInText) const;
    CListServer* insertServer(CListItem* parent, CListKind* owningKind, const tagListServerRecord& record);
    void notifyAdded(CListItem* item);

    CArrayTemplate<CListType*> m_types;
    CArrayTemplate<CListKind*> m_kinds;
    CArrayTemplate<CListProcess*> m_processes;
    CArrayTemplate<CListStation*> m_stations;
    CArrayTemplate<CListServer*> m_servers;
    CArrayTemplate<CListInside*> m_insides;
    ServerListEnvironment m_environment;
    IServerListSink* m_sink = nullptr;

    // First item of each id in its flat list.
    IdIndex<CListType> m_typeById;
    IdIndex<CListKind> m_kindById;
    IdIndex<CListServer> m_serverById; // kind id << 16 | server id
    // Items by parent: kinds and processes by type item, stations and
    // servers by the kind item they belong to.
    ChildIndex<CListKind> m_kindByType;
    ChildIndex<CListProcess> m_processByType;
    ChildIndex<CListStation> m_stationByKind;
    ChildIndex<CListServer> m_serverByKind;
};
