/*
 * Draws and runs the room's item bag. The items and counts stay in the room session; the panel
 * itself keeps the two page numbers and the slot last chosen for the menu. An arrow click changes
 * a page and reloads that row's pictures, while painting, the tool tip and clicks each work out
 * the kind index again from page and slot. PropertyClick and GiftClick decide what a click opens,
 * and a menu choice comes back through OnCommand. CreateBag has to come first, because
 * OnInitDialog fills the slot rectangles, the pictures and the tool tip.
 */
#include "ParcelDlg.h"

#include <mutex>
#include <string>

#include "CDC.h"
#include "CMenu.h"
#include "WindowApi.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "GdiObjects.h"
#include "Global.h"
#include "Messagedlg.h"
#include "StandardControls.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

#include "GamePropertyData.h"
#include "ItemBagRules.h"
#include "ItemRecords.h"
#include "RoomCommands.h"
#include "RoomSession.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The owned count on an item slot: yellow on the slot's picture.
constexpr COLORREF kCountColour = RGB(255, 255, 0);
constexpr COLORREF kCountShadowColour = RGB(40, 40, 40);
constexpr const char16_t* kNoticeCaption = u"温馨提示";

// Slots of the item row, then of the gift row (the first gift slot starts
// a pixel further left).
constexpr RECT kSlots[10] = {
    {4, 11, 39, 46},   {44, 11, 79, 46},   {84, 11, 119, 46},  {125, 11, 160, 46},  {166, 11, 201, 46},
    {3, 63, 38, 98},   {44, 63, 79, 98},   {84, 63, 119, 98},  {125, 63, 160, 98},  {166, 63, 201, 98},
};

CString parcelFile(const std::u16string& name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall/parcel") + CString(name);
}

CString hallFile(const char16_t* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

} // namespace

CParcel::CParcel(RoomSession& room, IGamePropertyData& sink, ReceiversOf receivers)
    : m_room(room), m_sink(sink), m_receivers(std::move(receivers))
{
    // The control classes and the template are shared by the whole process, so they are registered
    // at the first construction and skipped for later bags. This has to happen before CreateBag,
    // which names the template.
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterStandardControls();
        constexpr DWORD push = WS_VISIBLE | BS_PUSHBUTTON;
        // These sizes are dialog units, which scale with the font. OnInitDialog replaces the
        // panel's size and the buttons' positions with pixel values that fit the background
        // picture.
        RegisterDialogTemplate(kBagTemplate, DialogTemplate{
                                                 .style = WS_CHILD | DS_SETFONT | DS_CONTROL,
                                                 .width = 153,
                                                 .height = 74,
                                                 .caption = u"",
                                                 .faceName = u"宋体",
                                                 .pointSize = 9,
                                                 .items = {
                                                     {u"Button", IDC_BAG_ITEM_BACK, u"", push, 0, {136, 8, 145, 28}},
                                                     {u"Button", IDC_BAG_ITEM_FORWARD, u"", push, 0, {144, 8, 153, 28}},
                                                     {u"Button", IDC_BAG_GIFT_BACK, u"", push, 0, {136, 43, 145, 63}},
                                                     {u"Button", IDC_BAG_GIFT_FORWARD, u"", push, 0, {144, 43, 153, 63}},
                                                 }});
    });
}

