/*
 * Builds the room's records byte by byte and runs one client process against a room window of this
 * program. The constructor makes the window, then the shared block that carries its handle;
 * StartClient names that block on the command line. What the client sends arrives through
 * RoomEndWindow in OnCopyData, which checks it, splits it and keeps it in m_received. The client's
 * ready sets m_client, without which SendRaw sends nothing, so a test waits for the link first.
 * The waiting methods poll this state through WindowTesting::ProcessUntil.
 */
#include "LobbyChannelPeer.h"

#include <atomic>
#include <cstring>

#include <unistd.h>

#include "CommandLine.h"
#include "SharedMemory.h"
#include "WindowApi.h"
#include "WindowHandle.h"
#include "WindowTesting.h"

namespace lobby_peer {

namespace {

// The channel: copy-data word 1; head {u16 version 1, u16 packet size,
// u16 main, u16 sub}; at most 5136 bytes in all.
constexpr std::uint32_t kDataWord = 1;
// The size word counts these 8 bytes too: a message without data has size 8, and the largest
// carries 5136 - 8 = 5128 bytes.
constexpr std::size_t kHead = 8;
constexpr std::size_t kMaxPacket = 5136;

// The shared block: u16 size 16, u32 client window at 4, u32 main frame
// window at 8, u32 room window at 12.
constexpr std::size_t kBlockSize = 16;

// Low byte first: 0x10, 0x14 gives 0x1410, which is 5136. The length is not checked here, so
// callers make sure that two bytes are there.
std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

}

// at() throws when an offset lies outside the record, so a wrong offset fails the test instead of
// growing the record. The writers return the record so that calls can be chained.
Record& Record::u8(std::size_t at, std::uint8_t value)
{
    bytes.at(at) = value;
    return *this;
}

Record& Record::u16(std::size_t at, std::uint16_t value)
{
    bytes.at(at) = std::uint8_t(value);
    bytes.at(at + 1) = std::uint8_t(value >> 8);
    return *this;
}

Record& Record::u32(std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = std::uint8_t(value >> (8 * i));
    return *this;
}

// The unsigned copy keeps the two's complement bits, so -5 is written as FB followed by seven FF
// bytes.
Record& Record::i64(std::size_t at, std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        bytes.at(at + i) = std::uint8_t(bits >> (8 * i));
    return *this;
}

// Only the end of the record bounds the text, not the end of its field, so a caller cuts a text
// that has another field behind it.
Record& Record::text(std::size_t at, const std::u16string& value)
{
    for (std::size_t i = 0; i < value.size(); ++i)
        u16(at + 2 * i, value[i]);
    return *this;
}

Bytes ServerInfoRecord(const ServerInfo& info)
{
    Record r(188);
    r.u32(0, info.userId).u32(4, info.gameId).u16(8, info.table).u16(10, info.chair).u16(12, info.kindId);
    r.u16(14, info.serverId).u16(16, info.serverType).u16(18, info.chairCount);
    // A name field is 64 bytes. 31 characters from offset 20 end at 82, so bytes 82 and 83 stay
    // zero as the terminator before the next name at 84.
    r.text(20, info.kindName.substr(0, 31)).text(84, info.serverName.substr(0, 31));
    return r.bytes;
}

namespace {

// An item is {u16 data size, u16 type, data}, and the size leaves out the 4 head bytes. A
// two-character nickname makes 6 data bytes with its terminator, so its head is 06 00 02 00.
void AppendItem(Bytes& out, std::uint16_t type, const Bytes& data)
{
    Record head(4);
    head.u16(0, std::uint16_t(data.size())).u16(2, type);
    out.insert(out.end(), head.bytes.begin(), head.bytes.end());
    out.insert(out.end(), data.begin(), data.end());
}

Bytes TextItem(const std::u16string& text)
{
    Record r(2 * text.size() + 2);
    r.text(0, text);
    return r.bytes;
}

}

// The bank amount has no place in the head and travels as item 305. Empty texts are still written,
// as an item holding just the two-byte terminator.
Bytes UserRecord(const User& user)
{
    Record head(80);
    head.u16(0, user.face).u8(2, user.gender).u32(4, user.userId).u32(8, user.gameId);
    head.u16(26, user.table).u16(28, user.chair).u8(32, user.status);
    head.i64(40, user.score).i64(48, user.gameCoins);
    Bytes out = head.bytes;
    AppendItem(out, 2, TextItem(user.nickname));
    AppendItem(out, 304, Bytes{0});
    AppendItem(out, 301, TextItem(u""));
    AppendItem(out, 216, Record(4).bytes);
    AppendItem(out, 215, TextItem(user.signature));
    AppendItem(out, 305, Record(8).i64(0, user.bank).bytes);
    AppendItem(out, 217, TextItem(u""));
    return out;
}

Bytes UserStatusRecord(std::uint32_t userId, std::uint16_t netDelay, std::uint8_t status, std::uint8_t face)
{
    return Record(8).u32(0, userId).u16(4, netDelay).u8(6, status).u8(7, face).bytes;
}

Bytes UserScoreRecord(std::uint32_t userId, std::int64_t score, std::int64_t gameCoins, std::int64_t bank)
{
    return Record(56).u32(0, userId).i64(8, score).i64(16, gameCoins).i64(48, bank).bytes;
}

// Passes copy-data messages on to the peer. It keeps a plain reference, which holds because the
// peer owns this window through m_room.
class LobbyChannelPeer::RoomEndWindow : public CWnd {
public:
    explicit RoomEndWindow(LobbyChannelPeer& peer) : m_peer(peer) {}

protected:
    BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data) override
    {
        if (!data)
            return FALSE;
        return m_peer.OnCopyData(sender ? sender->GetSafeHwnd() : nullptr, std::uint32_t(data->dwData),
                                 static_cast<const std::uint8_t*>(data->lpData), data->cbData);
    }

private:
    LobbyChannelPeer& m_peer;
};

