// IServerListSink: how the server list model tells its view (the server
// tree) of every change. Slot order is the declaration order.
#pragma once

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
};
