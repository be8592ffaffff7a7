/*
 * Hands out cursor handles and puts the current one on screen. LoadCursor passes module cursors on
 * to the resource loader and builds the standard ones itself, once per id. SetCursor records the
 * handle in g_current, which GetCursor reads back, and applies it to the widget of one top-level
 * window.
 */
#include "Cursors.h"

#include <cstdint>
#include <map>

#include "CWnd.h"
#include "ProgramResources.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

HCURSOR g_current = nullptr;

Qt::CursorShape ShapeOf(std::uintptr_t id)
{
    switch (id) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

}

HCURSOR LoadCursor(HINSTANCE instance, const WCHAR* id)
{
    if (instance)
        return LoadResourceCursor(instance, id);
    // Handles are addresses into this map. A std::map never moves its nodes, so a handle stays
    // valid as more ids are added, and asking for the same id again gives the same handle.
    static std::map<std::uintptr_t, HCURSOR__> standard;
    auto value = reinterpret_cast<std::uintptr_t>(id);
    // A value above 0xFFFF is a pointer to a name rather than a numeric id, and standard cursors
    // are looked up by number alone.
    if (value > 0xFFFF)
        return nullptr;
    auto found = standard.find(value);
    if (found == standard.end())
        found = standard.emplace(value, HCURSOR__{QCursor(ShapeOf(value))}).first;
    return &found->second;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = g_current;
    g_current = cursor;
    // The cursor shows over the top-level window the mouse was last in.
    for (HWND window : WindowLayer::TopLevels()) {
        WindowState* state = WindowLayer::StateOf(window);
        if (!state || !state->widget || !state->IsVisibleFlag())
            continue;
        if (!state->rect.contains(WindowLayer::CursorPos()))
            continue;
        // A null cursor hides the pointer over the window; leaving the widget's cursor as it was
        // would keep the old shape showing.
        if (cursor)
            state->widget->setCursor(cursor->cursor);
        else
            state->widget->setCursor(Qt::BlankCursor);
        break;
    }
    return old;
}

HCURSOR GetCursor()
{
    return g_current;
}
