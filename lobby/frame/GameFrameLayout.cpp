// The frame's views, layout, size limits, hit test, maximising and
// restoring, the list panel with its tabs, and the splitter's sink.
#include "GameFrame.h"

#include "SystemMetrics.h"
#include "WindowApi.h"

#include "Global.h"
#include "IniFile.h"

#include "FrameHitTest.h"

namespace {

// Placing a child leaves its stacking order and the active window as they are.
constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE;
// SWP_NOSIZE makes the system ignore the zero width and height that the move helper in
// RectifyControl passes.
constexpr UINT kMoveFlags = kPlaceFlags | SWP_NOSIZE;

CSize WindowSize(const CWnd& window)
{
    CRect rect;
    if (window.GetSafeHwnd())
        window.GetWindowRect(&rect);
    return CSize(rect.Width(), rect.Height());
}

// Read from the file on each call, so an edited skin.ini counts the next time the panel folds or
// unfolds. A missing key means shown.
int ShowCopyIdSetting()
{
    return CINIFile(CINIFile::GetAppPath() + u"Images\\skin.ini").GetKeyVal(u"HALL", u"SHOW_COPY_ID", 1);
}

// Each key falls back to the value the structure starts with, so a missing entry keeps the default
// layout. RectifyControl calls this on every layout pass.
FrameLayoutSettings ReadLayoutSettings()
{
    const CINIFile skin(CINIFile::GetAppPath() + u"Images\\skin.ini");
    FrameLayoutSettings s;
    s.treeTop = skin.GetKeyVal(u"HALL", u"TOPHEIGHT", s.treeTop);
    s.advertShown = skin.GetKeyVal(u"HALL", u"HALL_ADV1_SHOW", s.advertShown);
    s.advertFromLeft = skin.GetKeyVal(u"HALL", u"HALL_ADV1_FROM_LEFT", s.advertFromLeft);
    s.advertWidth = skin.GetKeyVal(u"HALL", u"HALL_ADV_WIDTH", s.advertWidth);
    s.advertY = skin.GetKeyVal(u"HALL", u"HALL_ADVY", s.advertY);
    s.advertHeight = skin.GetKeyVal(u"HALL", u"HALL_ADV_HEIGHT", s.advertHeight);
    s.advertLeftToLeft = skin.GetKeyVal(u"HALL", u"HALL_ADV1_LEFT_TO_LEFT", s.advertLeftToLeft);
    s.advertRightToRight = skin.GetKeyVal(u"HALL", u"HALL_ADV1_RIGHT_TO_RIGHT", s.advertRightToRight);
    s.toolbarFromLeft = skin.GetKeyVal(u"HALL", u"TOOLBAR_FROM_LEFT", s.toolbarFromLeft);
    s.toolbarFirstToLeft = skin.GetKeyVal(u"HALL", u"TOOLBAR_FIRST_TO_LEFT", s.toolbarFirstToLeft);
    s.toolbarLastToRight = skin.GetKeyVal(u"HALL", u"TOOLBAR_LAST_TO_RIGHT", s.toolbarLastToRight);
    s.toolbarFirstY = skin.GetKeyVal(u"HALL", u"TOOLBAR_FIRST_POSY", s.toolbarFirstY);
    // CreateToolbar reads the same key to add the gaps into the toolbar's total width, so the two
    // readings have to agree.
    s.toolbarSpace = skin.GetKeyVal(u"HALL", u"TOOLBAR_SPACE", s.toolbarSpace);
    return s;
}

// Translates the edge into the code that tells Windows which border is being held; Windows then
// runs the resizing and picks the cursor.
LRESULT HitTestCode(FrameEdge edge)
{
    switch (edge) {
    case FrameEdge::TopLeft: return HTTOPLEFT;
    case FrameEdge::Left: return HTLEFT;
    case FrameEdge::BottomLeft: return HTBOTTOMLEFT;
    case FrameEdge::TopRight: return HTTOPRIGHT;
    case FrameEdge::Right: return HTRIGHT;
    case FrameEdge::BottomRight: return HTBOTTOMRIGHT;
    case FrameEdge::Top: return HTTOP;
    case FrameEdge::Bottom: return HTBOTTOM;
    }
    return HTCLIENT;
}

}

