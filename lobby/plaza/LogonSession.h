// LogonSession: the plaza page's one short connection to a logon server.
// It connects to the server the logon dialog chose, lets the dialog's form
// send its request, stores the user's record, fills the server list from
// the replies, remembers the account when the logon has finished and closes
// the connection. Refusals, failed connects and closed links end with the
// logon dialog shown again. Every window effect goes through the view.
//
// Everything runs on the user-interface thread. The view's message boxes
// and questions are modal and keep the socket running, so each handler
// leaves its state consistent before it opens one.
#pragma once

#include <functional>

#include "CString.h"
#include "IClientSocket.h"
#include "WinTypes.h"

#include "ComponentLoaders.h"
#include "LobbyUser.h"
#include "ServerListMessage.h"

class CGlobal;
class CGlobalOption;
class CGlobalUnits;
class CINIFile;
class ILogonSessionView;
class LogonForm;

// The port when jolvogame.ini names none (LOGON_PORT of section System).
constexpr WORD kDefaultLogonPort = 8068;

struct LogonSessionContext {
    // The user record, the web address and the server list model.
    CGlobalUnits& units;
    // The web base address and the message boxes' caption.
    const CGlobal& commonServices;
    // AcountsRule after a finished logon.
    CGlobalOption& options;
    // The program folder, ending in a separator: jolvogame.ini and the
    // instant-messaging folder are there.
    CString programFolder;
    // Asks for the lobby's installer (CGlobalAttemper::RequestClientDownload).
    std::function<void(const WCHAR* displayName, WORD kindId, WORD flag)> requestDownload;
};

class LogonSession final : public IClientSocketSink {
public:
    // The socket is created through the common services' factory on the
    // first connect and kept for later logons.
    LogonSession(ILogonSessionView& view, LogonForm& form, LogonSessionContext context);
    // A socket of the caller's, which outlives the session; it is bound on
    // the first connect like a created one.
    LogonSession(ILogonSessionView& view, LogonForm& form, LogonSessionContext context, IClientSocket& socket);
    LogonSession(const LogonSession&) = delete;
    LogonSession& operator=(const LogonSession&) = delete;
    ~LogonSession() = default;

    // The page's connect command: make and bind the socket when needed,
    // resolve the chosen server's address, apply the proxy and connect.
    // True when an attempt started (a connect result follows).
    bool ConnectToLogon();
    // The wait window's cancel: closes the wait window and the socket and
    // shows the logon dialog again.
    void Cancel();
    // Shows the logon dialog; nobody counts as logged on until the next
    // logon finishes.
    void OpenLogonDialog();
    // True from the logon-finished message until the logon dialog is
    // opened again.
    bool IsLoggedOn() const { return m_loggedOn; }

    // The page owns the session, and the socket never releases its sink:
    // Release destroys nothing.
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override;

    void OnConnectResult(int error, const WCHAR* errorText, IClientSocket* socket) override;
    // Main 1 (logon), 2 (server list) and 3 (version check); other main
    // commands are accepted untouched. A record that does not fit returns
    // false and changes nothing.
    bool OnServerMessage(DWORD command, const void* data, WORD size, IClientSocket* socket) override;
    void OnLinkClosed(IClientSocket* socket, bool closedByPeer) override;

private:
    bool prepareSocket();
    CINIFile lobbyIni() const;
    CString caption() const;

    bool onLogonMessage(WORD subCommand, const BYTE* data, WORD size);
    bool onLogonGranted(const BYTE* data, WORD size);
    bool onLogonRefused(const BYTE* data, WORD size);
    void onLogonFinished();
    bool onVersionMessage(WORD subCommand, const BYTE* data, WORD size);

    void popUpProfileCompletion(const tagLobbyUser& user);
    void startInstantMessaging(const tagLobbyUser& user);
    void rememberAccount();
    void closeSocket();

    ILogonSessionView& m_view;
    LogonForm& m_form;
    LogonSessionContext m_context;
    CClientSocketHelper m_socketHelper;
    IClientSocket* m_socket = nullptr;
    bool m_sinkBound = false;
    bool m_loggedOn = false;
    HotGameState m_hotGames;
};
