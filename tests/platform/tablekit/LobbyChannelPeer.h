// The lobby's end of a game client's channel, for tests: a room window in
// this program, the 16-byte shared block named on the client's command line,
// and the client program started the way the room starts it. It speaks the
// channel from its record tables (byte offsets written out here), not from
// the frame's own structs, so a layout mistake on either side shows.
//
// Like the room, it answers the client's ready message from inside its
// handler: 2/1, the users of the table (3/1 each), then 4/1; every message
// the client sends is kept in order with its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CWnd.h"
#include "Processes.h"

namespace lobby_peer {

using Bytes = std::vector<std::uint8_t>;

// Little-endian writers over a record of fixed size.
struct Record {
    explicit Record(std::size_t size) : bytes(size, 0) {}
    Record& u8(std::size_t at, std::uint8_t value);
    Record& u16(std::size_t at, std::uint16_t value);
    Record& u32(std::size_t at, std::uint32_t value);
    Record& i64(std::size_t at, std::int64_t value);
    // UTF-16 characters, no terminator (the record is zero-filled).
    Record& text(std::size_t at, const std::u16string& value);
    Bytes bytes;
};

// tagChannelServerInfo, 188 bytes.
struct ServerInfo {
    std::uint32_t userId = 0;
    std::uint32_t gameId = 0;
    std::uint16_t table = 0;
    std::uint16_t chair = 0;
    std::uint16_t kindId = 20025;
    std::uint16_t serverId = 1;
    std::uint16_t serverType = 0;
    std::uint16_t chairCount = 100;
    std::u16string kindName = u"Torvane";
    std::u16string serverName = u"test room";
};
Bytes ServerInfoRecord(const ServerInfo& info);

// tagUserRecordHead (80 bytes) and the items a room writes: nickname (2),
// relation (304), group name (301), gift value (216), signature (215), bank
// amount (305), second name (217).
struct User {
    std::uint16_t face = 0;
    std::uint8_t gender = 0;
    std::uint32_t userId = 0;
    std::uint32_t gameId = 0;
    std::uint16_t table = 0;
    std::uint16_t chair = 0;
    std::uint8_t status = 2;
    std::int64_t score = 0;
    std::int64_t gameCoins = 0;
    std::int64_t bank = 0;
    std::u16string nickname;
    std::u16string signature;
};
Bytes UserRecord(const User& user);
// tagChannelUserStatus, 8 bytes.
Bytes UserStatusRecord(std::uint32_t userId, std::uint16_t netDelay, std::uint8_t status, std::uint8_t face);
// tagChannelScore, 56 bytes.
Bytes UserScoreRecord(std::uint32_t userId, std::int64_t score, std::int64_t gameCoins, std::int64_t bank);

// One message the client sent.
struct Received {
    std::uint16_t main = 0;
    std::uint16_t sub = 0;
    Bytes data;
    // For 1/1: the game server's main and sub and the message's data.
    std::uint16_t serverMain = 0;
    std::uint16_t serverSub = 0;
    Bytes serverData;
};

class LobbyChannelPeer {
public:
    // Makes the room window and the shared block. The test's session
    // (JV_SESSION_DIR, InstallSessionWindows) must be in place.
    LobbyChannelPeer();
    ~LobbyChannelPeer();
    LobbyChannelPeer(const LobbyChannelPeer&) = delete;
    LobbyChannelPeer& operator=(const LobbyChannelPeer&) = delete;

    bool Ready() const { return m_block != nullptr; }
    // The shared block's name, as it goes on the command line.
    const std::u16string& Token() const { return m_token; }

    // What the room sends in answer to ready.
    ServerInfo serverInfo;
    std::vector<User> tableUsers;
    // When false, ready is only recorded.
    bool answerReady = true;

    // Starts the program (a name inside the program folder) with
    // "/RoomToken:<token> /ServerType:<n>", or with `arguments` instead
    // when they are given.
    bool StartClient(const std::u16string& program, std::optional<std::u16string> arguments = std::nullopt);
    // Waits until the client linked (its ready arrived and its window is in
    // the block).
    bool WaitForLink(int milliseconds = 20000);
    // Waits for the client to end; its exit code.
    std::optional<DWORD> WaitForExit(int milliseconds = 10000);
    bool ClientRunning() const;
    void KillClient();

    // One channel message to the client: the result of its WM_COPYDATA.
    LRESULT Send(std::uint16_t main, std::uint16_t sub, const Bytes& data = {});
    // A raw copy-data message (data word and bytes as given).
    LRESULT SendRaw(std::uint32_t dataWord, const Bytes& bytes);
    // 1/2: a game server message (command word main | sub << 16, data).
    LRESULT SendServerMessage(std::uint16_t main, std::uint16_t sub, const Bytes& data = {});

    const std::vector<Received>& Messages() const { return m_received; }
    // The first message from index `from` on that matches; waits for it.
    std::optional<Received> WaitFor(const std::function<bool(const Received&)>& match, int milliseconds = 10000,
                                    std::size_t from = 0);
    // A 1/1 relay with this game-server main and sub.
    std::optional<Received> WaitForRelay(std::uint16_t serverMain, std::uint16_t serverSub, int milliseconds = 10000,
                                         std::size_t from = 0);
    // How many messages of the client were refused by the peer's checks
    // (bad data word, head or size); always 0 for a sound client.
    int Malformed() const { return m_malformed; }

    HWND RoomWindow() const;
    HWND ClientWindow() const { return m_client; }
    // The client window as the block holds it.
    std::uint32_t BlockClientWindow() const;
    // Takes the room window down, as a lobby that ends does.
    void CloseRoom();

private:
    class RoomEndWindow;
    bool OnCopyData(HWND sender, std::uint32_t dataWord, const std::uint8_t* bytes, std::size_t size);
    void AnswerReady();

    std::u16string m_token;
    HANDLE m_mapping = nullptr;
    std::uint8_t* m_block = nullptr;
    std::unique_ptr<RoomEndWindow> m_room;
    PROCESS_INFORMATION m_process{};
    HWND m_client = nullptr;
    std::vector<Received> m_received;
    int m_malformed = 0;
};

}
