/*
 * Builds a small dialog in code and lets the player pick one user from a list, with an optional
 * message line. The users, the default name and the switches are only stored at first and reach
 * the controls in OnInitDialog, so they must be set before the dialog runs. OnOK copies the choice
 * and the text into members, where they can be read after the window is gone.
 */
#include "SelectUserDlg.h"

#include <mutex>

#include "CComboBox.h"
#include "ControlMessages.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "StandardControls.h"
#include "WindowStyles.h"

namespace {

// The message the room sends with an item holds at most 127 characters.
constexpr int kMessageLimit = 127;

} // namespace

CDlgSelectUser::CDlgSelectUser() : CDialog(kSelectUserTemplate)
{
    static std::once_flag registered;
    // The first dialog constructed registers the template; call_once keeps later or simultaneous
    // constructions from doing it again.
    std::call_once(registered, [] {
        RegisterStandardControls();
        constexpr DWORD push = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        RegisterDialogTemplate(
            kSelectUserTemplate,
            DialogTemplate{.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME,
                           .width = 200,
                           .height = 86,
                           .caption = u"选择使用对象",
                           .faceName = u"MS Shell Dlg",
                           .pointSize = 8,
                           .items = {
                               {u"Static", 0xFFFF, u"对象：", WS_VISIBLE | SS_LEFT, 0, {8, 10, 40, 20}},
                               {u"ComboBox", IDC_SELECT_USER, u"",
                                WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, {44, 8, 192, 21}},
                               {u"Static", IDC_SELECT_MESSAGE_LABEL, u"附言：", SS_LEFT, 0, {8, 32, 40, 42}},
                               {u"Edit", IDC_SELECT_MESSAGE, u"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0,
                                {44, 30, 192, 43}},
                               {u"Button", IDOK, u"确定", push | 1, 0, {86, 64, 136, 78}},
                               {u"Button", IDCANCEL, u"取消", push, 0, {142, 64, 192, 78}},
                           }});
    });
}

void CDlgSelectUser::AddUser(DWORD userId, std::u16string name)
{
    if (name.size() > 31)
        name.resize(31);
    m_users.emplace_back(userId, std::move(name));
}

BOOL CDlgSelectUser::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_SELECT_USER)));
    if (list != nullptr) {
        for (const auto& [userId, name] : m_users) {
            const int row = list->AddString(CString(name));
            if (row >= 0)
                list->SetItemData(row, userId);
        }
        // A default name that matches no row gives -1, which leaves the list without a selection;
        // OnOK then reports user 0.
        list->SetCurSel(list->FindStringExact(-1, CString(m_defaultName)));
        list->EnableWindow(m_selectEnabled ? TRUE : FALSE);
    }
    if (m_showMessage) {
        GetDlgItem(int(IDC_SELECT_MESSAGE_LABEL))->ShowWindow(SW_SHOW);
        CWnd* edit = GetDlgItem(int(IDC_SELECT_MESSAGE));
        // The template creates the label and the edit without WS_VISIBLE, so they appear only
        // here.
        edit->ShowWindow(SW_SHOW);
        edit->SendMessage(EM_LIMITTEXT, kMessageLimit, 0);
        GotoDlgCtrl(edit);
    }
    CenterWindow();
    // FALSE tells the dialog manager that the focus is already set, here on the message; TRUE lets
    // it choose the first control.
    return !m_showMessage;
}

void CDlgSelectUser::OnOK()
{
    m_selectedUserId = 0;
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_SELECT_USER)))) {
        const int row = list->GetCurSel();
        if (row >= 0)
            m_selectedUserId = static_cast<DWORD>(list->GetItemData(row));
    }
    // The text is read before the base class ends the dialog, while the edit still exists.
    GetDlgItemText(int(IDC_SELECT_MESSAGE), m_message);
    CDialog::OnOK();
}
