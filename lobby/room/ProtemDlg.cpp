/*
 * Shows one item kind and turns a press of the buy button into requests on the property sink.
 * CreateBuy stores the receivers before it makes the window, since OnInitDialog copies them into
 * the combo box. ShowItemInfo then sets buyer, kind and a count of one; KeepOrder replaces
 * receiver and count, so it has to come second. The dialog hides after a purchase or a cancel
 * instead of being destroyed, and can be filled again for another kind. OnEraseBkgnd and
 * OnCtlColor give it its look.
 */
#include "ProtemDlg.h"

#include <mutex>

#include "CComboBox.h"
#include "CDC.h"
#include "ControlMessages.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "FilePaths.h"
#include "GdiObjects.h"
#include "Global.h"
#include "RegionHandles.h"
#include "StandardControls.h"
#include "WindowMessages.h"
#include "WindowRegions.h"
#include "WindowStyles.h"

#include "GamePropertyData.h"
#include "RoomCommands.h"

namespace {

constexpr COLORREF kNameBack = RGB(245, 247, 250);

DialogTemplate buyLayout()
{
    constexpr DWORD label = WS_VISIBLE | SS_LEFT;
    constexpr DWORD value = WS_VISIBLE | SS_LEFT;
    constexpr DWORD push = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    // The popup has no caption bar, which is why OnLButtonDown starts the move itself. The fixed
    // labels share the id 0xFFFF; the fields ShowItemInfo fills have ids of their own.
    return DialogTemplate{
        .style = WS_POPUP | DS_SETFONT,
        .width = 200,
        .height = 146,
        .caption = u"",
        .faceName = u"MS Shell Dlg",
        .pointSize = 8,
        .items = {
            {u"Static", 0xFFFF, u"道具名称", label, 0, {80, 24, 116, 33}},
            {u"Static", IDC_BUY_NAME, u"", value, 0, {118, 24, 194, 33}},
            {u"Static", 0xFFFF, u"原价", label, 0, {80, 37, 116, 46}},
            {u"Static", IDC_BUY_PRICE, u"", value, 0, {118, 37, 194, 46}},
            {u"Static", 0xFFFF, u"会员价", label, 0, {80, 50, 116, 59}},
            {u"Static", IDC_BUY_MEMBER_PRICE, u"", value, 0, {118, 50, 194, 59}},
            {u"Static", 0xFFFF, u"附述", label, 0, {80, 63, 116, 72}},
            {u"Static", IDC_BUY_NOTE, u"", value, 0, {118, 63, 194, 72}},
            {u"Static", 0xFFFF, u"功能描述", label, 0, {8, 90, 44, 99}},
            {u"Static", IDC_BUY_DESCRIPTION, u"", value, 0, {46, 90, 194, 99}},
            {u"Static", 0xFFFF, u"接受者：", label, 0, {8, 106, 44, 115}},
            {u"ComboBox", IDC_BUY_RECEIVER, u"", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
             {46, 104, 150, 117}},
            {u"Button", IDOK, u"购 买", push, 0, {50, 124, 96, 139}},
            {u"Button", IDCANCEL, u"取 消", push, 0, {106, 124, 152, 139}},
        }};
}

CString parcelPicture(const std::u16string& imageName)
{
    // The large picture: "P" before the kind's picture name.
    return CGlobal::instance().GetGameSkinPath(u"Hall/parcel") + u"P" + CString(imageName);
}

CString number(DWORD value)
{
    CString text;
    text.Format(u"%ld", LONG(value));
    return text;
}

} // namespace

CProtem::CProtem()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterStandardControls();
        RegisterDialogTemplate(kBuyTemplate, buyLayout());
    });
    m_background.SetLoadInfo(CGlobal::instance().GetGameSkinPath(u"Hall") + u"Property.PNG", true);
}

CProtem::~CProtem()
{
    // The window goes before the brushes, because OnCtlColor can hand them out for as long as it
    // exists. Both handles are still null if OnInitDialog never ran.
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_white)
        ::DeleteObject(m_white);
    if (m_nameBack)
        ::DeleteObject(m_nameBack);
}

BOOL CProtem::CreateBuy(CWnd* parent, const ReceiverList& receivers)
{
    m_receivers = receivers;
    return Create(kBuyTemplate, parent);
}

BOOL CProtem::OnInitDialog()
{
    CDialog::OnInitDialog();
    // CreateRoundRectRgn leaves out its right and bottom edges, so one is added to each: a 300 by
    // 200 window passes 301 and 201. Once SetWindowRgn succeeds the system owns the region, so it
    // is neither kept nor deleted here.
    CRect window;
    GetWindowRect(&window);
    ::SetWindowRgn(m_hWnd, ::CreateRoundRectRgn(0, 0, window.Width() + 1, window.Height() + 1, 10, 10), TRUE);
    m_buy.SubclassDlgItem(IDOK, this);
    m_cancel.SubclassDlgItem(IDCANCEL, this);
    m_white = ::CreateSolidBrush(RGB(255, 255, 255));
    m_nameBack = ::CreateSolidBrush(kNameBack);
    // The user id stored with each row is what KeepOrder and OnBnClickedBuy read back.
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_BUY_RECEIVER))))
        for (const auto& [name, userId] : m_receivers) {
            const int row = list->AddString(CString(name));
            if (row >= 0)
                list->SetItemData(row, userId);
        }
    return TRUE;
}

