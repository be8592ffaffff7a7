// The registry's keys and values in memory. Key and value names compare
// without regard to case and keep the spelling they were created with;
// subkeys are kept sorted without regard to case, values in the order
// they were first set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "WinTypes.h"

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Limits of the platform the code came from; the file parser enforces them
// too, so every tree it accepts can be written back.
constexpr size_t kMaximumKeyNameLength = 255;
constexpr size_t kMaximumValueNameLength = 16383;
constexpr size_t kMaximumKeyDepth = 512;

struct RegistryValue {
    std::u16string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

class RegistryKey {
public:
    using Subkeys = std::map<std::u16string, std::unique_ptr<RegistryKey>>;

    explicit RegistryKey(std::u16string name = {}) : m_name(std::move(name)) {}

    const std::u16string& name() const { return m_name; }

    const std::vector<RegistryValue>& values() const { return m_values; }
    const RegistryValue* findValue(std::u16string_view name) const;
    // Replaces the value of that name in place, or adds it at the end.
    void setValue(std::u16string_view name, DWORD type, std::vector<BYTE> data);
    bool deleteValue(std::u16string_view name);

    // Subkeys by their case-folded names, so iteration is the sorted order.
    const Subkeys& subkeys() const { return m_subkeys; }
    RegistryKey* findSubkey(std::u16string_view name) const;
    // The subkey of that name, created when missing.
    RegistryKey& addSubkey(std::u16string_view name, bool* created = nullptr);
    bool removeSubkey(std::u16string_view name);

private:
    std::u16string m_name;
    std::vector<RegistryValue> m_values;
    Subkeys m_subkeys;
};

// A valid key name: 1 to 255 units, no backslash, no NUL.
bool IsValidKeyName(std::u16string_view name);
