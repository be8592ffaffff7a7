// The exported factory of Basekit.so for the client socket.
#include "ClientSocket.h"

extern "C" __attribute__((visibility("default"))) void* CreateClientSocket(const GUID& iid, DWORD version)
{
    auto* socket = new ClientSocket();
    void* face = socket->QueryInterface(iid, version);
    if (face == nullptr)
        socket->Release();
    return face;
}
