// CDlgCompanionManager: the companion store's own window, a modeless
// skinned dialog (template 12000) with every companion in a tree (friends
// and unwelcome players under two roots) and in two lists (friends above,
// unwelcome players below), kept current while it is open. The lobby makes
// one and attaches it to the store as the store's views
// (ICompanionDialogHost); CCompanionManager::OpenCompanionDialog then makes
// its window, from the store's records, and shows it. Closing (the close
// button, Escape) destroys the window; Enter does nothing.
#pragma once

#include "CImageList.h"
#include "CSkinButton.h"
#include "CSkinDialogEx.h"
#include "CSkinListCtrl.h"
#include "CTreeCtrl.h"
#include "CompanionViews.h"
#include "WinTypes.h"

constexpr UINT IDD_COMPANION_MANAGER = 12000;
constexpr UINT IDC_COMPANION_TREE = 12000;
constexpr UINT IDC_COMPANION_FRIENDS = 12002;
constexpr UINT IDC_COMPANION_UNWELCOME = 12003;
constexpr UINT kCompanionTreeBitmapId = 12001;
constexpr UINT kCompanionListBitmapId = 12002;
// Posted to the main window with a friend row's game id on a double click.
constexpr UINT WM_COMPANION_DBLCLK = 0x0400 + 33;

class CCompanionTreeCtrl final : public CTreeCtrl {
public:
    // The images, colours and the two roots.
    void PrepareTree();
    bool AddCompanionNode(const tagCompanionItem& record);
    HTREEITEM FindCompanionNode(HTREEITEM start, const tagCompanionItem& record) const;
    bool DropCompanionNode(const tagCompanionItem& record);
    bool ExpandRoots();
    HTREEITEM FriendRoot() const { return m_hFriendRoot; }
    HTREEITEM UnwelcomeRoot() const { return m_hUnwelcomeRoot; }

private:
    HTREEITEM m_hFriendRoot = nullptr;
    HTREEITEM m_hUnwelcomeRoot = nullptr;
    CImageList m_TreeImages;
};

class CCompanionListCtrl final : public CSkinListCtrl {
public:
    explicit CCompanionListCtrl(DWORD companionType) : m_companionType(companionType) {}
    // The shared images, the colours and the three columns.
    void PrepareList();
    bool AddCompanionRow(const tagCompanionItem* record);
    bool RefreshCompanionRow(const tagCompanionItem* record);
    bool DropCompanionRow(const tagCompanionItem* record);
    int FindRow(const tagCompanionItem* record) const;
    DWORD CompanionType() const { return m_companionType; }

private:
    void fillRow(int row, const tagCompanionItem& record);
    DWORD m_companionType;
};

class CDlgCompanionManager final : public CSkinDialogEx, public CompanionViews {
public:
    CDlgCompanionManager();
    ~CDlgCompanionManager() override;

    // CompanionViews
    void Open(ICompanionManager& store) override;
    void AddToViews(const tagCompanionItem& item) override;
    void RefreshInViews(const tagCompanionItem& item, bool typeChanged) override;
    void RemoveFromViews(const tagCompanionItem& item) override;

    CCompanionTreeCtrl& Tree() { return m_CompanionTree; }
    CCompanionListCtrl& FriendList() { return m_FriendList; }
    CCompanionListCtrl& UnwelcomeList() { return m_UnwelcomeList; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override {}
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CCompanionListCtrl* listOf(DWORD type);

    CSkinButton m_btnClose;
    CCompanionListCtrl m_FriendList {1};
    CCompanionListCtrl m_UnwelcomeList {2};
    CCompanionTreeCtrl m_CompanionTree;
    ICompanionManager* m_pCompanionManager = nullptr;
};
