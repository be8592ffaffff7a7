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
#include "WindowStyles.h"
#include "WireBytes.h"

#include "RoomControlIds.h"

using namespace room_controls;

namespace {

constexpr COLORREF kChatBack = 0xFFF9E6;
// The lobby's scroll-bar bitmap.
constexpr UINT kScrollBarsBitmap = 144;

struct ChatPhrase {
    const char16_t* key;
    const char16_t* builtIn;
};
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

CSize WindowSize(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return CSize(rect.Width(), rect.Height());
}

} // namespace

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
            probe.SelectObject(old);
        }
    }
    const CINIFile skin(CINIFile::GetAppPath() + u"Images/skin.ini");
    m_titleColour = static_cast<COLORREF>(skin.GetKeyVal(u"HALL", u"FRAME_TEXT_COLOR", 0x0A0A0A));
    m_userListHeight = skin.GetKeyVal(u"HALL", u"ROOM_USERLIST_HEIGHT", 78);
    const CINIFile lobby(CINIFile::GetAppPath() + u"jolvogame.ini");
    m_chatEnabled = lobby.GetKeyVal(u"System", u"ENABLECHAT", 0) != 0;
}

void CRoomViewItem::createControls()
{
    const CString hall = CGlobal::instance().GetGameSkinPath(u"Hall");
    const CString skin = CGlobal::instance().GetSkinPath();
    CRect place(0, 0, 10, 10);
    m_grid->CreateGrid(this, kGrid);

    m_userList.CreateList(this, kUserList);
    m_userList.SetupList(CINIFile::GetAppPath());
    m_chatPane.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, place, this, kChatPane);
    m_chatPane.SetBackgroundColor(FALSE, kChatBack);
    // The list and the chat scroll with the lobby's skinned bars.
    if (m_scrollBars.LoadBitmap(kScrollBarsBitmap)) {
        SkinSB_Init(m_userList.GetSafeHwnd(), m_scrollBars);
        SkinSB_Init(m_chatPane.GetSafeHwnd(), m_scrollBars);
    }

    m_splitter.SetSplitterSink(this);
    m_splitter.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, this, kSplitter);
    m_splitter.ShowButton(skin + u"HALL/SplitBtnRight.bmp");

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

    CRect list(0, 0, 10, 200);
    m_chatTarget.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, list, this, kChatTarget);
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
    m_toolTip.Create(this);
    for (const Tip& tip : tips)
        m_toolTip.AddTool(tip.control, GetClientText(tip.key, tip.builtIn));

    // Without ENABLECHAT the room shows the chat but takes no input.
    if (!m_chatEnabled) {
        for (CWnd* control : std::initializer_list<CWnd*> {&m_expressionButton, &m_chatInput, &m_chatTarget, &m_sendButton,
                                                           &m_cleanButton, &m_colourButton})
            control->ShowWindow(SW_HIDE);
    }
}

void CRoomViewItem::RectifyControl(int width, int height)
{
    if (!m_initialised || width <= 0 || height <= 0 || !m_grid || !m_grid->m_hWnd)
        return;
    const int W = width;
    const int H = height;
    // The splitter's place: 78 % at first, then where the player left it,
    // kept within 2/5 of the width and the right edge.
    if (m_firstLayout) {
        m_splitLeft = W * 78 / 100;
        m_firstLayout = false;
    }
    m_splitter.SetRange(W * 2 / 5, W);
    int s0 = m_splitLeft;
    s0 = std::max(s0, W * 2 / 5);
    s0 = std::min(s0, W - kSplitterWidth);
    m_splitLeft = s0;
    const int S = s0 + kSplitterWidth;
    const int q = H * 3 / 7;
    const int u = m_userListHeight;

    const bool queueRoom = m_session && m_session->IsQueueRoom();
    m_splitter.MoveWindow(s0, 0, kSplitterWidth, H);
    if (!queueRoom)
        m_grid->MoveWindow(0, kTitleHeight, s0, std::max(0, H - 29));
    m_userList.MoveWindow(S + 1, 1, std::max(0, W - S), std::max(0, q - u));

    const CSize queue = WindowSize(m_queueButton);
    m_queueButton.MoveWindow(s0 / 2 - 30, H / 2 + 20, queue.cx, queue.cy);

    const CSize emoticon = WindowSize(m_expressionButton2);
    CSkinButton* chatButtons[3] = {&m_expressionButton, &m_colourButton, &m_cleanButton};
    for (int i = 0; i < 3; ++i)
        chatButtons[i]->MoveWindow(S + 15 + i * (emoticon.cx + 5), H - 60, emoticon.cx, emoticon.cy);

    const CSize send = WindowSize(m_sendButton);
    // The boxes are as high as the send button; their lists open below.
    m_chatTarget.MoveWindow(S + 5, H - 28, 70, send.cy);
    m_chatInput.MoveWindow(S + 77, H - 28, std::max(0, W - S - 105 - int(send.cx)), send.cy);
    m_sendButton.MoveWindow(std::max(S, W - int(send.cx) - 17), H - 28, send.cx, send.cy);

    // The item area in the band under the user list: the bag at the
    // splitter's right edge, 4 pixels below the list, the bar under it; the
    // chat pane starts below the band, or below the bar where that reaches
    // further down.
    const int itemsTop = q - u + 4;
    const int itemsHeight = m_bankItems ? m_bankItems->Layout(CRect(S, itemsTop, W, H)) : 0;
    const int chatTop = std::max(q + 38, itemsTop + itemsHeight);
    const int chatHeight = (m_chatEnabled ? H - q - 100 : H - q - 44) - (chatTop - (q + 38));
    m_chatPane.MoveWindow(S + 1, chatTop, std::max(0, W - S), std::max(0, chatHeight));

    // The toolbar, right to left from 12 pixels before the splitter.
    const CSize exit = WindowSize(m_exitRoomButton);
    const CSize search = WindowSize(m_searchButton);
    const CSize join = WindowSize(m_autoJoinButton);
    int x = s0 - 12 - exit.cx;
    m_exitRoomButton.MoveWindow(x, 0, exit.cx, exit.cy);
    x -= search.cx;
    m_searchButton.MoveWindow(x, 0, search.cx, search.cy);
    x -= join.cx;
    m_autoJoinButton.MoveWindow(x, 0, join.cx, join.cy);
    x -= join.cx;
    m_lockButton.MoveWindow(x, 0, join.cx, join.cy);
    x -= join.cx;
    m_bankButton.MoveWindow(x, 0, join.cx, join.cy);
    m_tableConnButton.ShowWindow(SW_HIDE);

    InvalidateRect(nullptr, FALSE);
    UpdateWindow();
}

