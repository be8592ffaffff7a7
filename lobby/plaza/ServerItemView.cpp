/*
 * Turns the server list model into rows of a tree control and paints those rows itself. Items
 * arrive through the sink methods, get a caption, an image and a bold flag, and are inserted with
 * the item pointer as the node's data; the new node is then stored in the item, so later refreshes
 * and clicks can go from either one to the other. Painting reads captions, images and states back
 * from the control, while colours, buttons, fonts and badges come from the view's own members.
 * InitServerItemView has to run before items are added, because game logos are appended to the
 * image list it creates.
 */
#include "ServerItemView.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "Global.h"
#include "IniFile.h"

#include "CDC.h"
#include "DynamicLibrary.h"
#include "ProgramResources.h"
#include "ScrollFunctions.h"
#include "WindowApi.h"

#include "ClientText.h"
#include "ListItems.h"
#include "ProgramFileName.h"
#include "TreeCtrlSink.h"

namespace {

constexpr UINT kTreeImagesBitmap = 116;
constexpr int kTreeImageSize = 18;
constexpr int kButtonImageSize = 11;
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBackgroundColour = RGB(255, 255, 255);
constexpr COLORREF kRowLineColour = 0xEBEBEB;
// A COLORREF holds blue in its high byte and red in its low one, so 0xF37C7C is red 7C, green 7C,
// blue F3: a light blue, not a red.
constexpr COLORREF kSelectedRowColour = 0xF37C7C;
constexpr COLORREF kHoverRowColour = 0xA8A8A8;
constexpr COLORREF kCaptionColour = RGB(0, 0, 0);

constexpr WORD kWebGameType = 7;
constexpr WORD kFlashGameType = 8;

bool IsWebOrFlashType(WORD typeId)
{
    return typeId == kWebGameType || typeId == kFlashGameType;
}

}

// A missing SHOW_ONLINE_COUNT key counts as 1, so counts are shown unless the file says 0. Missing
// game names become empty strings, which the badge comparison skips.
ServerTreeSettings ReadServerTreeSettings(const CString& iniPath)
{
    ServerTreeSettings settings;
    CINIFile ini(iniPath);
    settings.showOnlineCount = ini.GetKeyVal(u"System", u"SHOW_ONLINE_COUNT", 1) != 0;
    for (int i = 0; i < 10; ++i) {
        CString key;
        key.Format(u"HOT_GAME_%d", i);
        settings.hotNames[size_t(i)] = ini.GetKeyVal(u"HOTGAMENAME", key, u"");
        key.Format(u"NEW_GAME_%d", i);
        settings.newNames[size_t(i)] = ini.GetKeyVal(u"NEWGAMENAME", key, u"");
    }
    return settings;
}

CServerItemView::CServerItemView() : CServerItemView(ReadServerTreeSettings(CINIFile::GetAppPath() + u"jolvogame.ini"))
{
}

// The bold font is 14 units high at weight 600, the normal one 12 at weight 400; DrawTreeRow
// chooses between them by a row's depth. The badge pictures may fail to load here, and DrawBadge
// checks for that before drawing.
CServerItemView::CServerItemView(const ServerTreeSettings& settings) : m_settings(settings)
{
    m_boldFont.CreateFont(14, 0, 0, 0, 600, 0, 0, 0, 0, 0, 0, 0, 0, u"宋体");
    m_normalFont.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 2, 0x20, u"宋体");
    CString hallSkin = CGlobal::instance().GetGameSkinPath(u"Hall");
    m_hotBadge.LoadImage(hallSkin + u"imgHot.png");
    m_newBadge.LoadImage(hallSkin + u"newInfo.png");
}

CServerItemView::~CServerItemView() = default;

// Can be called again to change the sink: the image list is built only while it has no handle, so
// logos already added keep their indexes.
bool CServerItemView::InitServerItemView(ITreeCtrlSink* sink)
{
    SetItemHeight(24);
    SetTextColor(RGB(10, 10, 10));
    SetBkColor(RGB(240, 240, 240));
    m_treeSink = sink;
    if (!m_treeImages.GetSafeHandle()) {
        m_treeImages.Create(kTreeImageSize, kTreeImageSize, ILC_COLOR16 | ILC_MASK, 0, 0);
        // The image list copies the pixels of a bitmap added to it, so the strip may be destroyed
        // at the end of this block.
        CBitmap strip;
        if (strip.LoadBitmap(kTreeImagesBitmap))
            m_treeImages.Add(&strip, kMagenta);
        SetImageList(&m_treeImages, TVSIL_NORMAL);
    }
    return true;
}