// Any step that fails returns early and leaves m_block null, which is what Ready() reports.
LobbyChannelPeer::LobbyChannelPeer() : m_room(std::make_unique<RoomEndWindow>(*this))
{
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for several peers in one program.
    const std::string name = "jvroom_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    m_token.assign(name.begin(), name.end());
    const RECT place{0, 0, 200, 100};
    if (!m_room->CreateEx(0, u"JvTestRoom", u"test room", WS_POPUP, place, nullptr, 0))
        return;
    m_mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlockSize, m_token.c_str());
    if (!m_mapping)
        return;
    m_block = static_cast<std::uint8_t*>(MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, kBlockSize));
    if (!m_block)
        return;
    std::memset(m_block, 0, kBlockSize);
    Record block(kBlockSize);
    const std::uint32_t room = HandleValue(m_room->m_hWnd);
    // One window plays both main frame and room. Offset 4 stays 0 until a client window is entered
    // there, which WaitForLink looks for.
    block.u16(0, kBlockSize).u32(8, room).u32(12, room);
    std::memcpy(m_block, block.bytes.data(), kBlockSize);
}

LobbyChannelPeer::~LobbyChannelPeer()
{
    // The client has to be gone before the block and the window it talks to are taken away.
    KillClient();
    if (m_block)
        UnmapViewOfFile(m_block);
    if (m_mapping)
        CloseHandle(m_mapping);
    if (m_room && m_room->m_hWnd)
        m_room->DestroyWindow();
    WindowTesting::ProcessPendingMessages();
}

HWND LobbyChannelPeer::RoomWindow() const
{
    return m_room ? m_room->m_hWnd : nullptr;
}

std::uint32_t LobbyChannelPeer::BlockClientWindow() const
{
    if (!m_block)
        return 0;
    // The top byte is widened before the shift, since a value of 0x80 or more shifted by 24 would
    // not fit a signed int.
    return std::uint32_t(m_block[4] | (m_block[5] << 8) | (m_block[6] << 16) | (std::uint32_t(m_block[7]) << 24));
}

void LobbyChannelPeer::CloseRoom()
{
    if (m_room && m_room->m_hWnd)
        m_room->DestroyWindow();
}

// The server type is read from serverInfo here, so set it before the call. Arguments given by the
// caller replace both switches and go out unquoted.
bool LobbyChannelPeer::StartClient(const std::u16string& program, std::optional<std::u16string> arguments)
{
    std::u16string line = QuoteCommandLineArgument(program) + u" ";
    if (arguments) {
        line += *arguments;
    } else {
        const std::string type = std::to_string(serverInfo.serverType);
        line += u"/RoomToken:" + m_token + u" /ServerType:" + std::u16string(type.begin(), type.end());
    }
    STARTUPINFO startup;
    startup.cb = sizeof(startup);
    return CreateProcess(nullptr, line.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &m_process) != FALSE;
}

bool LobbyChannelPeer::WaitForLink(int milliseconds)
{
    return WindowTesting::ProcessUntil(
        [&] { return m_client && BlockClientWindow() == HandleValue(m_client); }, milliseconds);
}

// Polls with a zero timeout so that window messages are still handled meanwhile; a client that
// sends to the room while closing would otherwise wait on this thread. No value means either no
// process or one still running.
std::optional<DWORD> LobbyChannelPeer::WaitForExit(int milliseconds)
{
    if (!m_process.hProcess)
        return std::nullopt;
    const bool ended = WindowTesting::ProcessUntil(
        [&] { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0; }, milliseconds);
    if (!ended)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(m_process.hProcess, &code);
    return code;
}

bool LobbyChannelPeer::ClientRunning() const
{
    return m_process.hProcess && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT;
}

