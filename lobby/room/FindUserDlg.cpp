/*
 * Runs a modeless search over the users known to the room session. ShowDialog creates the window
 * on demand, OnOK asks the session for matches, and the answers go both into the visible list and
 * into m_listed. The two must change together, because m_listed decides which later refreshes and
 * removals concern this dialog. Closing destroys the window but not the object, so each opening
 * runs OnInitDialog again.
 */
#include "FindUserDlg.h"

#include <algorithm>
#include <cstdlib>

#include "ClientText.h"
#include "ControlMessages.h"
#include "DialogTemplate.h"
#include "StandardControls.h"
#include "Global.h"
#include "Messagedlg.h"
#include "TextCodec.h"
#include "WindowApi.h"
#include "WindowStyles.h"

#include "RoomSession.h"

namespace {

// The static makes the template registration run once, on the first call. The result is also true
// when a template with this id is already there.
bool RegisterLayout()
{
    RegisterStandardControls();
    constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    static const bool registered = RegisterDialogTemplate(
        IDD_FIND_USER,
        // Centred over the frame: at the room's corner it would open over
        // the private message windows, which open there.
        DialogTemplate {.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_CENTER,
                        .width = 300,
                        .height = 200,
                        .caption = u"查找玩家：",
                        .faceName = u"宋体",
                        .pointSize = 9,
                        .items = {
                            {u"Static", 1095, u"账号：", WS_VISIBLE, 0, {8, 24, 34, 34}},
                            {u"Edit", IDC_FIND_NICKNAME, u"", kEdit, 0, {36, 22, 130, 34}},
                            {u"Static", 1136, u"ID：", WS_VISIBLE, 0, {138, 24, 156, 34}},
                            {u"Edit", IDC_FIND_GAME_ID, u"", kEdit | ES_NUMBER, 0, {158, 22, 230, 34}},
                            {u"Button", IDOK, u"查找", WS_VISIBLE | WS_TABSTOP | 1, 0, {236, 21, 292, 35}},
                            {u"Button", IDCANCEL, u"关闭", WS_VISIBLE | WS_TABSTOP, 0, {236, 180, 292, 194}},
                        }});
    return registered || FindDialogTemplate(IDD_FIND_USER) != nullptr;
}

} // namespace

// The comma expression registers the layout before the base class receives the id; its result is
// discarded.
CFindUserDlg::CFindUserDlg(CWnd* room, RoomSession& session, std::function<void(IUserItem*, CPoint)> menu)
    : CSkinDialogEx((RegisterLayout(), IDD_FIND_USER), room), m_room(room), m_session(session),
      m_menu(std::move(menu))
{
}

CFindUserDlg::~CFindUserDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

bool CFindUserDlg::ShowDialog()
{
    // A window that is already open is only raised, keeping its typed text and results.
    if (!m_hWnd && !Create(IDD_FIND_USER, m_room))
        return false;
    ShowWindow(SW_SHOW);
    BringWindowToTop();
    return true;
}

BOOL CFindUserDlg::OnInitDialog()
{
    CSkinDialogEx::OnInitDialog();
    m_listed.clear();
    SetWindowText(GetClientText(u"STR39", u"查找玩家："));
    // Sets a control's text from the client's text table, handing over a built-in text along with
    // the key; a missing control is skipped.
    auto setText = [this](int id, const char16_t* key, const char16_t* builtIn) {
        if (CWnd* control = GetDlgItem(id))
            control->SetWindowText(GetClientText(key, builtIn));
    };
    setText(1095, u"STR230", u"账号：");
    setText(1136, u"STR231", u"ID：");
    setText(IDOK, u"STR232", u"查找");
    setText(IDCANCEL, u"STR233", u"关闭");
    if (CWnd* nickname = GetDlgItem(IDC_FIND_NICKNAME))
        nickname->SendMessage(EM_LIMITTEXT, 32, 0);
    // The result list sits between the search line and the close button.
    CRect area(8, 40, 292, 176);
    // The rectangle is in the template's dialog units and must become pixels before MoveWindow
    // uses it.
    MapDialogRect(&area);
    if (m_results.CreateList(this, IDC_FIND_RESULTS)) {
        m_results.MoveWindow(area.left, area.top, area.Width(), area.Height());
        const std::vector<BYTE>& columns = m_session.Columns();
        if (!columns.empty())
            m_results.SetColumns(columns.data(), WORD(columns.size()));
    }
    if (CWnd* nickname = GetDlgItem(IDC_FIND_NICKNAME))
        GotoDlgCtrl(nickname);
    // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose the
    // control itself.
    return FALSE;
}

