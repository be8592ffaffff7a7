#include "ProgramResources.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "DynamicLibrary.h"
#include "FilePaths.h"
#include "IconPictures.h"
#include "PictureLoader.h"
#include "ResourceFile.h"

#include <dlfcn.h>

namespace {

std::mutex g_lock;
HINSTANCE g_resourceHandle = nullptr;

// The resources of module files other than the program's, read once per
// file: a module's file does not change while it is loaded.
const ResourceFile* ResourcesOfFile(const std::string& path)
{
    static auto* files = new std::map<std::string, std::optional<ResourceFile>>();
    std::lock_guard lock(g_lock);
    auto found = files->find(path);
    if (found == files->end())
        found = files->emplace(path, ResourceFile::Open(path)).first;
    return found->second ? &*found->second : nullptr;
}

// The resources of files opened with LoadLibraryEx as data files, read once
// per handle. A file may be replaced while no handle is open on it (a game
// client updated by a download), so each new handle reads it anew; entries
// of handles that were freed go at the next look-up.
const ResourceFile* ResourcesOfDataFile(HINSTANCE instance)
{
    static auto* files = new std::map<std::uintptr_t, std::optional<ResourceFile>>();
    std::lock_guard lock(g_lock);
    for (auto it = files->begin(); it != files->end();) {
        if (IsDataFileModule(reinterpret_cast<HMODULE>(it->first)))
            ++it;
        else
            it = files->erase(it);
    }
    auto key = reinterpret_cast<std::uintptr_t>(instance);
    auto found = files->find(key);
    if (found == files->end()) {
        std::string path = DataFileModulePath(instance);
        if (path.empty())
            return nullptr;
        found = files->emplace(key, ResourceFile::Open(path)).first;
    }
    return found->second ? &*found->second : nullptr;
}

const ResourceFile* ResourcesOf(HINSTANCE instance)
{
    if (!instance || instance == AfxGetInstanceHandle())
        return &ResourceFile::Self();
    // A data file's handle, live or freed, is no loaded library: it is never
    // asked of the dynamic loader (such handles have their lowest bit set).
    if (reinterpret_cast<std::uintptr_t>(instance) & 1u)
        return IsDataFileModule(instance) ? ResourcesOfDataFile(instance) : nullptr;
    WCHAR path[4096];
    DWORD length = GetModuleFileName(instance, path, 4096);
    if (length == 0 || length >= 4096)
        return nullptr;
    return ResourcesOfFile(CString(path).ToUtf8());
}

const ResourceEntry* FindEntry(HINSTANCE instance, ResourceType type, LPCTSTR name)
{
    const ResourceFile* file = ResourcesOf(instance);
    if (!file || !name)
        return nullptr;
    if (IS_INTRESOURCE(name))
        return file->Find(type, WORD(reinterpret_cast<std::uintptr_t>(name)));
    return file->Find(type, std::u16string_view(name));
}

// The identity of a resource for the shared icon and cursor tables: the
// file's resources, or for a data file its handle, which is never given
// twice (its resources may be read again at the same address later).
using ResourceKey = std::tuple<std::uintptr_t, ResourceType, std::uintptr_t, std::u16string>;

ResourceKey KeyOf(HINSTANCE instance, ResourceType type, LPCTSTR name)
{
    std::uintptr_t source = IsDataFileModule(instance) ? reinterpret_cast<std::uintptr_t>(instance)
                                                       : reinterpret_cast<std::uintptr_t>(ResourcesOf(instance));
    if (IS_INTRESOURCE(name))
        return {source, type, reinterpret_cast<std::uintptr_t>(name), std::u16string()};
    return {source, type, 0, std::u16string(name)};
}

HBITMAP BitmapOf(const QImage& picture)
{
    return picture.isNull() ? nullptr : CreateBitmapFromPicture(picture);
}

}

HINSTANCE AfxGetInstanceHandle()
{
    // The program's own module handle (what dlopen gives for the program).
    static HINSTANCE const self = reinterpret_cast<HINSTANCE>(::dlopen(nullptr, RTLD_LAZY));
    return self;
}

HINSTANCE AfxGetResourceHandle()
{
    std::lock_guard lock(g_lock);
    return g_resourceHandle ? g_resourceHandle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE instance)
{
    std::lock_guard lock(g_lock);
    g_resourceHandle = instance;
}

std::optional<std::vector<BYTE>> ResourceBytes(HINSTANCE instance, ResourceType type, LPCTSTR name)
{
    const ResourceEntry* entry = FindEntry(instance, type, name);
    if (!entry)
        return std::nullopt;
    return entry->data;
}

QImage LoadResourcePicture(HINSTANCE instance, LPCTSTR name)
{
    const ResourceEntry* entry = FindEntry(instance, ResourceType::Bitmap, name);
    return entry ? LoadPicture(entry->data) : QImage();
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCTSTR name)
{
    return BitmapOf(LoadResourcePicture(instance, name));
}

HICON LoadIcon(HINSTANCE instance, LPCTSTR name)
{
    static auto* icons = new std::map<ResourceKey, HICON__>();
    const ResourceEntry* entry = FindEntry(instance, ResourceType::Icon, name);
    if (!entry)
        return nullptr;
    ResourceKey key = KeyOf(instance, ResourceType::Icon, name);
    {
        std::lock_guard lock(g_lock);
        auto found = icons->find(key);
        if (found != icons->end())
            return &found->second;
    }
    std::vector<QImage> pictures = IconPictures(entry->data);
    if (pictures.empty())
        return nullptr;
    HICON__ icon;
    for (const QImage& picture : pictures)
        icon.icon.addPixmap(QPixmap::fromImage(picture));
    icon.pixmap = QPixmap::fromImage(pictures.front());
    std::lock_guard lock(g_lock);
    return &icons->emplace(key, std::move(icon)).first->second;
}

HCURSOR LoadResourceCursor(HINSTANCE instance, LPCTSTR name)
{
    static auto* cursors = new std::map<ResourceKey, HCURSOR__>();
    const ResourceEntry* entry = FindEntry(instance, ResourceType::Cursor, name);
    if (!entry)
        return nullptr;
    ResourceKey key = KeyOf(instance, ResourceType::Cursor, name);
    {
        std::lock_guard lock(g_lock);
        auto found = cursors->find(key);
        if (found != cursors->end())
            return &found->second;
    }
    std::vector<QImage> pictures = IconPictures(entry->data);
    if (pictures.empty())
        return nullptr;
    QPoint hotSpot = CursorHotSpot(entry->data);
    HCURSOR__ cursor{QCursor(QPixmap::fromImage(pictures.front()), hotSpot.x(), hotSpot.y())};
    std::lock_guard lock(g_lock);
    return &cursors->emplace(key, std::move(cursor)).first->second;
}

HANDLE LoadImage(HINSTANCE instance, LPCTSTR name, UINT type, int, int, UINT flags)
{
    if (!name)
        return nullptr;
    if (flags & LR_LOADFROMFILE) {
        if (type != IMAGE_BITMAP || IS_INTRESOURCE(name))
            return nullptr;
        return BitmapOf(LoadPictureFile(CString(name)));
    }
    switch (type) {
    case IMAGE_BITMAP: return LoadBitmap(instance, name);
    case IMAGE_ICON: return LoadIcon(instance, name);
    case IMAGE_CURSOR: return LoadResourceCursor(instance, name);
    default: return nullptr;
    }
}

BOOL DestroyIcon(HICON icon)
{
    return icon != nullptr;
}

BOOL DestroyCursor(HCURSOR cursor)
{
    return cursor != nullptr;
}
