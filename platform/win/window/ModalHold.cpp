/*
 * Disables the program's enabled, shown top-level windows and remembers them, then enables them
 * again on release or destruction. It must be constructed before the modal window is shown, or the
 * scan would disable that window too.
 */
#include "ModalHold.h"

#include <algorithm>

#include "CWnd.h"
#include "WindowLayer.h"
#include "WindowState.h"

ModalHold::ModalHold(HWND owner)
{
    std::vector<HWND> toHold;
    if (owner) {
        toHold.push_back(WindowLayer::TopLevelOf(owner));
        toHold.push_back(WindowLayer::RootOwnerOf(owner));
    }
    for (HWND window : WindowLayer::TopLevels()) {
        WindowState* state = WindowLayer::StateOf(window);
        if (state && state->IsVisibleFlag() && !state->destroying)
            toHold.push_back(window);
    }
    for (HWND window : toHold) {
        CWnd* held = WindowLayer::Find(window);
        // Windows already disabled are skipped, so Release() does not enable something that was
        // disabled before the hold.
        if (!held || !held->IsWindowEnabled() || std::find(m_held.begin(), m_held.end(), window) != m_held.end())
            continue;
        held->EnableWindow(FALSE);
        m_held.push_back(window);
    }
}

ModalHold::~ModalHold()
{
    Release();
}

void ModalHold::Release()
{
    for (HWND window : m_held)
        if (CWnd* held = WindowLayer::Find(window); held && !held->IsWindowEnabled())
            held->EnableWindow(TRUE);
    m_held.clear();
}