bool CRoomViewItem::OnSplitterButton(CSkinSplitter*, CSkinButton*)
{
    CRect client;
    GetClientRect(&client);
    const CString skin = CGlobal::instance().GetSkinPath();
    if (m_panelCollapsed) {
        m_splitter.ShowButton(skin + u"HALL/SplitBtnRight.bmp");
        m_splitLeft = client.Width() * 78 / 100;
    } else {
        m_splitter.ShowButton(skin + u"HALL/SplitBtnLeft.bmp");
        m_splitLeft = client.Width();
    }
    m_panelCollapsed = !m_panelCollapsed;
    RectifyControl(client.Width(), client.Height());
    return true;
}

bool CRoomViewItem::OnSplitterEvent(CSkinSplitter*, UINT, int x, int)
{
    m_splitLeft = x;
    CRect client;
    GetClientRect(&client);
    RectifyControl(client.Width(), client.Height());
    return true;
}

void CRoomViewItem::invalidateTitle()
{
    if (!m_hWnd)
        return;
    CRect splitter;
    m_splitter.GetWindowRect(&splitter);
    ScreenToClient(&splitter);
    CRect strip(0, 0, std::max(0, int(splitter.left) - 200), kTitleHeight);
    InvalidateRect(&strip, TRUE);
}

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

void CRoomViewItem::paintQueueRoom(CDC& dc, const CRect& client)
{
    const int s0 = m_splitLeft;
    m_queueButton.ShowWindow(SW_SHOW);
    m_grid->ShowWindow(SW_HIDE);
    m_autoJoinButton.ShowWindow(SW_HIDE);
    m_tableConnButton.ShowWindow(SW_HIDE);
    CRect right(s0, 0, client.right, client.bottom);
    dc.FillSolidRect(&right, m_background);
    if (!m_frame.queueBack.IsNull())
        m_frame.queueBack.DrawImage(&dc, 0, 0, s0, client.Height(), 0, 0, m_frame.queueBack.GetWidth(),
                                    m_frame.queueBack.GetHeight());
    else
        dc.FillSolidRect(0, 0, s0, client.Height(), m_background);
    CString count;
    count.Format(u"正在排队：%ld 人", static_cast<LONG>(m_session->QueueCount()));
    const int hs = client.Height();
    CRect text(s0 / 2 - 80, hs / 2 - 80, s0 / 2 + 200, hs / 2);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(count, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CRoomViewItem::paintFrame(CDC& dc, const CRect& client)
{
    const int s0 = m_splitLeft;
    const int S = s0 + kSplitterWidth;
    FrameImages& f = m_frame;
    auto width = [](CSkinImage& image) { return image.IsNull() ? 0 : image.GetWidth(); };
    auto height = [](CSkinImage& image) { return image.IsNull() ? 0 : image.GetHeight(); };

    // The left panel's frame: the top edge, the sides tiled downwards, the
    // bottom edge.
    if (!f.tl.IsNull())
        f.tl.BitBlt(&dc, 0, 0);
    if (!f.tm.IsNull())
        f.tm.StretchBlt(&dc, width(f.tl), 0, std::max(0, s0 - width(f.tr) - width(f.tl)), height(f.tm));
    if (!f.tr.IsNull())
        f.tr.BitBlt(&dc, s0 - width(f.tr), 0);
    const int bottomHeight = std::max(height(f.bl), height(f.bm));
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
        title.Format(u"[ %s ] - [ %s ] ", std::u16string(wire::fieldText(kind.kindName, 32)).c_str(),
                     std::u16string(wire::fieldText(m_server->GetRecord().serverName, 32)).c_str());
        CRect titleRect(40, 0, std::max(40, s0 - 208), kTitleHeight);
        CFont font;
        font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 134, 0, 0, 0, 0, u"宋体");
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(m_titleColour);
        dc.DrawText(title, &titleRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        dc.SelectObject(old);
    }

    // Whether an empty chair of a playing table seats the player as an
    // onlooker.
    const CINIFile skin(CINIFile::GetAppPath() + u"Images/skin.ini");
    if (m_session)
        m_session->SetSitToLookOn(skin.GetKeyVal(u"HALL", u"WATCH_ONNULL_SIT", 1) != 0);

    // The band under the user list.
    const int bandY = client.Height() * 3 / 7 - 74;
    if (!f.viewLm.IsNull())
        f.viewLm.BitBlt(&dc, S, bandY);
    for (int x = S + width(f.viewLm); width(f.viewMm) > 0 && x < client.right; x += width(f.viewMm))
        f.viewMm.BitBlt(&dc, x, bandY);
    if (!f.viewRm.IsNull())
        f.viewRm.BitBlt(&dc, client.right - width(f.viewRm), bandY);
}
