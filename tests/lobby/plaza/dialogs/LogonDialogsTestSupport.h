// What the logon dialogs' tests share: a plaza page that records the
// connect requests, and a message box that records what it was asked to
// show instead of waiting for the player.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "ViewItems.h"

class RecordingPlaza : public IPlazaViewItem {
public:
    int connectRequests = 0;

    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
    HWND GetViewWindow() override { return nullptr; }
    bool OpenLogonDialog() override { return true; }
    bool PostConnectRequest() override
    {
        ++connectRequests;
        return true;
    }
};

struct ShownMessage {
    std::u16string text;
    std::u16string caption;
};

class MessageRecorder {
public:
    std::vector<ShownMessage> shown;

    auto Box()
    {
        return [this](LPCTSTR text, LPCTSTR caption) {
            shown.push_back({text ? text : u"", caption ? caption : u""});
            return 1;
        };
    }
};
