/*
 * Runs one private chat window on top of a history that outlives it. Messages and system lines
 * pass through write(), which first records them in m_history and then shows them if the window
 * and its message proxy are ready; OnInitDialog replays the record when the window is made again.
 * Typed text goes through SendWhisper to the session, whose result decides whether the input is
 * emptied or a system line is added. SetTargetUser must come before the first send, since it
 * supplies both ids the session is given.
 */
#include "ShortMessageWnd.h"

#include <ctime>

#include "ClientText.h"
#include "ControlMessages.h"
#include "DialogTemplate.h"
#include "StandardControls.h"
#include "Global.h"
#include "GlobalOption.h"
#include "LobbyGlobals.h"
#include "VirtualKeys.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

#include "RoomSession.h"

namespace {

constexpr COLORREF kOwnHeaderColour = RGB(0, 128, 64);
constexpr COLORREF kPartnerHeaderColour = RGB(0, 0, 255);
constexpr COLORREF kRelayNoticeColour = RGB(255, 0, 0);
constexpr COLORREF kViewBackground = RGB(255, 255, 255);

// The static makes the registration run once, however many conversations are made.
bool RegisterLayout()
{
    RegisterStandardControls();
    static const bool registered = RegisterDialogTemplate(
        IDD_SHORT_MESSAGE,
        DialogTemplate {.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                        .width = 270,
                        .height = 214,
                        .caption = u"短信息",
                        .faceName = u"宋体",
                        .pointSize = 9,
                        .items = {
                            {u"RichEdit20W", IDC_WHISPER_VIEW, u"",
                             WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, {6, 22, 264, 134}},
                            {u"Edit", IDC_WHISPER_INPUT, u"",
                             WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN
                                 | ES_AUTOVSCROLL,
                             0, {6, 138, 264, 188}},
                            {u"Button", IDC_WHISPER_EXPRESSION, u"", WS_VISIBLE | WS_TABSTOP, 0, {6, 194, 46, 208}},
                            {u"Button", IDC_WHISPER_CLOSE, u"关闭", WS_VISIBLE | WS_TABSTOP, 0, {160, 194, 208, 208}},
                            {u"Button", IDC_WHISPER_SEND, u"发送", WS_VISIBLE | WS_TABSTOP, 0, {214, 194, 264, 208}},
                        }});
    // A failed registration still counts as success when a template with this id can be found.
    return registered || FindDialogTemplate(IDD_SHORT_MESSAGE) != nullptr;
}

// Gives the tail of a header line: a blank, the local time, a line break and three blanks that
// indent the message below. Five past nine gives " 09:05:00" before the break.
std::u16string Clock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, " %02d:%02d:%02d\n   ", local.tm_hour, local.tm_min, local.tm_sec);
    // The buffer holds only ASCII, so each char widens to one UTF-16 unit. The 13 characters and
    // the terminator fit into the 16 bytes.
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

} // namespace

// The comma expression registers the layout before the base class receives the template's id. No
// window is made yet; ShowConversation does that, with m_room as the parent.
CShortMessage::CShortMessage(CWnd* room, RoomSession& session, std::u16string serverName,
                             std::function<void()> closed)
    : CSkinDialogEx((RegisterLayout(), IDD_SHORT_MESSAGE), room), m_room(room), m_session(session),
      m_serverName(std::move(serverName)), m_closed(std::move(closed))
{
}

CShortMessage::~CShortMessage()
{
    // The window goes while this object is still whole, so messages sent during its destruction
    // reach living members.
    if (m_hWnd)
        DestroyWindow();
}

void CShortMessage::SetTargetUser(DWORD partnerId, const std::u16string& nickname, DWORD replyAsId, bool cleared)
{
    // Must be worked out before m_partnerId is overwritten. The first partner, with the old id
    // still 0, is no change; going from partner 5 to 7 is one, and `cleared` forces one for the
    // same partner.
    const bool changed = cleared || (m_partnerId != 0 && m_partnerId != partnerId);
    m_partnerId = partnerId;
    m_nickname = nickname;
    m_replyAsId = replyAsId;
    if (changed)
        m_history.clear();
    // Without a window the stored values are enough: OnInitDialog sets the title and replays the
    // history later.
    if (!m_hWnd)
        return;
    updateTitle();
    if (changed) {
        m_view.SetWindowText(u"");
        m_input.SetWindowText(u"");
    }
    m_input.SetFocus();
    Invalidate();
}

