// The room's chat input: typed lines and quick phrases sent to the chosen
// target in the player's chat colour, the emoticon picker, the colour
// choice and the Enter key anywhere in the room.
#include "RoomViewItem.h"

#include <QColor>
#include <QColorDialog>

#include "GlobalOption.h"
#include "Global.h"
#include "LobbyGlobals.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowMessages.h"

#include "RoomControlIds.h"

using namespace room_controls;

namespace {

constexpr int kChatInputLimit = 511;

// The makers' line, shown instead of sending when the player types the
// makers' address after "/:".
constexpr char16_t kCreditCommand[] = u"/:www.vexlorin.example";
constexpr char16_t kCreditLine[] = u"Vexlorin 出品 · Jolvo 游戏大厅";
constexpr char16_t kCreditSenderTyped[] = u"制作";
constexpr char16_t kCreditSenderPhrase[] = u"出品";

} // namespace

DWORD CRoomViewItem::CurrentChatTarget()
{
    const int selected = m_chatTarget.GetCurSel();
    return selected < 0 ? 0 : static_cast<DWORD>(m_chatTarget.GetItemData(selected));
}

BOOL CRoomViewItem::PreTranslateMessage(MSG* msg)
{
    m_toolTip.RelayEvent(msg);
    // Enter in any control of the room sends the typed line, once the room
    // is serving; before that the key goes on as usual.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_session && m_session->GetState() == ROOM_SERVING
        && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        SendChatInput();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void CRoomViewItem::SendChatInput()
{
    CString text;
    m_chatInput.GetWindowText(text);
    if (text.GetLength() > kChatInputLimit)
        text = text.Left(kChatInputLimit);
    if (text.IsEmpty()) {
        m_chatInput.SetFocus();
        return;
    }
    if (text == CString(kCreditCommand)) {
        // The input keeps its text.
        m_proxy.ShowChatLine(kCreditSenderTyped, kCreditLine, 0);
        m_chatInput.SetFocus();
        return;
    }
    m_chatInput.SetWindowText(u"");
    sendChatText(text);
    m_chatInput.SetFocus();
}

void CRoomViewItem::takeQuickPhrase()
{
    const int selected = m_chatInput.GetCurSel();
    if (selected < 0)
        return;
    CString phrase;
    m_chatInput.GetLBText(selected, phrase);
    if (phrase == CString(kCreditCommand)) {
        m_proxy.ShowChatLine(kCreditSenderPhrase, kCreditLine, 0);
        m_chatInput.SetFocus();
        return;
    }
    m_chatInput.SetWindowText(u"");
    sendChatText(phrase);
    m_chatInput.SetFocus();
}

void CRoomViewItem::sendChatText(const CString& text)
{
    if (!m_session || text.IsEmpty())
        return;
    m_session->SendChatMessage(CurrentChatTarget(), text.view(), g_GlobalOption.m_crChatTX);
}

void CRoomViewItem::chooseChatColour()
{
    const COLORREF current = g_GlobalOption.m_crChatTX;
    const QColor chosen = QColorDialog::getColor(QColor(GetRValue(current), GetGValue(current), GetBValue(current)),
                                                 nullptr, QString(), QColorDialog::DontUseNativeDialog);
    if (chosen.isValid())
        g_GlobalOption.m_crChatTX = RGB(chosen.red(), chosen.green(), chosen.blue());
    m_chatInput.SetFocus();
}

void CRoomViewItem::showExpressions()
{
    if (!m_expression.CreateExpression(this, CGlobal::instance().GetGameSkinPath(u"Hall") + u"Expression.png"))
        return;
    // Its bottom-right corner at the button's top-right corner.
    CRect button;
    m_expressionButton.GetWindowRect(&button);
    const CSize size = m_expression.GetFixedSize();
    m_expression.SetWindowPos(static_cast<HWND>(nullptr), button.right - size.cx, button.top - size.cy, size.cx, size.cy,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_expression.ShowWindow(SW_SHOW);
    m_expression.SetFocus();
}

void CRoomViewItem::takeExpression(int index)
{
    const tagExpressionItem* item = CExpression::GetExpressItem(index);
    if (item == nullptr)
        return;
    CString text;
    m_chatInput.GetWindowText(text);
    text += CString(item->text);
    m_chatInput.SetWindowText(text);
    m_chatInput.SetFocus();
    m_chatInput.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(text.GetLength(), text.GetLength()));
}
