/*
 * Shows the companion store in a modeless dialog with a tree of both groups and one list for each.
 * Open creates the window if there is none, and OnInitDialog then fills the controls by walking
 * the store. While the window exists, the store's calls add, refresh or drop single entries; while
 * it is closed they do nothing, as the next opening reads everything again. Tree nodes and list
 * rows hold the address of the store's record as item data, and that address is how an entry is
 * found later. A double click on a friend posts the game id to the main window.
 */
#include "DlgCompanionManager.h"

#include <cstdlib>

#include "CListCtrl.h"
#include "CWinApp.h"
#include "ClientText.h"
#include "ControlMessages.h"
#include "DataExchange.h"
#include "DialogTemplate.h"
#include "DynamicLibrary.h"
#include "GdiObjects.h"
#include "ProgramResources.h"
#include "StandardControls.h"
#include "TextCodec.h"
#include "WindowApi.h"
#include "WindowStyles.h"

namespace {

// Pixels of this colour in the image strips become transparent through the image list's mask.
constexpr COLORREF kKeyColour = RGB(255, 0, 255);
constexpr COLORREF kViewText = RGB(10, 10, 10);
constexpr COLORREF kViewBack = RGB(245, 255, 205);
constexpr int kTreeCell = 18;
constexpr int kListCellWidth = 24;
constexpr int kListCellHeight = 16;
// The root and companion images index the tree's strip, the two row images the strip shared by the
// lists.
constexpr int kRootImage = 1;
constexpr int kCompanionImage = 5;
constexpr int kFriendRowImage = 6;
constexpr int kUnwelcomeRowImage = 12;
// Records of other types stay in the store but get no node and no row.
constexpr DWORD kFriendType = 1;
constexpr DWORD kUnwelcomeType = 2;

// The constructor calls this through a comma expression, so the template is registered before the
// base class receives its id.
bool RegisterLayout()
{
    RegisterStandardControls();
    constexpr DWORD kList = WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS
        | LVS_SHAREIMAGELISTS;
    // The static makes the registration run once, however many dialogs are constructed. If it
    // reports failure, a template already present under the id still counts as success.
    static const bool registered = RegisterDialogTemplate(
        IDD_COMPANION_MANAGER,
        DialogTemplate {.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_CENTER,
                        .width = 300,
                        .height = 232,
                        .caption = u"用户资料管理",
                        .faceName = u"Arial",
                        .pointSize = 9,
                        .items = {
                            {u"Button", IDCANCEL, u"关闭", WS_VISIBLE | WS_TABSTOP, 0, {226, 212, 276, 226}},
                            // The tree is wide enough for a nickname of a few
                            // characters with a nine-digit game id beside its
                            // icon; the lists scroll their columns.
                            {u"SysTreeView32", IDC_COMPANION_TREE, u"",
                             WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0,
                             {7, 25, 147, 207}},
                            {u"SysListView32", IDC_COMPANION_FRIENDS, u"", kList, 0, {150, 25, 293, 131}},
                            {u"SysListView32", IDC_COMPANION_UNWELCOME, u"", kList, 0, {150, 133, 293, 207}},
                        }});
    return registered || FindDialogTemplate(IDD_COMPANION_MANAGER) != nullptr;
}

std::u16string Field(const WCHAR* text, size_t size)
{
    // Stops at the size as well as at a NUL, so a full field without a terminator is not read past
    // its end.
    size_t length = 0;
    while (length < size && text[length] != 0)
        ++length;
    return std::u16string(text, length);
}

// A strip of the library's own bitmaps, read with the class library's
// resource calls pointed at the library while it loads.
void LoadLibraryStrip(CImageList& images, UINT bitmapId, int cellWidth, int cellHeight)
{
    // The image list is created before the library is opened, so a missing library or bitmap
    // leaves it without pictures but still usable by the control.
    images.Create(cellWidth, cellHeight, ILC_COLOR16 | ILC_MASK, 0, 0);
    HMODULE library = LoadLibrary(u"Lobbykit.dll");
    // The resource handle is shared by the whole program, so the old one must be put back before
    // the library is freed; later resource loads would otherwise look in an unloaded module.
    const HINSTANCE previous = AfxGetResourceHandle();
    if (library)
        AfxSetResourceHandle(library);
    CBitmap strip;
    if (strip.LoadBitmap(bitmapId))
        images.Add(&strip, kKeyColour);
    AfxSetResourceHandle(previous);
    if (library)
        FreeLibrary(library);
}

CImageList& SharedListImages()
{
    // Both lists draw from this one image list. LVS_SHAREIMAGELISTS in the template keeps a list
    // control from destroying it along with its window, so it survives closing and reopening the
    // dialog.
    static CImageList images;
    return images;
}

} // namespace

