// The base of every interface that crosses a module boundary of the suite,
// its identifiers and the version rule that every QueryInterface applies.
// Plain C++: the interfaces are abstract classes whose slot order is the
// declaration order, created by factories exported from loadable libraries.
#pragma once

#include <cstring>

#include "WinTypes.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16);
using IID = GUID;
using REFGUID = const GUID&;

// Identifiers are compared as whole 16-byte values.
inline bool operator==(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// The sub version that every object of the suite implements.
constexpr BYTE kImplementedSubVersion = 1;

// A version word, from the most significant byte down: format mark (must be
// 1), main version (must equal the interface's), sub version asked (must
// not exceed the implementation's), build (ignored).
constexpr bool IsVersionAccepted(DWORD asked, BYTE mainVersion, BYTE implementedSub = kImplementedSubVersion)
{
    return ((asked >> 24) & 0xFF) == 1 && ((asked >> 16) & 0xFF) == mainVersion
        && ((asked >> 8) & 0xFF) <= implementedSub;
}

// {92D87E91-5A5B-4A45-8CFD-382FE6B32B0B}
inline constexpr GUID IID_IGameBase = {0x92D87E91, 0x5A5B, 0x4A45, {0x8C, 0xFD, 0x38, 0x2F, 0xE6, 0xB3, 0x2B, 0x0B}};
constexpr BYTE VER_IGameBase_Main = 2;

class IGameBase {
public:
    virtual bool IsValid() = 0;
    // Destroys the object when it is valid; always true.
    virtual bool Release() = 0;
    // The asked interface of the same object, or nullptr.
    virtual void* QueryInterface(REFGUID iid, DWORD version) = 0;

protected:
    ~IGameBase() = default;
};

// Factories exported by name from the suite's loadable libraries.
using ComponentFactory = void* (*)(const GUID& iid, DWORD version);

// Answers QueryInterface for one interface and IGameBase, the common case.
// `self` is the object's face of the interface `Interface`.
template <typename Interface>
void* QueryOwnInterface(Interface* self, REFGUID ownIid, BYTE ownMainVersion, REFGUID asked, DWORD version)
{
    if (asked == ownIid && IsVersionAccepted(version, ownMainVersion))
        return self;
    if (asked == IID_IGameBase && IsVersionAccepted(version, VER_IGameBase_Main))
        return static_cast<IGameBase*>(self);
    return nullptr;
}
