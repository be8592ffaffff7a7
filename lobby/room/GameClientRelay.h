// GameClientRelay: the room's game-client launcher and its end of the
// copy-data channel. It owns the shared block that names the windows to
// the client, starts the kind's client program from the program folder,
// answers the client's ready message with the set-up sequence and the
// buffered game messages, relays game messages both ways and stops the
// client (close request, at most one second, then the end of the process).
//
// A ready message is taken only from a window of the process that this
// room started, as the session's transport names the sending process;
// any other program of the session is refused. Requests for the server,
// seat requests and the closing message are taken only from the linked
// client's window.
//
// The started program is watched from the event loop: when it ends by
// itself it is reaped at once and the room treats it as the client's
// closing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataStorage.h"
#include "Processes.h"
#include "WinTypes.h"
#include "WindowHandle.h"

#include "ChannelMessage.h"
#include "GameClientLink.h"
#include "IPCRecvCopyData.h"
#include "IPCSendCopyData.h"

class QSocketNotifier;
class RoomSession;
struct COPYDATASTRUCT;

// Posted to the room's window when its game client has ended, by its
// closing message or by its process ending: the player is back in the room.
constexpr UINT WM_GAME_CLIENT_ENDED = 0x0400 + 2110;  // WM_USER+2110

struct GameClientSetup {
    HWND roomWindow = nullptr;
    HWND frameWindow = nullptr;
    // The kind record's client program, as the server list names it.
    std::u16string clientProgram;
    // For the block's name: the server's IPv4 address and port.
    DWORD serverAddress = 0;
    WORD serverPort = 0;
    // For the server information of channel 2/1.
    WORD serverId = 0;
    std::u16string kindName;
    std::u16string serverName;
    DWORD relayAddress = 0;
};

class GameClientRelay final : public IGameClientLink, public IChannelMessageSink {
public:
    GameClientRelay(RoomSession& room, GameClientSetup setup);
    GameClientRelay(const GameClientRelay&) = delete;
    GameClientRelay& operator=(const GameClientRelay&) = delete;
    ~GameClientRelay() override;

    // Names and creates the shared block (exclusively, 0600); false when
    // the name is in use or the block cannot be mapped. `now` is the time
    // in seconds since 1970 that goes into the name.
    bool CreateTokenBlock(ULONGLONG now);
    const std::u16string& TokenName() const { return m_tokenName; }
    void CloseTokenBlock();

    // WM_COPYDATA of the room window; false when it was no channel message
    // or the room did not take it.
    bool OnCopyData(HWND sender, const COPYDATASTRUCT* data) { return m_receiver.OnCopyData(sender, data); }

    WORD LaunchGameClient() override;
    void StopGameClient() override;
    bool RelayGameMessage(DWORD command, const BYTE* data, WORD size) override;
    void SendUserInfo(IUserItem* user) override;
    void SendUserStatus(DWORD userId, WORD netDelay, BYTE status, WORD tableFace) override;
    void SendUserScore(const UserScoreNotice& notice) override;
    void SendGameStarted(bool started) override;

    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override;
    bool HandleChannelMessage(const tagChannelHead& head, const void* data, WORD size, HWND sender) override;

    // The set-up sequence's parts.
    bool RelayServerInfo();
    bool RelayTableUsers();

    HWND ClientWindow() const { return m_sender.GetTarget(); }
    bool HasClientProcess() const { return m_process.hProcess != nullptr; }
    DWORD ClientProcessId() const { return m_process.dwProcessId; }
    // Shows or hides the client's window named in the block (the boss key).
    void SetGameWindowHidden(bool hide);

private:
    bool send(WORD main, WORD sub, const std::vector<BYTE>& data);
    bool onClientLink(WORD sub, HWND sender);
    bool onClientRelay(WORD sub, const BYTE* data, WORD size);
    // The client's end, by its closing message or by its process ending:
    // the player leaves the table and the client is forgotten.
    void clientEnded();
    void watchClientEnd();
    void onClientProcessEnded();
    void replayBuffered();
    void dropBuffered();
    void forgetClient();
    void setBlockClientWindow(DWORD window);
    DWORD blockClientWindow() const;
    // The command line, or empty when the server's program name could
    // change what is started or how its words split.
    std::u16string commandLine() const;

    RoomSession& m_room;
    GameClientSetup m_setup;
    CIPCSendCopyData m_sender;
    CIPCRecvCopyData m_receiver;
    std::u16string m_tokenName;
    HANDLE m_mapping = nullptr;
    BYTE* m_block = nullptr;
    PROCESS_INFORMATION m_process;
    std::unique_ptr<QSocketNotifier> m_clientEndWatch;
    // Game messages that came before the client linked, for the seat that
    // the player held then.
    CDataStorage m_buffered;
    WORD m_bufferedTable = 0xFFFF;
    WORD m_bufferedChair = 0xFFFF;
};
