// The room window's controls, where they go on every size change, and the
// skinned frame it paints around them.
#include "RoomViewItem.h"

#include <algorithm>

#include "CDC.h"
#include "ClientText.h"
#include "GdiObjects.h"
#include "Global.h"
#include "IniFile.h"
#include "ListItems.h"
#include "SkinScrollBar.h"
#include "SystemMetrics.h"
#include "WindowStyles.h"
#include "WireBytes.h"

#include "ItemBar.h"
#include "ParcelDlg.h"
#include "RoomControlIds.h"
#include "RoomLayout.h"

using namespace room_controls;

namespace {

// A COLORREF keeps blue in the high byte, so this is red E6, green F9, blue FF: a very pale blue.
constexpr COLORREF kChatBack = 0xFFF9E6;
// The lobby's scroll-bar bitmap.
constexpr UINT kScrollBarsBitmap = 144;

struct ChatPhrase {
    const char16_t* key;
    const char16_t* builtIn;
};
// The phrases enter the chat input's drop-down in this order.
constexpr ChatPhrase kQuickPhrases[] = {
    {u"STR83", u"快点吧我等的花儿也谢了！"},
    {u"STR84", u"大家好，很高兴见到各位！"},
    {u"STR85", u"怎么又断线了，网络太差了..."},
    {u"STR86", u"不要走，决战到天亮。"},
    {u"STR87", u"和你合作真是太愉快了..."},
    {u"STR88", u"我们交个朋友，能告诉我你的联系方式吗？"},
    {u"STR89", u"你是MM,还是GG?"},
    {u"STR90", u"快点，花儿都凋谢了！"},
    {u"STR91", u"痛快，痛快，来十斤牛肉，八碗好酒！"},
    {u"STR92", u"不要吵了，有什么好吵的..."},
    {u"STR93", u"再见了，我会想念大家的！BYE"},
};

// Takes the size from the screen rectangle, which also works for a hidden window, so
// RectifyControl can measure buttons that are not on show.
CSize WindowSize(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return CSize(rect.Width(), rect.Height());
}

} // namespace

// Loads the frame pictures and reads the settings that the other methods depend on. createControls
// reads m_chatEnabled to decide what to hide, so this has to run before it; m_userListHeight goes
// into every layout and m_titleColour into the title.
void CRoomViewItem::loadSkin()
{
    const CString hall = CGlobal::instance().GetGameSkinPath(u"Hall");
    m_frame.tl.SetLoadInfo(hall + u"TABLE/TABLE_TL.bmp", true);
    m_frame.tm.SetLoadInfo(hall + u"TABLE/TABLE_TM.bmp", true);
    m_frame.tr.SetLoadInfo(hall + u"TABLE/TABLE_TR.bmp", true);
    m_frame.lm.SetLoadInfo(hall + u"TABLE/TABLE_LM.bmp", true);
    m_frame.rm.SetLoadInfo(hall + u"TABLE/TABLE_RM.bmp", true);
    m_frame.bl.SetLoadInfo(hall + u"TABLE/TABLE_BL.bmp", true);
    m_frame.bm.SetLoadInfo(hall + u"TABLE/TABLE_BM.bmp", true);
    m_frame.br.SetLoadInfo(hall + u"TABLE/TABLE_BR.bmp", true);
    m_frame.viewLm.SetLoadInfo(hall + u"VIEW/VIEW_LM.bmp", true);
    m_frame.viewMm.SetLoadInfo(hall + u"VIEW/VIEW_MM.bmp", true);
    m_frame.viewRm.SetLoadInfo(hall + u"VIEW/VIEW_RM.bmp", true);
    m_frame.viewLbm.SetLoadInfo(hall + u"VIEW/VIEW_LBM.bmp", true);
    m_frame.queueBack.LoadImage(hall + u"bg_fzb.PNG");
    // The room's background is the top-left pixel of VIEW_LBM.
    if (!m_frame.viewLbm.IsNull()) {
        CDC probe;
        CBitmap pixel;
        if (probe.CreateCompatibleDC(nullptr) && pixel.CreateCompatibleBitmap(&probe, 1, 1)) {
            CBitmap* old = probe.SelectObject(&pixel);
            m_frame.viewLbm.BitBlt(&probe, 0, 0, 1, 1, 0, 0);
            m_background = probe.GetPixel(0, 0) & 0xFFFFFF;
            // The bitmap is taken out of the DC before both are destroyed, because GDI does not
            // delete a bitmap that is still selected.
            probe.SelectObject(old);
        }
    }
    const CINIFile skin(CINIFile::GetAppPath() + u"Images/skin.ini");
    // The three bytes of the default are equal, so it is the same near-black grey in either byte
    // order.
    m_titleColour = static_cast<COLORREF>(skin.GetKeyVal(u"HALL", u"FRAME_TEXT_COLOR", 0x0A0A0A));
    m_userListHeight = skin.GetKeyVal(u"HALL", u"ROOM_USERLIST_HEIGHT", 78);
    // Whether an empty chair of a playing table seats the player as an
    // onlooker.
    if (m_session)
        m_session->SetSitToLookOn(skin.GetKeyVal(u"HALL", u"WATCH_ONNULL_SIT", 1) != 0);
    // Chat input is off unless this second file turns it on: a missing key reads as 0.
    const CINIFile lobby(CINIFile::GetAppPath() + u"jolvogame.ini");
    m_chatEnabled = lobby.GetKeyVal(u"System", u"ENABLECHAT", 0) != 0;
}

