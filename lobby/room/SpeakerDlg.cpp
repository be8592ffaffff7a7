/*
 * Lets the player spend loudspeaker items on a written line. InitItem ties the dialog to a room
 * and an item kind and needs the window to exist, since it fills the controls. Typing and
 * emoticons update the item count through countItems, and OnBnClickedSend checks the bag and that
 * count, builds one of two requests and hands it to the send sink. A timer started with the window
 * uses the same send path while the automatic box is checked. The remaining handlers paint the
 * skin and let the dialog be dragged by its body.
 */
#include "SpeakerDlg.h"

#include <mutex>
#include <string>

#include "CDC.h"
#include "ControlMessages.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "GdiObjects.h"
#include "Global.h"
#include "RegionHandles.h"
#include "StandardControls.h"
#include "WindowMessages.h"
#include "WindowRegions.h"
#include "WindowStyles.h"

#include "GamePropertyData.h"
#include "ItemBagRules.h"
#include "RoomCommands.h"
#include "RoomSession.h"

namespace {

// SC_MOVE with HTCAPTION in its low bits starts the system's move loop as if a title bar had been
// pressed; this dialog has none.
constexpr UINT kMoveByBody = SC_MOVE | UINT(HTCAPTION);
constexpr COLORREF kPanelBlue = RGB(183, 220, 251);
constexpr COLORREF kTitleBlue = RGB(33, 129, 218);

CString HallSkin(const char16_t* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

// Digits and a minus sign are ASCII, so each char can be copied into one UTF-16 unit.
CString number(long long value)
{
    const std::string digits = std::to_string(value);
    return CString(std::u16string(digits.begin(), digits.end()));
}

// 294 x 264 pixels in 宋体 9 (1.5 pixels per dialog unit).
DialogTemplate speakerLayout()
{
    constexpr DWORD label = WS_VISIBLE | SS_LEFT;
    constexpr DWORD push = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    return DialogTemplate{
        .style = WS_POPUP | DS_SETFONT,
        .width = 196,
        .height = 176,
        .caption = u"",
        .faceName = u"宋体",
        .pointSize = 9,
        .items = {
            {u"Static", IDC_SPEAKER_TITLE, u"", label, 0, {22, 5, 120, 16}},
            {u"Button", IDC_SPEAKER_CLOSE, u"", push, 0, {180, 3, 193, 16}},
            {u"Static", IDC_SPEAKER_OWNED, u"", label, 0, {8, 24, 188, 34}},
            {u"Edit", IDC_SPEAKER_TEXT, u"",
             WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, {8, 38, 188, 84}},
            {u"Button", IDC_SPEAKER_EMOTICONS, u"表情", push, 0, {8, 88, 36, 102}},
            {u"Static", 0xFFFF, u"需要：", label, 0, {44, 90, 70, 100}},
            {u"Static", IDC_SPEAKER_NEEDED, u"", label, 0, {70, 90, 130, 100}},
            {u"Button", IDC_SPEAKER_AUTO, u"自动", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, {140, 89, 188, 101}},
            {u"Static", IDC_SPEAKER_PRICE, u"", label, 0, {8, 106, 188, 150}},
            {u"Button", IDOK, u"发送", push, 0, {44, 154, 91, 170}},
            {u"Button", IDCANCEL, u"取消", push, 0, {104, 154, 151, 170}},
        }};
}

} // namespace

CSpeaker::CSpeaker()
{
    // The template is registered by the first dialog made; later ones find it in place.
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterStandardControls();
        RegisterDialogTemplate(kSpeakerTemplate, speakerLayout());
    });
    m_ImageBack.SetLoadInfo(HallSkin(u"speaker.png"), true);
}

CSpeaker::~CSpeaker()
{
    // The picker goes first, while the dialog it was created for still exists.
    if (m_Expression.GetSafeHwnd())
        m_Expression.DestroyWindow();
    if (GetSafeHwnd())
        DestroyWindow();
    // The brushes go after the window, because OnCtlColor hands them out for painting as long as
    // it lives.
    if (m_blue)
        ::DeleteObject(m_blue);
    if (m_title)
        ::DeleteObject(m_title);
}

BOOL CSpeaker::CreateSpeaker(CWnd* parent)
{
    return Create(kSpeakerTemplate, parent);
}

