// IGameClientLink: the room's game-client launcher and copy-data relay as
// the room's message handling uses them. GameClientRelay implements it; the
// room's logic decides when, the link does the starting, stopping and
// sending.
#pragma once

#include "WinTypes.h"

class IUserItem;
struct UserScoreNotice;

// What a launch gave.
enum GameClientLaunch : WORD {
    LAUNCH_FAILED = 0,
    LAUNCH_STARTED = 1,
    LAUNCH_BROUGHT_FORWARD = 2,
};

class IGameClientLink {
public:
    virtual ~IGameClientLink() = default;

    virtual WORD LaunchGameClient() = 0;
    virtual void StopGameClient() = 0;
    // A message of main 100, 101 or 102 for the client: sent when it is
    // linked, else kept while the player holds a seat; false over 5120 bytes.
    virtual bool RelayGameMessage(DWORD command, const BYTE* data, WORD size) = 0;
    // Channel 3/1, 3/2, 3/3, 3/4 and 3/5.
    virtual void SendUserInfo(IUserItem* user) = 0;
    virtual void SendUserStatus(DWORD userId, WORD netDelay, BYTE status, WORD tableFace) = 0;
    virtual void SendUserScore(const UserScoreNotice& notice) = 0;
    virtual void SendGameStarted(bool started) = 0;
};