bool CShortMessage::ShowConversation()
{
    if (!m_hWnd && !Create(IDD_SHORT_MESSAGE, m_room))
        return false;
    ShowWindow(SW_SHOW);
    BringWindowToTop();
    return true;
}

BOOL CShortMessage::OnInitDialog()
{
    CSkinDialogEx::OnInitDialog();
    m_view.SubclassDlgItem(IDC_WHISPER_VIEW, this);
    m_input.SubclassDlgItem(IDC_WHISPER_INPUT, this);
    updateTitle();
    // Needs the view subclassed above. If attaching fails, write() goes on recording but shows
    // nothing.
    m_hasProxy = m_proxy.AttachRichEdit(&m_view);
    if (m_hasProxy) {
        tagMessageColours colours;
        colours.crName = g_GlobalOption.m_crMsgName;
        colours.crSystemHead = g_GlobalOption.m_crMsgSysHead;
        colours.crSystemText = g_GlobalOption.m_crMsgSysString;
        m_proxy.SetMessageColours(colours);
        m_expressionButton.SubclassDlgItem(IDC_WHISPER_EXPRESSION, this);
        m_expressionButton.SetButtonImage(CGlobal::instance().GetGameSkinPath(u"Hall") + u"BT_EXPESSION.bmp", false);
        m_view.SetBackgroundColor(FALSE, kViewBackground);
        m_input.LimitText(kWhisperInputLimit);
        // A window made again for the same partner shows what was said.
        const std::vector<Written> history = std::move(m_history);
        // write() records each replayed line again, so the old lines are moved out first. A
        // moved-from vector is not promised to be empty, and anything left in it would be kept
        // twice.
        m_history.clear();
        for (const Written& written : history)
            write(written.kind, written.text, written.colour);
    }
    m_input.SetFocus();
    // FALSE tells the dialog manager that the focus was set here, so it does not move it to the
    // first tab stop.
    return FALSE;
}

void CShortMessage::updateTitle()
{
    if (m_partnerId == 0)
        return;
    // The desktop shows the title in its window list as it is: it starts
    // at the partner's name, with no blanks before it.
    SetWindowText((u"[ " + m_nickname + u" ] － [ " + m_serverName + u" ]").c_str());
}

void CShortMessage::write(Written::Kind kind, const std::u16string& text, COLORREF colour)
{
    // Recorded before the window is checked, so a line that arrives while the window is closed
    // appears at the next replay.
    m_history.push_back({kind, text, colour});
    if (!m_hWnd || !m_hasProxy)
        return;
    switch (kind) {
    case Written::Coloured: m_proxy.ShowColouredText(text, colour); break;
    case Written::Message: m_proxy.ShowMessageText(text, colour); break;
    case Written::System: m_proxy.ShowSystemLine(text); break;
    }
}

// Makes two history entries, or three for a relayed message: the header with name and time, the
// notice, and the text. The colour passed in applies to the text alone.
void CShortMessage::AddMessage(const std::u16string& sender, const std::u16string& text, COLORREF colour, bool own,
                               bool relayed)
{
    write(Written::Coloured, sender + Clock(), own ? kOwnHeaderColour : kPartnerHeaderColour);
    if (relayed)
        write(Written::Coloured, u"!!!陪玩系统中转消息，管理员可以直接回复给发信人!!!\n", kRelayNoticeColour);
    write(Written::Message, text, colour);
}

void CShortMessage::showSystemLine(const std::u16string& text)
{
    // The colour is only a filler: write() does not use it for system lines.
    write(Written::System, text, 0);
}