// Both bitmaps are loaded and compared before a member is touched, so a failed call leaves the
// earlier buttons and their measurements in use.
bool CServerItemView::LoadButtonImages(UINT collapsedId, UINT expandedId, COLORREF mask)
{
    CBitmap collapsed;
    CBitmap expanded;
    if (!collapsed.LoadBitmap(collapsedId) || !expanded.LoadBitmap(expandedId))
        return false;
    BITMAP collapsedInfo{};
    BITMAP expandedInfo{};
    collapsed.GetBitmap(&collapsedInfo);
    expanded.GetBitmap(&expandedInfo);
    if (collapsedInfo.bmWidth != expandedInfo.bmWidth || collapsedInfo.bmHeight != expandedInfo.bmHeight)
        return false;
    // These measurements serve both the drawing in DrawTreeRow and the click test in OnClick,
    // which keeps the picture and its clickable area together.
    m_buttonHeight = collapsedInfo.bmHeight;
    m_buttonWidth = collapsedInfo.bmWidth;
    // Dropping the old list first lets a second call replace the pictures instead of adding to
    // them.
    m_buttonImages.DeleteImageList();
    m_buttonImages.Create(kButtonImageSize, kButtonImageSize, ILC_COLOR24 | ILC_MASK, 2, 0);
    // The order matters: DrawTreeRow draws image 0 for a collapsed row and image 1 for an expanded
    // one.
    m_buttonImages.Add(&collapsed, mask);
    m_buttonImages.Add(&expanded, mask);
    return true;
}

CString CServerItemView::InstallHint() const
{
    return GetClientText(u"STR143", u"双击安装");
}

CString CServerItemView::GetKindItemTitle(const CListKind* kind, const CString& installHint) const
{
    return KindCaptionOf(kind->GetRecord(), kind->IsInstalled(), m_settings.showOnlineCount, installHint);
}

CString CServerItemView::GetProcessItemTitle(const CListProcess* entry, const CString& installHint) const
{
    return ProcessCaptionOf(entry->GetRecord(), entry->IsInstalled(), m_settings.showOnlineCount, installHint);
}

CString CServerItemView::GetServerItemTitle(const CListServer* server) const
{
    return ServerCaptionOf(server->GetRecord(), m_settings.showOnlineCount);
}

// The install check comes first, so no program file is opened for a kind that is not installed.
int CServerItemView::GetKindImageIndex(const CListKind* kind)
{
    if (!kind->IsInstalled())
        return kTreeImageNotInstalled;
    return GetGameImageIndex(kind->GetRecord().processName, kind->GetRecord().kindId);
}

int CServerItemView::GetProcessImageIndex(const CListProcess* entry)
{
    if (!entry->IsInstalled())
        return kTreeImageNotInstalled;
    return GetGameImageIndex(entry->GetRecord().processName, entry->GetRecord().kindId);
}

// Looks in the cache first, then loads the bitmap GAME_LOGO out of the program file and appends it
// to the tree's images. Only successes are cached; a file that is missing or has no logo is tried
// again on the next call, so a game installed later gets its picture. Kinds and process entries
// share the cache, so equal ids give the same logo.
int CServerItemView::GetGameImageIndex(const WCHAR* programFile, WORD id)
{
    for (int i = 0; i < m_logoCache.GetCount(); ++i) {
        if (m_logoCache[i].kindId == id)
            return m_logoCache[i].imageIndex;
    }
    // The name comes from the server: only files inside the program folder
    // are opened.
    if (!IsNameInsideProgramFolder(programFile))
        return kTreeImageNoLogo;
    // Loading as a data file maps the program for its resources without running its code.
    HMODULE program = LoadLibraryEx(programFile, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program)
        return kTreeImageNoLogo;
    // LoadBitmap looks a name up in the current resource module, so the program is made that
    // module for the one call. The handle is set back before FreeLibrary, or later resource
    // lookups would go to an unloaded module.
    AfxSetResourceHandle(program);
    CBitmap logo;
    bool loaded = logo.LoadBitmap(u"GAME_LOGO") != FALSE;
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(program);
    if (!loaded)
        return kTreeImageNoLogo;
    // Add returns the index of the first image it appended, or -1 on failure.
    int index = m_treeImages.Add(&logo, kMagenta);
    // A logo the list cannot take is looked for again next time.
    if (index < 0)
        return kTreeImageNoLogo;
    tagGameResourceInfo entry;
    entry.kindId = id;
    entry.imageIndex = index;
    m_logoCache.Add(entry);
    return index;
}

