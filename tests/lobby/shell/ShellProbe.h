// The interface of the probe module that the loader tests load: a counted
// object, and factories that lack, return nothing or throw.
#pragma once

#include "GameBase.h"
#include "WinTypes.h"

// {3C1D5E2A-7B40-4F19-9A6E-5D2C8B0F4A13}
inline constexpr GUID IID_IShellProbe = {0x3C1D5E2A, 0x7B40, 0x4F19, {0x9A, 0x6E, 0x5D, 0x2C, 0x8B, 0x0F, 0x4A, 0x13}};
constexpr BYTE VER_IShellProbe_Main = 1;
constexpr DWORD VER_IShellProbe = 0x01010100;

class IShellProbe : public IGameBase {
public:
    virtual int GetSerialNumber() = 0;

protected:
    virtual ~IShellProbe() = default;
};

// Exported by the module besides the factories: how many probes live and
// how many were made since it was loaded.
using ProbeCounter = int (*)();
