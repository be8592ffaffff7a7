/*
 * Drives one logon from connect to close as a chain of socket callbacks. ConnectToLogon starts the
 * attempt, OnConnectResult sends the form's request, and OnServerMessage sorts the replies to the
 * handlers that fill the shared user record and server list, until the finish message ends the
 * logon. m_loggedOn tells a wanted end from a broken one: it is set before the socket is closed
 * after success and cleared when the logon dialog is opened again. The socket object is kept
 * between logons; only its connection is closed.
 */
#include "LogonSession.h"

#include <optional>

#include "CheckedFormat.h"
#include "Global.h"
#include "IniFile.h"

#include "ClientText.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "InstantMessagingStart.h"
#include "LogonCommands.h"
#include "LogonForm.h"
#include "LogonReplies.h"
#include "LogonServerAddress.h"
#include "LogonSessionView.h"
#include "RememberedAccounts.h"
#include "ServerListManager.h"
#include "WebTokenLogon.h"
#include "WireBytes.h"

namespace {

// The lobby's own name: the title of its questions and of its installer.
CString LobbyTitle()
{
    return GetClientText(u"STR12", u"游戏大厅");
}

HotGameState ReadHotGames(const CINIFile& lobbyIni)
{
    HotGameState state;
    for (int n = 0; n < static_cast<int>(state.hotKindIds.size()); ++n) {
        CString key;
        key.Format(u"HOT_GAME_%d", n);
        state.hotKindIds[static_cast<size_t>(n)] = lobbyIni.GetKeyVal(u"HOTGAME", key, 0);
    }
    return state;
}

} // namespace

LogonSession::LogonSession(ILogonSessionView& view, LogonForm& form, LogonSessionContext context)
    : m_view(view), m_form(form), m_context(std::move(context))
{
}

LogonSession::LogonSession(ILogonSessionView& view, LogonForm& form, LogonSessionContext context,
                           IClientSocket& socket)
    : m_view(view), m_form(form), m_context(std::move(context)), m_socket(&socket)
{
}

void* LogonSession::QueryInterface(REFGUID iid, DWORD version)
{
    return QueryOwnInterface<IClientSocketSink>(this, IID_IClientSocketSink, VER_IClientSocketSink_Main, iid,
                                                version);
}

CINIFile LogonSession::lobbyIni() const
{
    return CINIFile(m_context.programFolder + u"jolvogame.ini");
}

CString LogonSession::caption() const
{
    return m_context.commonServices.GetMessageCaption();
}

// Creation and binding are remembered apart, so a failed step is tried again on the next connect
// without repeating the one that worked.
bool LogonSession::prepareSocket()
{
    if (m_socket == nullptr) {
        if (!m_socketHelper.LoadComponent())
            return false;
        m_socket = m_socketHelper.GetInterface();
        m_sinkBound = false;
    }
    if (!m_sinkBound) {
        // A void pointer carries no type, so this cast is right only while QueryInterface answers
        // this id with an IGameBase pointer; a null answer counts as not bound.
        auto* self = static_cast<IGameBase*>(QueryInterface(IID_IGameBase, 0x01020100));
        m_sinkBound = self != nullptr && m_socket->BindSink(self);
    }
    return m_sinkBound;
}

bool LogonSession::ConnectToLogon()
{
    if (!prepareSocket()) {
        m_view.ShowMessage(GetClientText(u"STR72", u"网络组件接口创建失败，请重新下载游戏大厅！"), caption());
        m_view.ShowLogonDialog();
        return false;
    }

    const CString address = ResolveLogonServerAddress(m_form.GetChosenServer());
    m_socket->ApplyProxy(m_form.GetProxySettings());
    // The kept socket may still hold an earlier connection, which has to end before the new
    // Connect.
    m_socket->Close(false);

    const CINIFile ini = lobbyIni();
    // Read before connecting, because the server list replies are handled with m_hotGames.
    m_hotGames = ReadHotGames(ini);
    const WORD port = static_cast<WORD>(ini.GetKeyVal(u"System", u"LOGON_PORT", int(kDefaultLogonPort)));
    if (!m_socket->Connect(address, port)) {
        m_view.ShowMessage(GetClientText(u"STR73", u"服务器连接错误，可能是你的系统还没有成功连接上网络！"),
                           caption());
        OpenLogonDialog();
        return false;
    }
    m_view.ShowWaitWindow(GetClientText(u"STR74", u"正在连接服务器，请稍候..."));
    return true;
}

