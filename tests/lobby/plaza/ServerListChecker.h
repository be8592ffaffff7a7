// A checker for the server list model, in the spirit of a model tester: it
// re-checks, after any change, that the flat lists, the tree of parent and
// children links, the lookups and what a recording view was told agree.
// Plain C++ (no test framework), so the fuzz target uses it too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ServerListManager.h"
#include "ServerListSink.h"

// A view that keeps a tree of its own from the model's notifications, the
// way the server tree does: a node per added item under the parent's node.
class RecordingListSink : public IServerListSink {
public:
    struct Node {
        CListItem* item = nullptr;
        Node* parent = nullptr;
        std::vector<Node*> children;
        int refreshes = 0;
        int expands = 0;
    };

    RecordingListSink() = default;
    RecordingListSink(const RecordingListSink&) = delete;
    RecordingListSink& operator=(const RecordingListSink&) = delete;
    ~RecordingListSink() override;

    bool ExpandListEntry(CListItem* item) override;
    void RefreshListEntry(CListItem* item) override;
    void AddListEntry(CListItem* item) override;
    void AddListEntries(CListItem* const* items, size_t count) override;

    const Node* NodeOf(const CListItem* item) const;
    const std::vector<Node*>& TopNodes() const { return m_topNodes; }
    int AddCount() const { return static_cast<int>(m_nodes.size()); }
    // How many batches the model handed over.
    int BatchCount() const { return m_batches; }
    int RefreshCount(const CListItem* item) const;
    const std::vector<std::string>& Problems() const { return m_problems; }

private:
    void AddNode(CListItem* item);

    int m_batches = 0;
    std::vector<Node*> m_nodes;
    std::vector<Node*> m_topNodes;
    std::map<const CListItem*, Node*> m_byItem;
    std::vector<std::string> m_problems;
};

// The first disagreement found, or an empty text when the model, its tree
// and the sink agree.
std::string CheckServerList(const CServerListManager& model, const RecordingListSink& sink);