// The base OnOK is not called, so the dialog stays open for further searches. With both fields
// empty it shows a prompt, returns the focus to the nickname and leaves the earlier results alone.
void CFindUserDlg::OnOK()
{
    CString nickname;
    CString gameIdText;
    if (CWnd* control = GetDlgItem(IDC_FIND_NICKNAME))
        control->GetWindowText(nickname);
    if (CWnd* control = GetDlgItem(IDC_FIND_GAME_ID))
        control->GetWindowText(gameIdText);
    CWnd* nicknameEdit = GetDlgItem(IDC_FIND_NICKNAME);
    if (nickname.IsEmpty() && gameIdText.IsEmpty()) {
        CMessagedlg box(this);
        box.SetMessageText(CGlobal::instance().GetMessageCaption(),
                           GetClientText(u"STR37", u"请输入要查找的 用户名字 或者 ID 号码！"));
        box.DoModal();
        if (nicknameEdit)
            nicknameEdit->SetFocus();
        return;
    }
    m_results.DeleteAllItems();
    m_listed.clear();
    // Read as the C library reads a number: up to the first non-digit.
    const DWORD gameId = DWORD(std::strtoul(WideToAnsi(gameIdText.view()).c_str(), nullptr, 10));
    // An id field of "12a" arrives here as 12, an empty one as 0.
    const std::vector<IUserItem*> hits = m_session.FindUsers(nickname.view(), gameId);
    for (IUserItem* user : hits) {
        // The list was just emptied, so a user found here is a repeat within the hits, for example
        // one matching by both nickname and game id. Its row is refreshed instead of added twice.
        if (std::find(m_listed.begin(), m_listed.end(), user) != m_listed.end()) {
            m_results.RefreshUserRow(user);
            continue;
        }
        m_listed.push_back(user);
        m_results.AddUserRow(user);
    }
    if (hits.empty() && nicknameEdit)
        nicknameEdit->SetFocus();
}

// Being modeless, the dialog is closed with DestroyWindow rather than by ending a modal loop. The
// user pointers are dropped with the rows.
void CFindUserDlg::OnCancel()
{
    DestroyWindow();
    m_listed.clear();
}

void CFindUserDlg::RefreshResultUser(IUserItem* user)
{
    // Users outside the results are ignored, as is any call made while the list has no window.
    if (m_results.m_hWnd && std::find(m_listed.begin(), m_listed.end(), user) != m_listed.end())
        m_results.RefreshUserRow(user);
}

void CFindUserDlg::RemoveResultUser(IUserItem* user)
{
    const auto listed = std::find(m_listed.begin(), m_listed.end(), user);
    if (listed == m_listed.end())
        return;
    // The pointer is forgotten even when the list window is gone. The user manager reuses items,
    // so a kept pointer could later describe somebody else.
    m_listed.erase(listed);
    if (m_results.m_hWnd)
        m_results.RemoveUserRow(user);
}

BOOL CFindUserDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_FIND_RESULTS && header->code == NM_RCLICK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        // A click beside the rows gives index -1 and opens no menu. A row's item data is read back
        // as its user pointer, and the menu receives the cursor in screen coordinates.
        if (click->iItem >= 0 && m_menu) {
            auto* user = reinterpret_cast<IUserItem*>(m_results.GetItemData(click->iItem));
            CPoint cursor;
            GetCursorPos(&cursor);
            m_menu(user, cursor);
        }
        if (result)
            *result = 0;
        // The right click counts as handled even when no menu opened.
        return TRUE;
    }
    return CSkinDialogEx::OnNotify(wParam, lParam, result);
}