CParcel::~CParcel()
{
    // The two dialogs go before the panel's own window. The loudspeaker dialog was created with
    // this panel as its parent, so its object is gone before DestroyWindow takes the parent window
    // down.
    m_pBuyDlg.reset();
    m_pSpeakerDlg.reset();
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CParcel::CreateBag(CWnd* room)
{
    return Create(kBagTemplate, room);
}

BOOL CParcel::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ImageBack.SetLoadInfo(hallFile(u"Item.bmp"), true);
    // The panel takes the picture's size and moves to the parent's top left corner, as neither
    // SWP_NOMOVE nor SWP_NOSIZE is given. Without a picture it keeps the template's size.
    if (!m_ImageBack.IsNull())
        SetWindowPos(static_cast<HWND>(nullptr), 0, 0, m_ImageBack.GetWidth(), m_ImageBack.GetHeight(), SWP_NOZORDER);
    for (int slot = 0; slot < 5; ++slot) {
        // Default pictures, numbered from 1: slot 2 loads P103.bmp here and G03.bmp for the gift
        // row. They stay visible until loadRow or redrawRow replaces them.
        m_ImageProperty[size_t(slot)].SetLoadInfo(parcelFile(u"P10" + std::u16string(1, char16_t(u'1' + slot)) + u".bmp"),
                                                  true);
        m_ImageGift[size_t(slot)].SetLoadInfo(parcelFile(u"G0" + std::u16string(1, char16_t(u'1' + slot)) + u".bmp"),
                                              true);
    }
    m_wPropertyPage = m_wGiftPage = 0;
    const struct {
        UINT id;
        const char16_t* picture;
        POINT at;
    } buttons[] = {
        {IDC_BAG_ITEM_BACK, u"L.png", {202, 14}},
        {IDC_BAG_ITEM_FORWARD, u"R.png", {215, 14}},
        {IDC_BAG_GIFT_BACK, u"L.png", {202, 66}},
        {IDC_BAG_GIFT_FORWARD, u"R.png", {215, 66}},
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        m_pageButtons[i].SubclassDlgItem(buttons[i].id, this);
        m_pageButtons[i].SetButtonImage(hallFile(buttons[i].picture), false);
        // SWP_NOSIZE makes the two zeros for width and height count for nothing; the call just
        // moves the button.
        m_pageButtons[i].SetWindowPos(static_cast<HWND>(nullptr), buttons[i].at.x, buttons[i].at.y, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER);
    }
    for (size_t i = 0; i < m_rcSlot.size(); ++i)
        m_rcSlot[i] = CRect(kSlots[i]);
    // Without an own user the default pictures stay, and a later ShowItemPage brings in the real
    // ones.
    if (m_room.GetOwnUser() != nullptr) {
        loadRow(false);
        loadRow(true);
    }
    m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
    // One tool covers the whole panel. The blanks are a placeholder that OnMouseMove replaces with
    // the name of the slot under the pointer.
    m_ToolTip.AddTool(this, CString(std::u16string(29, u' ')));
    return TRUE;
}

// The pictures of a row's kinds on page 0; a slot without a kind keeps its
// default picture.
void CParcel::loadRow(bool gifts)
{
    // The slot number serves directly as the kind index, which is right because both pages were
    // just set to 0. For another page use redrawRow.
    for (WORD slot = 0; slot < 5; ++slot) {
        const ItemKind* kind = gifts ? m_room.GetGiftKind(slot) : m_room.GetPropertyKind(slot);
        if (kind != nullptr)
            (gifts ? m_ImageGift : m_ImageProperty)[slot].SetLoadInfo(parcelFile(kind->image), true);
    }
}

