/*
 * Maps window class names to the factories that make such controls, and builds a dialog's template
 * controls through that map. Registration, removal and lookup fold the name in the same way and
 * share one lock. Creation works on a copy of the factory once the lock is released.
 */
#include "ControlRegistry.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// Folds only A to Z: "ListBox" and "LISTBOX" both become "listbox", while letters outside that
// range still compare by case.
std::u16string FoldCase(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& unit : folded) {
        if (unit >= u'A' && unit <= u'Z')
            unit = char16_t(unit - u'A' + u'a');
    }
    return folded;
}

std::mutex g_factoriesLock;

// Built on the first call, so registration during static initialisation finds a constructed map.
// Callers hold g_factoriesLock while they use the reference.
std::map<std::u16string, ControlFactory>& Factories()
{
    static std::map<std::u16string, ControlFactory> factories;
    return factories;
}

std::unique_ptr<CWnd> CreatePlainChild(const DialogItemTemplate& item, const RECT& pixelRect, CWnd& dialog)
{
    auto control = std::make_unique<CWnd>();
    if (!control->CreateEx(item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, pixelRect,
                           &dialog, item.id))
        return nullptr;
    return control;
}

}

void RegisterControlFactory(std::u16string_view className, ControlFactory factory)
{
    std::lock_guard lock(g_factoriesLock);
    Factories()[FoldCase(className)] = std::move(factory);
}

void UnregisterControlFactory(std::u16string_view className)
{
    std::lock_guard lock(g_factoriesLock);
    Factories().erase(FoldCase(className));
}

std::unique_ptr<CWnd> CreateTemplateControl(const DialogItemTemplate& item, const RECT& pixelRect, CWnd& dialog)
{
    // Stays empty for an unknown name, which selects the plain child below. Being a copy, it
    // survives a factory that replaces or unregisters its own class name.
    ControlFactory factory;
    {
        std::lock_guard lock(g_factoriesLock);
        auto found = Factories().find(FoldCase(item.className));
        if (found != Factories().end())
            factory = found->second;
    }
    // The factory runs unlocked: a control's creation sends messages that
    // may reach code registering classes of its own.
    return factory ? factory(item, pixelRect, dialog) : CreatePlainChild(item, pixelRect, dialog);
}