// Creates the child windows with placeholder rectangles; RectifyControl gives them their real
// places and takes the buttons' window sizes as input, so the controls must exist before the first
// layout.
void CRoomViewItem::createControls()
{
    const CString hall = CGlobal::instance().GetGameSkinPath(u"Hall");
    const CString skin = CGlobal::instance().GetSkinPath();
    CRect place(0, 0, 10, 10);
    m_grid->CreateGrid(this, kGrid);

    m_userList.CreateList(this, kUserList);
    m_userList.SetupList(CINIFile::GetAppPath());
    m_chatPane.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, place, this, kChatPane);
    // FALSE selects the colour given here instead of the system's window colour.
    m_chatPane.SetBackgroundColor(FALSE, kChatBack);
    // The list and the chat scroll with the lobby's skinned bars.
    if (m_scrollBars.LoadBitmap(kScrollBarsBitmap)) {
        SkinSB_Init(m_userList.GetSafeHwnd(), m_scrollBars);
        SkinSB_Init(m_chatPane.GetSafeHwnd(), m_scrollBars);
    }

    // The view is the bar's sink: OnSplitterButton and OnSplitterEvent answer its button and its
    // dragging.
    m_splitter.SetSplitterSink(this);
    m_splitter.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, this, kSplitter);
    // The right-hand picture belongs to the open panel, the state that the two splitter handlers
    // also pair it with.
    m_splitter.ShowButton(skin + u"HALL/SplitBtnRight.bmp");

    // Creates the window first and gives it its picture afterwards. A button made with visible
    // false lacks WS_VISIBLE and stays hidden until some code shows it, as RectifyControl does
    // with the queue button.
    auto button = [&](CSkinButton& control, UINT id, const CString& picture, bool visible = true) {
        control.Create(u"", WS_CHILD | WS_TABSTOP | (visible ? WS_VISIBLE : 0), place, this, id);
        control.SetButtonImage(picture, false);
    };
    button(m_exitRoomButton, kExitRoom, hall + u"BT_EXIT_ROOM.png");
    button(m_searchButton, kSearchUser, hall + u"BT_SEARCH_USER.png");
    button(m_autoJoinButton, kAutoJoin, hall + u"BT_AUTO_JOIN.png");
    button(m_lockButton, kLock, hall + u"BT_lock.png");
    button(m_bankButton, kBank, hall + u"hallbank.png");
    button(m_tableConnButton, kTableConnection, hall + u"BT_TABLE_CONN.bmp", false);
    button(m_queueButton, kQueueStart, hall + u"btn_fzb_start.png", false);

    button(m_expressionButton, kExpression, hall + u"BT_EXPESSION.bmp");
    button(m_expressionButton2, kExpression2, hall + u"BT_EXPESSION.bmp", false);
    button(m_colourButton, kColour, hall + u"BT_COLOR_SET.bmp");
    button(m_cleanButton, kCleanScreen, hall + u"BT_CLEAN_SCREEN.bmp");
    button(m_sendButton, kSendChat, hall + u"BT_SEND_CHAT.bmp");

    // A combo box counts its dropped list in the height it is created with, so these get 200 where
    // the other controls get 10.
    CRect list(0, 0, 10, 200);
    m_chatTarget.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, list, this, kChatTarget);
    // Item data 0 stands for everyone. The data is set on the row that AddString returns, and the
    // row is selected so that the target is never blank at the start.
    m_chatTarget.SetItemData(m_chatTarget.AddString(GetClientText(u"STR94", u"所有人")), 0);
    m_chatTarget.SetCurSel(0);
    m_chatInput.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, list, this, kChatInput);
    m_chatInput.LimitText(511);
    for (const ChatPhrase& phrase : kQuickPhrases)
        m_chatInput.AddString(GetClientText(phrase.key, phrase.builtIn));

    struct Tip {
        CWnd* control;
        const char16_t* key;
        const char16_t* builtIn;
    };
    const Tip tips[] = {{&m_tableConnButton, u"STR75", u"重新连接"}, {&m_autoJoinButton, u"STR76", u"自动寻找游戏位置"},
                        {&m_searchButton, u"STR77", u"查找用户"},     {&m_exitRoomButton, u"STR78", u"退出房间"},
                        {&m_expressionButton, u"STR79", u"表情"},     {&m_colourButton, u"STR80", u"颜色"},
                        {&m_cleanButton, u"STR81", u"清屏"},          {&m_sendButton, u"STR82", u"发送"}};
    // The tips are attached last because each tool is an existing control window.
    m_toolTip.Create(this);
    for (const Tip& tip : tips)
        m_toolTip.AddTool(tip.control, GetClientText(tip.key, tip.builtIn));

    // Without ENABLECHAT the room shows the chat but takes no input.
    if (!m_chatEnabled) {
        // The controls are hidden, not destroyed, so RectifyControl can go on measuring and
        // placing them without asking whether chat is enabled.
        for (CWnd* control : std::initializer_list<CWnd*> {&m_expressionButton, &m_chatInput, &m_chatTarget, &m_sendButton,
                                                           &m_cleanButton, &m_colourButton})
            control->ShowWindow(SW_HIDE);
    }
}

