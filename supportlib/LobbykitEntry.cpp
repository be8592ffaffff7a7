// The exported factories of Lobbykit.so. Each makes a new object, asks it
// for the requested interface and hands that out; any failure, thrown or
// not, ends in a null result.
#include <new>

#include "GameBase.h"

#include "CompanionManager.h"
#include "GameRankManager.h"
#include "UserFaceRes.h"

#define LOBBYKIT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

template <typename Object>
void* createInterface(const GUID& iid, DWORD version) noexcept
{
    try {
        Object* object = new (std::nothrow) Object();
        if (!object)
            return nullptr;
        if (void* face = object->QueryInterface(iid, version))
            return face;
        object->Release();
    } catch (...) {
    }
    return nullptr;
}

}

LOBBYKIT_EXPORT void* CreateCompanionManager(const GUID& iid, DWORD version)
{
    return createInterface<CCompanionManager>(iid, version);
}

LOBBYKIT_EXPORT void* CreateGameRankManager(const GUID& iid, DWORD version)
{
    return createInterface<CGameRankManager>(iid, version);
}

LOBBYKIT_EXPORT void* CreateUserFaceRes(const GUID& iid, DWORD version)
{
    return createInterface<CUserFaceRes>(iid, version);
}
