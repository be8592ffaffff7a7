// CGameFrame: the lobby's main window. A borderless, skinned top-level
// frame with the title buttons, a toolbar of web and command buttons, the
// logged-on player's information block, the server tree (or the companion
// list) beside a splitter, and on the right the plaza page. It keeps itself
// maximised in the work area unless the player restores it, lets the player
// re-tint its skin, turns the tree's clicks into web pages, programs and
// server openings, and closes the lobby or switches the account.
//
// The application makes it with `new` and CreateEx (window class
// "JolvoGamePlaza", WS_CLIPSIBLINGS | WS_MINIMIZEBOX); its creation handler
// does the rest. As the class library's frames do, the object deletes
// itself when its window has gone.
//
// It holds one game room at a time (lobby/room's CRoomViewItem): opening
// a server checks the game's client program, then connects the room behind
// the wait window; the room shows itself in the view area when its server
// has let the player in, and the room button brings it back over the plaza
// page.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "CString.h"
#include "CWnd.h"
#include "GdiObjects.h"
#include "Geometry.h"
#include "WinTypes.h"

#include "CSkinButton.h"
#include "CSkinImage.h"
#include "CPngImage.h"
#include "CToolTipCtrl.h"

#include "ColorSet.h"
#include "CompanionDialogLink.h"
#include "DlgWebCtrl.h"
#include "FrameLayout.h"
#include "FrameToolbarRules.h"
#include "HtmlBrower.h"
#include "PlazaViewItem.h"
#include "ServerItemView.h"
#include "SkinSplitterMy.h"
#include "TreeCtrlSink.h"
#include "UserCompanionList.h"

class CListKind;
class CListProcess;
class CListServer;
class CRoomViewItem;
class IViewItem;

namespace Gdiplus {
class Bitmap;
class Graphics;
}

// The frame's child windows and commands.
namespace FrameId {
constexpr UINT kMinimise = 1000;
constexpr UINT kClose = 1001;
constexpr UINT kMaximise = 1002;
constexpr UINT kColour = 1011;
constexpr UINT kSwitchAccount = 1012;
constexpr UINT kOptions = 1013;
constexpr UINT kSpare = 1014;
constexpr UINT kCloseView = 1015;
constexpr UINT kServerListTab = 1016;
constexpr UINT kCompanionListTab = 1017;
constexpr UINT kRoomButton = 1018;
constexpr UINT kSplitter = 1031;
constexpr UINT kServerTree = 1032;
constexpr UINT kCompanionList = 1033;
constexpr UINT kHallButton = 1034;
constexpr UINT kCopyId = 2001;
constexpr UINT kAdvertPane = 20;
}

// Messages other windows send the frame.
constexpr UINT kFrameKindInstalled = WM_USER + 100;    // wParam: kind id
constexpr UINT kFrameOpenServer = WM_USER + 101;       // wParam: kind id, lParam: server id
constexpr UINT kFrameBankRequest = WM_USER + 2101;
// The boss key's hot-key id.
constexpr int kBossHotKeyId = 256;
// The colour change is applied by two timers: the re-tint and a short one
// that only runs out.
constexpr UINT_PTR kRetintTimer = 2012;
constexpr UINT_PTR kColourSettleTimer = 2013;
constexpr UINT kRetintDelay = 400;
constexpr UINT kColourSettleDelay = 200;
// The restored frame's size, and the smallest the player may make it.
constexpr int kFrameRestoredWidth = 1024;
constexpr int kFrameRestoredHeight = 720;

class CGameFrame : public CWnd, public ISplitterSinkMy, public ITreeCtrlSink {
public:
    // Loads the skin pictures and the scroll-bar bitmap and reads the
    // toolbar's special button numbers and external-page flags from
    // jolvogame.ini. The window is made by CreateEx.
    CGameFrame();
    ~CGameFrame() override;

    // The plaza page becomes the view on the right; a hidden left panel
    // opens again.
    void ShowPlazaPage();
    // With the plaza page shown, the lobby closes.
    void CloseCurrentView();
    // The skinned message box with the client text STR12 as caption; 1 is OK.
    int ShowFrameMessage(LPCTSTR text);
    // Opens the game server of the item: refused with a message when nobody
    // is logged on, and offers the download when the game's client program
    // is missing or outdated.
    void OpenRoom(CListServer* server);
    // The open room of that server; none while it still connects.
    CRoomViewItem* FindRoom(WORD kindId, WORD serverId) const;
    // The room that has shown itself; none while it still connects.
    CRoomViewItem* GetOpenRoom() const;
    bool HasEnteringRoom() const { return m_pRoomViewItem && m_bRoomEntering; }
    // The options dialog at its table password page, for the room's button.
    void ShowRoomOptions();
    // The plaza page with the web page, after ShowPlazaPage.
    void OpenWebPage(const CString& address, bool enable);

