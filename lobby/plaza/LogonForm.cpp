/*
 * Turns the logon dialog's input into checked values and sends the matching request. The setters
 * keep raw texts; Validate derives the server, account or game id, password and proxy from them,
 * and SendLogonRequest uses only those derived values, so Validate or TakeRegistration has to run
 * first. A pending registration takes precedence over the logon mode until Accept succeeds.
 * AccountToRememberFor reports what the last request left in the form, together with the user
 * record the reply filled.
 */
#include "LogonForm.h"

#include <array>

#include "CrtNumbers.h"
#include "CrtRandom.h"
#include "Global.h"
#include "MD5Encrypt.h"
#include "TextCodec.h"

#include "ClientText.h"
#include "GlobalUnits.h"
#include "LogonCommands.h"
#include "LogonRequests.h"
#include "MachineSerial.h"
#include "WireBytes.h"

namespace {

LogonFormCheck refused(const WCHAR* key, const WCHAR* builtInText, int focusControl)
{
    return LogonFormCheck {false, GetClientText(key, builtInText), focusControl};
}

// The game id is the number the text starts with, as the C runtime reads
// it, kept as its 32 bits.
DWORD LeadingGameId(std::u16string_view text)
{
    return static_cast<DWORD>(WideToLong(text));
}

std::u16string passwordDigest(const CString& password)
{
    // The return builds the string up to the first NUL, so the buffer has to contain one.
    WCHAR digest[CMD5Encrypt::kResultLength] = {};
    CMD5Encrypt::EncryptData(password, digest);
    return digest;
}

template <size_t N>
bool sendRecord(IClientSocket& socket, WORD subCommand, const std::array<BYTE, N>& record)
{
    // The size is sent as a 16-bit word; a larger record would lose its high bits in the cast, so
    // it fails to compile instead.
    static_assert(N <= 0xFFFF);
    return socket.SendData(logon::kMainLogon, subCommand, record.data(), static_cast<WORD>(N));
}

} // namespace

std::vector<LogonServerEntry> ReadLogonServers(const CINIFile& lobbyIni)
{
    std::vector<LogonServerEntry> servers;
    for (int n = 0; n < kMaxLogonServers; ++n) {
        CString addressKey;
        CString nameKey;
        addressKey.Format(u"LOGIN_IP_%d", n);
        nameKey.Format(u"LOGIN_IP_NAME_%d", n);
        CString address = lobbyIni.GetKeyVal(u"System", addressKey, u"");
        CString name = lobbyIni.GetKeyVal(u"System", nameKey, u"");
        // An incomplete pair is skipped without ending the loop. With only n = 0 and n = 2 set,
        // the latter gets list index 1, so a selected index is a list position and not the n of
        // the key.
        if (!address.IsEmpty() && !name.IsEmpty())
            servers.push_back({name, address});
    }
    return servers;
}

LogonFormSettings ReadLogonFormSettings(const CINIFile& lobbyIni, const CGlobal& commonServices)
{
    LogonFormSettings settings;
    settings.servers = ReadLogonServers(lobbyIni);
    settings.companyCode = lobbyIni.GetKeyVal(u"COMPANY", u"COMPANY_CODE", u"1");
    settings.registerServer = lobbyIni.GetKeyVal(u"System", u"REGISTER_IP", commonServices.GetServerHost());
    return settings;
}

LogonForm::LogonForm(CGlobalUnits& units, ProxySettings& proxy, LogonFormSettings settings)
    : m_units(units), m_proxy(proxy), m_settings(std::move(settings))
{
    // Calling an empty std::function throws, so the default is put in once and PickRandomServer
    // needs no test.
    if (!m_settings.random)
        m_settings.random = CrtRand;
}

void LogonForm::SetPasswordBoxText(const CString& text)
{
    m_passwordBoxText = text;
    m_passwordEdited = true;
}

void LogonForm::UseStoredPassword(const StoredPassword& stored)
{
    // The real password goes straight to m_password while the box gets only the mask. The cleared
    // flag keeps Validate from taking the mask as the password.
    m_password = stored.password;
    m_passwordBoxText = stored.password.IsEmpty() ? CString() : CString(kStoredPasswordMask);
    m_rememberPassword = stored.remembered;
    m_passwordEdited = false;
}

void LogonForm::SelectServer(int index)
{
    const int count = static_cast<int>(m_settings.servers.size());
    m_selectedServer = index >= 0 && index < count ? index : -1;
}

void LogonForm::PickRandomServer()
{
    const int count = static_cast<int>(m_settings.servers.size());
    if (count == 0)
        return;
    // The C runtime's numbers are never negative; a substitute's might be.
    const int pick = m_settings.random() % count;
    // The remainder takes the sign of the left operand: with 3 servers, -4 % 3 is -1, which
    // becomes index 2.
    m_selectedServer = pick < 0 ? pick + count : pick;
}