// The width the right panel's panes need whole: the user list's columns
// with its scroll bar and border, the item area, the chat input's row.
int CRoomViewItem::rightPanelNeed()
{
    int columns = 0;
    for (int i = 0; i < m_userList.GetColumnCount(); ++i)
        columns += m_userList.GetColumnWidth(i);
    // A list without columns asks for nothing, not for a bare scroll bar. Columns of 200 in all
    // with a 17-pixel bar need 200 + 17 + 4 = 221.
    const int list = columns > 0 ? columns + GetSystemMetrics(SM_CXVSCROLL) + 4 : 0;
    const int items = std::max(kBagWidth, kItemBarWidth) + 1;
    const int chatRow = m_chatEnabled ? RoomChatRowNeed(WindowSize(m_sendButton).cx) : 0;
    // The panes are stacked in one panel, so the widest need decides: 221, 180 and 205 give 221.
    return std::max({list, items, chatRow});
}

// Measures the controls, lets LayOutRoom work out every rectangle, then moves the windows and
// repaints. The result is kept in m_placed, from which the paint methods take their coordinates,
// so the frame and the controls agree.
void CRoomViewItem::RectifyControl(int width, int height)
{
    // Returning here leaves m_splitPlace and m_placed as they were, so a window shrunk to nothing
    // keeps its last layout.
    if (!m_initialised || width <= 0 || height <= 0 || !m_grid || !m_grid->m_hWnd)
        return;
    RoomLayoutInput input;
    input.width = width;
    input.height = height;
    input.splitter = m_splitPlace;
    input.userListHeight = m_userListHeight;
    input.queueRoom = m_session && m_session->IsQueueRoom();
    input.chatEnabled = m_chatEnabled;
    input.rightPanelNeed = rightPanelNeed();
    input.itemAreaHeight = m_bankItems ? RoomBankItemsWindows::ItemAreaHeight() : 0;
    // Measured on the second expression button, which is created with the same picture as the
    // first and is not moved by this method.
    input.emoticonButton = WindowSize(m_expressionButton2);
    input.sendButton = WindowSize(m_sendButton);
    input.queueButton = WindowSize(m_queueButton);
    input.exitButton = WindowSize(m_exitRoomButton);
    input.searchButton = WindowSize(m_searchButton);
    input.joinButton = WindowSize(m_autoJoinButton);
    const RoomPlacement placed = LayOutRoom(input);
    // The place that LayOutRoom settles on replaces the one passed in, and the next layout starts
    // from it.
    m_splitPlace = placed.splitter;
    m_placed = placed;
    m_splitter.SetRange(placed.splitterRange.x, placed.splitterRange.y);

    // MoveWindow wants a width and a height where the layout gives edges: left 10 and right 110
    // become a width of 100.
    auto place = [](CWnd& window, const RECT& rect) {
        window.MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    };
    place(m_splitter, placed.splitterBar);
    if (!input.queueRoom)
        place(*m_grid, placed.grid);
    place(m_userList, placed.userList);
    place(m_queueButton, placed.queueButton);
    // The order has to match that of placed.chatButtons, since the two are paired by index.
    CSkinButton* chatButtons[3] = {&m_expressionButton, &m_colourButton, &m_cleanButton};
    for (size_t i = 0; i < 3; ++i)
        place(*chatButtons[i], placed.chatButtons[i]);
    place(m_chatTarget, placed.chatTarget);
    place(m_chatInput, placed.chatInput);
    place(m_sendButton, placed.sendButton);
    if (m_bankItems)
        m_bankItems->Layout(CRect(placed.itemArea));
    place(m_chatPane, placed.chatPane);
    // Paired by index with placed.toolbar, so a button added or moved here needs the same change
    // in the layout.
    CSkinButton* toolbar[5] = {&m_exitRoomButton, &m_searchButton, &m_autoJoinButton, &m_lockButton, &m_bankButton};
    for (size_t i = 0; i < 5; ++i)
        place(*toolbar[i], placed.toolbar[i]);
    // A queue room shows its start button where the tables would be, and
    // no way to a seat of its own choosing.
    if (input.queueRoom) {
        m_queueButton.ShowWindow(SW_SHOW);
        m_grid->ShowWindow(SW_HIDE);
        m_autoJoinButton.ShowWindow(SW_HIDE);
    }
    m_tableConnButton.ShowWindow(SW_HIDE);

    // No erase is asked for, because OnPaint fills the background itself and erasing first would
    // only flicker. UpdateWindow paints at once, so the frame follows the bar while it is dragged.
    InvalidateRect(nullptr, FALSE);
    UpdateWindow();
}

