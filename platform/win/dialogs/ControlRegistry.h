// The control classes a dialog template may name. The controls library
// registers a factory per class name ("Button", "Edit", "ComboBox",
// "SysListView32", ...) at start; a dialog creates each template control
// through the factory of its class. A class nobody registered becomes a
// plain child window of that class name, so its id, text, styles and
// position still work.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "CWnd.h"
#include "DialogTemplate.h"

// Makes the control object and its window: a child of `dialog` at
// `pixelRect` (the template rectangle already mapped to pixels) with the
// item's id, text and styles (WS_CHILD added). Null when the window could
// not be made.
using ControlFactory =
    std::function<std::unique_ptr<CWnd>(const DialogItemTemplate& item, const RECT& pixelRect, CWnd& dialog)>;

// Registers or replaces the factory of a class name; names compare
// without regard to case, as window class names do.
void RegisterControlFactory(std::u16string_view className, ControlFactory factory);
void UnregisterControlFactory(std::u16string_view className);

// The factory for a control class whose windows are made with CreateEx.
template <class Control>
void RegisterControlClass(std::u16string_view className)
{
    RegisterControlFactory(className, [](const DialogItemTemplate& item, const RECT& pixelRect, CWnd& dialog) {
        auto control = std::make_unique<Control>();
        if (!control->CreateEx(item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                               pixelRect, &dialog, item.id))
            return std::unique_ptr<CWnd>();
        return std::unique_ptr<CWnd>(std::move(control));
    });
}

// Creates one template control through its class's factory.
std::unique_ptr<CWnd> CreateTemplateControl(const DialogItemTemplate& item, const RECT& pixelRect, CWnd& dialog);