CString CShortMessage::ViewText() const
{
    std::u16string text;
    // Coloured entries bring their own line breaks; the other kinds get one here. Reading the
    // history instead of the control makes this work without a window.
    for (const Written& written : m_history)
        text += written.text + (written.kind == Written::Coloured ? u"" : u"\n");
    return CString(text);
}

void CShortMessage::SendWhisper()
{
    if (!m_hWnd)
        return;
    m_input.SetFocus();
    CString typed;
    m_input.GetWindowText(typed);
    if (typed.IsEmpty())
        return;
    // The edit writes line breaks as CR LF; both are allowed in a message.
    switch (m_session.SendWhisper(m_replyAsId, m_partnerId, typed.view(), g_GlobalOption.m_crChatTX)) {
    // Only a sent message empties the input. After a refusal the text stays, so the player can
    // change it or try again.
    case RoomSession::WhisperSend::Sent:
        m_input.SetWindowText(u"");
        return;
    case RoomSession::WhisperSend::TargetGone:
        showSystemLine(GetClientText(u"STR144", u"目标玩家已经离开，信息发送失败！").str());
        return;
    case RoomSession::WhisperSend::IllegalText:
        showSystemLine(GetClientText(u"STR145", u"不能发送非法字符，发送失败！").str());
        return;
    case RoomSession::WhisperSend::Empty:
        return;
    }
}

// The base class is not called, since its OnOK would end the dialog; sending leaves the
// conversation open.
void CShortMessage::OnOK()
{
    SendWhisper();
}

void CShortMessage::OnCancel()
{
    closeConversation();
}

void CShortMessage::closeConversation()
{
    // The window is gone before the callback runs, so m_closed finds a conversation without one.
    if (m_hWnd)
        DestroyWindow();
    if (m_closed)
        m_closed();
}

BOOL CShortMessage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_WHISPER_SEND:
        SendWhisper();
        return TRUE;
    case IDC_WHISPER_EXPRESSION:
        showExpressions();
        return TRUE;
    case IDC_WHISPER_CLOSE:
        closeConversation();
        return TRUE;
    default:
        return CSkinDialogEx::OnCommand(wParam, lParam);
    }
}

BOOL CShortMessage::PreTranslateMessage(MSG* msg)
{
    // Enter makes a new line in the input; with either Ctrl key it sends.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetKeyState(VK_CONTROL) < 0) {
        // Returning TRUE swallows the key, so the input does not also get a line break.
        SendWhisper();
        return TRUE;
    }
    return CSkinDialogEx::PreTranslateMessage(msg);
}

LRESULT CShortMessage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_EXPRESSION_CHOSEN) {
        takeExpression(static_cast<int>(wParam));
        return 0;
    }
    // The frame can be resized; this sets the smallest size it can be dragged to, 300 x 250
    // pixels.
    if (message == WM_GETMINMAXINFO) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.x = 300;
        info->ptMinTrackSize.y = 250;
        return 0;
    }
    return CSkinDialogEx::WindowProc(message, wParam, lParam);
}

void CShortMessage::showExpressions()
{
    if (!m_expression.CreateExpression(this, CGlobal::instance().GetGameSkinPath(u"Hall") + u"Expression.png"))
        return;
    // Its bottom-left corner at the button's top-left corner.
    CRect button;
    if (CWnd* control = GetDlgItem(IDC_WHISPER_EXPRESSION))
        control->GetWindowRect(&button);
    const CSize size = m_expression.GetFixedSize();
    m_expression.SetWindowPos(static_cast<HWND>(nullptr), button.left, button.top - size.cy, size.cx, size.cy,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_expression.ShowWindow(SW_SHOW);
    m_expression.SetFocus();
}

void CShortMessage::takeExpression(int index)
{
    const tagExpressionItem* item = CExpression::GetExpressItem(index);
    if (item == nullptr)
        return;
    CString text;
    m_input.GetWindowText(text);
    text += CString(item->text);
    // The emoticon's text goes behind the whole input, not at the caret.
    m_input.SetWindowText(text);
    m_input.SetFocus();
    // Setting the text moves the caret to the start, so it is put behind the last character for
    // typing on.
    m_input.SetSel(text.GetLength(), text.GetLength());
}