// Node data is the item pointer that TreeItemOf stored in lParam. The tree does not own the item,
// so it has to outlive its node.
CListItem* CServerItemView::ListItemOf(HTREEITEM node) const
{
    return node ? reinterpret_cast<CListItem*>(GetItemData(node)) : nullptr;
}

// Appends the caption and its closing null, and returns where it starts as an offset, not a
// pointer, because later captions may make the string reallocate. For example, captions "AB" and
// "C" in an empty text start at 0 and 3. Image lookup may load a logo and so extend the image
// list.
CServerItemView::NodeLook CServerItemView::NodeLookOf(CListItem* item, const CString& installHint,
                                                      std::u16string& captions)
{
    NodeLook look;
    look.captionStart = captions.size();
    switch (item->GetItemKind()) {
    case ListItem_Type: {
        const tagListTypeRecord& record = static_cast<CListType*>(item)->GetRecord();
        captions.append(CString(record.typeName).Left(kServerTreeCaptionLimit).view());
        look.image = IsWebOrFlashType(record.typeId) ? kTreeImageWebGame : kTreeImageType;
        look.bold = true;
        break;
    }
    case ListItem_Kind: {
        auto* kind = static_cast<CListKind*>(item);
        captions.append(GetKindItemTitle(kind, installHint).view());
        // Web and flash kinds take a fixed image, so their program file is not looked at for a
        // logo; the caption still depends on whether the kind is installed.
        look.image = IsWebOrFlashType(kind->GetRecord().typeId) ? int(kTreeImageWebGame) : GetKindImageIndex(kind);
        break;
    }
    case ListItem_Process: {
        auto* entry = static_cast<CListProcess*>(item);
        captions.append(GetProcessItemTitle(entry, installHint).view());
        look.image = GetProcessImageIndex(entry);
        break;
    }
    case ListItem_Station:
        captions.append(CString(static_cast<CListStation*>(item)->GetRecord().stationName).view());
        look.image = kTreeImageStation;
        break;
    case ListItem_Server:
        // Written straight into the batch's text: a list has thousands.
        AppendServerCaption(captions, static_cast<CListServer*>(item)->GetRecord(), m_settings.showOnlineCount);
        look.image = kTreeImageServer;
        break;
    case ListItem_Inside: {
        const tagListInsideRecord& record = static_cast<CListInside*>(item)->GetRecord();
        captions.append(CString(record.caption).view());
        look.image = record.imageIndex;
        look.bold = true;
        break;
    }
    }
    // The tree gets a bare pointer to the caption, so this null is what separates it from the next
    // one in the batch.
    captions.push_back(u'\0');
    return look;
}

namespace {

// Kinds and process entries show the install hint; for the other items it
// is not read.
bool ShowsInstallHint(const CListItem* item)
{
    return item->GetItemKind() == ListItem_Kind || item->GetItemKind() == ListItem_Process;
}

// An item whose parent is missing or has no node yet goes in at the top level. Parents therefore
// have to be added before their children.
HTREEITEM ParentNodeOf(const CListItem* item)
{
    CListItem* parent = item->GetParentItem();
    return parent && parent->GetTreeNode() ? static_cast<HTREEITEM>(parent->GetTreeNode()) : TVI_ROOT;
}

// The entry points into `captions`, so that string must stay unchanged until the insertion is
// done. The const_cast is there because TVITEM uses the same field for reading and writing; an
// insertion only reads it.
TVITEM TreeItemOf(CListItem* item, const CServerItemView::NodeLook& look, const std::u16string& captions)
{
    TVITEM entry{};
    entry.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    entry.pszText = const_cast<LPTSTR>(captions.data() + look.captionStart);
    entry.iImage = look.image;
    entry.iSelectedImage = look.image;
    entry.lParam = reinterpret_cast<LPARAM>(item);
    entry.state = look.bold ? TVIS_BOLD : 0;
    entry.stateMask = TVIS_BOLD;
    return entry;
}

}

