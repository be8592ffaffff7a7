/*
 * Mirrors the companion store as a tree. OnCreate builds the roots and fills them from the store;
 * later changes arrive one record at a time and are matched to items by the record's address. The
 * store must therefore keep a companion at the same address while it is shown, since a record at
 * another address counts as a different companion.
 */
#include "UserCompanionList.h"

#include "CString.h"
#include "GdiObjects.h"
#include "WindowStyles.h"

namespace {

constexpr COLORREF kBitmapKey = RGB(255, 0, 255);

CString CompanionText(const tagCompanionItem& companion)
{
    CString text;
    text.Format(u"%s [ %ld ]", static_cast<const WCHAR*>(companion.szName), LONG(companion.dwGameID));
    return text;
}

DWORD_PTR DataOf(const tagCompanionItem* companion)
{
    return reinterpret_cast<DWORD_PTR>(companion);
}

} // namespace

CUserCompanionList::CUserCompanionList() = default;

CUserCompanionList::~CUserCompanionList() = default;

void CUserCompanionList::SetCompanionSource(ICompanionManager* store, DWORD ownGameId)
{
    m_store = store;
    m_ownGameId = ownGameId;
}

BOOL CUserCompanionList::PreCreateWindow(CREATESTRUCT& cs)
{
    // Added to whatever style the owner passes, before the window exists.
    cs.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS | TVS_TRACKSELECT;
    return CTreeCtrl::PreCreateWindow(cs);
}

int CUserCompanionList::OnCreate(LPCREATESTRUCT cs)
{
    if (CTreeCtrl::OnCreate(cs) == -1)
        return -1;
    SetItemHeight(kCompanionTreeItemHeight);
    SetTextColor(kCompanionTreeTextColour);
    SetBkColor(kCompanionTreeBackColour);

    // The list outlives the window, so a window made again on the same object reuses it and the
    // cells are not added twice.
    if (!m_images.GetSafeHandle()) {
        m_images.Create(kCompanionTreeCell, kCompanionTreeCell, ILC_COLOR16 | ILC_MASK, 0, 0);
        CBitmap strip;
        if (strip.LoadBitmap(kCompanionTreeBitmap))
            m_images.Add(&strip, kBitmapKey);
    }
    // The tree control does not take ownership of a normal image list; `m_images` has to live as
    // long as the window uses it.
    SetImageList(&m_images, TVSIL_NORMAL);

    // The roots must exist before the fill, because RootFor hands out these handles as parents.
    m_topRoot = InsertItem(u"好友管理", kCompanionTopRootImage, kCompanionTopRootImage, TVI_ROOT, TVI_LAST);
    m_friendRoot = InsertItem(u"游戏好友", kCompanionKindRootImage, kCompanionKindRootImage, m_topRoot, TVI_LAST);
    m_blacklistRoot = InsertItem(u"黑名单", kCompanionKindRootImage, kCompanionKindRootImage, m_topRoot, TVI_LAST);
    m_strangerRoot = InsertItem(u"陌生人", kCompanionKindRootImage, kCompanionKindRootImage, m_topRoot, TVI_LAST);

    if (m_store) {
        for (WORD index = 0;; ++index) {
            const tagCompanionItem* companion = m_store->GetCompanionAt(index);
            if (!companion)
                break;
            if (companion->dwGameID != m_ownGameId)
                InsertCompanion(companion);
            // The store's index is 16 bits wide; a full store ends here
            // instead of starting over from index 0.
            if (index == 0xFFFF)
                break;
        }
    }

    // Expanding comes after the fill, as an item without children has nothing to expand.
    Expand(m_topRoot, TVE_EXPAND);
    Expand(m_friendRoot, TVE_EXPAND);
    return 0;
}

bool CUserCompanionList::AddCompanion(const tagCompanionItem* companion)
{
    // Without a window the change is refused, but a record that is in the store by then is picked
    // up when OnCreate fills the tree.
    if (!companion || !m_hWnd)
        return false;
    if (HTREEITEM item = FindCompanionItem(companion))
        RefreshItem(item, companion);
    else
        InsertCompanion(companion);
    return true;
}

bool CUserCompanionList::RefreshCompanion(const tagCompanionItem* companion)
{
    if (!AddCompanion(companion))
        return false;
    Invalidate(TRUE);
    UpdateWindow();
    return true;
}

bool CUserCompanionList::RemoveCompanion(const tagCompanionItem* companion)
{
    if (!companion)
        return false;
    // Only the address is compared, so the record's contents are not read here.
    if (HTREEITEM item = FindCompanionItem(companion))
        DeleteItem(item);
    return true;
}

HTREEITEM CUserCompanionList::RootFor(DWORD companionType) const
{
    switch (companionType) {
    case COMPANION_FRIEND: return m_friendRoot;
    case COMPANION_UNWELCOME: return m_blacklistRoot;
    default: return m_strangerRoot;
    }
}

void CUserCompanionList::InsertCompanion(const tagCompanionItem* companion)
{
    HTREEITEM item = InsertItem(CompanionText(*companion), kCompanionImage, kCompanionImage,
                                RootFor(companion->dwCompanionType), TVI_LAST);
    if (item)
        SetItemData(item, DataOf(companion));
}

void CUserCompanionList::RefreshItem(HTREEITEM item, const tagCompanionItem* companion)
{
    // Under the same root only the text changes, and the item keeps its place and selection. A
    // friend who becomes COMPANION_UNWELCOME is deleted from the friend root and added at the end
    // of the blacklist, since a tree item cannot be given another parent.
    if (KindRootOf(item) == RootFor(companion->dwCompanionType)) {
        SetItemText(item, CompanionText(*companion));
        return;
    }
    DeleteItem(item);
    InsertCompanion(companion);
}

HTREEITEM CUserCompanionList::FindCompanionItem(const tagCompanionItem* companion) const
{
    return FindBelow(GetRootItem(), DataOf(companion));
}

// Searches depth first: each item, then its children, then its next sibling. The recursion stays
// shallow, as the tree has just the top root, the kind roots and the companions.
HTREEITEM CUserCompanionList::FindBelow(HTREEITEM first, DWORD_PTR data) const
{
    // The roots carry no data, so only a companion's item can match.
    for (HTREEITEM item = first; item; item = GetNextSiblingItem(item)) {
        if (GetItemData(item) == data)
            return item;
        if (HTREEITEM found = FindBelow(GetChildItem(item), data))
            return found;
    }
    return nullptr;
}

HTREEITEM CUserCompanionList::KindRootOf(HTREEITEM item) const
{
    // Starts at the parent, so a kind root or the top root itself gives null.
    for (HTREEITEM parent = GetParentItem(item); parent; parent = GetParentItem(parent)) {
        if (parent == m_friendRoot || parent == m_blacklistRoot || parent == m_strangerRoot)
            return parent;
    }
    return nullptr;
}
