// A parent window that records what its controls tell it, and the headless
// application every control test runs in.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "CWnd.h"
#include "ControlMessages.h"
#include "WindowTesting.h"

// One recorded WM_COMMAND or WM_NOTIFY, reduced to the same four fields, so a test can compare
// codes without caring which of the two messages carried them.
struct Notification {
    UINT message;   // WM_COMMAND or WM_NOTIFY
    UINT id;
    UINT code;
    HWND from;
};

// Plain values copied out of a DRAWITEMSTRUCT, which is valid only while the message runs. The
// device context and rectangle are not kept, so anything that paints must do so inside onDrawItem.
struct DrawnItem {
    UINT type;
    UINT id;
    UINT itemId;
    UINT action;
    UINT state;
    ULONG_PTR data = 0;
    HWND from = nullptr;
};

struct ScrollEvent {
    UINT message;   // WM_HSCROLL or WM_VSCROLL
    UINT code;
    int position;
    HWND from;
    bool operator==(const ScrollEvent&) const = default;
};

struct MeasuredItem {
    UINT type;
    UINT id;
    UINT itemId;
    ULONG_PTR data;
};

class ParentWindow : public CWnd {
public:
    std::vector<Notification> notifications;
    std::vector<DrawnItem> drawn;
    std::vector<MeasuredItem> measured;
    std::vector<ScrollEvent> scrolls;
    // Sees every WM_NOTIFY when set.
    std::function<void(const NMHDR* header)> onNotify;
    // Gives the answer to WM_NOTIFY when set (a refusal, for one).
    std::function<LRESULT(const NMHDR* header)> answerNotify;
    // Paints an owner-drawn item when set.
    std::function<void(const DRAWITEMSTRUCT& item)> onDrawItem;
    // The height WM_MEASUREITEM answers for an item's data; 0 keeps the proposal.
    std::function<UINT(ULONG_PTR data)> itemHeight;
    // Answers WM_CTLCOLOR... when set.
    std::function<LRESULT(UINT message, HDC dc, HWND control)> onCtlColor;

    BOOL Make()
    {
        return CreateEx(0, u"TestParent", u"parent", WS_POPUP | WS_VISIBLE, 10, 10, 600, 400, nullptr, 0);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A zero lParam means a menu or accelerator command rather than a control, and goes on to
        // CWnd.
        if (message == WM_COMMAND && lParam) {
            // The low word of wParam is the control's id and the high word its code: 0x0300012C is
            // id 300 with code 0x0300, EN_CHANGE.
            notifications.push_back({message, LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam)), HandleFromValue(DWORD(lParam))});
            return 0;
        }
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            notifications.push_back({message, UINT(header->idFrom), header->code, header->hwndFrom});
            if (onNotify)
                onNotify(header);
            // onNotify only watches. Without answerNotify the message still reaches
            // CWnd::WindowProc at the end, which then gives the result.
            if (answerNotify)
                return answerNotify(header);
        }
        if (message == WM_HSCROLL || message == WM_VSCROLL) {
            // The cast to short keeps the sign of the 16-bit position, so 0xFFFF is recorded as -1
            // and not 65535.
            scrolls.push_back({message, LOWORD(DWORD(wParam)), short(HIWORD(DWORD(wParam))), HandleFromValue(DWORD(lParam))});
            return 0;
        }
        if (message == WM_DRAWITEM) {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            // Recorded before the callback runs, so onDrawItem already finds its own item at the
            // back of `drawn`.
            drawn.push_back({item->CtlType, item->CtlID, item->itemID, item->itemAction, item->itemState,
                             item->itemData, item->hwndItem});
            if (onDrawItem)
                onDrawItem(*item);
            return TRUE;
        }
        if (message == WM_MEASUREITEM) {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measured.push_back({item->CtlType, item->CtlID, item->itemID, item->itemData});
            // The callback runs twice for a nonzero height, so it must give the same answer for
            // the same data and have no side effects.
            if (itemHeight && itemHeight(item->itemData))
                item->itemHeight = itemHeight(item->itemData);
            return TRUE;
        }
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && onCtlColor)
            return onCtlColor(message, reinterpret_cast<HDC>(wParam), HandleFromValue(DWORD(lParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // The codes of the notifications from control `id`, in order.
    std::vector<UINT> CodesFrom(UINT id) const
    {
        // WM_COMMAND and WM_NOTIFY codes come back mixed in order of arrival. The result is empty
        // when the control sent nothing, so call front() or back() only where a notification is
        // certain.
        std::vector<UINT> codes;
        for (const Notification& entry : notifications) {
            if (entry.id == id)
                codes.push_back(entry.code);
        }
        return codes;
    }
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowTesting::HeadlessApplication();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its parent window.
        ASSERT_TRUE(parent.Make());
    }
    void TearDown() override
    {
        // The parent window goes first, while the control objects in derived fixtures still exist,
        // since members are destroyed only after TearDown. Messages left over are then handled
        // before the next test starts.
        parent.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }

    ParentWindow parent;
};
