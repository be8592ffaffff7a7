// What the tests of the whole lobby share: the lobby's jolvogame.ini in the
// test program's own folder, and stand-ins for the windows of the two
// programs the lobby talks to at start and exit (the flash-game platform
// and the instant-messaging program).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CWnd.h"
#include "FilePaths.h"
#include "WindowApi.h"
#include "WindowTesting.h"

inline std::filesystem::path ProgramFolderPath()
{
    return std::filesystem::path(NativePath(GetProgramFolder()));
}

// Writes the lobby's jolvogame.ini: section System with `systemKeys`
// (lines "KEY=value\n"), nothing else.
inline void WriteLobbyIni(const std::string& systemKeys)
{
    std::ofstream(ProgramFolderPath() / "jolvogame.ini", std::ios::binary | std::ios::trunc)
        << "[System]\n" << systemKeys;
}

// The mark the stand-in platform program leaves when it is started.
inline std::filesystem::path FlashPlatformMark()
{
    return ProgramFolderPath() / "sparkplay-started";
}

struct CopyDataNotice {
    std::uintptr_t dataWord;
    DWORD size;
    std::vector<unsigned char> bytes;
};

// A top-level window titled "sparkplay" that keeps every copy-data record.
class FlashPlatformWindow : public CWnd {
public:
    std::vector<CopyDataNotice> notices;

    BOOL CreateWindowNow()
    {
        return CreateEx(0, u"SparkplayStandIn", u"sparkplay", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }

protected:
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data) override
    {
        const auto* bytes = static_cast<const unsigned char*>(data->lpData);
        notices.push_back({data->dwData, data->cbData, std::vector<unsigned char>(bytes, bytes + data->cbData)});
        return TRUE;
    }
};

// The instant-messaging program's window: class "Miranda", title
// "好友系统"; counts the WM_CLOSE it is sent and stays.
class MessengerWindow : public CWnd {
public:
    int closeRequests = 0;

    BOOL CreateWindowNow()
    {
        return CreateEx(0, u"Miranda", u"好友系统", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            ++closeRequests;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Where `child` stands in `parent`'s client area.
inline CRect PlaceIn(CWnd& parent, CWnd& child)
{
    CRect place;
    child.GetWindowRect(&place);
    parent.ScreenToClient(&place);
    return place;
}

// The lobby's main frame, once made.
inline HWND FindPlazaFrame()
{
    return FindWindow(u"JolvoGamePlaza", nullptr);
}
