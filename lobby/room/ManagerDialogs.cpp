/*
 * Runs four modeless manager dialogs of a room: a warning to one user, a user's rights, a system
 * message and the room switches. Their layouts are built in code and registered before the first
 * dialog is constructed; CManagerDialog then creates the window on demand and gives the derived
 * dialogs their control helpers. Each dialog reads its controls, checks them and hands the result
 * to the shared RoomSession, which must outlive it. The two user dialogs keep the target's id, not
 * its pointer, and look it up again before sending.
 */
#include "ManagerDialogs.h"

#include <mutex>

#include "ClientText.h"
#include "ControlMessages.h"
#include "DialogTemplate.h"
#include "StandardControls.h"
#include "Global.h"
#include "Messagedlg.h"
#include "WindowStyles.h"
#include "WireBytes.h"

#include "RoomSession.h"
#include "TextClipboard.h"
#include "UserMenuRules.h"

// Each row gives the button id, the switch number, the value sent and the caption. Neighbours form
// a pair for one switch. Value 0 forbids and 1 allows, except for switch 6, where 1 announces the
// closing and 0 restores normal service. The row order also sets the place on the dialog.
const RoomSwitchButton kRoomSwitchButtons[12] = {
    {1090, 2, 0, u"禁止“房间聊天”"}, {1117, 2, 1, u"允许“房间聊天”"}, {1088, 1, 0, u"禁止“大厅公聊”"},
    {1112, 1, 1, u"允许“大厅公聊”"}, {1094, 5, 0, u"禁止“进入房间”"}, {1119, 5, 1, u"允许“进入房间”"},
    {1089, 4, 0, u"禁止“进入游戏”"}, {1114, 4, 1, u"允许“进入游戏”"}, {1085, 6, 1, u"设置“即将关闭”"},
    {1108, 6, 0, u"恢复“正常服务”"}, {1086, 3, 0, u"禁止“大厅私聊”"}, {1110, 3, 1, u"允许“大厅私聊”"},
};

