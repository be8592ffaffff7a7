#include "KernelObjects.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "LastError.h"

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
    // Handles count up in steps of four from a value that is neither null
    // nor the pseudo handles at -1 and -2.
    std::uintptr_t next = 0x1000;
};

Table& TheTable()
{
    static Table table;
    return table;
}

}

HANDLE AddKernelObject(std::shared_ptr<KernelObject> object)
{
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    std::uintptr_t key = table.next;
    table.next += 4;
    table.objects[key] = std::move(object);
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle)
{
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == table.objects.end() ? nullptr : found->second;
}

BOOL CloseHandle(HANDLE handle)
{
    std::shared_ptr<KernelObject> object;
    {
        Table& table = TheTable();
        std::lock_guard lock(table.mutex);
        auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == table.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        object = std::move(found->second);
        table.objects.erase(found);
    }
    // The object's own clean-up (unmapping a name, handing a child to the
    // reaper) runs outside the table's lock.
    object.reset();
    return TRUE;
}