void CProtem::ShowItemInfo(DWORD ownUserId, const std::u16string& ownNickname, const ItemKind& kind)
{
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_BUY_RECEIVER)))) {
        // The player's own row: the one whose name is the nickname itself,
        // not merely one that begins with it ("Tom" beside "tommy").
        const CString own(ownNickname);
        int found = -1;
        for (int row = 0; row < list->GetCount() && found < 0; ++row) {
            CString name;
            list->GetLBText(row, name);
            if (name == own)
                found = row;
        }
        // With no match found is still -1, which clears the selection; a purchase made in that
        // state carries 0xFFFFFFFF as the receiver.
        list->SetCurSel(found);
    }
    m_dwBuyerUserID = m_dwReceiverUserID = ownUserId;
    m_wKindID = kind.kindId;
    // Back to one piece, so that a count kept from an earlier shop order does not carry over to
    // this kind.
    m_wCount = 1;
    SetDlgItemText(int(IDC_BUY_NAME), CString(kind.name));
    SetDlgItemText(int(IDC_BUY_PRICE), number(kind.price));
    SetDlgItemText(int(IDC_BUY_MEMBER_PRICE), number(kind.memberPrice));
    SetDlgItemText(int(IDC_BUY_NOTE), CString(kind.description));
    SetDlgItemText(int(IDC_BUY_DESCRIPTION), CString(kind.tip));
    const CString picture = parcelPicture(kind.image);
    if (FileExists(picture))
        m_ImageItem.SetLoadInfo(picture, true);
    Invalidate(TRUE);
}

void CProtem::KeepOrder(const PurchaseOrder& order)
{
    m_dwReceiverUserID = order.receiverId;
    m_wCount = order.count;
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_BUY_RECEIVER)));
    if (list == nullptr)
        return;
    // The search goes by user id, not by name as in ShowItemInfo, since the order names its
    // receiver by id.
    int found = -1;
    for (int row = 0; row < list->GetCount() && found < 0; ++row)
        if (static_cast<DWORD>(list->GetItemData(row)) == order.receiverId)
            found = row;
    // A receiver missing from the list gets a row with his id, so a later order for him finds that
    // row instead of adding a second. If AddString fails, found stays negative and the selection
    // is cleared.
    if (found < 0) {
        found = list->AddString(CString(order.receiverName));
        if (found >= 0)
            list->SetItemData(found, order.receiverId);
    }
    list->SetCurSel(found);
}

void CProtem::OnBnClickedBuy()
{
    // A buyer id of 0 is the state before ShowItemInfo has named a player: nothing is sent, but
    // the dialog still hides.
    if (m_dwBuyerUserID != 0) {
        // The receiver is read from the combo box again, so a choice made after KeepOrder wins.
        // 0xFFFFFFFF stands for no selected row.
        m_dwReceiverUserID = 0xFFFFFFFF;
        if (auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_BUY_RECEIVER)))) {
            const int row = list->GetCurSel();
            m_dwReceiverUserID = row >= 0 ? static_cast<DWORD>(list->GetItemData(row)) : 0xFFFFFFFF;
        }
        // The kind id alone decides the request's form and its sub command: with the limit at 101,
        // kind 100 goes as a gift and kind 101 as a property.
        const bool gift = m_wKindID < kFirstPropertyKind;
        // The bytes are built once and reused: a count of 3 sends the same request three times.
        const std::vector<BYTE> request = gift ? BuildBuyGiftRequest(m_dwBuyerUserID, m_dwReceiverUserID, m_wKindID)
                                               : BuildBuyPropertyRequest(m_dwBuyerUserID, m_dwReceiverUserID, m_wKindID);
        // A request buys one piece: as many go as were ordered.
        for (WORD piece = 0; m_pPropertySink != nullptr && piece < m_wCount; ++piece)
            m_pPropertySink->SendItemData(MDM_GAME_ITEMS, gift ? SUB_ITEMS_GIFT : SUB_ITEMS_BUY_PROPERTY,
                                          request.data(), static_cast<WORD>(request.size()));
    }
    ShowWindow(SW_HIDE);
}

// The item picture goes over the background, so the order of the two draws matters. Returning TRUE
// tells Windows that the erasing is done; otherwise it would count the background as still to be
// erased.
BOOL CProtem::OnEraseBkgnd(CDC* dc)
{
    m_background.BitBlt(dc, 0, 0);
    if (!m_ImageItem.IsNull())
        m_ImageItem.AlphaDrawImage(dc, 35, 58, RGB(0, 0, 0));
    return TRUE;
}

void CProtem::OnLButtonDown(UINT flags, CPoint point)
{
    // A press anywhere on the dialog's own surface drags it.
    CDialog::OnLButtonDown(flags, point);
    // SC_MOVE (0xF010) plus HTCAPTION (2) gives 0xF012, on which Windows runs its own move loop as
    // if a caption bar had been pressed.
    SendMessage(WM_SYSCOMMAND, SC_MOVE | UINT(HTCAPTION), 0);
}

// The returned brush fills the control, while SetBkColor colours only the cells behind the
// letters; the two must match or the text stands in a box of another shade. The dialog keeps
// ownership of the brushes, so the same handles can be returned at each paint.
HBRUSH CProtem::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (kind != CTLCOLOR_STATIC)
        return CDialog::OnCtlColor(dc, control, kind);
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == int(IDC_BUY_NAME)) {
        dc->SetBkColor(kNameBack);
        return m_nameBack;
    }
    // The red applies to the text only; this field goes on to the white background below.
    if (id == int(IDC_BUY_MEMBER_PRICE))
        dc->SetTextColor(RGB(255, 0, 0));
    dc->SetBkColor(RGB(255, 255, 255));
    return m_white;
}
