/*
 * Carries out the registry calls against the shared store. A call on an open key looks its handle
 * up in a locked table for the path and rights, checks the rights it needs, asks the store by path
 * and then copies results to the caller's buffers. Creating and opening add a table entry; closing
 * removes it and leaves the store alone. As a handle holds only a path, deleting a key does not
 * remove its handles: value and enumeration calls through them report ERROR_KEY_DELETED until they
 * are closed or the path exists again.
 */
#include "Registry.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "RegistryStore.h"

namespace {

using KeyPath = RegistryStore::KeyPath;

// What a handle stands for: the key names from HKEY_CURRENT_USER down, and the rights asked for
// when it was opened. An empty path is HKEY_CURRENT_USER itself.
struct OpenKey {
    KeyPath path;
    REGSAM access = 0;
};

// The open handles of the program. A handle names its key by path, so a
// key changed by another program is found anew on each call.
class HandleTable {
public:
    HKEY add(OpenKey key)
    {
        std::lock_guard guard(m_mutex);
        // Numbers only go up and a closed one is not given out again, so a stale handle is not
        // found instead of naming some other key. The first handle is 0x1004.
        m_next += 4;
        auto handle = reinterpret_cast<HKEY>(m_next);
        m_keys[m_next] = std::move(key);
        return handle;
    }

    std::optional<OpenKey> find(HKEY handle)
    {
        // The root is no table entry: it has the empty path and all rights, and needs no opening.
        if (handle == HKEY_CURRENT_USER)
            return OpenKey{{}, KEY_ALL_ACCESS};
        std::lock_guard guard(m_mutex);
        auto found = m_keys.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == m_keys.end())
            return std::nullopt;
        // Handing out a copy lets the lock go before the store is asked, and the caller's path
        // stays valid if another thread closes the handle meanwhile.
        return found->second;
    }

    bool remove(HKEY handle)
    {
        std::lock_guard guard(m_mutex);
        return m_keys.erase(reinterpret_cast<std::uintptr_t>(handle)) > 0;
    }

private:
    std::mutex m_mutex;
    std::uintptr_t m_next = 0x1000;
    std::map<std::uintptr_t, OpenKey> m_keys;
};

HandleTable& handles()
{
    static HandleTable table;
    return table;
}

RegistryStore& store()
{
    return RegistryStore::Global();
}

constexpr LONG result(DWORD error)
{
    return static_cast<LONG>(error);
}

std::u16string_view viewOf(const WCHAR* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

// Appends the names of `subKey` to `path`. A leading backslash is refused;
// empty names between separators are skipped.
LONG appendSubKey(KeyPath& path, const WCHAR* subKey)
{
    std::u16string_view rest = viewOf(subKey);
    if (!rest.empty() && rest[0] == u'\\')
        return result(ERROR_BAD_PATHNAME);
    while (!rest.empty()) {
        // With A\\B the first round takes A, the second finds an empty name and skips it, and the
        // third takes B, which has no separator after it and so ends the loop.
        size_t separator = rest.find(u'\\');
        std::u16string_view name = rest.substr(0, separator);
        if (!name.empty()) {
            // Names before a bad one are already appended by now, so callers pass a copy of the
            // handle's path and drop it on an error.
            if (!IsValidKeyName(name))
                return result(ERROR_INVALID_PARAMETER);
            path.emplace_back(name);
        }
        rest = separator == std::u16string_view::npos ? std::u16string_view() : rest.substr(separator + 1);
    }
    return result(ERROR_SUCCESS);
}

// The key a handle names, checked for the rights the call needs.
LONG keyFor(HKEY handle, REGSAM needed, OpenKey& key)
{
    std::optional<OpenKey> found = handles().find(handle);
    if (!found)
        return result(ERROR_INVALID_HANDLE);
    // Every asked bit must be present: KEY_READ (0x20019) lacks KEY_SET_VALUE (0x0002), so writing
    // through such a handle is denied. With needed 0 only the handle itself is checked.
    if ((found->access & needed) != needed)
        return result(ERROR_ACCESS_DENIED);
    key = std::move(*found);
    return result(ERROR_SUCCESS);
}

// A handle's own key that has gone is reported as deleted, not missing.
LONG ownKeyResult(LONG error)
{
    return error == result(ERROR_FILE_NOT_FOUND) ? result(ERROR_KEY_DELETED) : error;
}

// Copies stored bytes to a caller's buffer with the size protocol of the
// query calls.
LONG copyData(const std::vector<BYTE>& stored, BYTE* data, DWORD* size)
{
    if (data && !size)
        return result(ERROR_INVALID_PARAMETER);
    if (!size)
        return result(ERROR_SUCCESS);
    DWORD needed = static_cast<DWORD>(stored.size());
    // Nothing is copied in part: with 6 bytes stored and a buffer of 4, the caller gets
    // ERROR_MORE_DATA and 6 in *size. Without a buffer the same 6 comes with success.
    if (data && *size < needed) {
        *size = needed;
        return result(ERROR_MORE_DATA);
    }
    if (data && needed > 0)
        std::memcpy(data, stored.data(), needed);
    *size = needed;
    return result(ERROR_SUCCESS);
}

// Copies a name with its NUL when the buffer of `*length` characters holds it.
LONG copyName(const std::u16string& stored, WCHAR* name, DWORD* length)
{
    if (!name || !length)
        return result(ERROR_INVALID_PARAMETER);
    // The buffer must hold the NUL as well, but the length handed back leaves it out: a
    // four-letter name needs 5 and reports 4. When it does not fit, *length keeps the caller's
    // number.
    if (stored.size() + 1 > *length)
        return result(ERROR_MORE_DATA);
    std::copy(stored.begin(), stored.end(), name);
    name[stored.size()] = 0;
    *length = static_cast<DWORD>(stored.size());
    return result(ERROR_SUCCESS);
}

}

