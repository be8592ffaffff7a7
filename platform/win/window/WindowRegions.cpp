/*
 * Ties a region handle to a window: the handle is checked, its region copied into a record held by
 * the window's state, and the copy converted to a QRegion for SetWindowShape. Queries are answered
 * from that copy. The constant opacity of a layered window goes to SetWindowOpacity, followed by
 * an invalidation. The CWnd methods forward to the free functions.
 */
#include "WindowRegions.h"

#include "CWnd.h"
#include "QtRegion.h"
#include "WindowLayer.h"
#include "WindowShape.h"
#include "WindowState.h"

// The handle a window was given and a copy of its region as it was then;
// GetWindowRgn answers from the copy, whatever the caller later does with
// the handle.
struct WindowRegionRecord {
    WindowRegionRecord(HRGN owned, const Region& value) : handle(owned), region(value) {}
    ~WindowRegionRecord() { DeleteObject(handle); }
    // A copied record would delete the same handle a second time.
    WindowRegionRecord(const WindowRegionRecord&) = delete;
    WindowRegionRecord& operator=(const WindowRegionRecord&) = delete;

    HRGN handle;
    Region region;
};

int SetWindowRgn(HWND window, HRGN region, BOOL redraw)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state || !WindowLayer::IsUiThread())
        return 0;
    if (!region) {
        state->region.reset();
        return SetWindowShape(window, nullptr, redraw);
    }
    const Region* value = LiveRegion(region);
    if (!value)
        return 0;
    // Replacing the record here would run the old one's destructor and delete the very handle the
    // new one holds, so only the copied region is refreshed.
    if (state->region && state->region->handle == region) {
        // The same handle again: the window keeps owning it.
        state->region->region = *value;
    } else {
        state->region = std::make_shared<WindowRegionRecord>(region, *value);
    }
    QRegion shape = ToQRegion(state->region->region);
    return SetWindowShape(window, &shape, redraw);
}

int GetWindowRgn(HWND window, HRGN region)
{
    WindowState* state = WindowLayer::StateOf(window);
    if (!state || !state->region || !LiveRegion(region))
        return RGN_ERROR;
    if (!AssignRegion(region, state->region->region))
        return RGN_ERROR;
    return RegionResult(state->region->region);
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF, BYTE alpha, DWORD flags)
{
    WindowState* state = WindowLayer::StateOf(window);
    // The flags must equal LWA_ALPHA exactly: that bit combined with another is refused too.
    if (!state || !(state->exStyle & WS_EX_LAYERED) || flags != LWA_ALPHA)
        return FALSE;
    if (!SetWindowOpacity(window, alpha))
        return FALSE;
    if (CWnd* object = WindowLayer::Find(window))
        object->Invalidate(FALSE);
    return TRUE;
}

int CWnd::SetWindowRgn(HRGN region, BOOL redraw)
{
    return ::SetWindowRgn(m_hWnd, region, redraw);
}

int CWnd::GetWindowRgn(HRGN region) const
{
    return ::GetWindowRgn(m_hWnd, region);
}