void CServerItemView::AddListEntry(CListItem* item)
{
    if (!item)
        return;
    std::u16string caption;
    NodeLook look = NodeLookOf(item, ShowsInstallHint(item) ? InstallHint() : CString(), caption);
    TVINSERTSTRUCT insert{};
    insert.hParent = ParentNodeOf(item);
    insert.hInsertAfter = TVI_LAST;
    insert.item = TreeItemOf(item, look, caption);
    HTREEITEM node = InsertItem(&insert);
    // From here on RefreshListEntry and ExpandListEntry can find the row; before this they do
    // nothing for the item.
    item->SetTreeNode(node);
}

void CServerItemView::AddListEntries(CListItem* const* items, size_t count)
{
    // The model hands over items of one parent; the nodes go in as one
    // insertion, so the tree lays its rows out once per batch.
    if (count == 0 || !items[0] || count > size_t(INT_MAX))
        return IServerListSink::AddListEntries(items, count);
    // The buffers are taken for the batch and handed back with their room,
    // so batches one after another do not allocate them again.
    std::u16string captions = std::move(m_batchCaptions);
    // Each call works on local buffers, so a nested call during the insertion would not disturb
    // this batch; it would merely start without the kept room.
    std::vector<NodeLook> looks = std::move(m_batchLooks);
    std::vector<TVITEM> entries = std::move(m_batchEntries);
    std::vector<HTREEITEM> nodes = std::move(m_batchNodes);
    // The buffers still hold the previous batch; clearing empties them but keeps their capacity.
    captions.clear();
    looks.clear();
    entries.clear();
    // One slot per item, null until InsertItems fills it, so an item whose slot stays unfilled is
    // given a null node.
    nodes.assign(count, nullptr);
    looks.reserve(count);
    entries.reserve(count);
    // The hint comes from the client texts file: read once for the batch.
    CString installHint = std::any_of(items, items + count, ShowsInstallHint) ? InstallHint() : CString();
    for (size_t i = 0; i < count; ++i)
        looks.push_back(NodeLookOf(items[i], installHint, captions));
    // The captions are complete, so the pointers into them hold.
    for (size_t i = 0; i < count; ++i)
        entries.push_back(TreeItemOf(items[i], looks[i], captions));
    // The parent is taken from the first item alone, so a batch with mixed parents would land
    // under one node. Items after the first must not be null either, as they are dereferenced
    // unchecked.
    InsertItems(ParentNodeOf(items[0]), entries.data(), int(count), nodes.data());
    for (size_t i = 0; i < count; ++i)
        items[i]->SetTreeNode(nodes[i]);
    m_batchCaptions = std::move(captions);
    m_batchLooks = std::move(looks);
    m_batchEntries = std::move(entries);
    m_batchNodes = std::move(nodes);
}

