// CDlgSelectUser: the modal choice of the user an item is used on, with a
// message line for the kinds that carry one (the loudspeaker and the room
// broadcast). The room fills it, runs it and reads the choice after OK.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CDialog.h"

constexpr UINT kSelectUserTemplate = 309;
constexpr UINT IDC_SELECT_USER = 2032;
constexpr UINT IDC_SELECT_MESSAGE_LABEL = 8062;
constexpr UINT IDC_SELECT_MESSAGE = 8063;

class CDlgSelectUser final : public CDialog {
public:
    CDlgSelectUser();

    void AddUser(DWORD userId, std::u16string name);
    void SetDefaultName(std::u16string name) { m_defaultName = std::move(name); }
    void SetSelectEnabled(int enabled) { m_selectEnabled = enabled != 0; }
    void SetShowMessage(int show) { m_showMessage = show != 0; }
    // After OK: the chosen user (0 for none) and the message typed.
    DWORD GetSelectedUserID() const { return m_selectedUserId; }
    const CString& GetMessageText() const { return m_message; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<std::pair<DWORD, std::u16string>> m_users;
    std::u16string m_defaultName;
    bool m_selectEnabled = true;
    bool m_showMessage = false;
    DWORD m_selectedUserId = 0;
    CString m_message;
};
