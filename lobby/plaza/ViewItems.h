// The views the main frame shows on its right: the plaza page and the room
// of the one open game server. The frame knows them only through these
// interfaces; slot order is the declaration order.
#pragma once

#include "GameBase.h"
#include "WindowHandle.h"
#include "WinTypes.h"

// {B15641A1-B3B0-4D8C-B4AF-A73A5F0CAC54}
inline constexpr GUID IID_IViewItem = {0xB15641A1, 0xB3B0, 0x4D8C, {0xB4, 0xAF, 0xA7, 0x3A, 0x5F, 0x0C, 0xAC, 0x54}};
constexpr BYTE VER_IViewItem_Main = 1;

class IViewItem : public IGameBase {
public:
    // The view's window, which the frame places, shows and hides.
    virtual HWND GetViewWindow() = 0;

protected:
    ~IViewItem() = default;
};

// {9538925B-19A8-433B-A42A-9D235F727981}
inline constexpr GUID IID_IPlazaViewItem = {0x9538925B, 0x19A8, 0x433B, {0xA4, 0x2A, 0x9D, 0x23, 0x5F, 0x72, 0x79, 0x81}};
constexpr BYTE VER_IPlazaViewItem_Main = 1;

class IPlazaViewItem : public IViewItem {
public:
    // Nobody counts as logged on any more; the logon dialog's window is made
    // when it does not exist, then shown and activated. Always true.
    virtual bool OpenLogonDialog() = 0;
    // Posts the connect command (32774) to the page. Always true.
    virtual bool PostConnectRequest() = 0;

protected:
    ~IPlazaViewItem() = default;
};

// The plaza page's commands that other windows send or post to it.
constexpr UINT kPlazaShowLogonCommand = 32772;
constexpr UINT kPlazaConnectCommand = 32774;
