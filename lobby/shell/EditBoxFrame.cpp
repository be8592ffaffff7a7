/*
 * Puts a sibling window below an edit, shrinks the edit into it, and paints it white with nested
 * one-pixel rings.
 */
#include "EditBoxFrame.h"

#include "CDC.h"
#include "GdiObjects.h"
#include "WindowStyles.h"

namespace {

constexpr COLORREF kEditFrameColour = 0xFFB856;
constexpr int kEditFrameWidth = 2;
constexpr int kEditTextIndent = 2;

} // namespace

std::unique_ptr<EditBoxFrame> EditBoxFrame::Surround(CWnd& dialog, CWnd& edit)
{
    CRect box;
    edit.GetWindowRect(&box);
    // The window rectangle is in screen coordinates, but child windows are placed in the dialog's
    // client coordinates.
    dialog.ScreenToClient(&box);
    auto frame = std::make_unique<EditBoxFrame>();
    if (!frame->Create(u"JvEditBoxFrame", u"", WS_CHILD | WS_VISIBLE, box, &dialog, 0))
        return nullptr;
    // Under the edit, so that the edit keeps its clicks and its caret.
    frame->SetWindowPos(&edit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CRect field = box;
    // An edit spanning 100 to 200 across and 50 to 74 down becomes 104 to 198 and 52 to 72.
    field.DeflateRect(kEditFrameWidth + kEditTextIndent, kEditFrameWidth, kEditFrameWidth, kEditFrameWidth);
    edit.MoveWindow(&field, FALSE);
    return frame;
}

void EditBoxFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect ring;
    GetClientRect(&ring);
    dc.FillSolidRect(&ring, RGB(255, 255, 255));
    CBrush frame(kEditFrameColour);
    for (int line = 0; line < kEditFrameWidth; ++line) {
        dc.FrameRect(&ring, &frame);
        ring.DeflateRect(1, 1);
    }
}
