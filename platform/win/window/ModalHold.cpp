#include "ModalHold.h"

#include <algorithm>

#include "CWnd.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

// The owner at the end of the chain of owners: the window the platform
// disables beside the modal window's own owner.
HWND RootOwner(HWND window)
{
    // Owners never form a ring; the bound only keeps a damaged tree from
    // holding the program here.
    constexpr int kLongestOwnerChain = 64;
    HWND root = WindowLayer::TopLevelOf(window);
    for (int step = 0; step < kLongestOwnerChain; ++step) {
        WindowState* state = WindowLayer::StateOf(root);
        if (!state || !state->owner || state->owner == state->handle)
            break;
        root = WindowLayer::TopLevelOf(state->owner);
    }
    return root;
}

}

ModalHold::ModalHold(HWND owner)
{
    std::vector<HWND> toHold;
    if (owner) {
        toHold.push_back(WindowLayer::TopLevelOf(owner));
        toHold.push_back(RootOwner(owner));
    }
    for (HWND window : WindowLayer::TopLevels()) {
        WindowState* state = WindowLayer::StateOf(window);
        if (state && state->IsVisibleFlag() && !state->destroying)
            toHold.push_back(window);
    }
    for (HWND window : toHold) {
        CWnd* held = WindowLayer::Find(window);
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
