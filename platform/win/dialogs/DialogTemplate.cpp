/*
 * Keeps one table of dialog layouts by id for the whole program; an entry is never replaced or
 * removed, and is handed out as a shared, constant layout.
 */
#include "DialogTemplate.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_templatesLock;

std::map<UINT, std::shared_ptr<const DialogTemplate>>& Templates()
{
    // Built on first use, so templates can be registered while other globals are still being
    // constructed.
    static std::map<UINT, std::shared_ptr<const DialogTemplate>> templates;
    return templates;
}

}

bool RegisterDialogTemplate(UINT id, DialogTemplate layout)
{
    std::lock_guard lock(g_templatesLock);
    auto [place, added] = Templates().try_emplace(id, nullptr);
    if (!added)
        return false;
    place->second = std::make_shared<const DialogTemplate>(std::move(layout));
    return true;
}

std::shared_ptr<const DialogTemplate> FindDialogTemplate(UINT id)
{
    std::lock_guard lock(g_templatesLock);
    auto found = Templates().find(id);
    return found == Templates().end() ? nullptr : found->second;
}
