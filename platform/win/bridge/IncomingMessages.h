// Messages from other programs of the session, handed to the windows of
// this program: posted messages are queued for the window (they then pass
// pre-translation like any queued message), WM_COPYDATA and WM_CLOSE run the
// window procedure at once and give its result, and show and foreground
// requests act on the window as ShowWindow and SetForegroundWindow.
//
// A posted message is taken from another program only when both its
// parameters are plain numbers here: below WM_USER only the input, command,
// scroll, close and hot-key messages (a timer message only without a timer
// procedure, whose address this program would call), and from WM_USER on
// the programs' own messages but never a control's: a number from another
// program is never an address here.
#pragma once

#include "WindowDelivery.h"

class IncomingMessages final : public IWindowDelivery {
public:
    std::optional<LRESULT> DeliverToWindow(const DeliveredMessage& message) override;
};

// True when a message with these parameters may be posted to this program
// by another one: false for every message below WM_USER that is not known
// to carry plain numbers only.
bool MayBePostedFromAnotherProgram(UINT message, LPARAM lParam);
