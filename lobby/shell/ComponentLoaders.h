// The lobby's component loaders: one per interface that the lobby creates
// from a loadable library. Library names keep the spelling the lobby has
// always used; the platform layer finds them in the program folder.
#pragma once

#include "ComponentLoader.h"
#include "ICompanionManager.h"
#include "IClientSocket.h"
#include "IDownLoadService.h"
#include "IGameRankManager.h"
#include "IUserFaceRes.h"

inline constexpr WCHAR kSupportLibraryName[] = u"Lobbykit.dll";
inline constexpr WCHAR kRelayLibraryName[] = u"Relaykit.dll";
inline constexpr WCHAR kBaseLibraryName[] = u"Basekit.dll";

class CUserFaceResHelper : public CTempldateHelper<IUserFaceRes> {
public:
    CUserFaceResHelper()
        : CTempldateHelper(u"CreateUserFaceRes", kSupportLibraryName, IID_IUserFaceRes, VER_IUserFaceRes)
    {
    }
};

class CGameRankManagerHelper : public CTempldateHelper<IGameRankManager> {
public:
    CGameRankManagerHelper()
        : CTempldateHelper(u"CreateGameRankManager", kSupportLibraryName, IID_IGameRankManager, VER_IGameRankManager)
    {
    }
};

class CCompanionManagerHelper : public CTempldateHelper<ICompanionManager> {
public:
    CCompanionManagerHelper()
        : CTempldateHelper(u"CreateCompanionManager", kSupportLibraryName, IID_ICompanionManager,
                           VER_ICompanionManager)
    {
    }
};

class CDownLoadServiceHelper : public CTempldateHelper<IDownLoadService> {
public:
    CDownLoadServiceHelper()
        : CTempldateHelper(u"CreateDownLoadService", kRelayLibraryName, IID_IDownLoadService, VER_IDownLoadService)
    {
    }
};

class CClientSocketHelper : public CTempldateHelper<IClientSocket> {
public:
    CClientSocketHelper()
        : CTempldateHelper(u"CreateClientSocket", kBaseLibraryName, IID_IClientSocket, VER_IClientSocket)
    {
    }
};
