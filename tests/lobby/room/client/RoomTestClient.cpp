// The tests' own game client: a headless program that plays the client's
// end of the copy-data channel as the game-client frame does. It opens the
// shared block named by /RoomToken:, writes its window into it, sends the
// ready message and logs every channel message it receives, one line each
// ("main/sub size"), to the file that JV_TEST_CLIENT_LOG names. Every game
// message (1/2) is sent back to the room as a request (1/1) with the same
// command and data, so a test sees the road both ways. On 4/2 it ends.
//
// JV_TEST_CLIENT_MODE changes its manners: "deaf" never ends on 4/2 (the
// room must end it), "die" ends before it links, "crash" ends without its
// closing message as soon as its set-up is complete (4/1), and "play" sends nothing
// back but plays the frame's opening instead: the scene request (102/1)
// after each 4/1 and the ready message (102/2) once the scene (102/101)
// has come.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "CWinApp.h"
#include "CWnd.h"
#include "CommandLine.h"
#include "Processes.h"
#include "SessionWindows.h"
#include "SharedMemory.h"
#include "WindowApi.h"
#include "WindowTesting.h"

namespace {

// Read once: the mode and the log stay for the program's life, and a game
// message should cost the client no more than its answer.
const std::string& Mode()
{
    static const std::string mode = std::getenv("JV_TEST_CLIENT_MODE") ? std::getenv("JV_TEST_CLIENT_MODE") : "";
    return mode;
}

const char* LogPath()
{
    static const char* const path = std::getenv("JV_TEST_CLIENT_LOG");
    return path;
}

void Log(const std::string& line)
{
    if (FILE* out = LogPath() ? std::fopen(LogPath(), "a") : nullptr) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
    }
}

class ClientWindow : public CWnd {
public:
    HWND room = nullptr;

    // A game's message to its server goes without a wait for the room's
    // answer (waitForRoom false), as the game frame sends it.
    bool Send(WORD main, WORD sub, const BYTE* data, size_t size, bool waitForRoom = true)
    {
        BYTE bytes[5136];
        if (8 + size > sizeof(bytes))
            return false;
        WriteU16(bytes, 0, 1);
        WriteU16(bytes, 2, WORD(8 + size));
        WriteU16(bytes, 4, main);
        WriteU16(bytes, 6, sub);
        if (size > 0)
            std::memcpy(bytes + 8, data, size);
        COPYDATASTRUCT message {1, DWORD(8 + size), bytes};
        const LPARAM record = reinterpret_cast<LPARAM>(&message);
        if (!waitForRoom)
            return ::SendNotifyMessage(room, WM_COPYDATA, WPARAM(HandleValue(m_hWnd)), record) != FALSE;
        return ::SendMessage(room, WM_COPYDATA, WPARAM(HandleValue(m_hWnd)), record) != 0;
    }

    bool Send(WORD main, WORD sub, const std::vector<BYTE>& data = {}) { return Send(main, sub, data.data(), data.size()); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_COPYDATA)
            return CWnd::WindowProc(message, wParam, lParam);
        const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data.dwData != 1 || data.cbData < 8)
            return FALSE;
        const BYTE* bytes = static_cast<const BYTE*>(data.lpData);
        const WORD main = ReadU16(bytes, 4);
        const WORD sub = ReadU16(bytes, 6);
        const BYTE* body = bytes + 8;
        const size_t bodySize = data.cbData - 8;
        if (LogPath()) {
            std::string line = std::to_string(main) + "/" + std::to_string(sub) + " " + std::to_string(bodySize);
            if (main == 1 && sub == 2 && bodySize >= 4)
                line += " cmd " + std::to_string(ReadU16(body, 0)) + "/" + std::to_string(ReadU16(body, 2));
            Log(line);
        }
        const bool play = Mode() == "play";
        if (Mode() == "crash" && main == 4 && sub == 1) {
            std::_Exit(3);
        } else if (play && main == 4 && sub == 1) {
            Send(1, 1, {102, 0, 1, 0, 0, 0, 0, 0});
        } else if (play && main == 1 && sub == 2 && bodySize >= 4 && ReadU32(body, 0) == (102u | (101u << 16))) {
            Send(1, 1, {102, 0, 2, 0});
        } else if (!play && main == 1 && sub == 2 && bodySize >= 4) {
            // Back to the server: u16 main, u16 sub, the data.
            Send(1, 1, body, bodySize, false);
        } else if (main == 4 && sub == 2 && Mode() != "deaf") {
            PostMessage(WM_CLOSE);
        }
        return TRUE;
    }
};

class ClientApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (Mode() == "die")
            return FALSE;
        if (!InstallSessionWindows())
            return FALSE;
        std::u16string token;
        for (const std::u16string& word : SplitCommandLine(GetCommandLineArguments().view()))
            if (word.rfind(u"/RoomToken:", 0) == 0)
                token = word.substr(11);
        HANDLE mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, token.c_str());
        BYTE* block = mapping ? static_cast<BYTE*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
        if (block == nullptr || ReadU16(block, 0) != 16)
            return FALSE;
        RECT place {0, 0, 320, 240};
        if (!m_window.CreateEx(0, u"JvTestGameClient", u"test client", WS_POPUP | WS_VISIBLE, place, nullptr, 0))
            return FALSE;
        m_pMainWnd = &m_window;
        WriteU32(block, 4, HandleValue(m_window.m_hWnd));
        m_window.room = HandleFromValue(ReadU32(block, 12));
        Log("ready " + std::to_string(m_window.Send(0, 1) ? 1 : 0));
        return TRUE;
    }

    int ExitInstance() override
    {
        if (m_window.room)
            m_window.Send(0, 3);
        return CWinApp::ExitInstance();
    }

private:
    ClientWindow m_window;
};

} // namespace

int main(int argc, char** argv)
{
    WindowTesting::HeadlessApplication();
    ClientApp application;
    return AfxWinMain(argc, argv);
}