namespace {

// Longest text sent or previewed, in 16-bit units; Cut applies it.
constexpr size_t kManagerTextChars = 511;
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kReadOnly = WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
// ES_WANTRETURN lets Enter start a new line in the text; without it the key would press the
// default button and send.
constexpr DWORD kRichText = WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN;

// Takes a position and a size but stores edges: x 54, y 22, cx 80, cy 12 become the rectangle 54,
// 22, 134, 34.
DialogItemTemplate Item(const char16_t* kind, UINT id, const char16_t* text, DWORD style, int x, int y, int cx, int cy)
{
    return {kind, id, text, style, 0, {x, y, x + cx, y + cy}};
}

// The caption is left empty because each dialog sets its title in OnInitDialog.
DialogTemplate Layout(int width, int height, std::vector<DialogItemTemplate> items)
{
    return DialogTemplate {.style = kPopup, .width = width, .height = height, .caption = u"", .faceName = u"Arial", .pointSize = 9,
                           .items = std::move(items)};
}

void RegisterLayouts()
{
    static std::once_flag registered;
    // The templates are registered once per process, however many dialogs are constructed and from
    // whichever thread.
    std::call_once(registered, [] {
        RegisterStandardControls();
        RegisterDialogTemplate(
            IDD_MANAGER_WARNING,
            Layout(260, 190,
                   {Item(u"Static", 0xFFFF, u"目标用户：", WS_VISIBLE, 8, 24, 44, 10),
                    Item(u"Edit", IDC_MANAGER_NICKNAME, u"", kReadOnly, 54, 22, 80, 12),
                    Item(u"Static", 0xFFFF, u"用户 ID：", WS_VISIBLE, 140, 24, 40, 10),
                    Item(u"Edit", IDC_MANAGER_USER_ID, u"", kReadOnly | ES_NUMBER, 182, 22, 70, 12),
                    Item(u"Static", 0xFFFF, u"警告内容：", WS_VISIBLE, 8, 40, 60, 10),
                    Item(u"RichEdit20W", IDC_WARNING_TEXT, u"", kRichText, 8, 52, 244, 110),
                    Item(u"Button", IDC_MANAGER_PREVIEW, u"预览", kButton, 90, 170, 50, 14),
                    Item(u"Button", IDOK, u"发送", kButton | 1, 146, 170, 50, 14),
                    Item(u"Button", IDCANCEL, u"关闭", kButton, 202, 170, 50, 14)}));
        // The check boxes and the OK button start disabled; enableMasterRight opens those the
        // manager's rights cover. The 1 added to the OK style is BS_DEFPUSHBUTTON.
        RegisterDialogTemplate(
            IDD_MANAGER_USER_RIGHT,
            Layout(220, 150,
                   {Item(u"Static", 0xFFFF, u"用户名：", WS_VISIBLE, 8, 24, 36, 10),
                    Item(u"Edit", IDC_MANAGER_NICKNAME, u"", kReadOnly, 46, 22, 166, 12),
                    Item(u"Static", 0xFFFF, u"ID 号码：", WS_VISIBLE, 8, 40, 36, 10),
                    Item(u"Edit", IDC_MANAGER_USER_ID, u"", kReadOnly | ES_NUMBER, 46, 38, 166, 12),
                    Item(u"Button", IDC_RIGHT_NO_HALL_CHAT, u"禁止大厅聊天", kCheck | WS_DISABLED, 12, 58, 90, 12),
                    Item(u"Button", IDC_RIGHT_NO_GAME_CHAT, u"禁止游戏聊天", kCheck | WS_DISABLED, 112, 58, 90, 12),
                    Item(u"Button", IDC_RIGHT_NO_SHORT_MESSAGE, u"禁止发短信息", kCheck | WS_DISABLED, 12, 74, 90, 12),
                    Item(u"Button", IDC_RIGHT_NO_WATCH, u"禁止旁观游戏", kCheck | WS_DISABLED, 112, 74, 90, 12),
                    Item(u"Button", IDC_RIGHT_NO_PLAY, u"禁止进行游戏", kCheck | WS_DISABLED, 12, 90, 90, 12),
                    Item(u"Button", IDC_RIGHT_BIND_ACCOUNT, u"绑定帐号权限", kCheck | WS_DISABLED, 112, 90, 90, 12),
                    Item(u"Button", IDC_RIGHT_BIND_GAME, u"绑定游戏权限", kCheck | WS_DISABLED, 12, 106, 90, 12),
                    Item(u"Button", IDOK, u"确定", kButton | WS_DISABLED | 1, 106, 128, 50, 14),
                    Item(u"Button", IDCANCEL, u"取消", kButton, 162, 128, 50, 14)}));
        RegisterDialogTemplate(
            IDD_MANAGER_MESSAGE,
            Layout(260, 180,
                   {Item(u"Static", 0xFFFF, u"消息内容：", WS_VISIBLE, 8, 24, 60, 10),
                    Item(u"RichEdit20W", IDC_SYSTEM_MESSAGE_TEXT, u"", kRichText, 8, 36, 244, 112),
                    Item(u"Button", IDC_SYSTEM_MESSAGE_ROOM, u"房间消息", kCheck, 8, 158, 48, 12),
                    Item(u"Button", IDC_SYSTEM_MESSAGE_GAMES, u"游戏消息", kCheck, 58, 158, 48, 12),
                    Item(u"Button", IDC_SYSTEM_MESSAGE_REPEAT, u"循环", kCheck, 108, 158, 32, 12),
                    Item(u"Button", IDC_MANAGER_PREVIEW, u"预览", kButton, 142, 156, 34, 14),
                    Item(u"Button", IDOK, u"发送", kButton | 1, 180, 156, 34, 14),
                    Item(u"Button", IDCANCEL, u"关闭", kButton, 218, 156, 34, 14)}));
        std::vector<DialogItemTemplate> switches;
        for (size_t i = 0; i < std::size(kRoomSwitchButtons); ++i) {
            const RoomSwitchButton& button = kRoomSwitchButtons[i];
            // Two columns, filled row by row: index 7 is column 1 of row 3, so it lands at x 106,
            // y 84. The sixth row ends at y 140, just above the close button at 148; another row
            // would overlap it.
            switches.push_back(Item(u"Button", button.id, button.caption, kButton, 10 + int(i % 2) * 96,
                                    24 + int(i / 2) * 20, 90, 16));
        }
        switches.push_back(Item(u"Button", IDCANCEL, u"关闭", kButton, 146, 148, 50, 14));
        RegisterDialogTemplate(IDD_MANAGER_SERVER, Layout(206, 170, std::move(switches)));
    });
}

// Shorter text passes whole. A typed text of 600 units is cut to its first 511, and the sender is
// not told.
std::u16string Cut(const CString& text)
{
    return std::u16string(text.view().substr(0, kManagerTextChars));
}

CString Decimal(DWORD value)
{
    CString text;
    text.Format(u"%u", value);
    return text;
}

} // namespace