// Looks the handle up in the permanent map, so the result is null when no view is active or when
// its window has no lasting CWnd object.
CWnd* CGameFrame::GetViewWindow() const
{
    return m_pActiveViewItem ? CWnd::FromHandlePermanent(m_pActiveViewItem->GetViewWindow()) : nullptr;
}

// Makes the plaza page the active view and unfolds the list panel if it was folded. When the page
// is already active nothing happens, so a folded panel stays folded.
void CGameFrame::ShowPlazaPage()
{
    IViewItem* plaza = &m_PlazaViewItem;
    if (m_pActiveViewItem == plaza)
        return;
    // Must be fetched before the active view changes, because GetViewWindow follows that member.
    CWnd* previous = GetViewWindow();
    m_pActiveViewItem = plaza;
    // The new page is shown before the old one is hidden, so the bare frame does not appear
    // between them.
    if (HWND page = plaza->GetViewWindow())
        ::ShowWindow(page, SW_SHOW);
    if (previous && previous->GetSafeHwnd() != plaza->GetViewWindow())
        previous->ShowWindow(SW_HIDE);
    if (m_bHideList) {
        if (ShowCopyIdSetting() != 0)
            m_btCopyId.ShowWindow(SW_SHOW);
        // Cleared before OnListTab, which hides both lists and their tabs while the flag is set.
        m_bHideList = false;
        // Tells the next layout pass that the splitter's present position is not one to keep.
        m_bRectifySplitter = false;
        OnListTab(m_wShowListType);
        SetSplitterButton(false);
    }
    RectifyToClient();
}

void CGameFrame::RectifyToClient()
{
    CRect client;
    GetClientRect(&client);
    RectifyControl(client.Width(), client.Height());
}

// Serves two purposes: it switches tabs, and it applies the panel's visibility again after
// m_bHideList has changed, when callers pass the remembered tab.
void CGameFrame::OnListTab(UINT id)
{
    // Returns before the id is stored, so the tab chosen earlier comes back when the panel
    // unfolds.
    if (m_bHideList) {
        m_btServerListTab.ShowWindow(SW_HIDE);
        m_btCompanionListTab.ShowWindow(SW_HIDE);
        m_ServerItemView.ShowWindow(SW_HIDE);
        m_UserCompanionList.ShowWindow(SW_HIDE);
        return;
    }
    m_wShowListType = id;
    m_btServerListTab.ShowWindow(SW_SHOW);
    m_btCompanionListTab.ShowWindow(SW_SHOW);
    const bool serverList = id == FrameId::kServerListTab;
    m_ServerItemView.ShowWindow(serverList ? SW_SHOW : SW_HIDE);
    m_UserCompanionList.ShowWindow(serverList ? SW_HIDE : SW_SHOW);
}

// The picture shows what the next click does: right to bring a hidden panel back, left to fold an
// open one.
void CGameFrame::SetSplitterButton(bool panelHidden)
{
    const CString picture = CGlobal::instance().GetSkinPath() +
                            (panelHidden ? u"HALL/SplitBtnRight.bmp" : u"HALL/SplitBtnLeft.bmp");
    m_Splitter.ShowButton(picture);
}

// Folds but does not toggle, unlike OnSplitterButton, so a second call changes nothing except
// running the layout again.
void CGameFrame::FoldListPanel()
{
    if (!m_bHideList) {
        m_btCopyId.ShowWindow(SW_HIDE);
        m_bHideList = true;
        m_bRectifySplitter = false;
        OnListTab(m_wShowListType);
        SetSplitterButton(true);
    }
    RectifyToClient();
}

// Toggles the panel. The copy-id button is set from the old state, before the flag flips: an open
// panel is about to fold and takes the button with it, a folded one brings it back if the skin
// allows.
bool CGameFrame::OnSplitterButton(CSkinSplitterMy*, CSkinButton*)
{
    if (!m_bHideList)
        m_btCopyId.ShowWindow(SW_HIDE);
    else if (ShowCopyIdSetting() != 0)
        m_btCopyId.ShowWindow(SW_SHOW);
    m_bRectifySplitter = false;
    m_bHideList = !m_bHideList;
    OnListTab(m_wShowListType);
    SetSplitterButton(m_bHideList);
    RectifyToClient();
    return true;
}

