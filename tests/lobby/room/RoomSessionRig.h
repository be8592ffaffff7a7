// What the room session's tests and its fuzz target share: a socket that
// records what the room sends, a view that records every window effect as
// a line of text, a game-client link that records what the room tells the
// client, and a rig that puts a session together. Plain C++ (no test
// framework), so the fuzz target uses it too.
#pragma once

#include <string>
#include <vector>

#include "IClientSocket.h"
#include "WinTypes.h"

#include "GameClientLink.h"
#include "LobbyUser.h"
#include "RoomServerRecords.h"
#include "RoomSession.h"
#include "RoomSessionView.h"
#include "ServerOption.h"

class RecordingRoomSocket final : public IClientSocket {
public:
    struct Sent {
        WORD main = 0;
        WORD sub = 0;
        std::vector<BYTE> data;
    };

    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
    void ApplyProxy(const ProxySettings& proxy) override { proxies.push_back(proxy); }
    bool BindSink(IGameBase* object) override;
    DWORD CountReceivedPackets() override { return 0; }
    bool Connect(const WCHAR*, WORD) override { return false; }
    bool ConnectIP(DWORD address, WORD port) override;
    bool SendData(WORD main, WORD sub, const void* data, WORD size) override;
    bool SendData(WORD main, WORD sub) override;
    void Close(bool) override { ++closeCount; }

    // The requests sent with that main and sub command, in order.
    std::vector<Sent> SentWith(WORD main, WORD sub) const;

    IClientSocketSink* sink = nullptr;
    std::vector<Sent> sent;
    std::vector<ProxySettings> proxies;
    std::vector<std::pair<DWORD, WORD>> connects;
    int closeCount = 0;
};

class RecordingRoomView final : public IRoomSessionView {
public:
    int ShowRoomMessage(const std::u16string& text, UINT flags) override;
    void ShowPlainMessage(const std::u16string& text) override { record("plain " + utf8(text)); }
    void ShowSystemLine(const std::u16string& text) override { record("system " + utf8(text)); }
    void ShowColouredText(const std::u16string& text, COLORREF) override { record("coloured " + utf8(text)); }
    void ShowMessageText(const std::u16string& text, COLORREF) override { record("message " + utf8(text)); }
    void ShowChatLine(const std::u16string& sender, const std::u16string& text, COLORREF) override
    {
        record("chat " + utf8(sender) + ": " + utf8(text));
    }
    void ShowWhisperLine(const std::u16string& sender, const std::u16string& target, const std::u16string& text,
                         COLORREF) override
    {
        record("whisper " + utf8(sender) + ">" + utf8(target) + ": " + utf8(text));
    }
    bool AskTablePassword(std::u16string& password) override;
    void CloseWaitWindow() override { record("close wait"); }
    void ShowRoom() override { record("show room"); }
    void RemoveRoom() override { record("remove room"); }
    void RequestClientDownload() override { record("download"); }
    void OpenMatchSignUp() override { record("match sign-up"); }
    void UpdateServerOnline(DWORD count) override { record("online " + std::to_string(count)); }
    void UpdateKindOnline(WORD kind, DWORD count) override
    {
        record("kind online " + std::to_string(kind) + " " + std::to_string(count));
    }
    void UpdateTotalOnline(DWORD count) override { record("total online " + std::to_string(count)); }
    void RepaintTitle() override {}
    void RepaintUserPanel() override { record("user panel"); }
    int LookupCompanionRelation(DWORD) override { return companionRelation; }
    void RequestUserFace(DWORD) override {}
    void SetUserListRoom(const RoomServerInfo&) override {}
    void SetUserColumns(const BYTE*, WORD size) override { record("columns " + std::to_string(size)); }
    void UserListAdd(IUserItem*) override { ++listRows; }
    void UserListRefresh(IUserItem*) override { ++listRefreshes; }
    void UserListRemove(IUserItem*) override { --listRows; }
    void UserListClear() override { listRows = 0; }
    bool CreateTableGrid(const RoomServerInfo& info) override;
    void SetGridShowUsers(bool) override {}
    void RedrawTable(WORD) override {}
    void ScrollToTable(WORD) override {}
    void BlinkChair(WORD table, WORD chair) override
    {
        blinks.push_back("chair " + std::to_string(table) + " " + std::to_string(chair));
    }
    void BlinkTable(WORD table) override { blinks.push_back("table " + std::to_string(table)); }
    void SetStartButton(WORD table, WORD chair) override { startButton = {table, chair}; }
    void HideStartButton() override {}
    void StartTimer(UINT id, UINT ms) override { record("timer " + std::to_string(id) + " " + std::to_string(ms)); }
    void StopTimer(UINT id) override { record("kill timer " + std::to_string(id)); }