void LobbyChannelPeer::KillClient()
{
    if (!m_process.hProcess)
        return;
    if (ClientRunning())
        TerminateProcess(m_process.hProcess, 0);
    // TerminateProcess returns before the process has ended, hence the wait. Clearing m_process
    // afterwards makes a second call harmless but drops the exit code, so call WaitForExit earlier
    // if the code matters.
    WaitForSingleObject(m_process.hProcess, INFINITE);
    CloseHandle(m_process.hProcess);
    m_process = PROCESS_INFORMATION{};
}

LRESULT LobbyChannelPeer::SendRaw(std::uint32_t dataWord, const Bytes& bytes)
{
    if (!m_client || !m_room)
        return 0;
    COPYDATASTRUCT data{dataWord, DWORD(bytes.size()), const_cast<std::uint8_t*>(bytes.data())};
    // SendMessage returns after the client has handled the message, so the local structure and the
    // bytes stay valid for as long as they are needed.
    return ::SendMessage(m_client, WM_COPYDATA, WPARAM(HandleValue(m_room->m_hWnd)), reinterpret_cast<LPARAM>(&data));
}

// The size word includes the head: 188 data bytes give 196. No upper limit is applied here.
LRESULT LobbyChannelPeer::Send(std::uint16_t main, std::uint16_t sub, const Bytes& data)
{
    Record head(kHead);
    head.u16(0, 1).u16(2, std::uint16_t(kHead + data.size())).u16(4, main).u16(6, sub);
    Bytes packet = head.bytes;
    packet.insert(packet.end(), data.begin(), data.end());
    return SendRaw(kDataWord, packet);
}

LRESULT LobbyChannelPeer::SendServerMessage(std::uint16_t main, std::uint16_t sub, const Bytes& data)
{
    Bytes message = Record(4).u16(0, main).u16(2, sub).bytes;
    message.insert(message.end(), data.begin(), data.end());
    return Send(1, 2, message);
}

// The scan restarts at `from` on each poll, so a message that came earlier matches at once. Pass
// Messages().size() taken before an action to see just its results. The match is copied out, as
// m_received may reallocate when more arrives.
std::optional<Received> LobbyChannelPeer::WaitFor(const std::function<bool(const Received&)>& match,
                                                  int milliseconds, std::size_t from)
{
    std::optional<Received> found;
    WindowTesting::ProcessUntil(
        [&] {
            for (std::size_t i = from; i < m_received.size(); ++i) {
                if (match(m_received[i])) {
                    found = m_received[i];
                    return true;
                }
            }
            return false;
        },
        milliseconds);
    return found;
}

std::optional<Received> LobbyChannelPeer::WaitForRelay(std::uint16_t serverMain, std::uint16_t serverSub,
                                                       int milliseconds, std::size_t from)
{
    return WaitFor(
        [&](const Received& r) {
            return r.main == 1 && r.sub == 1 && r.serverMain == serverMain && r.serverSub == serverSub;
        },
        milliseconds, from);
}

bool LobbyChannelPeer::OnCopyData(HWND sender, std::uint32_t dataWord, const std::uint8_t* bytes, std::size_t size)
{
    // The order matters: length and pointer are tested before Get16 reads the head.
    if (dataWord != kDataWord || size < kHead || size > kMaxPacket || !bytes || Get16(bytes) != 1 ||
        Get16(bytes + 2) != size) {
        ++m_malformed;
        return false;
    }
    Received message;
    message.main = Get16(bytes + 4);
    message.sub = Get16(bytes + 6);
    message.data.assign(bytes + kHead, bytes + size);
    // A relay carries the game server's command in its first 4 bytes: 66 00 05 00 is main 102, sub
    // 5, and the rest is serverData.
    if (message.main == 1 && message.sub == 1) {
        if (message.data.size() < 4) {
            ++m_malformed;
            return false;
        }
        message.serverMain = Get16(message.data.data());
        message.serverSub = Get16(message.data.data() + 2);
        message.serverData.assign(message.data.begin() + 4, message.data.end());
    }
    // Like the room: only the linked client speaks, except for its ready.
    const bool ready = message.main == 0 && message.sub == 1;
    if (!ready && sender != m_client) {
        ++m_malformed;
        return false;
    }
    if (ready)
        m_client = sender;
    // Stored before answering, so that anything the client sends while it handles the answer is
    // listed after its ready.
    m_received.push_back(std::move(message));
    if (ready && answerReady)
        AnswerReady();
    return true;
}

// Runs while the client is still inside the send of its ready. The server information goes first
// because a channel reader refuses 4/1 without it.
void LobbyChannelPeer::AnswerReady()
{
    Send(2, 1, ServerInfoRecord(serverInfo));
    for (const User& user : tableUsers)
        Send(3, 1, UserRecord(user));
    Send(4, 1);
}

}
