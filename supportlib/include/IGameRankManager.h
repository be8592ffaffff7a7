// The level names of players by score, as the lobby sees them: a 64-bit
// value (treasure or experience) becomes a level name or a level index from
// the level tables of Images/Room/TableConfig.ini. Created by
// CreateGameRankManager of Lobbykit.
#pragma once

#include "GameBase.h"
#include "WinTypes.h"

// {850E5617-4EAB-4F2E-AE11-EFA32265E0C2}
inline constexpr GUID IID_IGameRankManager = {0x850E5617, 0x4EAB, 0x4F2E, {0xAE, 0x11, 0xEF, 0xA3, 0x22, 0x65, 0xE0, 0xC2}};
constexpr BYTE VER_IGameRankManager_Main = 1;
// The version the lobby asks for.
constexpr DWORD VER_IGameRankManager = 0x01010100;

class IGameRankManager : public IGameBase {
public:
    // The level name of the value. Types 2, 4 and 8 always use the common
    // table; any other type prefers the game kind's own table. The text is
    // owned by the service and stays valid until its table is read again.
    virtual const WCHAR* GetRankName(WORD kindId, LONGLONG value, WORD type) = 0;
    // The level index of the value in the common table (-1 for an empty
    // table); the first two arguments are not used.
    virtual int GetRankIndex(WORD kindId, WORD type, LONGLONG value) = 0;

protected:
    virtual ~IGameRankManager() = default;
};
