// What the lobby window tests share: the headless application with a
// registry store of the program's own, and a stand-in for the main frame
// that records the messages it is sent or posted.
#pragma once

#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "CDC.h"
#include "CWnd.h"
#include "WindowApi.h"
#include "WindowTesting.h"

struct ReceivedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A top-level window filled with one colour, recording every message from
// WM_USER up.
class FrameStandIn : public CWnd {
public:
    std::vector<ReceivedMessage> received;
    COLORREF fill = RGB(236, 240, 246);

    BOOL CreateFrame(const RECT& rect)
    {
        return CreateEx(0, u"JvFrameStandIn", u"", WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER)
            received.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<ReceivedMessage> Of(UINT message) const
    {
        std::vector<ReceivedMessage> found;
        for (const ReceivedMessage& entry : received) {
            if (entry.message == message)
                found.push_back(entry);
        }
        return found;
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, fill);
    }
};

inline RECT Rect(int left, int top, int right, int bottom)
{
    return RECT{left, top, right, bottom};
}

inline COLORREF ColourOf(QRgb pixel)
{
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