// Items without a node are ignored. Types and stations keep the caption they were inserted with,
// since nothing is rewritten for them here.
void CServerItemView::RefreshListEntry(CListItem* item)
{
    HTREEITEM node = item ? static_cast<HTREEITEM>(item->GetTreeNode()) : nullptr;
    if (!node)
        return;
    switch (item->GetItemKind()) {
    case ListItem_Kind: {
        auto* kind = static_cast<CListKind*>(item);
        int image = GetKindImageIndex(kind);
        SetItemText(node, GetKindItemTitle(kind, InstallHint()));
        SetItemImage(node, image, image);
        break;
    }
    case ListItem_Process: {
        auto* entry = static_cast<CListProcess*>(item);
        int image = 0;
        int selectedImage = 0;
        // The selected image is read back only to be written unchanged; DrawTreeRow paints the
        // normal image, which is the one renewed.
        GetItemImage(node, image, selectedImage);
        SetItemText(node, GetProcessItemTitle(entry, InstallHint()));
        SetItemImage(node, GetProcessImageIndex(entry), selectedImage);
        break;
    }
    case ListItem_Server: {
        auto* server = static_cast<CListServer*>(item);
        SetItemText(node, GetServerItemTitle(server));
        // The kind shows the players of all its servers, those in its
        // stations too.
        CListKind* kind = server->GetKindItem();
        if (!kind)
            break;
        // The sum has to be stored before the caption is made, because GetKindItemTitle reads the
        // count from this record. It is stored even when the kind has no node, so a row added
        // later shows the right number.
        kind->GetRecord().onlineCount = SumServerOnline(*kind);
        if (HTREEITEM kindNode = static_cast<HTREEITEM>(kind->GetTreeNode()))
            SetItemText(kindNode, GetKindItemTitle(kind, InstallHint()));
        break;
    }
    case ListItem_Inside:
        SetItemText(node, static_cast<CListInside*>(item)->GetRecord().caption);
        break;
    case ListItem_Type:
    case ListItem_Station:
        break;
    }
}

bool CServerItemView::ExpandListEntry(CListItem* item)
{
    HTREEITEM node = item ? static_cast<HTREEITEM>(item->GetTreeNode()) : nullptr;
    if (!node)
        return false;
    Expand(node, TVE_EXPAND);
    return true;
}

// Uses the cursor's position at the moment of the call, not the one at which a click message was
// created.
HTREEITEM CServerItemView::HitTestCursor() const
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    return HitTest(cursor);
}

// Selects the row under the cursor for left and right clicks alike, toggles it if a single left
// click hit the expand button, and then tells the sink. A click on empty space reaches the sink
// too, with a null item and node.
void CServerItemView::OnClick(UINT code)
{
    HTREEITEM node = HitTestCursor();
    if (node) {
        // Selecting a different row sends TVN_SELCHANGED, so the sink may get OnTreeSelectChanged
        // before the click itself.
        SelectItem(node);
        if (code == NM_CLICK) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ScreenToClient(&cursor);
            RECT text{};
            // TRUE asks for the caption's rectangle only, which the button area is measured from.
            // With a caption at x 60, margin 4 and a button 11 wide, clicks from 40 (60 − 4 − 11 −
            // 5) to 61 (60 − 4 + 5) count.
            if (GetItemRect(node, &text, TRUE) &&
                IsOnExpandButton(cursor, text, m_buttonMargin, m_buttonWidth, m_buttonHeight))
                Expand(node, TVE_TOGGLE);
        }
    }
    if (!m_treeSink)
        return;
    CListItem* item = ListItemOf(node);
    switch (code) {
    case NM_CLICK: m_treeSink->OnTreeLeftClick(item, node, this); break;
    case NM_RCLICK: m_treeSink->OnTreeRightClick(item, node, this); break;
    case NM_DBLCLK: m_treeSink->OnTreeLeftDBClick(item, node, this); break;
    case NM_RDBLCLK: m_treeSink->OnTreeRightDBClick(item, node, this); break;
    default: break;
    }
}

// Handles the tree's own notifications, which the parent window reflects back to it. Returning
// TRUE ends the handling here, so the parent does not process these codes itself; everything else
// goes to the base class.
BOOL CServerItemView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (message != WM_NOTIFY || !header || header->hwndFrom != m_hWnd)
        return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
    switch (header->code) {
    case NM_CLICK:
    case NM_RCLICK:
    case NM_DBLCLK:
    case NM_RDBLCLK:
        OnClick(header->code);
        break;
    case TVN_SELCHANGED:
    case TVN_ITEMEXPANDED: {
        HTREEITEM node = reinterpret_cast<NMTREEVIEW*>(lParam)->itemNew.hItem;
        if (m_treeSink && header->code == TVN_SELCHANGED)
            m_treeSink->OnTreeSelectChanged(ListItemOf(node), node, this);
        else if (m_treeSink)
            m_treeSink->OnTreeItemExpanded(ListItemOf(node), node, this);
        break;
    }
    default:
        return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
    }
    if (result)
        *result = 0;
    return TRUE;
}

