// LogonForm: the logon dialog's values and rules without its window. The
// dialog copies what the player types and picks into the form, asks it to
// accept the input (showing the refusal text and focusing the control it
// names), and the plaza page asks it for the request once the connection
// stands. Texts come from the client text file with built-in defaults.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CString.h"
#include "IClientSocket.h"
#include "IniFile.h"
#include "WinTypes.h"

#include "LobbyUser.h"
#include "ProxySettingsProfile.h"
#include "RememberedAccounts.h"

class CGlobal;
class CGlobalUnits;

// Logon modes, as the mode tab numbers them.
constexpr int kLogonByAccount = 0;
constexpr int kLogonByGameId = 1;

// The dialog's controls a refusal puts the focus on.
constexpr int kServerBoxId = 1003;
constexpr int kAccountBoxId = 1004;
constexpr int kGameIdBoxId = 1033;
constexpr int kProxyServerEditId = 1027;

// Ten server entries at most (LOGIN_IP_0 to LOGIN_IP_9).
constexpr int kMaxLogonServers = 10;
// The account name field holds 31 characters.
constexpr int kMaxAccountLength = 31;

struct LogonServerEntry {
    CString name;    // shown in the server box
    CString address; // the entry's data
};

// What the form takes from the lobby's INI file and the common services,
// and where it gets the machine serial and its random numbers.
struct LogonFormSettings {
    std::vector<LogonServerEntry> servers;
    CString companyCode = u"1"; // COMPANY_CODE of section COMPANY
    CString registerServer;     // REGISTER_IP of section System
    // The 8-bit machine serial; unset: the global units build it.
    std::function<std::string()> machineSerial;
    // Unset: the program's C runtime random numbers.
    std::function<int()> random;
};

// The pairs LOGIN_IP_n and LOGIN_IP_NAME_n of section System for n = 0 to
// 9 where both are set, in that order.
std::vector<LogonServerEntry> ReadLogonServers(const CINIFile& lobbyIni);
// The servers, COMPANY_CODE (default "1") and REGISTER_IP (default the
// common services' server host).
LogonFormSettings ReadLogonFormSettings(const CINIFile& lobbyIni, const CGlobal& commonServices);

// A completed registration dialog.
struct RegistrationEntry {
    CString account;
    CString nickname;
    CString password; // the confirmation, equal to the password
    WORD genderIndex = 0; // 0 male, 1 female
    CString mobilePhone;
};

// The outcome of accepting the input: on refusal the text to show and the
// control to focus.
struct LogonFormCheck {
    bool accepted = false;
    CString message;
    int focusControl = 0;
};

class LogonForm {
public:
    // The units give the plaza version, the machine serial and the user
    // record whose instant-messaging name a sent request sets; `proxy` is
    // the record the form fills when the input is accepted.
    LogonForm(CGlobalUnits& units, ProxySettings& proxy, LogonFormSettings settings);

    // Any value is kept; 0 and 1 are the two modes the tab offers.
    void SetLogonMode(int mode) { m_logonMode = mode; }
    int GetLogonMode() const { return m_logonMode; }

    // The editable texts of the account and game id boxes.
    void SetAccountText(const CString& text) { m_accountText = text; }
    const CString& GetAccountText() const { return m_accountText; }
    void SetGameIdText(const CString& text) { m_gameIdText = text; }
    const CString& GetGameIdText() const { return m_gameIdText; }

    // A change of the password box: its text becomes the password when the
    // input is next accepted.
    void SetPasswordBoxText(const CString& text);
    const CString& GetPasswordBoxText() const { return m_passwordBoxText; }
    bool IsPasswordEdited() const { return m_passwordEdited; }
    // A remembered password (or none): it becomes the password, the box
    // shows the mask (or nothing), the remember box follows, and the
    // password counts as not typed.
    void UseStoredPassword(const StoredPassword& stored);

    void SetRememberPassword(bool remember) { m_rememberPassword = remember; }
    bool GetRememberPassword() const { return m_rememberPassword; }

    const std::vector<LogonServerEntry>& GetServers() const { return m_settings.servers; }
    // -1: no entry selected.
    int GetSelectedServer() const { return m_selectedServer; }
    // An index outside the list selects nothing.
    void SelectServer(int index);
    // Selects entry random() mod count; nothing when the list is empty.
    void PickRandomServer();

    void SetProxyFields(const LogonProxyFields& fields) { m_proxyFields = fields; }
    const LogonProxyFields& GetProxyFields() const { return m_proxyFields; }
    const ProxySettings& GetProxySettings() const { return m_proxy; }

    // The next request registers the entry's account, on the registration
    // server, until the input is next accepted with OK.
    void TakeRegistration(const RegistrationEntry& entry);
    bool IsRegistrationPending() const { return m_registrationPending; }

    // Checks in order: a server is selected (its address, trimmed, becomes
    // the chosen server), the game id in mode 1 (a decimal number other
    // than 0) or else the account (trimmed, at most 31 characters),
    // then takes a typed password (not trimmed; empty is accepted), and
    // the proxy (a type other than none needs a server), which becomes the
    // process-wide record.
    LogonFormCheck Validate();
    // OK: Validate, and on success the registration is no longer pending.
    LogonFormCheck Accept();

    const CString& GetChosenServer() const { return m_chosenServer; }
    const CString& GetAccount() const { return m_account; }
    DWORD GetGameId() const { return m_gameId; }

    // Sends the request of the current purpose on the connected socket:
    // the registration when one is pending, else the logon by game id in
    // mode 1 or by account otherwise. A request by account or a
    // registration copies the account into the instant-messaging name.
    // The socket's answer is returned.
    bool SendLogonRequest(IClientSocket& socket);

    // What the finished logon leaves in the registry: the mode, the chosen
    // server, the user's game id and pass token, the account the last
    // request carried (empty after a logon by game id) and the password.
    AccountToRemember AccountToRememberFor(const tagLobbyUser& user) const;

private:
    std::string machineSerial() const;

    CGlobalUnits& m_units;
    ProxySettings& m_proxy;
    LogonFormSettings m_settings;

    int m_logonMode = kLogonByAccount;
    CString m_accountText;
    CString m_gameIdText;
    CString m_passwordBoxText;
    bool m_passwordEdited = false;
    bool m_rememberPassword = false;
    int m_selectedServer = -1;
    LogonProxyFields m_proxyFields;

    bool m_registrationPending = false;
    RegistrationEntry m_registration;

    CString m_chosenServer;
    CString m_account;
    DWORD m_gameId = 0;
    CString m_password;
    CString m_lastSentAccount;
};
