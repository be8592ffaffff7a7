// CServerItemView: the lobby's server tree. A tree control that paints
// itself entirely: game logos read from the installed client programs,
// online counts or load words, an install hint for games that are not
// installed, and the hot and new badges that the lobby's INI file names. It
// shows the server list model as the model's sink (IServerListSink) and
// hands the player's clicks to the main frame's ITreeCtrlSink.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "CString.h"
#include "WinTypes.h"

#include "CImageList.h"
#include "CPngImage.h"
#include "CTreeCtrl.h"

#include "ArrayTemplate.h"
#include "ServerItemCaptions.h"
#include "ServerListSink.h"

class CListItem;
class CListKind;
class CListProcess;
class CListServer;
class ITreeCtrlSink;

// One loaded game logo: the kind (or process entry) id and its image index
// in the tree's image list.
struct tagGameResourceInfo {
    WORD kindId = 0;
    LONG imageIndex = 0;
};

// What the tree reads from the lobby's INI file (jolvogame.ini), once.
struct ServerTreeSettings {
    bool showOnlineCount = true;          // SHOW_ONLINE_COUNT of section System
    std::array<CString, 10> hotNames;     // HOT_GAME_0..9 of section HOTGAMENAME
    std::array<CString, 10> newNames;     // NEW_GAME_0..9 of section NEWGAMENAME
};
ServerTreeSettings ReadServerTreeSettings(const CString& iniPath);

// Images of the tree image list (bitmap 116 and the logos behind it).
enum ServerTreeImage : int {
    kTreeImageRoot = 0,
    kTreeImageType = 1,
    kTreeImageStation = 2,
    kTreeImageNotInstalled = 3,
    kTreeImageNoLogo = 4,
    kTreeImageServer = 5,
    kTreeImageWebGame = 9,   // types and kinds of types 7 and 8
    kTreeImageFirstLogo = 11,
};

class CServerItemView : public CTreeCtrl, public IServerListSink {
public:
    // Reads jolvogame.ini in the program folder.
    CServerItemView();
    explicit CServerItemView(const ServerTreeSettings& settings);
    ~CServerItemView() override;

    // Set-up once the window exists: row height, colours, the tree image
    // list from bitmap 116. Always true.
    bool InitServerItemView(ITreeCtrlSink* sink);
    // The expand button's pictures; true when both load with the same size.
    bool LoadButtonImages(UINT collapsedId, UINT expandedId, COLORREF mask);

    // IServerListSink.
    bool ExpandListEntry(CListItem* item) override;
    void RefreshListEntry(CListItem* item) override;
    void AddListEntry(CListItem* item) override;
    void AddListEntries(CListItem* const* items, size_t count) override;

    // What a node shows of its item. The captions of a batch of new nodes
    // follow each other in one text, each ended by a null; the look names
    // where its own starts.
    struct NodeLook {
        size_t captionStart = 0;
        int image = 0;
        bool bold = false;
    };

    // `installHint` is what a game that is not installed shows: the client
    // text STR143.
    CString GetKindItemTitle(const CListKind* kind, const CString& installHint) const;
    CString GetProcessItemTitle(const CListProcess* entry, const CString& installHint) const;
    CString GetServerItemTitle(const CListServer* server) const;
    int GetKindImageIndex(const CListKind* kind);
    int GetProcessImageIndex(const CListProcess* entry);
    // The logo of the game program `programFile` (relative to the program
    // folder), cached under `id`; 4 when the program has none.
    int GetGameImageIndex(const WCHAR* programFile, WORD id);
    // The item under the cursor, or null.
    HTREEITEM HitTestCursor() const;

    HTREEITEM GetHoverItem() const { return m_hoverItem; }
    const CArrayTemplate<tagGameResourceInfo>& GetLogoCache() const { return m_logoCache; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int width, int height) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void DrawTreeItems(CDC* dc, const CRect& client);
    void DrawTreeRow(CDC* dc, const CRect& client, HTREEITEM item, const CRect& textRect);
    void DrawBadge(CDC* dc, const CString& caption, const CRect& captionRect);
    void OnClick(UINT code);
    CString InstallHint() const;
    CListItem* ListItemOf(HTREEITEM node) const;
    // Puts the item's caption at the end of `captions`.
    NodeLook NodeLookOf(CListItem* item, const CString& installHint, std::u16string& captions);

    ServerTreeSettings m_settings;
    CImageList m_treeImages;
    CArrayTemplate<tagGameResourceInfo> m_logoCache;
    ITreeCtrlSink* m_treeSink = nullptr;
    int m_rowOrigin = 0;
    int m_rowWidth = 0;
    bool m_rowLines = true;
    HTREEITEM m_hoverItem = nullptr;
    CFont m_boldFont;
    CFont m_normalFont;
    int m_buttonHeight = 0;
    int m_buttonWidth = 0;
    int m_buttonMargin = 4;
    CImageList m_buttonImages;
    CPngImage m_hotBadge;
    CPngImage m_newBadge;
    // What a batch of new nodes is put together in, kept with its room for
    // the next batch.
    std::u16string m_batchCaptions;
    std::vector<NodeLook> m_batchLooks;
    std::vector<TVITEM> m_batchEntries;
    std::vector<HTREEITEM> m_batchNodes;
};