// The comma operator runs RegisterLayouts before the base class receives the template id, so the
// template is registered by the time the id is used.
CManagerDialog::CManagerDialog(UINT templateId, CWnd* room, RoomSession& session)
    : CSkinDialogEx((RegisterLayouts(), templateId), room), m_room(room), m_session(session), m_templateId(templateId)
{
}

void CManagerDialog::setControlText(UINT id, const CString& text)
{
    if (CWnd* control = GetDlgItem(int(id)))
        control->SetWindowText(text);
}

CManagerDialog::~CManagerDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

// Can be called repeatedly: a live window is kept with its contents, and a new one is created only
// when there is none. Returns false if creation fails.
bool CManagerDialog::MakeWindow()
{
    return m_hWnd != nullptr || Create(m_templateId, m_room);
}

// The dialog is modeless, so its window is destroyed here instead of ending a modal loop. Members
// such as the target id stay in the object.
void CManagerDialog::OnCancel()
{
    DestroyWindow();
}

void CManagerDialog::showMessage(const CString& text, const CString& caption)
{
    CMessagedlg box(this);
    box.SetMessageText(caption, text);
    box.DoModal();
}

// A `limit` of 0 or less means no limit. A missing control reads as empty text, which the send
// methods then refuse.
CString CManagerDialog::controlText(UINT id, int limit) const
{
    CString text;
    if (CWnd* control = GetDlgItem(int(id)))
        control->GetWindowText(text);
    return limit > 0 && text.GetLength() > limit ? text.Left(limit) : text;
}

bool CManagerDialog::isChecked(UINT id) const
{
    CWnd* control = GetDlgItem(int(id));
    return control && control->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The warning.

CManagerSendWarning::CManagerSendWarning(CWnd* room, RoomSession& session)
    : CManagerDialog(IDD_MANAGER_WARNING, room, session)
{
}

BOOL CManagerSendWarning::OnInitDialog()
{
    CManagerDialog::OnInitDialog();
    SetWindowText(GetClientText(u"STR51", u"发送警告："));
    return TRUE;
}

// A null user is refused and the earlier target kept. The two fields are filled only while the
// window exists, and OnInitDialog does not fill them later, so call MakeWindow first if they are
// to show the target.
bool CManagerSendWarning::SetUserItem(IUserItem* user)
{
    if (user == nullptr)
        return false;
    m_targetUserId = user->GetUserId();
    if (m_hWnd) {
        setControlText((IDC_MANAGER_USER_ID), Decimal(m_targetUserId));
        setControlText((IDC_MANAGER_NICKNAME), CString(wire::fieldText(user->GetNickname(), 32)));
    }
    return true;
}

void CManagerSendWarning::OnOK()
{
    const CString caption = CGlobal::instance().GetMessageCaption();
    // The user may have left while the dialog was open. The dialog then stays open with its text
    // intact.
    if (m_session.Users().FindByUserId(m_targetUserId) == nullptr) {
        showMessage(GetClientText(u"STR52", u"目标用户已经离开了游戏房间，无法向此用户发送警告通知！"), caption);
        return;
    }
    CWnd* edit = GetDlgItem(int(IDC_WARNING_TEXT));
    const std::u16string text = Cut(controlText(IDC_WARNING_TEXT, 0));
    if (text.empty()) {
        showMessage(GetClientText(u"STR53", u"警告消息不能为空，请写入警告消息内容！"), caption);
        if (edit)
            edit->SetFocus();
        return;
    }
    m_session.SendWarning(m_targetUserId, text);
    // The field is cleared below, so the clipboard keeps the sent text for pasting into another
    // warning. It holds the cut text, exactly as sent.
    CopyTextToClipboard(m_hWnd, text);
    if (edit) {
        edit->SetFocus();
        edit->SetWindowText(u"");
    }
}

BOOL CManagerSendWarning::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != IDC_MANAGER_PREVIEW)
        return CManagerDialog::OnCommand(wParam, lParam);
    // Cut as in OnOK, so the preview shows what would be sent. The target is not checked here.
    const std::u16string text = Cut(controlText(IDC_WARNING_TEXT, 0));
    if (!text.empty())
        showMessage(CString(text), GetClientText(u"STR54", u"警告预览："));
    else
        showMessage(GetClientText(u"STR53", u"警告消息不能为空，请写入警告消息内容！"),
                    CGlobal::instance().GetMessageCaption());
    if (CWnd* edit = GetDlgItem(int(IDC_WARNING_TEXT)))
        edit->SetFocus();
    return TRUE;
}