void LogonForm::TakeRegistration(const RegistrationEntry& entry)
{
    // Account, password and server are set without going through Validate, so the request can be
    // sent at once. A later Validate replaces the server with the selected one.
    m_registration = entry;
    m_account = entry.account.Left(kMaxAccountLength);
    m_password = entry.password;
    m_registrationPending = true;
    m_chosenServer = m_settings.registerServer;
}

LogonFormCheck LogonForm::Validate()
{
    // Values are stored as the checks proceed, so a refusal at the proxy still leaves the new
    // server, account and password in the form.
    CString server;
    if (m_selectedServer >= 0)
        server = m_settings.servers[static_cast<size_t>(m_selectedServer)].address;
    server.Trim();
    m_chosenServer = server;
    if (server.IsEmpty())
        return refused(u"STR25", u"登录服务器不能为空，请重新选择或者输入登录服务器！", kServerBoxId);

    if (m_logonMode == kLogonByGameId) {
        CString text = m_gameIdText;
        text.Trim();
        // "123abc" gives 123; a text that does not start with a number gives 0 and is refused like
        // an empty one.
        const DWORD gameId = LeadingGameId(text.view());
        if (gameId == 0)
            return refused(u"STR27", u"用户登录 ID 不能为空，请重新输入登录 ID ！", kGameIdBoxId);
        m_gameId = gameId;
    } else {
        CString account = m_accountText;
        account.Trim();
        if (account.IsEmpty())
            return refused(u"STR26", u"用户登录帐号不能为空，请重新输入登录帐号！", kAccountBoxId);
        m_account = account.Left(kMaxAccountLength);
    }

    if (m_passwordEdited) {
        // Clearing the flag here means that another attempt after a proxy refusal keeps this
        // password unless the box is changed again.
        m_passwordEdited = false;
        m_password = m_passwordBoxText;
    }

    const ProxySettings proxy = ProxySettingsFromFields(m_proxyFields);
    if (proxy.type != PROXY_NONE && proxy.server.IsEmpty())
        return refused(u"STR29", u"代理服务器地址不能为空，请重新输入代理服务器地址！", kProxyServerEditId);
    // m_proxy refers to the caller's record, so it is written only after the last check has
    // passed; a refusal leaves it untouched.
    m_proxy = proxy;
    return LogonFormCheck {true, CString(), 0};
}

LogonFormCheck LogonForm::Accept()
{
    LogonFormCheck check = Validate();
    // A refused input keeps the registration waiting, and so does a call of Validate alone.
    if (check.accepted)
        m_registrationPending = false;
    return check;
}

std::string LogonForm::machineSerial() const
{
    // The supplied serial is cut to the length that the buffer below can hold beside its
    // terminating NUL.
    if (m_settings.machineSerial)
        return m_settings.machineSerial().substr(0, kMachineSerialSize - 1);
    char serial[kMachineSerialSize] = {};
    m_units.BuildMachineSerial(serial);
    return serial;
}

bool LogonForm::SendLogonRequest(IClientSocket& socket)
{
    const DWORD version = m_units.GetPlazaVersion();
    const std::u16string digest = passwordDigest(m_password);
    const std::u16string serial = AnsiToWide(machineSerial());
    tagLobbyUser& user = m_units.GetUserRecord();

    bool sent = false;
    if (m_registrationPending) {
        // The account comes from m_account, already cut to the field's 31 characters, and not from
        // the registration entry.
        const auto record = BuildRegisterRequest({version, m_registration.genderIndex, m_account.view(),
                                                  m_registration.nickname.view(), digest, serial,
                                                  m_settings.companyCode.view(), m_registration.mobilePhone.view()});
        sent = sendRecord(socket, logon::kSubRegister, record);
        m_lastSentAccount = m_account;
    } else if (m_logonMode == kLogonByGameId) {
        const auto record = BuildLogonByUserId({version, m_gameId, digest, serial});
        sent = sendRecord(socket, logon::kSubLogonByUserId, record);
        // No account name is known in this mode. The early return leaves the instant-messaging
        // name as it was, and the emptied text makes AccountToRememberFor report no account.
        m_lastSentAccount.Empty();
        return sent;
    } else {
        const auto record = BuildLogonByAccount({version, m_account.view(), digest, m_password.view(), serial});
        sent = sendRecord(socket, logon::kSubLogonByAccount, record);
        m_lastSentAccount = m_account;
    }
    // Runs whatever the socket answered, so the name follows the last attempt and not the last
    // success.
    wire::copyToField(user.imName, std::size(user.imName), m_account.view());
    return sent;
}

AccountToRemember LogonForm::AccountToRememberFor(const tagLobbyUser& user) const
{
    AccountToRemember logon;
    logon.logonMode = m_logonMode;
    logon.logonServer = m_chosenServer;
    // Taken from the user record and not from the typed m_gameId, so the number is also there
    // after a logon by account.
    logon.gameId = user.gameId;
    logon.account = m_lastSentAccount;
    logon.passToken = CString(wire::fieldText(user.passToken, std::size(user.passToken)));
    logon.password = m_password;
    logon.rememberPassword = m_rememberPassword;
    return logon;
}
