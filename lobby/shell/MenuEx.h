// CMenuEx: a popup menu from a menu resource whose entries the lobby draws
// itself: a light background, a coloured icon column on the left, a framed
// highlight under the mouse and etched separators. CreateFromMenu copies the
// resource's menu into this object, turning every entry under a popup into
// an owner-drawn entry with a tagMENUITEM record; the popups get a CMenuEx
// of their own (so their entries are measured and drawn here), and every
// record and popup object lives as long as this object.
#pragma once

#include <memory>
#include <vector>

#include "CImageList.h"
#include "CMenu.h"
#include "CString.h"
#include "WinTypes.h"

// The data of one owner-drawn entry.
struct tagMENUITEM {
    CString strText;
    // The command; -1 for an entry that opens a popup, 0 for a separator.
    int nID = 0;
    int nIndex = -1;
    int nPositionIndex = -1;
    // No entry has an image: the menu carries no image list.
    int nImageIndex = -1;
    CImageList* pImageList = nullptr;
    int nFlags = 0;
};

class CMenuEx : public CMenu {
public:
    CMenuEx();
    ~CMenuEx() override;

    // Makes a new menu bar for this object from menu resource `id`; FALSE,
    // with nothing made, when the object already holds a menu or the
    // program has no such menu.
    BOOL CreateFromMenu(UINT id);
    // Fills popup `target` from `source` with owner-drawn entries, nested
    // popups included; `target` gets a CMenuEx of its own.
    void BuildPopup(HMENU source, HMENU target);

    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // What the object made, for callers that look at it.
    const std::vector<std::unique_ptr<CMenuEx>>& SubMenus() const { return m_SubMenus; }
    const std::vector<std::unique_ptr<tagMENUITEM>>& Items() const { return m_MenuItems; }

    int m_nSeparatorHeight = 10;
    COLORREF m_crBackground = 0xFFF3EF;
    COLORREF m_crText;
    COLORREF m_crTextSelected;
    int m_nIconWidth = 24;
    int m_nItemHeight = 22;

private:
    tagMENUITEM* NewItem(int id, const CString& text);

    std::vector<std::unique_ptr<CMenuEx>> m_SubMenus;
    std::vector<std::unique_ptr<tagMENUITEM>> m_MenuItems;
};

// The colours of the drawn entries.
constexpr COLORREF kMenuExIconColumn = 0xDD8015;
constexpr COLORREF kMenuExHighlightFrame = 0xC56A31;
constexpr COLORREF kMenuExHighlightFill = 0xEED2C1;
constexpr COLORREF kMenuExEtchDark = 0x800040;
constexpr COLORREF kMenuExEtchLight = 0xFFFFFF;
