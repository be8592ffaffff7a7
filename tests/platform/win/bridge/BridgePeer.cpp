// The other program of the bridge tests: a headless program with real
// windows in the session that JV_SESSION_DIR names. It runs until its window
// is closed. Usage: bridge_peer <window title>.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BridgePeerProtocol.h"
#include "ByteOrder.h"
#include "CListBox.h"
#include "CWinApp.h"
#include "CWnd.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowTesting.h"

namespace {

using namespace BridgePeerProtocol;

// Acts on requests that reach one top-level window as messages. WindowProc collects counted posts
// and reports them on demand, and passes copy-data to OnCopy, whose return value becomes the
// result of the sender's SendMessage. At start, main sets up the headless application, then
// PeerApp installs the session windows before it creates the window, and AfxWinMain runs the
// message loop until that window closes.
class PeerWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COPYDATA)
            return OnCopy(HWND(HandleFromValue(DWORD(wParam))), *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        if (message == kCounted) {
            // Values are kept in order of arrival, repeats included, so the report reveals a lost
            // or reordered post.
            m_counted.push_back(std::uint32_t(wParam));
            return 0;
        }
        if (message == kSendReport) {
            // Four bytes go to each value, so 300 posts make a 1200-byte report. The list is not
            // cleared afterwards; a later report repeats the earlier values.
            std::vector<std::uint8_t> bytes(m_counted.size() * 4);
            for (std::size_t i = 0; i < m_counted.size(); ++i)
                WriteU32(bytes.data(), i * 4, m_counted[i]);
            COPYDATASTRUCT report{kReport, DWORD(bytes.size()), bytes.data()};
            ::SendMessage(HandleFromValue(DWORD(wParam)), WM_COPYDATA, WPARAM(HandleValue(m_hWnd)),
                          reinterpret_cast<LPARAM>(&report));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    LRESULT OnCopy(HWND sender, const COPYDATASTRUCT& data)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data.lpData);
        switch (data.dwData) {
        case kEcho: {
            std::vector<std::uint8_t> copy(bytes, bytes + data.cbData);
            COPYDATASTRUCT reply{kEchoReply, DWORD(copy.size()), copy.data()};
            // This send runs while the original sender is still waiting for its own answer, so
            // that program must handle messages during the wait. The added 100 tells the two
            // results apart: a room answering 5 gives 105, while an outer send that fails gives 0.
            return ::SendMessage(sender, WM_COPYDATA, WPARAM(HandleValue(m_hWnd)), reinterpret_cast<LPARAM>(&reply))
                   + 100;
        }
        case kPostBurst: {
            // The count takes four bytes; shorter data is answered with 0 before anything is read.
            if (data.cbData < 4)
                return 0;
            std::uint32_t count = ReadU32(bytes, 0);
            // Posting does not wait for the receiver, so the whole burst is sent before the 1 is
            // returned.
            for (std::uint32_t i = 0; i < count; ++i)
                ::PostMessage(sender, kCounted, WPARAM(i), 0);
            return 1;
        }
        case kMakeChild: {
            // The member keeps the child alive after this call; a second request destroys the
            // earlier object and replaces it.
            m_child = std::make_unique<CWnd>();
            RECT place{0, 0, 20, 20};
            if (!m_child->Create(nullptr, u"child", WS_CHILD | WS_VISIBLE, place, this, 7))
                return 0;
            return LRESULT(HandleValue(m_child->m_hWnd));
        }
        case kMakeListBox: {
            m_list = std::make_unique<CListBox>();
            if (!m_list->Create(WS_CHILD | WS_VISIBLE, RECT{0, 20, 100, 80}, this, 8))
                return 0;
            m_list->AddString(u"a line the list box holds");
            return LRESULT(HandleValue(m_list->m_hWnd));
        }
        case kFind: {
            // Two bytes make one unit, low byte first: 72 00 is "r". An odd last byte is dropped.
            std::u16string title(data.cbData / 2, u'\0');
            for (std::size_t i = 0; i < title.size(); ++i)
                title[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
            return LRESULT(HandleValue(::FindWindow(nullptr, title.c_str())));
        }
        default:
            return 0;
        }
    }

    std::vector<std::uint32_t> m_counted;
    std::unique_ptr<CWnd> m_child;
    std::unique_ptr<CListBox> m_list;
};

class PeerApp : public CWinApp {
public:
    explicit PeerApp(std::u16string title) : m_title(std::move(title)) {}

    BOOL InitInstance() override
    {
        // This must come before the window is created, so that other programs of the session can
        // find it.
        if (!InstallSessionWindows())
            return FALSE;
        RECT place{100, 100, 300, 250};
        if (!m_window.CreateEx(0, kPeerClass, m_title.c_str(), WS_POPUP | WS_VISIBLE, place, nullptr, 0))
            return FALSE;
        // The application ends when its main window is destroyed, which is how WM_CLOSE ends this
        // program.
        m_pMainWnd = &m_window;
        return TRUE;
    }

private:
    std::u16string m_title;
    PeerWindow m_window;
};

// Widens each char on its own, which is right for ASCII titles only.
std::u16string Utf16(const char* text)
{
    std::string narrow(text);
    return std::u16string(narrow.begin(), narrow.end());
}

}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    WindowTesting::HeadlessApplication();
    // Constructing the object registers it as the application that AfxWinMain runs, so it must
    // exist before that call.
    PeerApp application(Utf16(argv[1]));
    return AfxWinMain(argc, argv);
}