    bool MaximizeFrame();
    bool RestoreFrame();
    // Asks the window manager to maximise a shown, maximised frame too.
    void TellDesktopMaximised();
    // Places the children for a client size (nothing before the plaza page
    // has started or for an empty size).
    void RectifyControl(int cx, int cy);
    // The layout for the current client size.
    void RectifyToClient();
    void ToggleColorPopup();

    // ISplitterSinkMy
    bool OnSplitterButton(CSkinSplitterMy* splitter, CSkinButton* button) override;
    bool OnSplitterEvent(CSkinSplitterMy* splitter, UINT controlId, int x, int y) override;

    // ITreeCtrlSink
    LRESULT OnTreeLeftClick(CListItem* item, HTREEITEM node, CTreeCtrl* tree) override;
    LRESULT OnTreeRightClick(CListItem* item, HTREEITEM node, CTreeCtrl* tree) override;
    LRESULT OnTreeLeftDBClick(CListItem* item, HTREEITEM node, CTreeCtrl* tree) override;
    LRESULT OnTreeRightDBClick(CListItem* item, HTREEITEM node, CTreeCtrl* tree) override;
    LRESULT OnTreeSelectChanged(CListItem* item, HTREEITEM node, CTreeCtrl* tree) override;
    LRESULT OnTreeItemExpanded(CListItem* item, HTREEITEM node, CTreeCtrl* tree) override;

    BOOL PreTranslateMessage(MSG* msg) override;
    const MessageMap* GetMessageMap() const override;

    // What the frame holds, for its owner and its tests.
    bool IsMaximised() const { return m_bMaximised; }
    bool IsListPanelHidden() const { return m_bHideList; }
    bool IsSplitterPlaced() const { return m_bRectifySplitter; }
    UINT GetSelectedList() const { return m_wShowListType; }
    LONGLONG GetColourValue() const { return m_lColourValue; }
    const CRect& GetRestoreRect() const { return m_rcNormalSize; }
    CPlazaViewItem& GetPlazaPage() { return m_PlazaViewItem; }
    CServerItemView& GetServerTree() { return m_ServerItemView; }
    CUserCompanionList& GetCompanionList() { return m_UserCompanionList; }
    CSkinSplitterMy& GetSplitter() { return m_Splitter; }
    CColorSet* GetColourPopup() const { return m_pColorSet.get(); }
    CWnd* GetViewWindow() const;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnClose() override;
    // The frame's own focus goes to where the player types: the shown
    // room's chat input.
    void OnSetFocus(CWnd* oldWindow) override;
    void OnSize(UINT type, int width, int height) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    void OnHotKey(UINT id, UINT modifiers, UINT virtualKey) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    // One of the seven pictures the colour scheme re-tints: the source as
    // loaded and the copy that is drawn, made anew from the source on each
    // re-tint so that changes never add up; an opaque source untinted is
    // drawn itself.
    struct TintablePicture {
        std::unique_ptr<Gdiplus::Bitmap> source;
        std::unique_ptr<Gdiplus::Bitmap> tinted;
        int width = 0;
        int height = 0;
    };
    enum TintIndex { TintTL, TintTM, TintTR, TintL, TintR, TintPanelHead, TintListBand, TintCount };
    enum SkinIndex { SkinTL, SkinTM, SkinTR, SkinL, SkinR, SkinListBand, SkinCount };

    // Creation (GameFrameCreate.cpp).
    void CallFaultLibrary();
    void CreateButtons();
    void CreateToolbar();
    void CreateToolTips();
    // Tab moves the focus to the next tab stop, Shift+Tab to the one
    // before; false when the key is not for the frame's tab order.
    bool MoveFocusByTab(MSG* msg);
    void ReadFrameSettings();

    // Views, layout and the panel (GameFrameLayout.cpp).
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    void OnListTab(UINT id);
    void SetSplitterButton(bool panelHidden);
    // A room shown in the view folds the list panel away, so that the room
    // has the frame's width; the splitter's button opens it again.
    void FoldListPanel();
    void ShowCopyIdButtonFromSkin();
    FrameLayoutInput CurrentLayoutInput(int cx, int cy) const;