// Lays the room out again at its present size, for changes such as a moved splitter that come
// without a size change.
void CRoomViewItem::RectifyToClient()
{
    CRect client;
    GetClientRect(&client);
    RectifyControl(client.Width(), client.Height());
}

bool CRoomViewItem::OnSplitterButton(CSkinSplitter*, CSkinButton*)
{
    const CString skin = CGlobal::instance().GetSkinPath();
    // The picture is chosen from the state before the flip below: a collapsed panel is about to
    // open and gets the right-hand picture, an open one the left-hand picture. Swapping the two
    // steps would reverse the pictures.
    m_splitter.ShowButton(skin + (m_splitPlace.collapsed ? u"HALL/SplitBtnRight.bmp" : u"HALL/SplitBtnLeft.bmp"));
    // Opened again, the bar goes back to its first place.
    m_splitPlace = RoomSplitterPlace {0, 0, !m_splitPlace.collapsed};
    RectifyToClient();
    return true;
}

bool CRoomViewItem::OnSplitterEvent(CSkinSplitter*, UINT, int x, int)
{
    // Dragging a collapsed bar opens the panel, so the button changes to the picture of the open
    // state.
    if (m_splitPlace.collapsed)
        m_splitter.ShowButton(CGlobal::instance().GetSkinPath() + u"HALL/SplitBtnRight.bmp");
    CRect client;
    GetClientRect(&client);
    // The client width is stored with x, so the pair says how far across the room the bar stood:
    // 600 in a width of 800 is three quarters.
    m_splitPlace = RoomSplitterPlace {x, client.Width(), false};
    RectifyToClient();
    return true;
}

// Repaints only the strip that holds the title, sparing the rest of the room when just the names
// have changed.
void CRoomViewItem::invalidateTitle()
{
    if (!m_hWnd)
        return;
    CRect splitter;
    m_splitter.GetWindowRect(&splitter);
    // GetWindowRect answers in screen coordinates, while InvalidateRect takes client ones.
    ScreenToClient(&splitter);
    // The strip ends 200 pixels short of the bar: a bar at 700 gives a width of 500, and one at
    // 150 gives 0 instead of a negative width.
    CRect strip(0, 0, std::max(0, int(splitter.left) - 200), kTitleHeight);
    InvalidateRect(&strip, TRUE);
}

// Paints from back to front: first the background or the queue picture, then the frame and the
// title over it.
void CRoomViewItem::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_session && m_session->IsQueueRoom())
        paintQueueRoom(dc, client);
    else
        dc.FillSolidRect(&client, m_background);
    paintFrame(dc, client);
}

