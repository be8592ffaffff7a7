#include "ServerListManager.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "WireBytes.h"

namespace {

// Games of these types have no client program to install.
bool typeNeedsNoProgram(WORD typeId)
{
    return typeId == 6 || typeId == 7 || typeId == 8;
}

// Makes room in an index for `extra` more items at once, so that a batch of
// records does not grow it on the way. Without the memory the index simply
// grows as it goes.
template <typename Key, typename Item, typename Hash>
void makeRoom(ServerListIndex<Key, Item, Hash>& index, size_t extra)
{
    try {
        index.Reserve(extra);
    } catch (const std::bad_alloc&) {
    }
}

// Makes room in a flat list for `extra` more items at once, at least
// doubling.
template <typename Item>
void makeRoom(CArrayTemplate<Item*>& list, size_t extra)
{
    if (extra > size_t(INT_MAX / 2 - list.GetCount()) || list.GetCount() + int(extra) <= list.GetCapacity())
        return;
    try {
        list.Reserve(std::max(list.GetCount() + int(extra), list.GetCount() * 2));
    } catch (const std::bad_alloc&) {
    }
}

// The new items of one batch, told to the sink in runs of items under one
// parent: one call per run instead of one per item.
class AddedRun {
public:
    explicit AddedRun(IServerListSink* sink) : m_sink(sink) {}

