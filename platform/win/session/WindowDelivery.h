// The hook through which the session transport hands a message from another
// program to a window of this program. The window layer implements it: it
// finds the local window, runs its window procedure (for WM_COPYDATA with a
// copy-data record built from dataWord and data, and the sender handle as
// wParam) and gives back the result.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "WindowRecord.h"

enum class DeliveryKind {
    Posted,       // PostMessage: the result is not used
    Sent,         // SendMessage of WM_COPYDATA or WM_CLOSE: the sender waits for the result (a
                  // notify-send arrives the same way; its result goes nowhere)
    Show,         // ShowWindow(wParam as the show command): the result is the previous visibility
    Foreground,   // SetForegroundWindow: the result is nonzero on success
};

struct DeliveredMessage {
    DeliveryKind kind = DeliveryKind::Posted;
    WindowHandle target = 0;
    // The sender's window, checked to belong to the sending process; 0 when
    // the sender named none.
    WindowHandle sender = 0;
    // The sending process, as the socket reports it (SO_PEERCRED).
    std::uint32_t senderProcessId = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD dataWord = 0;
    // Valid only during the delivery call.
    std::span<const std::uint8_t> data;
};

class IWindowDelivery {
public:
    virtual ~IWindowDelivery() = default;
    // The window procedure's result, or nothing when `target` is not a
    // window of this program (the sender then learns that it was refused).
    virtual std::optional<LRESULT> DeliverToWindow(const DeliveredMessage& message) = 0;
};
