// IServerListSink: how the server list model tells its view (the server
// tree) of every change. Slot order is the declaration order.
#pragma once

#include <cstddef>

class CListItem;

class IServerListSink {
public:
    virtual ~IServerListSink() = default;
    // Opens the item's node; false when the item has no node.
    virtual bool ExpandListEntry(CListItem* item) = 0;
    // Redraws the item's caption and image after a change.
    virtual void RefreshListEntry(CListItem* item) = 0;
    // Makes a node for a new item under its parent's node.
    virtual void AddListEntry(CListItem* item) = 0;
    // Makes the nodes of new items that follow each other under one parent,
    // in their order; the same as AddListEntry for each, which a view may
    // do in one step.
    virtual void AddListEntries(CListItem* const* items, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            AddListEntry(items[i]);
    }
};
