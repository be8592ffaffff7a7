/*
 * Compares a server list model with itself and with a view that only heard its notifications.
 * RecordingListSink builds a node tree as items are announced and notes badly ordered
 * announcements as problems instead of stopping. CheckServerList then gathers the model's flat
 * lists and tests them against the parent and child links, the ids, the lookups and finally the
 * view's nodes. The two sides meet in the tree node pointer that AddNode stores in each new item.
 * Only the first disagreement is returned, so a message names the earliest check that failed.
 */
#include "ServerListChecker.h"

#include <set>
#include <sstream>
#include <tuple>

// m_nodes holds each node once, whatever its depth, so the nodes need no recursive delete. The
// items keep their pointers to these nodes, so the model must not use them once the view is gone.
RecordingListSink::~RecordingListSink()
{
    for (Node* node : m_nodes)
        delete node;
}

bool RecordingListSink::ExpandListEntry(CListItem* item)
{
    // Goes by the pointer stored in the item, not by the map, so an item that was never added has
    // no node and gives false.
    Node* node = static_cast<Node*>(item->GetTreeNode());
    if (node == nullptr)
        return false;
    ++node->expands;
    return true;
}

void RecordingListSink::RefreshListEntry(CListItem* item)
{
    // Looks the item up by its address without reading it, so an unknown item becomes a noted
    // problem.
    auto found = m_byItem.find(item);
    if (found == m_byItem.end()) {
        m_problems.push_back("refresh of an item that was never added");
        return;
    }
    ++found->second->refreshes;
}

void RecordingListSink::AddListEntries(CListItem* const* items, size_t count)
{
    // A batch is a run of new items under one parent, its last children in
    // their order, so the view's order stays the model's.
    if (count == 0) {
        m_problems.push_back("empty batch");
        return;
    }
    ++m_batches;
    CListItem* parent = items[0]->GetParentItem();
    // The batch should fill the end of the parent's child list: with 5 children and a batch of 2,
    // first is 3 and the items must be children 3 and 4. Items without a parent have no such list
    // to compare with.
    int first = parent != nullptr ? parent->GetChildCount() - int(count) : 0;
    for (size_t i = 0; i < count; ++i) {
        if (items[i]->GetParentItem() != parent)
            m_problems.push_back("batch of items under different parents");
        else if (parent != nullptr && parent->GetChildItem(first + int(i)) != items[i])
            m_problems.push_back("batch not the parent's last children in order");
        // An item is added even after a problem was noted, so the view's tree stays as complete as
        // it can.
        AddNode(items[i]);
    }
}

void RecordingListSink::AddListEntry(CListItem* item)
{
    // The item must already be the parent's last child when the view hears
    // of it, or the view's order would differ from the model's.
    CListItem* parent = item->GetParentItem();
    if (parent != nullptr && parent->GetChildItem(parent->GetChildCount() - 1) != item)
        m_problems.push_back("item added while not the last child of its parent");
    AddNode(item);
}

void RecordingListSink::AddNode(CListItem* item)
{
    // A repeated item gets no second node, which keeps AddCount equal to the number of different
    // items.
    if (m_byItem.count(item) != 0) {
        m_problems.push_back("item added twice");
        return;
    }
    Node* node = new Node;
    node->item = item;
    CListItem* parent = item->GetParentItem();
    if (parent != nullptr) {
        // Parents must be announced before their children. Otherwise the new node has no parent
        // node to join and ends up among the top nodes.
        if (parent->GetTreeNode() == nullptr)
            m_problems.push_back("item added before its parent");
        node->parent = static_cast<Node*>(parent->GetTreeNode());
    }
    if (node->parent != nullptr)
        node->parent->children.push_back(node);
    else
        m_topNodes.push_back(node);
    m_nodes.push_back(node);
    m_byItem[item] = node;
    // ExpandListEntry and the adding of later children find the node through this pointer.
    item->SetTreeNode(node);
}

const RecordingListSink::Node* RecordingListSink::NodeOf(const CListItem* item) const
{
    auto found = m_byItem.find(item);
    return found != m_byItem.end() ? found->second : nullptr;
}