BOOL CSpeaker::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The two top corners cut by five pixels.
    const POINT outline[] = {{0, 5}, {5, 0}, {287, 0}, {293, 5}, {293, 263}, {0, 263}, {0, 5}};
    // The size has to fit the outline, whose far corner is (293, 263): what lies outside the
    // region is not shown. SetWindowRgn passes the region to the system, so it is not deleted
    // here.
    SetWindowPos(static_cast<HWND>(nullptr), 0, 0, 294, 264, SWP_NOMOVE | SWP_NOZORDER);
    ::SetWindowRgn(m_hWnd, ::CreatePolygonRgn(outline, int(std::size(outline)), ALTERNATE), TRUE);
    // Holds references, so the loop attaches the member buttons themselves and not copies.
    const struct {
        CSkinButton& button;
        UINT id;
        const char16_t* picture;
    } buttons[] = {
        {m_send, IDOK, u"esc_ok11.png"},
        {m_close, IDC_SPEAKER_CLOSE, u"esc_colse.png"},
        {m_cancel, IDCANCEL, u"esc_cancle.png"},
        {m_emoticons, IDC_SPEAKER_EMOTICONS, u"BT_EXPESSION.bmp"},
    };
    for (const auto& entry : buttons) {
        entry.button.SubclassDlgItem(entry.id, this);
        entry.button.SetButtonImage(HallSkin(entry.picture), false);
    }
    // Limits typing to 90 characters, which is three small loudspeakers at 30 characters each.
    SendDlgItemMessage(int(IDC_SPEAKER_TEXT), EM_LIMITTEXT, kSpeakerTextLimit, 0);
    m_blue = ::CreateSolidBrush(kPanelBlue);
    m_title = ::CreateSolidBrush(kTitleBlue);
    // Runs from the window's creation, whether the box is checked or not; OnTimer looks at the box
    // on each tick. The first repeat can therefore come sooner than three minutes after it is
    // checked.
    SetTimer(kSpeakerRepeatTimer, kSpeakerRepeatPeriod, nullptr);
    return TRUE;
}

// Keeps a pointer to the room, which must stay alive as long as the dialog may look into the bag.
void CSpeaker::InitItem(const RoomSession& room, const ItemKind& kind)
{
    m_room = &room;
    m_kindInfo = kind;
    IUserItem* own = room.GetOwnUser();
    // The player is both sender and target. Without an own user both ids are 0, and
    // OnBnClickedSend then sends nothing.
    m_dwUserID = m_dwTargetUserID = own ? own->GetRecord()->dwUserID : 0;
    m_wKindID = kind.kindId;
    // Reset by hand: emptying a multi-line edit with WM_SETTEXT sends no EN_CHANGE, so countItems
    // would not run.
    m_nItemCount = 0;
    // parcelEntry reads m_room and m_wKindID, so both must be set before this call.
    const BagEntry* entry = parcelEntry();
    const DWORD owned = entry ? entry->count : 0;
    CString text;
    if (m_wKindID == kBroadcastKind) {
        SetDlgItemText(int(IDC_SPEAKER_TITLE), u"大喇叭道具");
        SetDlgItemText(int(IDC_SPEAKER_NEEDED), u"大喇叭");
        text.Format(u"已购买大喇叭条数： %d ", LONG(owned));
        if (owned == 0)
            text += u"请先购买!";
        SetDlgItemText(int(IDC_SPEAKER_OWNED), text);
        text.Format(u"注：大喇叭%d金币/条(会员%d金币/条)，消息将在所有游戏房间里显示。", LONG(kind.price),
                    LONG(kind.memberPrice));
    } else {
        SetDlgItemText(int(IDC_SPEAKER_TITLE), u"小喇叭道具");
        SetDlgItemText(int(IDC_SPEAKER_NEEDED), u"0个小喇叭");
        text.Format(u"已购买小喇叭条数： %d", LONG(owned));
        SetDlgItemText(int(IDC_SPEAKER_OWNED), text);
        text.Format(u"注：小喇叭%d金币/条(会员%d金币/条)每30个字符为一条，消息将在房间及房间的所有游戏桌上聊天窗口中"
                    u"以醒目的方式显示。金币场花费是普通场的2倍。",
                    LONG(kind.price), LONG(kind.memberPrice));
    }
    SetDlgItemText(int(IDC_SPEAKER_PRICE), text);
    SetDlgItemText(int(IDC_SPEAKER_TEXT), u"");
}

const BagEntry* CSpeaker::parcelEntry() const
{
    if (m_room == nullptr)
        return nullptr;
    // The bag is searched for the kind this function returns, which need not be the number the
    // dialog was opened with.
    const WORD kind = LoudspeakerKindOf(m_wKindID);
    for (WORD slot = 0; slot < kBagSlots; ++slot) {
        // Empty slots give null and are passed over; the first slot of the kind wins.
        const BagEntry* entry = m_room->GetParcelItem(slot);
        if (entry != nullptr && entry->kindId == kind)
            return entry;
    }
    return nullptr;
}

// The small loudspeaker shows how many items the text costs, so 45 characters need 2. The big one
// shows a fixed label, but its count is kept too, because sending tests it.
void CSpeaker::countItems()
{
    CString text;
    GetDlgItemText(int(IDC_SPEAKER_TEXT), text);
    m_nItemCount = LoudspeakerItemCount(text.view());
    if (m_wKindID == kBroadcastKind)
        SetDlgItemText(int(IDC_SPEAKER_NEEDED), u"大喇叭");
    else
        SetDlgItemText(int(IDC_SPEAKER_NEEDED), number(m_nItemCount) + u"个小喇叭");
}