    // Painting and tints (GameFramePaint.cpp).
    void LoadSkinPictures();
    void MakeTintedCopies(int hueShift, int saturation, int lightness);
    void DrawTinted(Gdiplus::Graphics& graphics, TintIndex index, int x, int y, int width, int height);
    void DrawUserInformation(CDC& dc);
    void DrawUserFace(CDC& dc);
    LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
    void UpdateWebViewWindow();

    // Commands (GameFrameCommands.cpp).
    void OnToolbarButton(UINT id);
    void OnCopyId();
    LRESULT OnBankRequest(WPARAM wParam, LPARAM lParam);
    void LockMachine();
    // The options dialog: the full form (the table rules) from the frame's
    // command, the short form (the table password) for the room; after OK
    // the open room sends its table rule again.
    void ShowOptionsDialog(bool passwordOnly);
    void ShowBankPage();
    void ShowFriendsProgram();
    // The companion store's window, attached to the store on first use.
    CompanionDialogLink m_companionDialog;
    CString ToolbarAddress(int button) const;
    // Asks and, when the player agrees, logs the player off and shows the
    // logon dialog again; whether it was done.
    bool LogOff(bool fromSwitchCommand);
    void ExitLobby();
    int ShowCommonMessage(LPCTSTR text);

    // The tree (GameFrameTree.cpp).
    void OnKindClick(CListKind* kind, bool doubleClick);
    void OnProcessDoubleClick(CListProcess* process);
    void StartLocalGame(CListKind* kind);
    void OfferDownload(const CString& name, WORD kindId);
    CString FlashGameAddress(WORD kindId) const;
    LRESULT OnKindInstalled(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenServer(WPARAM wParam, LPARAM lParam);

    // The room of the open server (GameFrameRoom.cpp): entering while it
    // connects, with the wait window up for it; shown when it is ready,
    // given up when it asks. A room given up is kept until the next room
    // opens, since it asks from inside its own handlers. A room's own
    // requests name the room: one that is no longer the frame's (its window
    // closed, a later room opened) changes nothing.
    void WaitForRoom(const std::shared_ptr<CRoomViewItem>& room);
    void ShowRoomView();
    void ShowRoomView(const CRoomViewItem* room);
    void RemoveRoom();
    void RemoveRoom(const CRoomViewItem* room);
    // The room button: shown, with the game's name, while a room is open.
    void UpdateRoomTab();
    static bool IsRoomOfServer(const CRoomViewItem& room, WORD kindId, WORD serverId);
    std::shared_ptr<CRoomViewItem> m_pRoomViewItem;
    bool m_bRoomEntering = false;
    std::shared_ptr<CRoomViewItem> m_pRetiredRoom;

    bool m_bRectifySplitter = false;
    bool m_bHideList = false;
    UINT m_wShowListType = FrameId::kServerListTab;

    CPngButton m_btMin;
    CPngButton m_btClose;
    CPngButton m_btMax;
    CPngButton m_btColour;
    std::array<CPngButton, kToolbarButtonLimit> m_btToolbar;
    int m_toolbarCount = 0;
    CPngButton m_btHall;
    CPngButton m_btRoom;
    CPngButton m_btSpare;
    CPngButton m_btSwitchAccount;
    CPngButton m_btOptions;
    CPngButton m_btServerListTab;
    CPngButton m_btCompanionListTab;
    CSkinButton m_btCopyId;

    CPlazaViewItem m_PlazaViewItem;
    CToolTipCtrl m_ToolTipCtrl;
    CHtmlBrower m_AdvertPane;
    CDlgWebCtrl m_BankPage;
    IViewItem* m_pActiveViewItem = nullptr;
    CSkinSplitterMy m_Splitter;
    CServerItemView m_ServerItemView;
    CUserCompanionList m_UserCompanionList;

    bool m_bMaximised = false;
    CRect m_rcNormalSize;
    ToolbarIndexes m_toolbarIndexes;
    std::array<bool, 16> m_externalPage{};
    int m_toolbarWidth = 0;
    std::unique_ptr<CColorSet> m_pColorSet;
    LONGLONG m_lColourValue = 0;

    std::array<CSkinImage, SkinCount> m_skin;
    CPngImage m_logo;
    CPngImage m_facePicture;
    std::array<TintablePicture, TintCount> m_tintable;
    CBitmap m_scrollBarBitmap;
};
