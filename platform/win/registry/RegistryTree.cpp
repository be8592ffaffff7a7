/*
 * Holds a key's values and subkeys and looks them up by name without regard to case. Values sit in
 * a vector searched from the front; subkeys sit in a map under their folded names, while each key
 * object keeps its own spelling. The find methods return pointers into these containers, so a
 * later change to the key can end them.
 */
#include "RegistryTree.h"

#include <algorithm>

#include "CString.h"

namespace {

bool sameName(std::u16string_view a, std::u16string_view b)
{
    return WideCompareNoCase(a, b) == 0;
}

}

const RegistryValue* RegistryKey::findValue(std::u16string_view name) const
{
    auto found = std::find_if(m_values.begin(), m_values.end(), [&](const RegistryValue& v) { return sameName(v.name, name); });
    return found == m_values.end() ? nullptr : &*found;
}

void RegistryKey::setValue(std::u16string_view name, DWORD type, std::vector<BYTE> data)
{
    auto found = std::find_if(m_values.begin(), m_values.end(), [&](const RegistryValue& v) { return sameName(v.name, name); });
    if (found == m_values.end()) {
        m_values.push_back({std::u16string(name), type, std::move(data)});
        return;
    }
    // The entry keeps its place and first spelling: setting "PATH" over "Path" changes only type
    // and data.
    found->type = type;
    found->data = std::move(data);
}

bool RegistryKey::deleteValue(std::u16string_view name)
{
    return std::erase_if(m_values, [&](const RegistryValue& v) { return sameName(v.name, name); }) > 0;
}

RegistryKey* RegistryKey::findSubkey(std::u16string_view name) const
{
    auto found = m_subkeys.find(WideFoldCase(name));
    return found == m_subkeys.end() ? nullptr : found->second.get();
}

RegistryKey& RegistryKey::addSubkey(std::u16string_view name, bool* created)
{
    // The key object is made only when the folded name was new, so an existing subkey keeps its
    // contents.
    auto [at, inserted] = m_subkeys.try_emplace(WideFoldCase(name));
    if (inserted)
        at->second = std::make_unique<RegistryKey>(std::u16string(name));
    if (created)
        *created = inserted;
    return *at->second;
}

bool RegistryKey::removeSubkey(std::u16string_view name)
{
    return m_subkeys.erase(WideFoldCase(name)) > 0;
}

bool IsValidKeyName(std::u16string_view name)
{
    return !name.empty() && name.size() <= kMaximumKeyNameLength && name.find(u'\\') == std::u16string_view::npos
        && name.find(u'\0') == std::u16string_view::npos;
}