bool CGameFrame::OnSplitterEvent(CSkinSplitterMy*, UINT, int, int)
{
    if (m_bHideList) {
        // The opposite of the button's path: the splitter's current position is marked as placed,
        // so the layout can take it over instead of choosing one.
        m_bRectifySplitter = true;
        m_bHideList = false;
        OnListTab(m_wShowListType);
        SetSplitterButton(true);
    }
    RectifyToClient();
    return true;
}

// Measures the child windows as they are now and changes nothing; LayOutFrame turns these numbers
// into positions.
FrameLayoutInput CGameFrame::CurrentLayoutInput(int cx, int cy) const
{
    FrameLayoutInput input;
    input.clientWidth = cx;
    input.clientHeight = cy;
    CRect splitter;
    m_Splitter.GetWindowRect(&splitter);
    // The window rectangle is in screen coordinates but the layout works in the client area. With
    // the client origin at screen x 100, a splitter at 330 becomes 230.
    ScreenToClient(&splitter);
    input.splitterWindowWidth = splitter.Width();
    input.splitterLeft = splitter.left;
    input.splitterPlaced = m_bRectifySplitter;
    input.panelHidden = m_bHideList;
    input.minimiseWidth = WindowSize(m_btMin).cx;
    input.maximiseWidth = WindowSize(m_btMax).cx;
    input.closeWidth = WindowSize(m_btClose).cx;
    // Stops at the first button without a window, so the list holds one width per button that
    // CreateToolbar made.
    for (int i = 0; i < kToolbarButtonLimit && m_btToolbar[size_t(i)].GetSafeHwnd(); ++i)
        input.toolbarWidths.push_back(WindowSize(m_btToolbar[size_t(i)]).cx);
    input.toolbarWidth = m_toolbarWidth;
    input.hallButton = WindowSize(m_btHall);
    input.optionsButtonWidth = WindowSize(m_btOptions).cx;
    input.serverTabHeight = WindowSize(m_btServerListTab).cy;
    return input;
}

// One layout pass: measure, compute, then move the children together. Resizing, folding the panel,
// moving the splitter and changing to the plaza page all end here.
void CGameFrame::RectifyControl(int cx, int cy)
{
    // A minimised window reports a size of 0 by 0, and sizes also arrive while OnCreate is still
    // building the children; both are skipped.
    if (!m_PlazaViewItem.IsInitialised() || cx == 0 || cy == 0 || !m_Splitter.GetSafeHwnd())
        return;
    const FramePlacement placed = LayOutFrame(CurrentLayoutInput(cx, cy), ReadLayoutSettings());
    // Kept for the next pass, where CurrentLayoutInput hands it back as splitterPlaced.
    m_bRectifySplitter = placed.splitterPlaced;
    if (placed.splitterRange)
        m_Splitter.SetRange(placed.splitterRange->x, placed.splitterRange->y);

    // 32 is the starting capacity, not a limit; the system enlarges the batch when needed.
    HDWP batch = BeginDeferWindowPos(32);
    auto place = [&batch](const CWnd& window, const RECT& rect) {
        // DeferWindowPos may return a different handle, so the batch is replaced after every call
        // and the old value must not be used again.
        batch = DeferWindowPos(batch, window.GetSafeHwnd(), nullptr, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, kPlaceFlags);
    };
    auto move = [&batch](const CWnd& window, POINT at) {
        batch = DeferWindowPos(batch, window.GetSafeHwnd(), nullptr, at.x, at.y, 0, 0, kMoveFlags);
    };
    place(m_Splitter, placed.splitter);
    move(m_btColour, placed.colourButton);
    move(m_btMin, placed.minimiseButton);
    move(m_btMax, placed.maximiseButton);
    move(m_btClose, placed.closeButton);
    move(m_btCopyId, placed.copyIdButton);
    // The layout may give no rectangle for the tree; it then stays where it was. Toolbar buttons
    // below follow the same rule.
    if (placed.serverTree)
        place(m_ServerItemView, *placed.serverTree);
    for (size_t i = 0; i < placed.toolbar.size(); ++i) {
        if (placed.toolbar[i])
            move(m_btToolbar[i], *placed.toolbar[i]);
    }
    if (m_AdvertPane.GetSafeHwnd()) {
        m_AdvertPane.ShowWindow(placed.advertVisible ? SW_SHOW : SW_HIDE);
        place(m_AdvertPane, placed.advert);
    }
    move(m_btHall, placed.hallButton);
    move(m_btRoom, placed.roomButton);
    // Just the active view is placed. The plaza page gets its size when it is shown, because
    // ShowPlazaPage ends with a layout pass.
    if (CWnd* view = GetViewWindow())
        place(*view, placed.view);
    move(m_btServerListTab, placed.serverTab);
    move(m_btCompanionListTab, placed.companionTab);
    move(m_btSwitchAccount, placed.switchAccountButton);
    move(m_btOptions, placed.optionsButton);
    // The collected moves take effect here together, which avoids showing the children half moved.
    EndDeferWindowPos(batch);

    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CGameFrame::OnSize(UINT type, int width, int height)
{
    CWnd::OnSize(type, width, height);
    RectifyControl(width, height);
}

// The user cannot drag the frame smaller than its restored size.
void CGameFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = kFrameRestoredWidth;
    info->ptMinTrackSize.y = kFrameRestoredHeight;
    CWnd::OnGetMinMaxInfo(info);
}