// The user's rights.

namespace {

// `userBit` is tested in the target's rights to tick the box, `masterBit` in the manager's rights
// to enable it. The pairs are equal in this table but are used separately.
struct RightBox {
    UINT id;
    DWORD userBit;
    DWORD masterBit;
};
constexpr RightBox kRestrictionBoxes[] = {
    {IDC_RIGHT_NO_PLAY, 0x01, 0x01},         {IDC_RIGHT_NO_WATCH, 0x02, 0x02},
    {IDC_RIGHT_NO_SHORT_MESSAGE, 0x04, 0x04}, {IDC_RIGHT_NO_HALL_CHAT, 0x08, 0x08},
    {IDC_RIGHT_NO_GAME_CHAT, 0x10, 0x10},
};
// The two binding rights have only a manager bit, so their boxes are enabled from it but never
// ticked from the target's rights.
constexpr DWORD kMasterBindGame = 0x800;
constexpr DWORD kMasterBindAccount = 0x1000;

} // namespace

CManagerUserRight::CManagerUserRight(CWnd* room, RoomSession& session)
    : CManagerDialog(IDD_MANAGER_USER_RIGHT, room, session)
{
}

BOOL CManagerUserRight::OnInitDialog()
{
    CManagerDialog::OnInitDialog();
    SetWindowText(GetClientText(u"STR55", u"权限管理："));
    // Rights set before the window existed were only stored, so both are applied to the new
    // controls here.
    showUserRight();
    enableMasterRight();
    return TRUE;
}

bool CManagerUserRight::SetMasterRight(DWORD masterRight)
{
    m_masterRight = masterRight;
    enableMasterRight();
    return true;
}

// The rights are copied at this moment; a later change to the user's record does not reach the
// open dialog until this is called again.
bool CManagerUserRight::SetUserItem(IUserItem* user)
{
    if (user == nullptr)
        return false;
    m_targetUserId = user->GetUserId();
    m_userRight = user->GetRecord()->dwUserRight;
    if (m_hWnd) {
        setControlText((IDC_MANAGER_USER_ID), Decimal(m_targetUserId));
        setControlText((IDC_MANAGER_NICKNAME), CString(wire::fieldText(user->GetNickname(), 32)));
    }
    showUserRight();
    return true;
}

void CManagerUserRight::showUserRight()
{
    if (!m_hWnd)
        return;
    for (const RightBox& box : kRestrictionBoxes)
        if (CWnd* control = GetDlgItem(int(box.id)))
            control->SendMessage(BM_SETCHECK, (m_userRight & box.userBit) ? BST_CHECKED : 0, 0);
}

void CManagerUserRight::enableMasterRight()
{
    if (!m_hWnd)
        return;
    // Boxes are only ever enabled here, never disabled again.
    auto enable = [this](UINT id, bool allowed) {
        if (CWnd* control = GetDlgItem(int(id)); control && allowed)
            control->EnableWindow(TRUE);
    };
    // Rights of 0x0801 enable the no-play box, and below them the game binding box and OK. Since
    // nothing is disabled again, lower rights take effect only in a newly created window.
    for (const RightBox& box : kRestrictionBoxes)
        enable(box.id, (m_masterRight & box.masterBit) != 0);
    enable(IDC_RIGHT_BIND_GAME, (m_masterRight & kMasterBindGame) != 0);
    enable(IDC_RIGHT_BIND_ACCOUNT, (m_masterRight & kMasterBindAccount) != 0);
    enable(IDOK, m_masterRight != 0);
}

void CManagerUserRight::OnOK()
{
    if (m_session.Users().FindByUserId(m_targetUserId) == nullptr) {
        showMessage(GetClientText(u"STR56", u"目标用户已经离开了游戏房间，用户权限设置失败！"),
                    CGlobal::instance().GetMessageCaption());
        return;
    }
    // All seven boxes are read, disabled ones included, so a restriction this manager cannot
    // change is sent as it is shown. They must be read before DestroyWindow removes the controls.
    UserRightChoice choice;
    choice.bindGame = isChecked(IDC_RIGHT_BIND_GAME);
    choice.bindAccount = isChecked(IDC_RIGHT_BIND_ACCOUNT);
    choice.noHallChat = isChecked(IDC_RIGHT_NO_HALL_CHAT);
    choice.noGameChat = isChecked(IDC_RIGHT_NO_GAME_CHAT);
    choice.noPlay = isChecked(IDC_RIGHT_NO_PLAY);
    choice.noShortMessage = isChecked(IDC_RIGHT_NO_SHORT_MESSAGE);
    choice.noWatch = isChecked(IDC_RIGHT_NO_WATCH);
    m_session.SendUserRight(m_targetUserId, choice);
    DestroyWindow();
}

