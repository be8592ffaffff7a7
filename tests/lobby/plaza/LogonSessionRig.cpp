/*
 * Stands in for the network and the windows around a logon session, so a test can play both. The
 * session's calls are kept as records, and the Deliver methods answer through the sink that
 * BindSink stored, so binding has to come first. Connect only accepts the attempt;
 * DeliverConnectResult then sets the connected flag that SendData depends on. The rig's
 * constructor writes the program folder before it builds the members that are given its path.
 */
#include "LogonSessionRig.h"

#include <cstdlib>

#include "IniFile.h"
#include "Profile.h"

void UseOwnRegistry()
{
    static const TempFolder folder;
    // A static's initializer runs once per process, so later calls change nothing. The folder is
    // declared first because the lambda reads its path.
    static const bool named = [] {
        ::setenv("JV_CONFIG_DIR", folder.path().c_str(), 1);
        SetRegistryKey(u"JolvoGamesCenter");
        SetProfileApplicationName(u"jolvogame");
        return true;
    }();
    (void)named;
}

void* FakeClientSocket::QueryInterface(REFGUID iid, DWORD version)
{
    return QueryOwnInterface<IClientSocket>(this, IID_IClientSocket, VER_IClientSocket_Main, iid, version);
}

void FakeClientSocket::ApplyProxy(const ProxySettings& proxy)
{
    appliedProxies.push_back(proxy);
    calls.push_back("proxy");
}

bool FakeClientSocket::BindSink(IGameBase* candidate)
{
    // Refused attempts count too. A refusal here leaves the earlier sink in place, while a
    // candidate without the sink interface replaces it with null.
    ++bindCount;
    if (!acceptBind || candidate == nullptr)
        return false;
    sink = static_cast<IClientSocketSink*>(candidate->QueryInterface(IID_IClientSocketSink, VER_IClientSocketSink));
    return sink != nullptr;
}

bool FakeClientSocket::Connect(const WCHAR* address, WORD port)
{
    // The attempt is recorded before it can be refused, so a test also sees the address and port
    // of a failed call. True does not mean connected yet.
    calls.push_back("connect");
    connectAddresses.emplace_back(address ? address : u"");
    connectPorts.push_back(port);
    if (!acceptConnect || sink == nullptr)
        return false;
    receivedPackets = 0;
    return true;
}

bool FakeClientSocket::ConnectIP(DWORD, WORD)
{
    return false;
}

bool FakeClientSocket::SendData(WORD mainCommand, WORD subCommand, const void* data, WORD size)
{
    // A message sent while unconnected is refused and leaves no record.
    if (!connected)
        return false;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    sent.push_back({mainCommand, subCommand, std::vector<BYTE>(bytes, bytes + size)});
    return true;
}

bool FakeClientSocket::SendData(WORD mainCommand, WORD subCommand)
{
    return SendData(mainCommand, subCommand, nullptr, 0);
}

void FakeClientSocket::Close(bool)
{
    // The sink is not told of a close from the session's own side; only the Deliver methods call
    // it.
    ++closeCount;
    calls.push_back("close");
    connected = false;
}

void FakeClientSocket::DeliverConnectResult(int error, const WCHAR* errorText)
{
    // The flag is set before the sink is called, so the session can already send from inside its
    // handler.
    connected = error == 0;
    sink->OnConnectResult(error, errorText, this);
}

bool FakeClientSocket::DeliverMessage(WORD mainCommand, WORD subCommand, const std::vector<BYTE>& data)
{
    ++receivedPackets;
    // The main command fills the low 16 bits and the sub command the high ones: main 2 and sub 3
    // give 0x00030002.
    const DWORD command = DWORD(mainCommand) | (DWORD(subCommand) << 16);
    const bool accepted = sink->OnServerMessage(command, data.empty() ? nullptr : data.data(),
                                                static_cast<WORD>(data.size()), this);
    if (!accepted) {
        connected = false;
        sink->OnLinkClosed(this, false);
    }
    return accepted;
}

void FakeClientSocket::DeliverPeerClose()
{
    connected = false;
    sink->OnLinkClosed(this, true);
}

void RecordingSessionView::ShowMessage(const CString& text, const CString& caption)
{
    // The line is recorded before duringModal runs, so effects caused while the box is open come
    // after it in the list.
    record("box " + text.ToUtf8() + " | " + caption.ToUtf8());
    if (duringModal)
        duringModal();
}

bool RecordingSessionView::AskYesNo(const CString& text, const CString& caption)
{
    record("ask " + text.ToUtf8() + " | " + caption.ToUtf8());
    if (duringModal)
        duringModal();
    // Read after duringModal, so that callback can still choose the answer.
    return answerYes;
}

bool RecordingSessionView::RaiseInstantMessagingWindow()
{
    if (instantMessagingRuns)
        record("raise instant messaging");
    return instantMessagingRuns;
}

std::vector<std::string> RecordingSessionView::Take()
{
    // The events stay in the list and only the mark moves, so the list must not be shortened
    // between two calls.
    std::vector<std::string> taken(events.begin() + static_cast<std::ptrdiff_t>(m_taken), events.end());
    m_taken = events.size();
    return taken;
}

namespace {

CString PreparedProgramFolder(const TempFolder& folder, const std::string& lobbyIni)
{
    // The file has to exist before the path is returned, because the form settings are read from
    // it during construction. The path ends in a slash since file names are appended directly.
    folder.write("jolvogame.ini", lobbyIni);
    return CString::FromUtf8(folder.path().string() + "/");
}

LogonFormSettings RigFormSettings(const CString& programFolder, const CGlobal& commonServices,
                                  std::deque<int>& randomNumbers)
{
    LogonFormSettings settings = ReadLogonFormSettings(CINIFile(programFolder + u"jolvogame.ini"), commonServices);
    settings.machineSerial = [] { return std::string("0A1B2C3DDISK42"); };
    // Draws from the rig's own deque by reference, so numbers added later are used too. With 3 and
    // 1 queued the draws give 3, 1, then 0 from there on.
    settings.random = [&randomNumbers] {
        if (randomNumbers.empty())
            return 0;
        const int next = randomNumbers.front();
        randomNumbers.pop_front();
        return next;
    };
    return settings;
}

} // namespace

// Members are built in the order the header declares them, not the order written here. The folder
// must therefore stay ahead of programFolder, and the random numbers ahead of the form. The
// session comes last, so it is destroyed before the objects it was given.
LogonSessionRig::LogonSessionRig(const std::string& lobbyIni, std::vector<int> numbers)
    : programFolder(PreparedProgramFolder(folder, lobbyIni)),
      units(programFolder + u"jolvogame"),
      commonServices(programFolder),
      randomNumbers(numbers.begin(), numbers.end()),
      form(units, proxy, RigFormSettings(programFolder, commonServices, randomNumbers)),
      session(view, form,
              LogonSessionContext {units, commonServices, options, programFolder,
                                   [this](const WCHAR* name, WORD kind, WORD flag) {
                                       downloads.push_back(CString(name).ToUtf8() + " " + std::to_string(kind) + " "
                                                           + std::to_string(flag));
                                   }},
              socket)
{
    UseOwnRegistry();
    units.GetServerListManager().SetListSink(&listView);
    view.form = &form;
}
