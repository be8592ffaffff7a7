// CUserCompanionList: the companion tree beside the room. It shows the
// companions of the support library's companion store under a top root,
// "好友管理", in three kind roots: "游戏好友" (friends, type 1), "黑名单"
// (unwelcome players, type 2) and "陌生人" (any other type). Each companion
// item reads "<nickname> [ <game id> ]" and carries the store's record
// pointer as its data; the tree never owns the records.
//
// The tree is filled from the store when its window is made, leaving out
// the logged-on player's own game id; afterwards the owner tells it of
// changes through AddCompanion, RefreshCompanion and RemoveCompanion. Its
// images are cells of 18 x 18 pixels cut from the program's bitmap
// resource 116, magenta transparent.
#pragma once

#include "CImageList.h"
#include "CTreeCtrl.h"
#include "WinTypes.h"

#include "ICompanionManager.h"

constexpr UINT kCompanionTreeId = 1033;
constexpr UINT kCompanionTreeBitmap = 116;
constexpr int kCompanionTreeCell = 18;
constexpr int kCompanionTreeItemHeight = 20;
constexpr COLORREF kCompanionTreeBackColour = 0xFFF9E6;
constexpr COLORREF kCompanionTreeTextColour = RGB(0, 0, 0);

// The image cells of the roots and the companions.
constexpr int kCompanionTopRootImage = 0;
constexpr int kCompanionKindRootImage = 1;
constexpr int kCompanionImage = 5;

class CUserCompanionList : public CTreeCtrl {
public:
    CUserCompanionList();
    ~CUserCompanionList() override;

    // The store the tree is filled from and the logged-on player's game
    // id, whose own record is not shown. Both are read when the window is
    // made, so the owner gives them before Create; without a store the
    // tree holds its four roots only.
    void SetCompanionSource(ICompanionManager* store, DWORD ownGameId);

    // Shows the companion: a companion already in the tree is refreshed,
    // any other one is added at the end of its kind's root. True; false
    // only for a null record or a tree without a window.
    virtual bool AddCompanion(const tagCompanionItem* companion);
    // The same, then repaints the tree at once.
    virtual bool RefreshCompanion(const tagCompanionItem* companion);
    // Deletes the companion's item when the tree shows it. True, shown or
    // not; false only for a null record.
    virtual bool RemoveCompanion(const tagCompanionItem* companion);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs) override;

private:
    HTREEITEM RootFor(DWORD companionType) const;
    HTREEITEM FindCompanionItem(const tagCompanionItem* companion) const;
    HTREEITEM FindBelow(HTREEITEM first, DWORD_PTR data) const;
    // The kind root an item sits under, or null.
    HTREEITEM KindRootOf(HTREEITEM item) const;
    void InsertCompanion(const tagCompanionItem* companion);
    void RefreshItem(HTREEITEM item, const tagCompanionItem* companion);

    ICompanionManager* m_store = nullptr;
    DWORD m_ownGameId = 0;
    CImageList m_images;
    HTREEITEM m_topRoot = nullptr;
    HTREEITEM m_friendRoot = nullptr;
    HTREEITEM m_blacklistRoot = nullptr;
    HTREEITEM m_strangerRoot = nullptr;
};