// ---------------------------------------------------------------- tree

void CCompanionTreeCtrl::PrepareTree()
{
    // The images stay with this object when the window closes, so a reopened dialog skips the
    // load. The roots belong to the window and are inserted anew each time.
    if (!m_TreeImages.GetSafeHandle())
        LoadLibraryStrip(m_TreeImages, kCompanionTreeBitmapId, kTreeCell, kTreeCell);
    SetImageList(&m_TreeImages, TVSIL_NORMAL);
    SetItemHeight(20);
    SetTextColor(kViewText);
    SetBkColor(kViewBack);
    m_hFriendRoot = InsertItem(GetClientText(u"STR186", u"游戏好友"), kRootImage, kRootImage, TVI_ROOT, TVI_LAST);
    m_hUnwelcomeRoot = InsertItem(GetClientText(u"STR187", u"不受欢迎"), kRootImage, kRootImage, TVI_ROOT, TVI_LAST);
}

bool CCompanionTreeCtrl::AddCompanionNode(const tagCompanionItem& record)
{
    HTREEITEM root = record.dwCompanionType == kFriendType ? m_hFriendRoot
        : record.dwCompanionType == kUnwelcomeType        ? m_hUnwelcomeRoot
                                                           : nullptr;
    if (!root)
        return false;
    CString text;
    // A record named Ann with game id 1234 reads "Ann [ 1234 ]". The label is cut to 127
    // characters.
    text.Format(u"%s [ %ld ]", Field(record.szName, 32).c_str(), LONG(record.dwGameID));
    HTREEITEM item = InsertItem(text.Left(127), kCompanionImage, kCompanionImage, root, TVI_LAST);
    // The node keeps the address, not a copy, so the record must stay in place until the node is
    // dropped.
    SetItemData(item, reinterpret_cast<DWORD_PTR>(&record));
    Expand(root, TVE_EXPAND);
    return true;
}

HTREEITEM CCompanionTreeCtrl::FindCompanionNode(HTREEITEM start, const tagCompanionItem& record) const
{
    // Walks the siblings from start and searches each one's children before moving on; a null
    // start means the whole tree. The two group nodes are given no item data, so they match no
    // record.
    for (HTREEITEM item = start ? start : GetRootItem(); item; item = GetNextSiblingItem(item)) {
        if (GetItemData(item) == reinterpret_cast<DWORD_PTR>(&record))
            return item;
        if (HTREEITEM child = GetChildItem(item))
            if (HTREEITEM found = FindCompanionNode(child, record))
                return found;
    }
    return nullptr;
}

bool CCompanionTreeCtrl::DropCompanionNode(const tagCompanionItem& record)
{
    HTREEITEM item = FindCompanionNode(nullptr, record);
    return item && DeleteItem(item);
}

bool CCompanionTreeCtrl::ExpandRoots()
{
    Expand(m_hFriendRoot, TVE_EXPAND);
    Expand(m_hUnwelcomeRoot, TVE_EXPAND);
    return true;
}

// ---------------------------------------------------------------- lists

