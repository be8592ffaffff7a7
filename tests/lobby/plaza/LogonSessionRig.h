// What the logon session's tests and its fuzz target share: a socket that
// records every call and lets the test deliver the connection's events, a
// view that records every window effect as a line of text, and a rig that
// puts a session together over a program folder of its own. Plain C++ (no
// test framework), so the fuzz target uses it too.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "IClientSocket.h"
#include "WinTypes.h"

#include "Global.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "LogonForm.h"
#include "LogonSession.h"
#include "LogonSessionView.h"
#include "ServerListChecker.h"
#include "TempFolder.h"

class FakeClientSocket final : public IClientSocket {
public:
    struct SentMessage {
        WORD mainCommand = 0;
        WORD subCommand = 0;
        std::vector<BYTE> data;
    };

    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override;

    void ApplyProxy(const ProxySettings& proxy) override;
    bool BindSink(IGameBase* sink) override;
    DWORD CountReceivedPackets() override { return receivedPackets; }
    bool Connect(const WCHAR* address, WORD port) override;
    bool ConnectIP(DWORD address, WORD port) override;
    bool SendData(WORD mainCommand, WORD subCommand, const void* data, WORD size) override;
    bool SendData(WORD mainCommand, WORD subCommand) override;
    void Close(bool) override;

    // The connection's events, delivered as the real socket delivers them.
    void DeliverConnectResult(int error, const WCHAR* errorText = u"");
    // A refused message closes the link from this side, as the real socket
    // does: OnLinkClosed(false) follows.
    bool DeliverMessage(WORD mainCommand, WORD subCommand, const std::vector<BYTE>& data = {});
    void DeliverPeerClose();

    // Answers the socket gives.
    bool acceptBind = true;
    bool acceptConnect = true;

    // What the socket was asked.
    IClientSocketSink* sink = nullptr;
    int bindCount = 0;
    int closeCount = 0;
    std::vector<ProxySettings> appliedProxies;
    std::vector<std::u16string> connectAddresses;
    std::vector<WORD> connectPorts;
    std::vector<SentMessage> sent;
    // Every call in order: "proxy", "close", "connect".
    std::vector<std::string> calls;
    DWORD receivedPackets = 0;
    bool connected = false;
};

class RecordingSessionView final : public ILogonSessionView {
public:
    void ShowWaitWindow(const CString& text) override { record("wait " + text.ToUtf8()); }
    void CloseWaitWindow() override { record("close wait"); }
    void ShowMessage(const CString& text, const CString& caption) override;
    bool AskYesNo(const CString& text, const CString& caption) override;
    void ShowLogonDialog() override { record("logon dialog"); }
    void CloseLogonDialog() override { record("close logon dialog"); }
    // As the dialog does: the form picks.
    void PickRandomServer() override
    {
        record("pick server");
        if (form)
            form->PickRandomServer();
    }
    void ShowMainFrame() override { record("main frame"); }
    void NavigateWebPane(const CString& address) override { record("navigate " + address.ToUtf8()); }
    void EnableWebPane() override { record("enable web"); }
    void RepaintAfterLogon() override { record("repaint"); }
    void OpenWebAddress(const CString& address) override { record("open " + address.ToUtf8()); }
    bool RaiseInstantMessagingWindow() override;
    void StartProgram(const CString& fullPath) override { record("start " + fullPath.ToUtf8()); }
    void StartPhoneCheck() override { record("phone check"); }

    // The form the dialog's box shows, when there is one.
    LogonForm* form = nullptr;
    // The answer of the next question.
    bool answerYes = true;
    // Whether the instant-messaging window runs already.
    bool instantMessagingRuns = false;
    // Runs inside every message box and question, as a modal loop lets the
    // socket's events through.
    std::function<void()> duringModal;

    // Every effect as a line, and the lines since the last Take.
    std::vector<std::string> events;
    std::vector<std::string> Take();

private:
    void record(std::string line) { events.push_back(std::move(line)); }
    size_t m_taken = 0;
};

// Points the registry store at a folder of the program's own (it must come
// before the first registry call) and names the application profile as the
// lobby does. Every later call does nothing.
void UseOwnRegistry();

// The program folder, with the jolvogame.ini given, and everything a session
// holds: the units (with the server list model shown in a recording tree),
// the common services, the options, the form with one logon server and
// random numbers from a list, the fake socket and the recording view.
struct LogonSessionRig {
    explicit LogonSessionRig(const std::string& lobbyIni = "", std::vector<int> randomNumbers = {});

    TempFolder folder;
    CString programFolder;
    CGlobalUnits units;
    CGlobal commonServices;
    CGlobalOption options;
    RecordingListSink listView;
    ProxySettings proxy;
    std::deque<int> randomNumbers;
    LogonForm form;
    RecordingSessionView view;
    FakeClientSocket socket;
    std::vector<std::string> downloads; // "name kind flag"
    LogonSession session;
};