void LogonSession::Cancel()
{
    m_view.CloseWaitWindow();
    closeSocket();
    OpenLogonDialog();
}

// The cleared flag is what lets the next OnConnectResult send a request, so this has to run
// between a finished logon and a new attempt.
void LogonSession::OpenLogonDialog()
{
    m_loggedOn = false;
    m_view.ShowLogonDialog();
}

// Keeps the object and its sink binding for the next connect. The null test covers a cancel before
// a socket exists.
void LogonSession::closeSocket()
{
    if (m_socket != nullptr)
        m_socket->Close(false);
}

void LogonSession::OnConnectResult(int error, const WCHAR* errorText, IClientSocket*)
{
    if (error != 0) {
        m_view.CloseWaitWindow();
        m_view.ShowMessage(CString(errorText), caption());
        OpenLogonDialog();
        // Only a timeout or a refused connection picks another server; other errors keep the
        // choice. It comes after the dialog is open because the pick changes the dialog's
        // selection.
        if (error == SOCKET_ERROR_TIMED_OUT || error == SOCKET_ERROR_REFUSED)
            m_view.PickRandomServer();
        return;
    }
    if (m_loggedOn || m_socket == nullptr)
        return;
    m_form.SendLogonRequest(*m_socket);
    m_view.ShowWaitWindow(GetClientText(u"STR65", u"正在验证用户登录信息..."));
}

void LogonSession::OnLinkClosed(IClientSocket*, bool)
{
    // After a finished logon the closing is expected and must not bring the dialog back.
    if (m_loggedOn)
        return;
    m_view.CloseWaitWindow();
    // The busy message is for a link that closed before a packet arrived; with a count of 1 or
    // more the dialog returns without a message.
    if (m_socket == nullptr || m_socket->CountReceivedPackets() == 0)
        m_view.ShowMessage(GetClientText(u"STR66", u"服务器繁忙，请选择其他服务器登录！"), caption());
    OpenLogonDialog();
}

bool LogonSession::OnServerMessage(DWORD command, const void* data, WORD size, IClientSocket*)
{
    const BYTE* bytes = static_cast<const BYTE*>(data);
    // The command packs two words, the main one low: 0x00640001 gives main 1 and sub 100, the
    // reply that onLogonGranted stores.
    const WORD subCommand = HIWORD(command);
    switch (LOWORD(command)) {
    case logon::kMainLogon:
        return onLogonMessage(subCommand, bytes, size);
    case logon::kMainServerList:
        return HandleServerListMessage(m_context.units.GetServerListManager(), m_hotGames, subCommand, bytes, size);
    case logon::kMainVersion:
        return onVersionMessage(subCommand, bytes, size);
    default:
        return true;
    }
}

bool LogonSession::onLogonMessage(WORD subCommand, const BYTE* data, WORD size)
{
    switch (subCommand) {
    case logon::kSubLogonGranted:
        return onLogonGranted(data, size);
    case logon::kSubLogonRefused:
        return onLogonRefused(data, size);
    case logon::kSubLogonFinished:
        onLogonFinished();
        return true;
    default:
        return true;
    }
}

bool LogonSession::onLogonGranted(const BYTE* data, WORD size)
{
    tagLobbyUser& user = m_context.units.GetUserRecord();
    std::optional<CString> webAddress;
    if (!StoreLogonGranted(data, size, user, webAddress))
        return false;

    // With a web address the pane is sent to two pages in turn, the platform page last.
    if (webAddress)
        m_view.NavigateWebPane(CString(m_context.units.SetWebAddress(*webAddress)));
    // The platform id comes from the server; encoded, it stays one value of
    // the page's query whatever it holds.
    const CString platformId = UrlEncodeComponent(wire::fieldText(user.platformId, std::size(user.platformId)));
    CString platformPage;
    platformPage.Format(u"%s?flatid=%s", m_context.commonServices.GetWebBaseAddress(), platformId);
    m_view.NavigateWebPane(platformPage);
    m_view.RepaintAfterLogon();
    m_view.ShowWaitWindow(GetClientText(u"STR67", u"正在读取服务器列表信息..."));

    if (user.infoComplete == 0)
        popUpProfileCompletion(user);
    startInstantMessaging(user);
    m_view.StartPhoneCheck();
    return true;
}