void CCompanionListCtrl::PrepareList()
{
    // Whichever list is prepared first loads the strip for both.
    CImageList& images = SharedListImages();
    if (!images.GetSafeHandle())
        LoadLibraryStrip(images, kCompanionListBitmapId, kListCellWidth, kListCellHeight);
    SetImageList(&images, LVSIL_SMALL);
    SetTextColor(kViewText);
    SetBkColor(kViewBack);
    SetTextBkColor(kViewBack);
    InsertColumn(0, GetClientText(u"STR183", u"关系名"), LVCFMT_LEFT, 100);
    InsertColumn(1, GetClientText(u"STR184", u"游戏 ID"), LVCFMT_LEFT, 80);
    InsertColumn(2, GetClientText(u"STR185", u"备注信息"), LVCFMT_LEFT, 200);
}

int CCompanionListCtrl::FindRow(const tagCompanionItem* record) const
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (GetItemData(row) == reinterpret_cast<DWORD_PTR>(record))
            return row;
    return -1;
}

void CCompanionListCtrl::fillRow(int row, const tagCompanionItem& record)
{
    LVITEM item {};
    // The mask limits this call to the image; the three texts are set separately below.
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    // Both callers have already turned away other types, so anything but a friend is unwelcome
    // here.
    item.iImage = record.dwCompanionType == kFriendType ? kFriendRowImage : kUnwelcomeRowImage;
    SetItem(&item);
    SetItemText(row, 0, CString(Field(record.szName, 32)));
    CString id;
    id.Format(u"%ld", LONG(record.dwGameID));
    SetItemText(row, 1, id);
    SetItemText(row, 2, CString(Field(record.szNote, 128)));
}

bool CCompanionListCtrl::AddCompanionRow(const tagCompanionItem* record)
{
    if (!record || (record->dwCompanionType != kFriendType && record->dwCompanionType != kUnwelcomeType))
        return false;
    // New rows go in at the top, so records A, B, C are listed as C, B, A, while the tree appends
    // them in store order.
    const int row = InsertItem(0, u"",
                               record->dwCompanionType == kFriendType ? kFriendRowImage : kUnwelcomeRowImage);
    SetItemData(row, reinterpret_cast<DWORD_PTR>(record));
    fillRow(row, *record);
    return true;
}

bool CCompanionListCtrl::RefreshCompanionRow(const tagCompanionItem* record)
{
    if (!record || (record->dwCompanionType != kFriendType && record->dwCompanionType != kUnwelcomeType))
        return false;
    // A record without a row is reported as false and not added.
    const int row = FindRow(record);
    if (row < 0)
        return false;
    fillRow(row, *record);
    return true;
}

bool CCompanionListCtrl::DropCompanionRow(const tagCompanionItem* record)
{
    const int row = FindRow(record);
    return row >= 0 && DeleteItem(row);
}

// ---------------------------------------------------------------- dialog

CDlgCompanionManager::CDlgCompanionManager() : CSkinDialogEx((RegisterLayout(), IDD_COMPANION_MANAGER))
{
}

CDlgCompanionManager::~CDlgCompanionManager()
{
    // The window is destroyed here, while the member controls attached to its children still
    // exist.
    if (m_hWnd)
        DestroyWindow();
}

void CDlgCompanionManager::Open(ICompanionManager& store)
{
    // The store must be remembered before Create, because OnInitDialog runs during creation and
    // reads it. If the query gives null, the dialog opens with its groups and lists empty.
    m_pCompanionManager = static_cast<ICompanionManager*>(
        store.QueryInterface(IID_ICompanionManager, VER_ICompanionManager));
    // A window that already exists is only shown and raised; its entries have been kept current by
    // the store's calls.
    if (!m_hWnd && !Create(IDD_COMPANION_MANAGER, AfxGetMainWnd()))
        return;
    ShowWindow(SW_SHOW);
    BringWindowToTop();
}

void CDlgCompanionManager::DoDataExchange(CDataExchange* exchange)
{
    CSkinDialogEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDCANCEL, m_btnClose);
    DDX_Control(exchange, IDC_COMPANION_FRIENDS, m_FriendList);
    DDX_Control(exchange, IDC_COMPANION_UNWELCOME, m_UnwelcomeList);
    DDX_Control(exchange, IDC_COMPANION_TREE, m_CompanionTree);
}