void CSpeaker::OnBnClickedSend()
{
    // Looked up again for each send, as the bag may have changed since InitItem or the last tick
    // of the timer. Without an entry the dialog closes even when the automatic box is checked.
    const BagEntry* entry = parcelEntry();
    if (entry == nullptr) {
        hide();
        return;
    }
    // With no item left or no text counted, no request goes out, but the box below still decides
    // whether the dialog closes.
    if (entry->count > 0 && m_nItemCount > 0) {
        if (m_dwTargetUserID == 0) {
            hide();
            return;
        }
        CString text;
        GetDlgItemText(int(IDC_SPEAKER_TEXT), text);
        std::vector<BYTE> request;
        WORD sub = 0;
        if (m_wKindID == kBroadcastKind) {
            request = BuildBroadcastRequest(m_dwUserID, text.view());
            sub = SUB_ITEMS_BROADCAST;
        } else {
            request = BuildItemUseRequest(m_dwUserID, m_dwTargetUserID, kLoudspeakerKind, text.view(),
                                          static_cast<DWORD>(m_nItemCount));
            sub = SUB_ITEMS_USE;
        }
        // The request is a local buffer, so its bytes are valid only until this block ends.
        if (m_pSendSink)
            m_pSendSink->SendItemData(MDM_GAME_ITEMS, sub, request.data(), static_cast<WORD>(request.size()));
    }
    if (IsDlgButtonChecked(int(IDC_SPEAKER_AUTO)) == 0)
        hide();
}

BOOL CSpeaker::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        OnBnClickedSend();
        return TRUE;
    case IDCANCEL:
    case IDC_SPEAKER_CLOSE:
        // Hidden, not destroyed, so the same window can be prepared by InitItem and shown again.
        hide();
        return TRUE;
    case IDC_SPEAKER_EMOTICONS:
        showEmoticons();
        return TRUE;
    case IDC_SPEAKER_TEXT:
        if (HIWORD(wParam) == EN_CHANGE)
            countItems();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CSpeaker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_EXPRESSION_CHOSEN) {
        takeEmoticon(static_cast<int>(wParam));
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CSpeaker::showEmoticons()
{
    // The picker is created on first use and then kept.
    if (!m_Expression.GetSafeHwnd()
        && !m_Expression.CreateExpression(this, CGlobal::instance().GetGameSkinPath(u"Hall") + u"Expression.png"))
        return;
    // Its bottom-right corner at the button's top-right corner.
    CRect button;
    m_emoticons.GetWindowRect(&button);
    const CSize size = m_Expression.GetFixedSize();
    // With the button's right edge at 300 and a picker 200 wide, the left edge is 100; the height
    // is taken off the top in the same way.
    m_Expression.SetWindowPos(static_cast<HWND>(nullptr), button.right - size.cx, button.top - size.cy, size.cx,
                              size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_Expression.ShowWindow(SW_SHOW);
    m_Expression.SetFocus();
}

void CSpeaker::takeEmoticon(int index)
{
    const tagExpressionItem* item = CExpression::GetExpressItem(index);
    if (item == nullptr)
        return;
    CString text;
    GetDlgItemText(int(IDC_SPEAKER_TEXT), text);
    text += CString(item->text);
    SetDlgItemText(int(IDC_SPEAKER_TEXT), text);
    if (CWnd* edit = GetDlgItem(int(IDC_SPEAKER_TEXT)))
        edit->SetFocus();
    // Needed because setting a multi-line edit's text raises no EN_CHANGE.
    countItems();
}

void CSpeaker::OnTimer(UINT_PTR id)
{
    if (id == kSpeakerRepeatTimer && IsDlgButtonChecked(int(IDC_SPEAKER_AUTO)) != 0)
        OnBnClickedSend();
    CDialog::OnTimer(id);
}

BOOL CSpeaker::OnEraseBkgnd(CDC* dc)
{
    m_ImageBack.BitBlt(dc, 0, 0);
    // TRUE says the background is done, so the default erase does not paint over the picture.
    return TRUE;
}

void CSpeaker::OnLButtonDown(UINT flags, CPoint point)
{
    CDialog::OnLButtonDown(flags, point);
    // The base handler has run first; the move loop then takes over the mouse until the button is
    // released.
    SendMessage(WM_SYSCOMMAND, kMoveByBody, 0);
}

// The brush returned fills the control's background and stays owned by this class, so no caller
// may delete it.
HBRUSH CSpeaker::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == int(IDC_SPEAKER_NEEDED)) {
        dc->SetTextColor(RGB(255, 0, 0));
        dc->SetBkColor(kPanelBlue);
        return m_blue;
    }
    if (id == int(IDC_SPEAKER_OWNED) || id == int(IDC_SPEAKER_PRICE)) {
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkMode(TRANSPARENT);
        return m_blue;
    }
    if (id == int(IDC_SPEAKER_TITLE)) {
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkMode(TRANSPARENT);
        return m_title;
    }
    // The other labels get a hollow brush and transparent text, which leaves the skin picture
    // visible behind them.
    if (kind == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(dc, control, kind);
}
