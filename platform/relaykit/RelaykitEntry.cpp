// The exported factory of Relaykit.so: a new download service, asked for
// the requested interface; any failure ends in a null result.
#include <new>

#include "GameBase.h"

#include "DownLoadService.h"

extern "C" __attribute__((visibility("default"))) void* CreateDownLoadService(const GUID& iid, DWORD version)
{
    try {
        auto* service = new (std::nothrow) CDownLoadService();
        if (!service)
            return nullptr;
        if (void* face = service->QueryInterface(iid, version))
            return face;
        service->Release();
    } catch (...) {
    }
    return nullptr;
}
