/*
 * Stands in for the room's socket, window and game client by keeping what the session asks of them
 * in plain vectors, and builds the server's messages byte by byte. Requests from the session end
 * up in the socket's list and window effects in the view's event lines, where a test reads them
 * back. In the other direction, the rig hands records straight to the session's message handler,
 * so no network is involved. ServeRoom has to run before messages that need a serving room.
 */
#include "RoomSessionRig.h"

#include <algorithm>

#include "ByteBuilder.h"
#include "RoomCommands.h"
#include "TextCodec.h"

using testbytes::put;

bool RecordingRoomSocket::BindSink(IGameBase* object)
{
    if (object == nullptr)
        return false;
    // An object that lacks the sink interface leaves this null, which the return value reports as
    // a failed bind.
    sink = static_cast<IClientSocketSink*>(object->QueryInterface(IID_IClientSocketSink, VER_IClientSocketSink));
    return sink != nullptr;
}

bool RecordingRoomSocket::ConnectIP(DWORD address, WORD port)
{
    connects.emplace_back(address, port);
    return true;
}

bool RecordingRoomSocket::SendData(WORD main, WORD sub, const void* data, WORD size)
{
    const BYTE* bytes = static_cast<const BYTE*>(data);
    // The bytes are copied, so a recorded request stays readable after the caller's buffer is
    // gone.
    sent.push_back({main, sub, std::vector<BYTE>(bytes, bytes + size)});
    return true;
}

bool RecordingRoomSocket::SendData(WORD main, WORD sub)
{
    sent.push_back({main, sub, {}});
    return true;
}

std::vector<RecordingRoomSocket::Sent> RecordingRoomSocket::SentWith(WORD main, WORD sub) const
{
    std::vector<Sent> out;
    for (const Sent& s : sent)
        if (s.main == main && s.sub == sub)
            out.push_back(s);
    return out;
}

std::string RecordingRoomView::utf8(const std::u16string& text)
{
    return Utf16ToUtf8(text);
}

int RecordingRoomView::ShowRoomMessage(const std::u16string& text, UINT flags)
{
    // The flags are written in decimal: flags 16 with text "hi" gives "box 16 hi".
    record("box " + std::to_string(flags) + " " + utf8(text));
    return messageAnswer;
}

bool RecordingRoomView::AskTablePassword(std::u16string& password)
{
    record("password prompt");
    // On refusal the caller's string is left untouched.
    if (passwordGiven)
        password = passwordToGive;
    return passwordGiven;
}

bool RecordingRoomView::CreateTableGrid(const RoomServerInfo& info)
{
    if (!gridCreates)
        return false;
    if (session)
        session->Tables().Init(info.tableCount, info.chairCount, tableFace);
    return true;
}

bool RecordingRoomView::Saw(const std::string& line) const
{
    // Matches a whole event line, not a part of one.
    return std::find(events.begin(), events.end(), line) != events.end();
}

void RecordingClientLink::SendUserInfo(IUserItem* user)
{
    calls.push_back("user " + std::to_string(user->GetUserId()));
}

std::vector<BYTE> UserComeRecord(DWORD userId, WORD table, WORD chair, BYTE status, std::u16string_view name,
                                 DWORD masterRight)
{
    // The fixed part is 80 bytes, and fields not written here stay zero. User 1000 gets game id
    // 51000, the same pair the rig gives its own player.
    testbytes::Bytes bytes(80, 0);
    put(bytes, 0, 3, 2);         // face
    put(bytes, 4, userId, 4);
    put(bytes, 8, userId + 50000, 4); // game id
    put(bytes, 16, masterRight, 4);
    put(bytes, 26, table, 2);
    put(bytes, 28, chair, 2);
    put(bytes, 30, 20, 2);       // network delay
    put(bytes, 32, status, 1);
    put(bytes, 48, 5000, 8);     // game coins
    // The name has variable length, so it follows the fixed part as an item with tag 2.
    testbytes::appendItem(bytes, 2, testbytes::text(name));
    return bytes;
}

RoomSessionRig::RoomSessionRig(bool startOnRequest, WORD kindId, SeatLimits limits)
    : session(view, RoomSessionContext {lobbyUser, serverOption, limits, 0x06000001, u"SERIAL", kindId, startOnRequest, {}})
{
    lobbyUser.userId = 1000;
    lobbyUser.gameId = 51000;
    view.session = &session;
    session.SetSocket(&socket);
    session.SetGameClientLink(&client);
    session.BindSinks();
}

bool RoomSessionRig::Deliver(WORD main, WORD sub, const std::vector<BYTE>& data)
{
    // The size is narrowed to a WORD, so data must stay within 65535 bytes.
    return session.OnServerMessage(CommandWord(main, sub), data.data(), static_cast<WORD>(data.size()), &socket);
}

void RoomSessionRig::ServeRoom(WORD tables, WORD chairs, BYTE ruleByte, BYTE antiCheat)
{
    session.ConnectRoomServer(0x0100007F, 9100, {});
    session.OnConnectResult(0, u"", &socket);
    Deliver(1, 100, std::vector<BYTE>(16, 0));
    testbytes::Bytes info(16, 0);
    // Equals the constructor's default kindId, and does not follow a different one passed there.
    put(info, 0, 20025, 2);
    put(info, 4, tables, 2);
    put(info, 6, chairs, 2);
    put(info, 12, ruleByte, 1);
    put(info, 13, antiCheat, 1);
    Deliver(3, 100, info);
    Deliver(3, 104);
    // Id 1000 matches lobbyUser, which makes this the player's own record; 0xFFFF for both table
    // and chair means not seated.
    UserComes(1000, 0xFFFF, 0xFFFF, 1, u"me");
    Deliver(1, 102);
}

bool RoomSessionRig::UserComes(DWORD userId, WORD table, WORD chair, BYTE status, std::u16string_view name,
                               DWORD masterRight)
{
    return Deliver(2, 100, UserComeRecord(userId, table, chair, status, name, masterRight));
}

bool RoomSessionRig::StatusChanges(DWORD userId, WORD table, WORD chair, BYTE status)
{
    // The seat sits at offsets 4 and 6 here, not at 26 and 28 as in the arrival record.
    testbytes::Bytes bytes(12, 0);
    put(bytes, 0, userId, 4);
    put(bytes, 4, table, 2);
    put(bytes, 6, chair, 2);
    put(bytes, 8, 20, 2);
    put(bytes, 10, status, 1);
    return Deliver(2, 101, bytes);
}