BOOL CDlgCompanionManager::OnInitDialog()
{
    CSkinDialogEx::OnInitDialog();
    SetWindowText(GetClientText(u"STR188", u"用户资料管理"));
    m_btnClose.SetWindowText(GetClientText(u"STR242", u"关闭"));
    // Columns, colours and the two group nodes must be in place before the loop below adds entries
    // to them.
    m_CompanionTree.PrepareTree();
    m_FriendList.PrepareList();
    m_UnwelcomeList.PrepareList();
    if (m_pCompanionManager) {
        // The first null ends the walk. The check at 0xFFFF is needed because the next increment
        // would wrap to 0 and start the walk again without end.
        for (WORD index = 0;; ++index) {
            const tagCompanionItem* record = m_pCompanionManager->GetCompanionAt(index);
            if (!record)
                break;
            m_CompanionTree.AddCompanionNode(*record);
            if (CCompanionListCtrl* list = listOf(record->dwCompanionType))
                list->AddCompanionRow(record);
            // The store's index is 16 bits wide.
            if (index == 0xFFFF)
                break;
        }
    }
    m_CompanionTree.ExpandRoots();
    return TRUE;
}

CCompanionListCtrl* CDlgCompanionManager::listOf(DWORD type)
{
    // Other types give null, so callers test the result before using it.
    return type == kFriendType ? &m_FriendList : type == kUnwelcomeType ? &m_UnwelcomeList : nullptr;
}

void CDlgCompanionManager::OnCancel()
{
    // The dialog is modeless, so closing destroys the window itself. The object lives on, and Open
    // can create a new window later.
    DestroyWindow();
}

void CDlgCompanionManager::AddToViews(const tagCompanionItem& item)
{
    // Nothing is lost by returning here: a record added while the dialog is closed is picked up
    // from the store at the next opening.
    if (!m_hWnd)
        return;
    m_CompanionTree.AddCompanionNode(item);
    if (CCompanionListCtrl* list = listOf(item.dwCompanionType))
        list->AddCompanionRow(&item);
}

void CDlgCompanionManager::RefreshInViews(const tagCompanionItem& item, bool typeChanged)
{
    if (!m_hWnd)
        return;
    // The record already holds its new type, so the list it came from is unknown and both are
    // tried; dropping from the wrong one finds no row and does nothing. AddToViews then places it
    // under the new group, last in the tree and first in the list.
    if (typeChanged) {
        m_FriendList.DropCompanionRow(&item);
        m_UnwelcomeList.DropCompanionRow(&item);
        m_CompanionTree.DropCompanionNode(item);
        AddToViews(item);
        return;
    }
    if (CCompanionListCtrl* list = listOf(item.dwCompanionType))
        list->RefreshCompanionRow(&item);
}

void CDlgCompanionManager::RemoveFromViews(const tagCompanionItem& item)
{
    if (!m_hWnd)
        return;
    // The type must still be intact here, as it chooses the list to search; the store therefore
    // calls this before it clears the record.
    m_CompanionTree.DropCompanionNode(item);
    if (CCompanionListCtrl* list = listOf(item.dwCompanionType))
        list->DropCompanionRow(&item);
}

BOOL CDlgCompanionManager::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_COMPANION_FRIENDS && header->code == NM_DBLCLK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        // A double click on the empty part of the list has item -1: nothing is posted, but the
        // message still counts as handled.
        if (click->iItem >= 0)
            if (CWnd* main = AfxGetMainWnd()) {
                // The game id is read back from the text of column 1, so that column's content and
                // position matter here: "1234" is posted as wParam 1234. Posting lets this
                // notification finish before the main window acts on it.
                const CString id = m_FriendList.GetItemText(click->iItem, 1);
                main->PostMessage(WM_COMPANION_DBLCLK, WPARAM(std::strtoul(WideToAnsi(id.view()).c_str(), nullptr, 10)),
                                  0);
            }
        return TRUE;
    }
    return CSkinDialogEx::OnNotify(wParam, lParam, result);
}