LONG RegCreateKeyEx(HKEY key, const WCHAR* subKey, DWORD, WCHAR*, DWORD, REGSAM access, void*, PHKEY resultKey,
                    DWORD* disposition)
{
    if (!resultKey || !subKey)
        return result(ERROR_INVALID_PARAMETER);
    *resultKey = nullptr;
    OpenKey parent;
    LONG error = keyFor(key, 0, parent);
    KeyPath path = parent.path;
    if (error == result(ERROR_SUCCESS))
        error = appendSubKey(path, subKey);
    if (error != result(ERROR_SUCCESS))
        return error;
    // An empty subKey adds no name and only opens the handle's own key again, so the right to
    // create is asked just when the path grew, even if that subkey exists already. The test stands
    // before CreateKey so that a denied call changes nothing.
    if (path.size() > parent.path.size() && (parent.access & KEY_CREATE_SUB_KEY) == 0)
        return result(ERROR_ACCESS_DENIED);
    bool created = false;
    error = store().CreateKey(path, &created);
    if (error != result(ERROR_SUCCESS))
        return error;
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *resultKey = handles().add({std::move(path), access});
    return result(ERROR_SUCCESS);
}

LONG RegOpenKeyEx(HKEY key, const WCHAR* subKey, DWORD, REGSAM access, PHKEY resultKey)
{
    if (!resultKey)
        return result(ERROR_INVALID_PARAMETER);
    *resultKey = nullptr;
    OpenKey parent;
    LONG error = keyFor(key, 0, parent);
    KeyPath path = parent.path;
    // A null or empty subKey adds nothing, which gives a second handle to the same key with rights
    // of its own.
    if (error == result(ERROR_SUCCESS))
        error = appendSubKey(path, subKey);
    if (error == result(ERROR_SUCCESS))
        error = store().KeyExists(path);
    if (error != result(ERROR_SUCCESS))
        return error;
    *resultKey = handles().add({std::move(path), access});
    return result(ERROR_SUCCESS);
}

LONG RegCloseKey(HKEY key)
{
    // The root is not in the table, so remove would report it as an invalid handle.
    if (key == HKEY_CURRENT_USER)
        return result(ERROR_SUCCESS);
    return handles().remove(key) ? result(ERROR_SUCCESS) : result(ERROR_INVALID_HANDLE);
}

