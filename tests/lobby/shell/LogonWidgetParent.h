// A parent window for the logon widgets' tests: a frame stand-in that also
// records the control notifications it is sent (WM_COMMAND and WM_NOTIFY).
#pragma once

#include <vector>

#include "WindowTestSupport.h"

struct ReceivedNotification {
    UINT message;   // WM_COMMAND or WM_NOTIFY
    UINT id;
    UINT code;
};

class NotificationRecorder : public FrameStandIn {
public:
    std::vector<ReceivedNotification> notifications;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam != 0)
            notifications.push_back({message, LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam))});
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            notifications.push_back({message, UINT(header->idFrom), header->code});
        }
        return FrameStandIn::WindowProc(message, wParam, lParam);
    }
};
