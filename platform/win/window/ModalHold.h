// What a modal window holds while it runs. The platform's class library
// disables the modal window's owner and the owner's top-level window for the
// window's life; the other shown windows of the program are held as well,
// so that a modeless window open beside the owner (a bank page, a private
// conversation) takes no input either. Only the modal window, and what it
// owns itself, takes input while it is up.
#pragma once

#include <vector>

#include "WindowHandle.h"

class ModalHold {
public:
    // Disables `owner` (may be none), its top-level owner and every other
    // shown top-level window of the program that is enabled now.
    explicit ModalHold(HWND owner);
    ~ModalHold();
    ModalHold(const ModalHold&) = delete;
    ModalHold& operator=(const ModalHold&) = delete;

    // Enables again the windows this hold disabled that are still there and
    // still disabled; the hold then holds nothing.
    void Release();

private:
    std::vector<HWND> m_held;
};