// A moved or resized taskbar changes the work area, so the frame is fitted to it again. The size
// change that follows brings the layout through OnSize.
LRESULT CGameFrame::OnSettingChange(WPARAM, LPARAM)
{
    Default();
    RECT workArea{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    MoveWindow(&workArea, TRUE);
    return 0;
}

// Fills the work area by hand instead of using the system's maximised state, so the taskbar stays
// uncovered and m_bMaximised is what records the state.
bool CGameFrame::MaximizeFrame()
{
    if (m_bMaximised)
        return true;
    RECT workArea{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    SetWindowPos(static_cast<HWND>(nullptr), workArea.left, workArea.top, workArea.right - workArea.left,
                 workArea.bottom - workArea.top, SWP_NOZORDER);
    m_bMaximised = true;
    // The button now shows what the next click does, which is to restore.
    m_btMax.SetButtonImage(CGlobal::instance().GetUserPath(u"Images/Hall/") + u"F_Restore.png", false);
    return true;
}

// Goes back to the rectangle stored by OnCreate and gives the button its maximise picture again.
// Calling it on a restored frame changes nothing.
bool CGameFrame::RestoreFrame()
{
    if (!m_bMaximised)
        return true;
    SetWindowPos(static_cast<HWND>(nullptr), m_rcNormalSize.left, m_rcNormalSize.top, m_rcNormalSize.Width(),
                 m_rcNormalSize.Height(), SWP_NOZORDER);
    m_bMaximised = false;
    m_btMax.SetButtonImage(CGlobal::instance().GetUserPath(u"Images/Hall/") + u"F_Max.png", false);
    return true;
}

// A maximised frame offers no border to drag. Otherwise the point is converted to client
// coordinates and tested against the edges, and a point away from them gets the default answer.
LRESULT CGameFrame::OnNcHitTest(CPoint screenPoint)
{
    if (m_bMaximised)
        return CWnd::OnNcHitTest(screenPoint);
    POINT client = screenPoint;
    ScreenToClient(&client);
    CRect rect;
    GetClientRect(&rect);
    if (const std::optional<FrameEdge> edge = FrameBorderHitTest(client, SIZE{rect.Width(), rect.Height()}))
        return HitTestCode(*edge);
    return CWnd::OnNcHitTest(screenPoint);
}

void CGameFrame::OnLButtonDown(UINT, CPoint)
{
    // The frame's body does not move it; only the border hit test resizes.
}