// Unlike loadRow, this gives a slot without a kind the picture 0.BMP; otherwise a short last page
// would still show pictures from the page before. The repaint also draws the owned counts again,
// and it is left out while there is no window.
void CParcel::redrawRow(bool gifts)
{
    const WORD page = gifts ? m_wGiftPage : m_wPropertyPage;
    for (WORD slot = 0; slot < 5; ++slot) {
        const WORD index = WORD(page * kSlotsPerPage + slot);
        const ItemKind* kind = gifts ? m_room.GetGiftKind(index) : m_room.GetPropertyKind(index);
        (gifts ? m_ImageGift : m_ImageProperty)[slot].SetLoadInfo(kind ? parcelFile(kind->image)
                                                                       : parcelFile(u"0.BMP"),
                                                                  true);
    }
    if (GetSafeHwnd()) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

// Both pages stay where they are. Since OnPaint asks the room for the counts, this call also
// brings changed counts to the screen.
void CParcel::ShowItemPage()
{
    redrawRow(false);
    redrawRow(true);
}

BOOL CParcel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_BAG_ITEM_BACK:
        // The page is an unsigned WORD, so going back from 0 would wrap round to 65535; the test
        // stops that.
        if (m_wPropertyPage > 0) {
            --m_wPropertyPage;
            redrawRow(false);
        }
        return TRUE;
    case IDC_BAG_ITEM_FORWARD:
        // The next page must exist before the step. With two pages, page 0 passes (1 < 2) and page
        // 1 stays (2 < 2 fails). With no kinds at all the page remains 0, whether the count of
        // pages is 0 or 1.
        if (m_wPropertyPage + 1 < BagPageCount(m_room.CountPropertyKinds())) {
            ++m_wPropertyPage;
            redrawRow(false);
        }
        return TRUE;
    case IDC_BAG_GIFT_BACK:
        if (m_wGiftPage > 0) {
            --m_wGiftPage;
            redrawRow(true);
        }
        return TRUE;
    case IDC_BAG_GIFT_FORWARD:
        if (m_wGiftPage + 1 < BagPageCount(m_room.CountGiftKinds())) {
            ++m_wGiftPage;
            redrawRow(true);
        }
        return TRUE;
    // Both commands come from the popup menu and act on m_wSelectedIndex, which OnLButtonDown
    // stored before it opened the menu.
    case ID_BAG_USE:
        useSelected();
        return TRUE;
    case ID_BAG_BUY:
        buySelected();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CParcel::OnPaint()
{
    CPaintDC dc(this);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap surface;
    // Everything is drawn into this bitmap and copied to the window in one go, which avoids
    // flicker, as OnEraseBkgnd leaves the background alone. The bitmap is made from the paint DC
    // because a fresh memory DC would give a monochrome one.
    surface.CreateCompatibleBitmap(&dc, kBagWidth, kBagHeight);
    CBitmap* previous = memory.SelectObject(&surface);
    m_ImageBack.BitBlt(&memory, 0, 0);
    for (size_t slot = 0; slot < 5; ++slot) {
        const CRect& place = m_rcSlot[slot];
        // Item pictures are drawn with the slot's size, 35 by 35 pixels; gift pictures below get
        // just their top left corner.
        m_ImageProperty[slot].AlphaDrawImage(&memory, place.left, place.top, place.Width(), place.Height(), 0, 0,
                                             kMagenta);
        const CRect& gift = m_rcSlot[slot + 5];
        m_ImageGift[slot].AlphaDrawImage(&memory, gift.left, gift.top, kMagenta);
    }
    // The number owned in the corner of each item slot: what a use or a
    // purchase changed shows where it was clicked.
    CFont countFont;
    // A negative height asks for a character height of 12 pixels instead of a cell height.
    countFont.CreateFont(-12, 0, 0, 0, 700, 0, 0, 0, 134, 0, 0, 0, 0, u"Arial");
    CFont* previousFont = memory.SelectObject(&countFont);
    memory.SetBkMode(TRANSPARENT);
    for (size_t slot = 0; slot < 5; ++slot) {
        const CString count(OwnedCountText(m_room, WORD(m_wPropertyPage * kSlotsPerPage + slot)));
        if (count.IsEmpty())
            continue;
        // A dark shadow a pixel down and right keeps the figure legible on
        // a light picture.
        CRect place = m_rcSlot[slot];
        // Room for the shadow: slot 0 shrinks from (4, 11, 39, 46) to (4, 11, 37, 45), and its
        // shadow at (5, 12, 38, 46) still ends inside the slot.
        place.DeflateRect(0, 0, 2, 1);
        CRect shadow = place;
        shadow.OffsetRect(1, 1);
        memory.SetTextColor(kCountShadowColour);
        memory.DrawText(count, &shadow, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
        memory.SetTextColor(kCountColour);
        memory.DrawText(count, &place, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The old font, and after the copy the old bitmap, go back into the memory DC, because GDI
    // objects must not be deleted while selected and the locals are destroyed at the end of this
    // method.
    memory.SelectObject(previousFont);
    dc.BitBlt(0, 0, kBagWidth, kBagHeight, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
}

void CParcel::OnMouseMove(UINT flags, CPoint point)
{
    for (size_t slot = 0; slot < m_rcSlot.size(); ++slot) {
        if (!m_rcSlot[slot].PtInRect(point))
            continue;
        const bool gift = slot >= 5;
        // Slots 5 to 9 are the gift row, so the remainder gives the column: slot 7 is column 2 of
        // the current gift page.
        const WORD index = WORD((gift ? m_wGiftPage : m_wPropertyPage) * kSlotsPerPage + slot % 5);
        const ItemKind* kind = gift ? m_room.GetGiftKind(index) : m_room.GetPropertyKind(index);
        m_ToolTip.UpdateTipText(kind ? CString(kind->name) : CString(u""), this);
        break;
    }
    CDialog::OnMouseMove(flags, point);
}

CString CParcel::ToolTipText()
{
    CString text;
    m_ToolTip.GetText(text, this);
    return text;
}

BOOL CParcel::PreTranslateMessage(MSG* msg)
{
    // The tool tip sees mouse messages just through this relay. The test covers messages that
    // arrive before OnInitDialog has made the tip.
    if (m_ToolTip.GetSafeHwnd())
        m_ToolTip.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

void CParcel::OnLButtonDown(UINT flags, CPoint point)
{
    // Stays -1 when the click misses the slots. Such a click, or one without an own user, gets the
    // default handling alone.
    int hit = -1;
    for (size_t slot = 0; slot < m_rcSlot.size() && hit < 0; ++slot)
        if (m_rcSlot[slot].PtInRect(point))
            hit = int(slot);
    if (hit < 0 || m_room.GetOwnUser() == nullptr) {
        CDialog::OnLButtonDown(flags, point);
        return;
    }
    if (hit < 5) {
        const WORD index = WORD(m_wPropertyPage * kSlotsPerPage + hit);
        switch (PropertyClick(m_room, index)) {
        case BagClick::Menu: {
            // Stored before the menu opens, since useSelected and buySelected read it when the
            // command arrives.
            m_wSelectedIndex = index;
            CMenu menu;
            menu.CreatePopupMenu();
            menu.AppendMenu(MF_STRING, ID_BAG_USE, u"使用");
            menu.AppendMenu(MF_STRING, ID_BAG_BUY, u"购买");
            // TrackPopupMenu wants screen coordinates, while point is relative to the panel.
            CPoint cursor;
            ::GetCursorPos(&cursor);
            menu.TrackPopupMenu(TPM_LEFTALIGN, cursor.x, cursor.y, this);
            break;
        }
        case BagClick::BuyWithEntry:
        case BagClick::BuyWithoutEntry:
            if (const ItemKind* kind = m_room.GetPropertyKind(index))
                openBuyDialog(*kind);
            break;
        case BagClick::Nothing:
            break;
        }
    } else {
        // The gift row starts at hit 5, so hit 7 on page 0 is gift index 2.
        const WORD index = WORD(m_wGiftPage * kSlotsPerPage + hit - 5);
        if (GiftClick(m_room, index) == BagClick::BuyWithoutEntry)
            openBuyDialog(*m_room.GetGiftKind(index));
    }
    CDialog::OnLButtonDown(flags, point);
}

void CParcel::openBuyDialog(const ItemKind& kind, const PurchaseOrder* order)
{
    if (!m_pBuyDlg)
        m_pBuyDlg = std::make_unique<CProtem>();
    m_pBuyDlg->SetPropertySink(&m_sink);
    // The receiver list is asked for and the dialog centred just when its window is made. While
    // that window lives, later calls keep its list and position and change the kind shown. If
    // creation fails nothing opens, and the next call tries again.
    if (!m_pBuyDlg->GetSafeHwnd()) {
        if (!m_pBuyDlg->CreateBuy(GetParent(), m_receivers ? m_receivers() : ReceiverList{}))
            return;
        m_pBuyDlg->CenterWindow(GetTopLevelParent());
    }
    IUserItem* own = m_room.GetOwnUser();
    if (own == nullptr)
        return;
    const tagUserData& me = *own->GetRecord();
    m_pBuyDlg->ShowItemInfo(me.dwUserID, std::u16string(me.szNickname, std::char_traits<char16_t>::length(me.szNickname)),
                            kind);
    // The shop's order is handed over after ShowItemInfo has set the kind; clicks in the bag pass
    // no order.
    if (order != nullptr)
        m_pBuyDlg->KeepOrder(*order);
    m_pBuyDlg->ShowWindow(SW_SHOW);
    m_pBuyDlg->BringWindowToTop();
}

void CParcel::notice(const char16_t* text)
{
    CMessagedlg box(this);
    box.SetMessageText(kNoticeCaption, text);
    box.DoModal();
}

void CParcel::useSelected()
{
    const ItemKind* kind = m_room.GetPropertyKind(m_wSelectedIndex);
    if (kind == nullptr || kind->kindId == 0)
        return;
    switch (ItemUseOf(kind->kindId)) {
    case ItemUse::Loudspeaker: {
        // The bag entry may have another id than the clicked kind, so the search goes by what
        // LoudspeakerKindOf returns. Without such an entry the command ends silently.
        const WORD speaker = LoudspeakerKindOf(kind->kindId);
        bool owned = false;
        for (WORD slot = 0; slot < kBagSlots && !owned; ++slot) {
            const BagEntry* entry = m_room.GetParcelItem(slot);
            owned = entry != nullptr && entry->kindId == speaker;
        }
        if (!owned)
            return;
        if (!m_pSpeakerDlg)
            m_pSpeakerDlg = std::make_unique<CSpeaker>();
        // The window is made again if it was destroyed while the object lived on; the sink and the
        // item are set afresh on every use.
        if (!m_pSpeakerDlg->GetSafeHwnd() && !m_pSpeakerDlg->CreateSpeaker(this))
            return;
        m_pSpeakerDlg->SetSendSink(&m_sink);
        m_pSpeakerDlg->InitItem(m_room, *kind);
        m_pSpeakerDlg->ShowWindow(SW_SHOW);
        m_pSpeakerDlg->CenterWindow(GetTopLevelParent());
        m_pSpeakerDlg->BringWindowToTop();
        break;
    }
    case ItemUse::ArenaNotice:
        notice(u"该道具在进入竞技场时自动使用。");
        break;
    case ItemUse::DirectUse: {
        IUserItem* own = m_room.GetOwnUser();
        if (own == nullptr)
            return;
        // The own id fills both user fields of the request, so the item is used on the player
        // himself.
        const DWORD me = own->GetRecord()->dwUserID;
        const std::vector<BYTE> request = BuildItemUseRequest(me, me, kDirectUseKind, {});
        m_sink.SendItemData(MDM_GAME_ITEMS, SUB_ITEMS_USE, request.data(), static_cast<WORD>(request.size()));
        break;
    }
    case ItemUse::AutoNotice:
        notice(u"该道具已自动处在使用状态中。");
        break;
    case ItemUse::Nothing:
        break;
    }
}

void CParcel::buySelected()
{
    const ItemKind* kind = m_room.GetPropertyKind(m_wSelectedIndex);
    if (kind == nullptr || kind->kindId == 0)
        return;
    // The buy dialog opens for the clicked kind, but just when the bag holds an entry with the id
    // from LoudspeakerKindOf, the same lookup as in useSelected. Otherwise nothing happens.
    const WORD wanted = LoudspeakerKindOf(kind->kindId);
    for (WORD slot = 0; slot < kBagSlots; ++slot) {
        const BagEntry* entry = m_room.GetParcelItem(slot);
        if (entry != nullptr && entry->kindId == wanted) {
            openBuyDialog(*kind);
            return;
        }
    }
}
