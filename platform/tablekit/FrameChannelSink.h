// What the game window's link to its room (FrameChannel) tells the window
// that holds it, and the little it asks of it. The channel knows no dialog:
// CGameFrameDlg implements this, and a test implements it to record.
#pragma once

#include "WinTypes.h"
#include "WindowHandle.h"

class IFrameChannelSink {
public:
    // The window whose handle the room knows as the client's; null before
    // it is made.
    virtual HWND ChannelWindow() const = 0;
    // Whether the player lets others watch, for the scene request.
    virtual bool AllowsLookOn() const = 0;

    // The table's users or the server information changed.
    virtual void OnTableUsersChanged() = 0;
    // What the table view shows changed: a user, a start or an end.
    virtual void OnTableViewChanged() = 0;
    // The room's first set-up has ended: the window shows.
    virtual void OnFirstSetUpEnded() = 0;
    // The room asked the client to close.
    virtual void OnCloseRequested() = 0;
    // A frame message (main 102) or a game message (main 100) of the game
    // server; the result is the channel message's result.
    virtual bool OnFrameMessage(WORD sub, const BYTE* data, WORD size) = 0;
    virtual bool OnGameMessage(WORD sub, const BYTE* data, WORD size) = 0;

protected:
    ~IFrameChannelSink() = default;
};