// Fills the panel right of the splitter with the plain background and stretches the queue picture
// over the whole left side. It uses m_session unchecked, so it may be called only after a test
// such as the one in OnPaint.
void CRoomViewItem::paintQueueRoom(CDC& dc, const CRect& client)
{
    const int s0 = m_placed.splitterLeft;
    CRect right(s0, 0, client.right, client.bottom);
    dc.FillSolidRect(&right, m_background);
    if (!m_frame.queueBack.IsNull())
        m_frame.queueBack.DrawImage(&dc, 0, 0, s0, client.Height(), 0, 0, m_frame.queueBack.GetWidth(),
                                    m_frame.queueBack.GetHeight());
    else
        dc.FillSolidRect(0, 0, s0, client.Height(), m_background);
    CString count;
    // The cast makes the argument the type that %ld reads, whatever QueueCount returns.
    count.Format(u"正在排队：%ld 人", static_cast<LONG>(m_session->QueueCount()));
    CRect text(m_placed.queueCount);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(count, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Draws the frame around the left panel, whose right edge is the splitter's left, then the title
// and the band. A picture that failed to load counts as 0 wide and 0 high, so its neighbours close
// the gap and the rest is still drawn.
void CRoomViewItem::paintFrame(CDC& dc, const CRect& client)
{
    const int s0 = m_placed.splitterLeft;
    FrameImages& f = m_frame;
    auto width = [](CSkinImage& image) { return image.IsNull() ? 0 : image.GetWidth(); };
    auto height = [](CSkinImage& image) { return image.IsNull() ? 0 : image.GetHeight(); };

    // The left panel's frame: the top edge, the sides tiled downwards, the
    // bottom edge.
    if (!f.tl.IsNull())
        f.tl.BitBlt(&dc, 0, 0);
    // The top edge fills what the corners leave: with s0 at 600 and corners of 20 and 30 it starts
    // at 20 and is 550 wide. In a very narrow panel the width stops at 0.
    if (!f.tm.IsNull())
        f.tm.StretchBlt(&dc, width(f.tl), 0, std::max(0, s0 - width(f.tr) - width(f.tl)), height(f.tm));
    if (!f.tr.IsNull())
        f.tr.BitBlt(&dc, s0 - width(f.tr), 0);
    const int bottomHeight = std::max(height(f.bl), height(f.bm));
    // The height test also keeps the loop from running forever, as a missing picture would add 0
    // to y. The last tile may reach into the bottom edge: from 30 in steps of 100 with a limit of
    // 460, it starts at 430. The bottom pieces are drawn afterwards and cover it.
    for (int y = height(f.tl); height(f.lm) > 0 && y < client.bottom - bottomHeight; y += height(f.lm))
        f.lm.BitBlt(&dc, 0, y);
    for (int y = height(f.tr); height(f.rm) > 0 && y < client.bottom - bottomHeight; y += height(f.rm))
        f.rm.BitBlt(&dc, s0 - width(f.rm), y);
    if (!f.bl.IsNull())
        f.bl.BitBlt(&dc, 0, client.bottom - height(f.bl));
    if (!f.bm.IsNull())
        f.bm.StretchBlt(&dc, width(f.bl), client.bottom - height(f.bm), std::max(0, s0 - width(f.bl) - width(f.br)),
                        height(f.bm));
    if (!f.br.IsNull())
        f.br.BitBlt(&dc, s0 - width(f.br), client.bottom - height(f.br));

    // The title: the game's and the server's names.
    if (m_server) {
        CString title;
        const tagListKindRecord& kind = m_server->GetKindItem()->GetRecord();
        // The temporary strings live until the end of this statement, so the pointers from c_str()
        // stay valid while Format reads them.
        title.Format(u"[ %s ] - [ %s ] ", std::u16string(wire::fieldText(kind.kindName, 32)).c_str(),
                     std::u16string(wire::fieldText(m_server->GetRecord().serverName, 32)).c_str());
        CRect titleRect(m_placed.title);
        CFont font;
        // The negative height asks for characters 12 units high without the internal leading; 400
        // is normal weight and 134 the GB2312 character set.
        font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 134, 0, 0, 0, 0, u"宋体");
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(m_titleColour);
        // DT_NOPREFIX keeps an ampersand in a name from turning into an underline, and a title too
        // long for its place ends in an ellipsis.
        dc.DrawText(title, &titleRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        // The font must leave the DC before the local CFont is destroyed.
        dc.SelectObject(old);
    }

    // The band under the user list, once the room is laid out.
    const RECT& band = m_placed.band;
    if (band.right <= band.left)
        return;
    if (!f.viewLm.IsNull())
        f.viewLm.BitBlt(&dc, band.left, band.top);
    // The middle is tiled from the end of the left piece, again guarded against a width of 0. The
    // right piece comes last, so it lies over the tiles.
    for (int x = band.left + width(f.viewLm); width(f.viewMm) > 0 && x < band.right; x += width(f.viewMm))
        f.viewMm.BitBlt(&dc, x, band.top);
    if (!f.viewRm.IsNull())
        f.viewRm.BitBlt(&dc, band.right - width(f.viewRm), band.top);
}