// Repaints only when the cursor enters a different row, not on each movement. Over empty space the
// last row stays the hover row.
void CServerItemView::OnMouseMove(UINT flags, CPoint point)
{
    CTreeCtrl::OnMouseMove(flags, point);
    HTREEITEM item = HitTest(point);
    if (item && item != m_hoverItem) {
        m_hoverItem = item;
        Invalidate(FALSE);
    }
}

// Works out the span that DrawTreeRow fills for lines and row backgrounds. With a scroll position
// of 30, a range up to 400 and a client 300 wide, rows start at −30 and are 400 wide.
void CServerItemView::OnSize(UINT type, int width, int height)
{
    CTreeCtrl::OnSize(type, width, height);
    CRect client;
    GetClientRect(&client);
    int least = 0;
    int greatest = 0;
    bool hasRange = ::GetScrollRange(m_hWnd, SB_HORZ, &least, &greatest) && greatest > least;
    RowSpan span = RowSpanOf(hasRange, ::GetScrollPos(m_hWnd, SB_HORZ), greatest, client.left, client.Width());
    m_rowOrigin = span.origin;
    m_rowWidth = span.width;
}

// Reports the background as erased without drawing, which avoids a flash; OnPaint fills the whole
// client area itself.
BOOL CServerItemView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CServerItemView::OnPaint()
{
    // The window's pixels are shown only once the paint is over, so the
    // rows are drawn straight into them, without a picture in between.
    CPaintDC dc(this);
    CRect client;
    // The paint DC is created before the empty check because its construction and destruction
    // validate the window; without that, WM_PAINT would keep coming.
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    dc.FillSolidRect(&client, kBackgroundColour);
    DrawTreeItems(&dc, client);
}

// Walks down from the first visible row and stops at the first one that begins at or below the
// client's bottom edge, so the cost depends on the window's height, not on the size of the tree.
void CServerItemView::DrawTreeItems(CDC* dc, const CRect& client)
{
    // A row's caption starts where every caption of its depth and images
    // starts, and only that start is drawn from: it is asked of the tree
    // once per such kind of row and paint, since the tree measures the
    // caption's width too when asked for its rectangle, which a new row's
    // first paint would otherwise pay for on every row.
    struct CaptionStart {
        int depth;
        int image;
        int selectedImage;
        bool selected;
        int left;
    };
    std::vector<CaptionStart> starts;
    for (HTREEITEM item = GetFirstVisibleItem(); item; item = GetNextVisibleItem(item)) {
        CRect text;
        // FALSE asks for the full row, which supplies top and bottom; the left edge is replaced by
        // the caption's start further down.
        if (!GetItemRect(item, &text, FALSE) || text.top >= client.bottom)
            break;
        CaptionStart kind{0, 0, 0, GetItemState(item, TVIS_SELECTED) != 0, 0};
        // Counts ancestors: a top-level row has depth 0, its child 1.
        for (HTREEITEM parent = GetParentItem(item); parent; parent = GetParentItem(parent))
            ++kind.depth;
        GetItemImage(item, kind.image, kind.selectedImage);
        auto known = std::find_if(starts.begin(), starts.end(), [&](const CaptionStart& start) {
            return start.depth == kind.depth && start.image == kind.image &&
                   start.selectedImage == kind.selectedImage && start.selected == kind.selected;
        });
        if (known == starts.end()) {
            CRect caption;
            if (!GetItemRect(item, &caption, TRUE))
                break;
            kind.left = caption.left;
            // insert may reallocate the vector, so `known` is taken from its result and not kept
            // from the search.
            known = starts.insert(starts.end(), kind);
        }
        text.left = known->left;
        DrawTreeRow(dc, client, item, text);
    }
}