    void add(CListItem* item)
    {
        if (m_sink == nullptr)
            return;
        if (!m_items.empty() && m_items.back()->GetParentItem() != item->GetParentItem())
            flush();
        try {
            m_items.push_back(item);
        } catch (const std::bad_alloc&) {
            flush();
            m_sink->AddListEntry(item);
        }
    }
    void flush()
    {
        if (m_sink != nullptr && !m_items.empty())
            m_sink->AddListEntries(m_items.data(), m_items.size());
        m_items.clear();
    }

private:
    IServerListSink* m_sink;
    std::vector<CListItem*> m_items;
};

// A record sent again (a later logon of the run brings the whole list once
// more) adds no item, but its online count is the server's count of now: the
// item takes it, instead of keeping what the rooms of an earlier visit told.
// The item may be one of this batch still waiting in `pending` (the same
// record twice in one message): the sink hears of the additions first, so
// it never refreshes an item it was not told of.
template <typename Item>
void TakeOnlineCount(IServerListSink* sink, AddedRun* pending, Item& item, DWORD onlineCount)
{
    if (item.GetRecord().onlineCount == onlineCount)
        return;
    item.GetRecord().onlineCount = onlineCount;
    if (sink == nullptr)
        return;
    if (pending != nullptr)
        pending->flush();
    sink->RefreshListEntry(&item);
}

// Builds an item with `make`, which reserves the room the item will take
// and then makes it: nothing when the memory or the record's texts are not
// had, and then nothing of it was made.
template <typename Make>
auto madeOrNothing(const Make& make) -> decltype(make())
{
    try {
        return make();
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

// How many records from the first on name the first one's kind and station:
// the servers that will go under one parent, duplicates included.
size_t serverRunLength(const tagListServerRecord* records, size_t count)
{
    size_t length = 1;
    while (length < count && records[length].kindId == records[0].kindId &&
           records[length].stationId == records[0].stationId)
        ++length;
    return length;
}

DWORD serverKey(WORD kindId, WORD serverId)
{
    return MAKELONG(serverId, kindId);
}

// How many records ahead the server indexes are read into the cache: far
// enough to cover a read from memory, near enough to stay in the cache.
constexpr size_t kServerLookAhead = 8;

std::u16string decimalText(DWORD value)
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

} // namespace

CServerListManager::CServerListManager(ServerListEnvironment environment)
    : m_environment(std::move(environment))
{
}

CServerListManager::~CServerListManager()
{
    for (int i = 0; i < m_types.GetCount(); ++i)
        delete m_types[i];
    for (int i = 0; i < m_kinds.GetCount(); ++i)
        delete m_kinds[i];
    for (int i = 0; i < m_processes.GetCount(); ++i)
        delete m_processes[i];
    for (int i = 0; i < m_stations.GetCount(); ++i)
        delete m_stations[i];
    for (int i = 0; i < m_servers.GetCount(); ++i)
        delete m_servers[i];
    for (int i = 0; i < m_insides.GetCount(); ++i)
        delete m_insides[i];
}

bool CServerListManager::SetListSink(IServerListSink* sink)
{
    m_sink = sink;
    tagListInsideRecord root;
    root.imageIndex = 0;
    CString caption = clientText(u"STR264", u"游戏大厅");
    wire::copyToField(root.caption, std::size(root.caption), caption.view());
    InsertInsides(&root, 1);
    return true;
}

bool CServerListManager::InsertTypes(const tagListTypeRecord* records, size_t count)
{
    AddedRun added(m_sink);
    makeRoom(m_types, count);
    makeRoom(m_typeById, count);
    // Every type hangs below the first built-in item, so "a type of that id
    // below the root" and "a type of that id in the model" are the same
    // test. Without a built-in item (no view bound yet) the types stand at
    // the top of the tree.
    CListItem* root = GetInsideItem(0);
    for (size_t i = 0; i < count; ++i) {
        const tagListTypeRecord& record = records[i];
        if (m_typeById.Find(record.typeId) != nullptr)
            continue;
        CListType* item = madeOrNothing([&] {
            m_types.Reserve(m_types.GetCount() + 1);
            m_typeById.Reserve(1);
            return new CListType(root, record);
        });
        if (item == nullptr) {
            added.flush();
            return false;
        }
        // The room was made before the item: nothing fails once it exists.
        m_types.Add(item);
        m_typeById.Add(record.typeId, item);
        added.add(item);
    }
    added.flush();
    return true;
}

bool CServerListManager::InsertKinds(const tagListKindRecord* records, size_t count)
{
    AddedRun added(m_sink);
    makeRoom(m_kinds, count);
    makeRoom(m_kindByType, count);
    makeRoom(m_kindById, count);
    CListType* parent = nullptr;
    for (size_t i = 0; i < count; ++i) {
        const tagListKindRecord& record = records[i];
        if (parent == nullptr || parent->GetRecord().typeId != record.typeId)
            parent = FindTypeItem(record.typeId);
        if (parent == nullptr)
            continue;
        ChildKey key {parent, record.kindId};
        if (CListKind* known = m_kindByType.Find(key)) {
            TakeOnlineCount(m_sink, &added, *known, record.onlineCount);
            continue;
        }
        bool installed = kindIsInstalled(record);
        CListKind* item = madeOrNothing([&] {
            m_kinds.Reserve(m_kinds.GetCount() + 1);
            m_kindByType.Reserve(1);
            m_kindById.Reserve(1);
            return new CListKind(parent, record, installed);
        });
        if (item == nullptr) {
            added.flush();
            return false;
        }
        m_kinds.Add(item);
        m_kindByType.Add(key, item);
        m_kindById.Add(record.kindId, item);
        added.add(item);
    }
    added.flush();
    return true;
}

bool CServerListManager::InsertProcesses(const tagListProcessRecord* records, size_t count)
{
    AddedRun added(m_sink);
    makeRoom(m_processes, count);
    makeRoom(m_processByType, count);
    CListType* parent = nullptr;
    for (size_t i = 0; i < count; ++i) {
        const tagListProcessRecord& record = records[i];
        if (parent == nullptr || parent->GetRecord().typeId != record.typeId)
            parent = FindTypeItem(record.typeId);
        if (parent == nullptr)
            continue;
        ChildKey key {parent, record.kindId};
        if (m_processByType.Find(key) != nullptr)
            continue;
        // Process entries are tested whatever their type.
        bool installed = programIsInstalled(record.processName);
        CListProcess* item = madeOrNothing([&] {
            m_processes.Reserve(m_processes.GetCount() + 1);
            m_processByType.Reserve(1);
            return new CListProcess(parent, record, installed);
        });
        if (item == nullptr) {
            added.flush();
            return false;
        }
        m_processes.Add(item);
        m_processByType.Add(key, item);
        added.add(item);
    }
    added.flush();
    return true;
}

bool CServerListManager::InsertStations(const tagListStationRecord* records, size_t count)
{
    AddedRun added(m_sink);
    makeRoom(m_stations, count);
    makeRoom(m_stationByKind, count);
    // The kind and the parent station of the previous record, kept while
    // the records name the same ones.
    CListKind* kind = nullptr;
    CListStation* parentStation = nullptr;
    for (size_t i = 0; i < count; ++i) {
        const tagListStationRecord& record = records[i];
        if (kind == nullptr || kind->GetRecord().kindId != record.kindId) {
            kind = FindKindItem(record.kindId);
            parentStation = nullptr;
        }
        if (kind == nullptr)
            continue;
        ChildKey key {kind, record.stationId};
        if (m_stationByKind.Find(key) != nullptr)
            continue;
        CListItem* parent = kind;
        if (record.parentStationId != 0) {
            if (parentStation == nullptr || parentStation->GetRecord().stationId != record.parentStationId)
                parentStation = m_stationByKind.Find(ChildKey {kind, record.parentStationId});
            if (parentStation == nullptr)
                continue;
            parent = parentStation;
        }
        CListStation* item = madeOrNothing([&] {
            m_stations.Reserve(m_stations.GetCount() + 1);
            m_stationByKind.Reserve(1);
            return new CListStation(parent, kind, record);
        });
        if (item == nullptr) {
            added.flush();
            return false;
        }
        m_stations.Add(item);
        m_stationByKind.Add(key, item);
        added.add(item);
    }
    added.flush();
    return true;
}

bool CServerListManager::InsertServers(const tagListServerRecord* records, size_t count)
{
    AddedRun added(m_sink);
    makeRoom(m_servers, count);
    makeRoom(m_serverByKind, count);
    makeRoom(m_serverById, count);
    CListKind* kind = nullptr;
    CListStation* station = nullptr;
    // The parent whose children array last made room for its run.
    const CListItem* roomyParent = nullptr;
    for (size_t i = 0; i < count; ++i) {
        const tagListServerRecord& record = records[i];
        if (kind == nullptr || kind->GetRecord().kindId != record.kindId) {
            kind = FindKindItem(record.kindId);
            station = nullptr;
        }
        if (kind == nullptr)
            continue;
        if (i + kServerLookAhead < count) {
            const tagListServerRecord& ahead = records[i + kServerLookAhead];
            if (ahead.kindId == record.kindId)
                m_serverByKind.Prefetch(ChildKey {kind, ahead.serverId});
            m_serverById.Prefetch(serverKey(ahead.kindId, ahead.serverId));
        }
        if (CListServer* known = m_serverByKind.Find(ChildKey {kind, record.serverId})) {
            TakeOnlineCount(m_sink, &added, *known, record.onlineCount);
            continue;
        }
        CListItem* parent = kind;
        if (record.stationId != 0) {
            if (station == nullptr || station->GetRecord().stationId != record.stationId)
                station = m_stationByKind.Find(ChildKey {kind, record.stationId});
            if (station == nullptr)
                continue;
            parent = station;
        }
        if (parent != roomyParent) {
            roomyParent = parent;
            parent->ReserveChildren(serverRunLength(records + i, count - i));
        }
        CListServer* item = insertServer(parent, kind, record);
        if (item == nullptr) {
            added.flush();
            return false;
        }
        added.add(item);
    }
    added.flush();
    return true;
}

bool CServerListManager::InsertHotServer(const tagListServerRecord& record, WORD typeId)
{
    CListType* type = FindTypeItem(typeId);
    if (type == nullptr)
        return true;
    CListKind* kind = m_kindByType.Find(ChildKey {type, record.kindId});
    if (kind == nullptr)
        return true;
    if (CListServer* known = m_serverByKind.Find(ChildKey {kind, record.serverId})) {
        TakeOnlineCount(m_sink, nullptr, *known, record.onlineCount);
        return true;
    }
    CListServer* item = insertServer(kind, kind, record);
    if (item == nullptr)
        return false;
    notifyAdded(item);
    return true;
}

CListServer* CServerListManager::insertServer(CListItem* parent, CListKind* owningKind, const tagListServerRecord& record)
{
    CListServer* item = madeOrNothing([&] {
        m_servers.Reserve(m_servers.GetCount() + 1);
        m_serverByKind.Reserve(1);
        m_serverById.Reserve(1);
        return new CListServer(parent, owningKind, record);
    });
    if (item == nullptr)
        return nullptr;
    m_servers.Add(item);
    m_serverByKind.Add(ChildKey {owningKind, record.serverId}, item);
    m_serverById.Add(serverKey(record.kindId, record.serverId), item);
    return item;
}

bool CServerListManager::InsertInsides(const tagListInsideRecord* records, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        CListInside* item = madeOrNothing([&] {
            m_insides.Reserve(m_insides.GetCount() + 1);
            return new CListInside(records[i]);
        });
        if (item == nullptr)
            return false;
        m_insides.Add(item);
        notifyAdded(item);
    }
    return true;
}

CListType* CServerListManager::FindTypeItem(WORD typeId) const
{
    return m_typeById.Find(typeId);
}

CListKind* CServerListManager::FindKindItem(WORD kindId) const
{
    return m_kindById.Find(kindId);
}

CListServer* CServerListManager::FindServerItem(WORD kindId, WORD serverId) const
{
    return m_serverById.Find(serverKey(kindId, serverId));
}

bool CServerListManager::ExpandItem(CListItem* item)
{
    if (m_sink == nullptr || item == nullptr)
        return false;
    return m_sink->ExpandListEntry(item);
}

bool CServerListManager::UpdateServerOnline(CListServer* server, DWORD onlineCount)
{
    if (server == nullptr)
        return false;
    server->GetRecord().onlineCount = onlineCount;
    if (m_sink != nullptr)
        m_sink->RefreshListEntry(server);
    return true;
}

bool CServerListManager::UpdateKindOnline(WORD kindId, DWORD onlineCount)
{
    CListKind* kind = FindKindItem(kindId);
    if (kind == nullptr)
        return false;
    kind->GetRecord().onlineCount = onlineCount;
    if (m_sink != nullptr)
        m_sink->RefreshListEntry(kind);
    return true;
}

bool CServerListManager::UpdateTotalOnline(DWORD totalOnline)
{
    CListInside* root = GetInsideItem(0);
    if (root == nullptr)
        return false;
    std::u16string caption = clientText(u"STR264", u"游戏大厅").str();
    if (m_environment.showOnlineCount)
        caption += u" [ " + decimalText(totalOnline) + u" ]";
    wire::copyToField(root->GetRecord().caption, std::size(root->GetRecord().caption), caption);
    if (m_sink != nullptr)
        m_sink->RefreshListEntry(root);
    return true;
}

void CServerListManager::RefreshKindInstall(WORD kindId)
{
    for (int i = 0; i < m_kinds.GetCount(); ++i) {
        CListKind* kind = m_kinds[i];
        if (kind->GetRecord().kindId != kindId)
            continue;
        // After a download only the client program file tells, whatever
        // the kind's type.
        kind->SetInstalled(programIsInstalled(kind->GetRecord().processName));
        if (m_sink != nullptr)
            m_sink->RefreshListEntry(kind);
    }
}

bool CServerListManager::kindIsInstalled(const tagListKindRecord& record) const
{
    return typeNeedsNoProgram(record.typeId) || programIsInstalled(record.processName);
}

bool CServerListManager::programIsInstalled(const WCHAR* programFile) const
{
    return m_environment.isProgramInstalled && m_environment.isProgramInstalled(programFile);
}

CString CServerListManager::clientText(const WCHAR* key, const WCHAR* builtInText) const
{
    if (!m_environment.clientText)
        return CString(builtInText);
    return m_environment.clientText(key, builtInText);
}

void CServerListManager::notifyAdded(CListItem* item)
{
    if (m_sink != nullptr)
        m_sink->AddListEntry(item);
}