int RecordingListSink::RefreshCount(const CListItem* item) const
{
    // An item the view does not know gives 0, the same as one that was never refreshed.
    const Node* node = NodeOf(item);
    return node != nullptr ? node->refreshes : 0;
}

namespace {

// Remembers which flat list an item came from, so that its own kind can be compared with that
// list.
struct FlatItem {
    CListItem* item;
    ListItemKind list;
};

// Reads a list from index 0 up to the first null, so the getter must return null past the end for
// the loop to stop.
template <typename Getter>
void collect(std::vector<FlatItem>& all, ListItemKind kind, Getter get)
{
    for (int i = 0; CListItem* item = get(i); ++i)
        all.push_back({item, kind});
}

// Climbs from the parent upwards, past any stations, to the first kind. For a server in a station
// in a kind, that is the kind two levels up. Null means there is none above.
const CListKind* nearestKind(const CListItem* item)
{
    for (const CListItem* up = item->GetParentItem(); up != nullptr; up = up->GetParentItem()) {
        if (up->GetItemKind() == ListItem_Kind)
            return static_cast<const CListKind*>(up);
    }
    return nullptr;
}

bool parentAllowed(ListItemKind kind, const CListItem* parent)
{
    // A missing parent is given the built-in kind only as a filler, so the cases below test the
    // pointer as well. A type may stand at the top or under a built-in item.
    ListItemKind parentKind = parent != nullptr ? parent->GetItemKind() : ListItem_Inside;
    switch (kind) {
    case ListItem_Inside:
        return parent == nullptr;
    case ListItem_Type:
        return parent == nullptr ? true : parentKind == ListItem_Inside;
    case ListItem_Kind:
    case ListItem_Process:
        return parent != nullptr && parentKind == ListItem_Type;
    case ListItem_Station:
    case ListItem_Server:
        return parent != nullptr && (parentKind == ListItem_Kind || parentKind == ListItem_Station);
    }
    return false;
}

class Report {
public:
    template <typename... Parts>
    void fail(const Parts&... parts)
    {
        // The first failure is kept and later ones are dropped, since they are often only its
        // consequences. A failure does not end the checking.
        if (!m_text.empty())
            return;
        std::ostringstream out;
        (out << ... << parts);
        m_text = out.str();
    }
    bool failed() const { return !m_text.empty(); }
    std::string text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace

std::string CheckServerList(const CServerListManager& model, const RecordingListSink& sink)
{
    Report report;
    // The view's own problems go in first and so take precedence over whatever the model checks
    // find.
    for (const std::string& problem : sink.Problems())
        report.fail("sink: ", problem);

    std::vector<FlatItem> all;
    collect(all, ListItem_Type, [&](int i) { return model.GetTypeItem(i); });
    collect(all, ListItem_Kind, [&](int i) { return model.GetKindItem(i); });
    collect(all, ListItem_Process, [&](int i) { return model.GetProcessItem(i); });
    collect(all, ListItem_Station, [&](int i) { return model.GetStationItem(i); });
    collect(all, ListItem_Server, [&](int i) { return model.GetServerItem(i); });
    collect(all, ListItem_Inside, [&](int i) { return model.GetInsideItem(i); });

    // Flat lists: each item once, in the list of its own class.
    std::set<const CListItem*> known;
    for (const FlatItem& entry : all) {
        // The set catches repeats here and later tells whether a parent belongs to the model.
        if (!known.insert(entry.item).second)
            report.fail("item in the flat lists twice");
        if (entry.item->GetItemKind() != entry.list)
            report.fail("item of kind ", entry.item->GetItemKind(), " in list ", entry.list);
    }

    // Tree: links agree both ways and every item hangs in exactly one place.
    bool haveRoot = model.GetInsideItem(0) != nullptr;
    // Counts places in the tree: one for each item without a parent and one for each child slot. A
    // top-level type with two kinds gives 1 + 2 = 3, matching three flat items. A kind missing
    // from its parent's children would leave the total at 2.
    size_t placed = 0;
    for (const FlatItem& entry : all) {
        CListItem* item = entry.item;
        CListItem* parent = item->GetParentItem();
        if (parent == nullptr) {
            ++placed;
        } else {
            if (known.count(parent) == 0)
                report.fail("parent not in the model");
            int seen = 0;
            for (int i = 0; i < parent->GetChildCount(); ++i)
                seen += parent->GetChildItem(i) == item ? 1 : 0;
            // Zero means the parent does not know the item, and two or more that it lists it
            // repeatedly.
            if (seen != 1)
                report.fail("item appears ", seen, " times among its parent's children");
        }
        // The same link from the other side: each child must point back to this item.
        for (int i = 0; i < item->GetChildCount(); ++i) {
            ++placed;
            if (item->GetChildItem(i)->GetParentItem() != item)
                report.fail("child whose parent link points elsewhere");
        }
        if (!parentAllowed(entry.list, parent))
            report.fail("item of kind ", entry.list, " under a parent of the wrong kind");
    }
    if (placed != all.size())
        report.fail("tree places ", placed, " items, the flat lists hold ", all.size());
    if (haveRoot) {
        for (int i = 0; CListType* type = model.GetTypeItem(i); ++i) {
            // A type without a parent passes even when a built-in item exists.
            if (type->GetParentItem() != nullptr && type->GetParentItem() != model.GetInsideItem(0))
                report.fail("type under a built-in item other than the first");
        }
    }

    // Ids: each child agrees with its parent, and no duplicates under one parent.
    std::set<std::tuple<const void*, int, WORD>> ids;
    // The set's key is the owner, the sort of item and the id. A kind and a process entry may thus
    // share id 5 under one type, and two types may each have a kind 5, but a second kind 5 under
    // the same type is reported.
    for (int i = 0; CListKind* kind = model.GetKindItem(i); ++i) {
        auto* type = static_cast<const CListType*>(kind->GetParentItem());
        if (type->GetRecord().typeId != kind->GetRecord().typeId)
            report.fail("kind ", kind->GetRecord().kindId, " with type id ", kind->GetRecord().typeId,
                        " under type ", type->GetRecord().typeId);
        if (!ids.insert({type, ListItem_Kind, kind->GetRecord().kindId}).second)
            report.fail("kind ", kind->GetRecord().kindId, " twice under one type");
    }
    for (int i = 0; CListProcess* process = model.GetProcessItem(i); ++i) {
        auto* type = static_cast<const CListType*>(process->GetParentItem());
        if (type->GetRecord().typeId != process->GetRecord().typeId)
            report.fail("process entry under a type of another id");
        // Process entries are told apart by their kind id.
        if (!ids.insert({type, ListItem_Process, process->GetRecord().kindId}).second)
            report.fail("process entry twice under one type");
    }
    for (int i = 0; CListStation* station = model.GetStationItem(i); ++i) {
        const CListKind* owner = station->GetKindItem();
        // The owner a station remembers must be the one found by climbing its parents, so a stale
        // owner pointer shows up here.
        if (owner == nullptr || owner != nearestKind(station))
            report.fail("station whose owning kind is not the kind above it");
        else if (owner->GetRecord().kindId != station->GetRecord().kindId)
            report.fail("station with another kind id than its kind");
        // The owner in the key is the kind, not the direct parent, so a station id must be unique
        // through all levels below that kind.
        if (!ids.insert({owner, ListItem_Station, station->GetRecord().stationId}).second)
            report.fail("station ", station->GetRecord().stationId, " twice below one kind");
        // The search must return this very station, not merely one with equal ids.
        if (owner != nullptr
            && owner->SearchStationItem(station->GetRecord().kindId, station->GetRecord().stationId, true) != station)
            report.fail("deep search does not find station ", station->GetRecord().stationId);
        // A parent station id of 0 marks a station that hangs directly under its kind.
        if (station->GetRecord().parentStationId == 0 && station->GetParentItem() != owner)
            report.fail("top-level station not directly under its kind");
    }
    for (int i = 0; CListServer* server = model.GetServerItem(i); ++i) {
        const CListKind* owner = server->GetKindItem();
        if (owner == nullptr || owner != nearestKind(server))
            report.fail("server whose owning kind is not the kind above it");
        else if (owner->GetRecord().kindId != server->GetRecord().kindId)
            report.fail("server with another kind id than its kind");
        // Server 7 in two stations of one kind is reported, while server 7 under two different
        // kinds is allowed.
        if (!ids.insert({owner, ListItem_Server, server->GetRecord().serverId}).second)
            report.fail("server ", server->GetRecord().serverId, " twice below one kind");
        if (owner != nullptr
            && owner->SearchServerItem(server->GetRecord().kindId, server->GetRecord().serverId, true) != server)
            report.fail("deep search does not find server ", server->GetRecord().serverId);
    }

    // Lookups: the first item of the flat list, as a plain walk finds it.
    for (int i = 0; CListType* type = model.GetTypeItem(i); ++i) {
        // Finds the expected answer by a plain walk that stops at the first match. With equal type
        // ids at indexes 1 and 4, the lookup must return the one at index 1 for both.
        CListType* first = nullptr;
        for (int j = 0; first == nullptr && model.GetTypeItem(j); ++j)
            if (model.GetTypeItem(j)->GetRecord().typeId == type->GetRecord().typeId)
                first = model.GetTypeItem(j);
        if (model.FindTypeItem(type->GetRecord().typeId) != first)
            report.fail("FindTypeItem(", type->GetRecord().typeId, ") is not the first of the list");
    }
    for (int i = 0; CListKind* kind = model.GetKindItem(i); ++i) {
        // One kind id may occur under several types, so the lookup by id alone must settle on the
        // earliest in the flat list.
        CListKind* first = nullptr;
        for (int j = 0; first == nullptr && model.GetKindItem(j); ++j)
            if (model.GetKindItem(j)->GetRecord().kindId == kind->GetRecord().kindId)
                first = model.GetKindItem(j);
        if (model.FindKindItem(kind->GetRecord().kindId) != first)
            report.fail("FindKindItem(", kind->GetRecord().kindId, ") is not the first of the list");
    }
    for (int i = 0; CListServer* server = model.GetServerItem(i); ++i) {
        const tagListServerRecord& record = server->GetRecord();
        CListServer* first = nullptr;
        for (int j = 0; first == nullptr && model.GetServerItem(j); ++j) {
            const tagListServerRecord& other = model.GetServerItem(j)->GetRecord();
            // Both ids have to match, because a server id may repeat under another kind.
            if (other.kindId == record.kindId && other.serverId == record.serverId)
                first = model.GetServerItem(j);
        }
        if (model.FindServerItem(record.kindId, record.serverId) != first)
            report.fail("FindServerItem(", record.kindId, ", ", record.serverId, ") is not the first of the list");
    }

    // The view: one node per item, shaped like the model's tree.
    if (sink.AddCount() != static_cast<int>(all.size()))
        report.fail("the view was told of ", sink.AddCount(), " items, the model holds ", all.size());
    // Together with the equal counts above, finding a node for each item also rules out extra
    // nodes in the view.
    for (const FlatItem& entry : all) {
        const RecordingListSink::Node* node = sink.NodeOf(entry.item);
        if (node == nullptr) {
            report.fail("item the view never heard of");
            continue;
        }
        // The pointer kept in the item and the view's own map must lead to the same node.
        if (entry.item->GetTreeNode() != node)
            report.fail("item's tree node is not the view's node");
        const CListItem* parent = entry.item->GetParentItem();
        // An item at the top must have a node without a parent, so null is compared with null
        // there.
        if ((node->parent != nullptr ? node->parent->item : nullptr) != parent)
            report.fail("view node under another parent than the item");
        // Differing counts end the work on this item, because the loop below uses one index for
        // both child lists.
        if (node->children.size() != static_cast<size_t>(entry.item->GetChildCount())) {
            report.fail("view node with ", node->children.size(), " children, item with ", entry.item->GetChildCount());
            continue;
        }
        for (size_t i = 0; i < node->children.size(); ++i)
            if (node->children[i]->item != entry.item->GetChildItem(static_cast<int>(i)))
                report.fail("view children in another order than the item's");
    }
    // Still empty if no check failed, which is how callers recognise agreement.
    return report.text();
}