void LogonSession::popUpProfileCompletion(const tagLobbyUser& user)
{
    const CINIFile ini = lobbyIni();
    const CString format = ini.GetKeyVal(u"System", u"COMPLETE_USRINFO", u"");
    // The address is an operator's format with one number, the user id; a
    // format with other places is not used, one without places as it is.
    CString address;
    if (!CheckedFormat(address, format.view(), {user.userId}) && !CheckedFormat(address, format.view(), {}))
        return;
    // A missing POPUP_COMPLETE reads as 0, so the page opens only where the INI file asks for it.
    if (ini.GetKeyVal(u"System", u"POPUP_COMPLETE", 0) != 0 && !address.IsEmpty())
        m_view.OpenWebAddress(address);
}

// A running messenger window is just raised, with no login written. Otherwise the login is written
// before the program starts, and also when no program is found.
void LogonSession::startInstantMessaging(const tagLobbyUser& user)
{
    if (m_view.RaiseInstantMessagingWindow())
        return;
    WriteInstantMessagingLogin(m_context.programFolder, CString(wire::fieldText(user.imName, std::size(user.imName))));
    if (const std::optional<CString> program = FindInstantMessagingProgram(m_context.programFolder))
        m_view.StartProgram(*program);
}

bool LogonSession::onLogonRefused(const BYTE* data, WORD size)
{
    CString text;
    if (!ReadLogonRefused(data, size, text))
        return false;
    // The text is already copied, and the connection is closed before the modal box opens, since
    // the box keeps the socket running.
    m_view.CloseWaitWindow();
    closeSocket();
    if (!text.IsEmpty())
        m_view.ShowMessage(text, caption());
    OpenLogonDialog();
    return true;
}

void LogonSession::onLogonFinished()
{
    m_view.CloseWaitWindow();
    CServerListManager& model = m_context.units.GetServerListManager();
    for (int i = 0; CListType* type = model.GetTypeItem(i); ++i)
        model.ExpandItem(type);
    for (int i = 0; CListInside* inside = model.GetInsideItem(i); ++i)
        model.ExpandItem(inside);
    // Set before closeSocket, so that an OnLinkClosed for this connection returns at once instead
    // of opening the logon dialog again.
    m_loggedOn = true;
    rememberAccount();
    m_view.EnableWebPane();
    closeSocket();
}

void LogonSession::rememberAccount()
{
    m_view.ShowMainFrame();
    const AccountToRemember logon = m_form.AccountToRememberFor(m_context.units.GetUserRecord());
    RememberAccount(logon);
    m_context.options.m_nAcountsRule = AccountsRuleOption(logon.rememberPassword);
    m_view.CloseLogonDialog();
}

bool LogonSession::onVersionMessage(WORD subCommand, const BYTE* data, WORD size)
{
    if (subCommand != logon::kSubVersionNotice)
        return true;
    bool mayContinue = false;
    if (!ReadVersionNotice(data, size, mayContinue))
        return false;

    const CString title = LobbyTitle();
    if (mayContinue) {
        const CString question = GetClientText(
            u"STR68", u"游戏大厅版本已经升级，推荐马上更新体验最新的功能，是否马上下载新版本？");
        // A no leaves the connection and the wait window untouched, so the logon goes on.
        if (!m_view.AskYesNo(question, title))
            return true;
        m_view.CloseWaitWindow();
        closeSocket();
        // Default values replace whatever this logon had stored, as it ends here without
        // finishing.
        m_context.units.GetUserRecord() = tagLobbyUser {};
    } else {
        m_view.CloseWaitWindow();
        closeSocket();
    }
    // The callback is optional; calling an empty std::function would throw.
    if (m_context.requestDownload)
        m_context.requestDownload(title, 0, 1);
    return true;
}
