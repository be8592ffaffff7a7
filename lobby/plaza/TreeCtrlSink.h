// ITreeCtrlSink: how the server tree hands the player's clicks to the main
// frame. Each operation gets the server list item under the cursor (null
// when there is none), its tree node and the tree, and returns 0. Slot order
// is the declaration order.
#pragma once

#include "WinTypes.h"

class CListItem;
class CTreeCtrl;
struct TREEITEM__;
using HTREEITEM = TREEITEM__*;

class ITreeCtrlSink {
public:
    virtual LRESULT OnTreeLeftClick(CListItem* item, HTREEITEM node, CTreeCtrl* tree) = 0;
    virtual LRESULT OnTreeRightClick(CListItem* item, HTREEITEM node, CTreeCtrl* tree) = 0;
    virtual LRESULT OnTreeLeftDBClick(CListItem* item, HTREEITEM node, CTreeCtrl* tree) = 0;
    virtual LRESULT OnTreeRightDBClick(CListItem* item, HTREEITEM node, CTreeCtrl* tree) = 0;
    virtual LRESULT OnTreeSelectChanged(CListItem* item, HTREEITEM node, CTreeCtrl* tree) = 0;
    virtual LRESULT OnTreeItemExpanded(CListItem* item, HTREEITEM node, CTreeCtrl* tree) = 0;

protected:
    ~ITreeCtrlSink() = default;
};