    static std::string utf8(const std::u16string& text);
    void record(std::string line) { events.push_back(std::move(line)); }
    bool Saw(const std::string& line) const;

    std::vector<std::string> events;
    // What the grid was asked to blink: "chair <table> <chair>" or "table <table>".
    std::vector<std::string> blinks;
    // Answers the view gives.
    int messageAnswer = 1;
    bool passwordGiven = true;
    std::u16string passwordToGive = u"secret";
    bool gridCreates = true;
    int companionRelation = -1;
    WORD tableFace = 1;
    // What the room set up.
    int listRows = 0;
    int listRefreshes = 0;
    std::pair<WORD, WORD> startButton {0xFFFF, 0xFFFF};
    RoomSession* session = nullptr;
};

class RecordingClientLink final : public IGameClientLink {
public:
    WORD LaunchGameClient() override
    {
        calls.push_back("launch");
        return launchAnswer;
    }
    void StopGameClient() override { calls.push_back("stop"); }
    bool RelayGameMessage(DWORD command, const BYTE*, WORD size) override
    {
        if (size > 5120)
            return false;
        calls.push_back("relay " + std::to_string(command & 0xFFFF) + "/" + std::to_string(command >> 16));
        return true;
    }
    void SendUserInfo(IUserItem* user) override;
    void SendUserStatus(DWORD userId, WORD, BYTE status, WORD) override
    {
        calls.push_back("status " + std::to_string(userId) + " " + std::to_string(status));
    }
    void SendUserScore(const UserScoreNotice& notice) override
    {
        calls.push_back("score " + std::to_string(notice.userId));
        scores.push_back(notice);
    }
    void SendGameStarted(bool started) override { calls.push_back(started ? "started" : "ended"); }

    std::vector<std::string> calls;
    // The score notices the client was given, whole.
    std::vector<UserScoreNotice> scores;
    WORD launchAnswer = 1;
};

// A room with the player (user id 1000) logged on.
struct RoomSessionRig {
    explicit RoomSessionRig(bool startOnRequest = false, WORD kindId = 20025, SeatLimits limits = {});

    bool Deliver(WORD main, WORD sub, const std::vector<BYTE>& data = {});
    // Logon accepted, server information with `tables` tables of `chairs`
    // chairs, configuration complete, the player's own record, the logon
    // finished: the room serves.
    void ServeRoom(WORD tables = 10, WORD chairs = 4, BYTE ruleByte = 0, BYTE antiCheat = 0);
    // Main 2 sub 100 for a user with the given seat, status and name.
    bool UserComes(DWORD userId, WORD table, WORD chair, BYTE status, std::u16string_view name = u"user",
                   DWORD masterRight = 0);
    bool StatusChanges(DWORD userId, WORD table, WORD chair, BYTE status);

    tagLobbyUser lobbyUser;
    CServerOption serverOption {1, nullptr};
    RecordingRoomSocket socket;
    RecordingRoomView view;
    RecordingClientLink client;
    RoomSession session;
};

// The bytes of a user-arrival record (main 2 sub 100), written from the
// record table.
std::vector<BYTE> UserComeRecord(DWORD userId, WORD table, WORD chair, BYTE status, std::u16string_view name,
                                 DWORD masterRight = 0);