// The system message.

CManagerMessage::CManagerMessage(CWnd* room, RoomSession& session)
    : CManagerDialog(IDD_MANAGER_MESSAGE, room, session)
{
}

BOOL CManagerMessage::OnInitDialog()
{
    CManagerDialog::OnInitDialog();
    SetWindowText(GetClientText(u"STR57", u"系统消息："));
    // The timer runs for as long as the window lives; the repeat box is tested at each tick, so
    // ticking it needs no timer call.
    SetTimer(kRepeatTimer, kRepeatMilliseconds, nullptr);
    return TRUE;
}

// Serves both the send button and the repeat timer, so its checks and messages apply to repeated
// sends too.
void CManagerMessage::OnOK()
{
    const CString caption = CGlobal::instance().GetMessageCaption();
    const bool toGames = isChecked(IDC_SYSTEM_MESSAGE_GAMES);
    const bool toRoom = isChecked(IDC_SYSTEM_MESSAGE_ROOM);
    CWnd* edit = GetDlgItem(int(IDC_SYSTEM_MESSAGE_TEXT));
    const std::u16string text = Cut(controlText(IDC_SYSTEM_MESSAGE_TEXT, 0));
    if (text.empty()) {
        showMessage(GetClientText(u"STR58", u"系统消息不能为空，请写入系统消息内容！"), caption);
        if (edit)
            edit->SetFocus();
        return;
    }
    if (!toGames && !toRoom) {
        showMessage(GetClientText(u"STR59", u"发送失败，请选择系统消息的类型！"), caption);
        return;
    }
    m_session.SendSystemMessage(toGames, toRoom, text);
    CopyTextToClipboard(m_hWnd, text);
    if (edit) {
        edit->SetFocus();
        // With repeat on, the text must stay, or the next tick would find it empty and send
        // nothing.
        if (!isChecked(IDC_SYSTEM_MESSAGE_REPEAT))
            edit->SetWindowText(u"");
    }
}

BOOL CManagerMessage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != IDC_MANAGER_PREVIEW)
        return CManagerDialog::OnCommand(wParam, lParam);
    // The preview needs no choice of room or games; only sending does.
    const std::u16string text = Cut(controlText(IDC_SYSTEM_MESSAGE_TEXT, 0));
    if (!text.empty())
        showMessage(CString(text), GetClientText(u"STR61", u"消息预览："));
    else
        showMessage(GetClientText(u"STR60", u"系统消息不能为空，请写入系统消息内容！"),
                    CGlobal::instance().GetMessageCaption());
    if (CWnd* edit = GetDlgItem(int(IDC_SYSTEM_MESSAGE_TEXT)))
        edit->SetFocus();
    return TRUE;
}

void CManagerMessage::OnTimer(UINT_PTR id)
{
    // A tick acts like pressing send, using the text and boxes as they are at that moment.
    if (id == kRepeatTimer && isChecked(IDC_SYSTEM_MESSAGE_REPEAT))
        OnOK();
    CManagerDialog::OnTimer(id);
}

// The room switches.

CManagerServer::CManagerServer(CWnd* room, RoomSession& session) : CManagerDialog(IDD_MANAGER_SERVER, room, session)
{
}

BOOL CManagerServer::OnInitDialog()
{
    CManagerDialog::OnInitDialog();
    SetWindowText(GetClientText(u"STR62", u"房间管理："));
    return TRUE;
}

BOOL CManagerServer::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A press sends its switch at once and leaves the dialog open: button 1114 sends switch 4 with
    // value 1. Ids not in the table, such as the close button's, go on to the base class.
    for (const RoomSwitchButton& button : kRoomSwitchButtons)
        if (LOWORD(wParam) == button.id) {
            m_session.SendRoomSwitch(button.which, button.value);
            return TRUE;
        }
    return CManagerDialog::OnCommand(wParam, lParam);
}