LONG RegSetValueEx(HKEY key, const WCHAR* valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (!data && size > 0)
        return result(ERROR_INVALID_PARAMETER);
    OpenKey open;
    LONG error = keyFor(key, KEY_SET_VALUE, open);
    if (error != result(ERROR_SUCCESS))
        return error;
    // Null data gets this far only with size 0 and stores an empty value.
    std::vector<BYTE> bytes(data, data + (data ? size : 0));
    return ownKeyResult(store().SetValue(open.path, viewOf(valueName), type, std::move(bytes)));
}

LONG RegQueryValueEx(HKEY key, const WCHAR* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    OpenKey open;
    LONG error = keyFor(key, KEY_QUERY_VALUE, open);
    if (error != result(ERROR_SUCCESS))
        return error;
    if (data && !size)
        return result(ERROR_INVALID_PARAMETER);
    // Asked apart from the value, so that a vanished key reports ERROR_KEY_DELETED while the
    // store's answer about the value itself passes through unchanged.
    if (store().KeyExists(open.path) != result(ERROR_SUCCESS))
        return result(ERROR_KEY_DELETED);
    RegistryValue value;
    error = store().QueryValue(open.path, viewOf(valueName), value);
    if (error != result(ERROR_SUCCESS))
        return error;
    // Set before the copy, so the caller learns the type even when it only asks for the size or
    // its buffer is too small.
    if (type)
        *type = value.type;
    return copyData(value.data, data, size);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, WCHAR* name, DWORD* nameLength, DWORD*, WCHAR* keyClass, DWORD* classLength,
                  FILETIME* lastWriteTime)
{
    OpenKey open;
    LONG error = keyFor(key, KEY_ENUMERATE_SUB_KEYS, open);
    if (error != result(ERROR_SUCCESS))
        return error;
    std::u16string found;
    error = ownKeyResult(store().EnumKey(open.path, index, found));
    if (error != result(ERROR_SUCCESS))
        return error;
    error = copyName(found, name, nameLength);
    if (error != result(ERROR_SUCCESS))
        return error;
    // Keys carry no class and no time of change in this store.
    if (classLength) {
        if (keyClass && *classLength > 0)
            keyClass[0] = 0;
        *classLength = 0;
    }
    if (lastWriteTime)
        *lastWriteTime = FILETIME{0, 0};
    return result(ERROR_SUCCESS);
}

LONG RegEnumValue(HKEY key, DWORD index, WCHAR* name, DWORD* nameLength, DWORD*, DWORD* type, BYTE* data,
                  DWORD* dataSize)
{
    OpenKey open;
    LONG error = keyFor(key, KEY_QUERY_VALUE, open);
    if (error != result(ERROR_SUCCESS))
        return error;
    RegistryValue value;
    error = ownKeyResult(store().EnumValue(open.path, index, value));
    if (error != result(ERROR_SUCCESS))
        return error;
    // The name goes first: if it does not fit, type and data stay untouched; if only the data does
    // not fit, name and type are already filled in.
    error = copyName(value.name, name, nameLength);
    if (error != result(ERROR_SUCCESS))
        return error;
    if (type)
        *type = value.type;
    return copyData(value.data, data, dataSize);
}

LONG RegDeleteKey(HKEY key, const WCHAR* subKey)
{
    if (!subKey)
        return result(ERROR_INVALID_PARAMETER);
    OpenKey open;
    // The right is checked on the handle given, not on the subkey to be deleted.
    LONG error = keyFor(key, KEY_DELETE_RIGHTS, open);
    KeyPath path = open.path;
    if (error == result(ERROR_SUCCESS))
        error = appendSubKey(path, subKey);
    if (error != result(ERROR_SUCCESS))
        return error;
    return store().DeleteKey(path);
}

LONG RegDeleteValue(HKEY key, const WCHAR* valueName)
{
    OpenKey open;
    LONG error = keyFor(key, KEY_DELETE_RIGHTS, open);
    if (error != result(ERROR_SUCCESS))
        return error;
    // Keeps a vanished key apart from a missing value, as RegQueryValueEx does.
    if (store().KeyExists(open.path) != result(ERROR_SUCCESS))
        return result(ERROR_KEY_DELETED);
    return store().DeleteValue(open.path, viewOf(valueName));
}
