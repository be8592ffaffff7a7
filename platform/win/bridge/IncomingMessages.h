// Messages from other programs of the session, handed to the windows of
// this program: posted messages are queued for the window (they then pass
// pre-translation like any queued message), WM_COPYDATA and WM_CLOSE run the
// window procedure at once and give its result, and show and foreground
// requests act on the window as ShowWindow and SetForegroundWindow.
//
// A posted message whose parameters this program would read as an address
// (WM_SETTEXT, WM_GETMINMAXINFO, WM_NOTIFY, ...) is refused: a number from
// another program is never an address here.
#pragma once

#include "WindowDelivery.h"

class IncomingMessages final : public IWindowDelivery {
public:
    std::optional<LRESULT> DeliverToWindow(const DeliveredMessage& message) override;
};

// True for the messages below WM_USER whose wParam or lParam points to
// memory of the receiving program.
bool CarriesAddress(UINT message);