// `text` spans the full row vertically, but its left edge is where the control would start the
// caption; button, icon and text are placed from there. The order is line, background, button,
// icon, text and badge, so a selected or hovered row's fill covers its own line.
void CServerItemView::DrawTreeRow(CDC* dc, const CRect& client, HTREEITEM item, const CRect& text)
{
    const int rowHeight = text.Height();
    HTREEITEM parent = GetParentItem(item);
    const bool topLevel = parent == nullptr;
    const bool parentIsTopLevel = parent && GetParentItem(parent) == nullptr;
    const bool hasChildren = ItemHasChildren(item) != FALSE;
    const bool outer = IsOuterRow(topLevel, parentIsTopLevel, hasChildren);

    if (m_rowLines)
        dc->FillSolidRect(m_rowOrigin, text.bottom - 1, m_rowWidth, 1, kRowLineColour);

    if (!outer) {
        // Without focus the selection is coloured only if the style TVS_SHOWSELALWAYS is set. A
        // selected row that is not shown as such can still get the hover colour.
        const bool focused = CWnd::GetFocus() == this;
        const bool showSelection = focused || (GetStyle() & TVS_SHOWSELALWAYS) != 0;
        if (showSelection && GetItemState(item, TVIS_SELECTED) != 0)
            dc->FillSolidRect(m_rowOrigin, text.top, m_rowWidth, rowHeight, kSelectedRowColour);
        else if (item == m_hoverItem)
            dc->FillSolidRect(m_rowOrigin, text.top, m_rowWidth, rowHeight, kHoverRowColour);
    }

    const int buttonLeft = text.left - m_buttonMargin - m_buttonWidth;
    // Outer rows get a button even without children, inner rows only with them.
    if ((outer || hasChildren) && m_buttonImages.GetSafeHandle()) {
        int button = GetItemState(item, TVIS_EXPANDED) ? 1 : 0;
        // Centred vertically: in a row 24 high, a button 11 high starts (24 − 11) / 2 = 6 below
        // the top. IsOnExpandButton expects this same placing.
        POINT at{buttonLeft, text.top + (rowHeight - m_buttonHeight) / 2};
        m_buttonImages.Draw(dc, button, at, ILD_TRANSPARENT);
    }

    int image = 0;
    int selectedImage = 0;
    GetItemImage(item, image, selectedImage);
    // With margin 4 and a button 11 wide, the icon's left edge falls exactly on text.left. It is
    // 18 wide, and the caption starts 25 to the right of that edge, which leaves a gap of 7.
    POINT iconAt{buttonLeft + 15, text.top + (rowHeight - m_buttonHeight) / 2 - 3};
    m_treeImages.Draw(dc, image, iconAt, ILD_TRANSPARENT);

    // The font follows depth alone: the top two levels are bold, whatever bold state the node was
    // inserted with.
    CFont* font = topLevel || parentIsTopLevel ? &m_boldFont : &m_normalFont;
    CFont* oldFont = dc->SelectObject(font);
    // Must follow SelectObject, since it measures the selected font. In a row 24 high, a text
    // height of 12 puts the caption (24 − 12 − 2) / 2 + 3 = 8 below the top.
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    CRect caption(text.left + m_buttonMargin + 21, text.top + (rowHeight - metrics.tmHeight - 2) / 2 + 3, client.right,
                  text.bottom - 1);
    CString title = GetItemText(item);
    dc->SetTextColor(kCaptionColour);
    dc->SetBkMode(TRANSPARENT);
    // DT_NOPREFIX keeps an ampersand in a name as a character instead of underlining the next one.
    dc->DrawText(title, &caption, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    // The row's font is taken out again so that the DC does not end its life with a member font
    // selected.
    dc->SelectObject(oldFont);
    DrawBadge(dc, title, caption);
}

// The badge is decided from the finished caption, so a game name matches only when a "[" follows
// it: "Chess[ 12 ]" matches the name "Chess", while plain "Chess" gets no badge.
void CServerItemView::DrawBadge(CDC* dc, const CString& caption, const CRect& captionRect)
{
    CaptionBadge badge = BadgeOfCaption(caption, m_settings.hotNames, m_settings.newNames);
    const CPngImage* picture = badge == CaptionBadge::Hot ? &m_hotBadge : badge == CaptionBadge::New ? &m_newBadge : nullptr;
    if (picture && !picture->IsNull())
        picture->DrawImage(dc, captionRect.left + 10 * caption.GetLength(), captionRect.top - 3);
}
