// IRoomSessionView: what the room's connection logic asks of the room
// window and of the lobby around it. The room window implements it with its
// chat pane, message box, user list, table grid and the frame's calls;
// tests record it. Message boxes are modal and keep the socket running.
#pragma once

#include <string>

#include "WinTypes.h"

class IUserItem;
struct RoomServerInfo;

// What the room's message box answers: OK (or the close button) is 1, the
// cancel button or the count-down running out 2.
constexpr int kRoomMessageOk = 1;

class IRoomSessionView {
public:
    virtual ~IRoomSessionView() = default;

    // The room's skinned message box with its flags; returns 1 or 2.
    virtual int ShowRoomMessage(const std::u16string& text, UINT flags) = 0;
    // A plain system message box (main 2 sub 109).
    virtual void ShowPlainMessage(const std::u16string& text) = 0;
    // The chat pane's lines, as the message proxy writes them.
    virtual void ShowSystemLine(const std::u16string& text) = 0;
    virtual void ShowColouredText(const std::u16string& text, COLORREF colour) = 0;
    virtual void ShowMessageText(const std::u16string& text, COLORREF colour) = 0;
    virtual void ShowChatLine(const std::u16string& sender, const std::u16string& text, COLORREF colour) = 0;
    virtual void ShowWhisperLine(const std::u16string& sender, const std::u16string& target, const std::u16string& text,
                                 COLORREF colour) = 0;
    // The table password prompt; false when the player cancels.
    virtual bool AskTablePassword(std::u16string& password) = 0;

    // The frame's side.
    virtual void CloseWaitWindow() = 0;
    virtual void ShowRoom() = 0;
    virtual void RemoveRoom() = 0;
    virtual void RequestClientDownload() = 0;
    // The match sign-up page after a logon refused with code 100.
    virtual void OpenMatchSignUp() = 0;
    // The server tree's online counts.
    virtual void UpdateServerOnline(DWORD count) = 0;
    virtual void UpdateKindOnline(WORD kindId, DWORD count) = 0;
    virtual void UpdateTotalOnline(DWORD count) = 0;
    virtual void RepaintTitle() = 0;
    // The user panel of the frame, after the player's coins changed.
    virtual void RepaintUserPanel() = 0;

    // The relation that the friends store keeps for a game id, or -1 when
    // it does not know the user.
    virtual int LookupCompanionRelation(DWORD gameId) = 0;
    // Asks the photo loaders for a user's picture.
    virtual void RequestUserFace(DWORD userId) = 0;

    // The user list and the grid.
    virtual void SetUserListRoom(const RoomServerInfo& info) = 0;
    virtual void SetUserColumns(const BYTE* message, WORD size) = 0;
    virtual void UserListAdd(IUserItem* user) = 0;
    virtual void UserListRefresh(IUserItem* user) = 0;
    virtual void UserListRemove(IUserItem* user) = 0;
    virtual void UserListClear() = 0;
    // Creates and lays out the grid for the room's tables; false when the
    // game's table resources are missing.
    virtual bool CreateTableGrid(const RoomServerInfo& info) = 0;
    virtual void SetGridShowUsers(bool show) = 0;
    virtual void RedrawTable(WORD table) = 0;
    virtual void ScrollToTable(WORD table) = 0;
    virtual void BlinkChair(WORD table, WORD chair) = 0;
    virtual void BlinkTable(WORD table) = 0;
    // The start button at a chair, or off the grid with 0xFFFF.
    virtual void SetStartButton(WORD table, WORD chair) = 0;
    virtual void HideStartButton() = 0;

    // Window timers of the room.
    virtual void StartTimer(UINT id, UINT milliseconds) = 0;
    virtual void StopTimer(UINT id) = 0;
};
