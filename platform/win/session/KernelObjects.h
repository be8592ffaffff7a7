// The process-wide table behind HANDLE values for the objects of this layer
// that the code opens and closes with CloseHandle (file mappings and
// processes). A HANDLE is a key into the table, never an address, so a
// closed or made-up handle is refused instead of being followed. Objects are
// shared pointers: a call that is using one keeps it alive even when another
// thread closes its handle meanwhile.
#pragma once

#include <memory>

#include "WinTypes.h"

#ifndef INVALID_HANDLE_VALUE
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))
#endif

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// A new handle for the object.
HANDLE AddKernelObject(std::shared_ptr<KernelObject> object);
// The object behind a handle, or null when the handle is not open or holds
// another kind of object.
std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle);
template <typename Kind> std::shared_ptr<Kind> FindKernelObjectOf(HANDLE handle)
{
    return std::dynamic_pointer_cast<Kind>(FindKernelObject(handle));
}

// Closes the handle; the object ends when no call uses it any more. FALSE
// with ERROR_INVALID_HANDLE for a handle that is not open.
BOOL CloseHandle(HANDLE handle);
