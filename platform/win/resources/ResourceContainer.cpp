/*
 * Turns a list of resource entries into one block of bytes and back, and looks entries up in such
 * a list. Packing checks all entries and sums their size first, then writes the header, the table
 * and the payload in turn, so the table can name offsets of bytes not yet written. Parsing copies
 * names and data out, so its result does not depend on the input buffer. The lookups return
 * pointers into the caller's vector, which must stay alive and unchanged while they are used.
 */
#include "ResourceContainer.h"

#include <limits>

#include "ByteOrder.h"
#include "CString.h"

static_assert(kResourceHeaderSize == 4 + 2 + 2 + 4 + 4);
static_assert(kResourceEntrySize == 2 + 2 + 4 + 2 + 2 + 4 + 4);

namespace {

// Subtracts instead of adding, so that no sum can wrap: offset 90 with size 20 in a total of 100
// fails because 20 is more than 10. The first test has to come first, as the subtraction would
// wrap for an offset past the end.
bool withinContainer(uint64_t offset, uint64_t size, uint64_t total)
{
    return offset <= total && size <= total - offset;
}

void appendName(std::vector<BYTE>& out, std::u16string_view name)
{
    for (char16_t unit : name)
        AppendU16(out, unit);
}

} // namespace

std::optional<std::vector<BYTE>> PackResources(const std::vector<ResourceEntry>& entries)
{
    if (entries.size() > kMaxResourceEntries)
        return std::nullopt;
    // Summed in 64 bits, so the limit can be tested before the value is narrowed to the 32-bit
    // size field.
    uint64_t total = kResourceHeaderSize + kResourceEntrySize * entries.size();
    for (const ResourceEntry& entry : entries) {
        bool named = !entry.name.empty();
        // Equal when an entry has both a name and an id, or neither of them.
        if (named == (entry.id != 0) || entry.name.size() > kMaxResourceNameLength)
            return std::nullopt;
        total += 2 * entry.name.size() + entry.data.size();
    }
    if (total > std::numeric_limits<DWORD>::max())
        return std::nullopt;

    std::vector<BYTE> out;
    out.reserve(static_cast<size_t>(total));
    AppendU32(out, kResourceMagic);
    AppendU16(out, kResourceFormat);
    AppendU16(out, static_cast<WORD>(entries.size()));
    AppendU32(out, static_cast<DWORD>(total));
    AppendU32(out, 0);

    // Runs through the payload in the order in which the last loop writes it; the two must stay in
    // step. With two entries the payload starts at 16 + 2 * 20 = 56, so a name of 3 units lies at
    // 56 and its data at 62.
    DWORD next = static_cast<DWORD>(kResourceHeaderSize + kResourceEntrySize * entries.size());
    for (const ResourceEntry& entry : entries) {
        DWORD nameOffset = entry.name.empty() ? 0 : next;
        next += static_cast<DWORD>(2 * entry.name.size());
        DWORD dataOffset = next;
        next += static_cast<DWORD>(entry.data.size());
        AppendU16(out, static_cast<WORD>(entry.type));
        AppendU16(out, entry.id);
        AppendU32(out, nameOffset);
        AppendU16(out, static_cast<WORD>(entry.name.size()));
        AppendU16(out, 0);
        AppendU32(out, dataOffset);
        AppendU32(out, static_cast<DWORD>(entry.data.size()));
    }
    for (const ResourceEntry& entry : entries) {
        appendName(out, entry.name);
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    return out;
}

std::optional<std::vector<ResourceEntry>> ParseResources(const BYTE* data, size_t size)
{
    if (!data || size < kResourceHeaderSize)
        return std::nullopt;
    if (ReadU32(data, 0) != kResourceMagic || ReadU16(data, 4) != kResourceFormat || ReadU32(data, 12) != 0)
        return std::nullopt;
    size_t count = ReadU16(data, 6);
    DWORD total = ReadU32(data, 8);
    // The whole table must fit before the loop below reads from it.
    if (total != size || count > kMaxResourceEntries || kResourceHeaderSize + kResourceEntrySize * count > size)
        return std::nullopt;

    std::vector<ResourceEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kResourceHeaderSize + kResourceEntrySize * i;
        WORD id = ReadU16(data, at + 2);
        DWORD nameOffset = ReadU32(data, at + 4);
        WORD nameLength = ReadU16(data, at + 8);
        DWORD dataOffset = ReadU32(data, at + 12);
        DWORD dataSize = ReadU32(data, at + 16);
        bool named = nameLength != 0;
        if (ReadU16(data, at + 10) != 0 || named == (id != 0) || nameLength > kMaxResourceNameLength
            || (!named && nameOffset != 0) || !withinContainer(nameOffset, 2ull * nameLength, size)
            || !withinContainer(dataOffset, dataSize, size))
            return std::nullopt;

        ResourceEntry entry;
        // A type number that the enum does not list is kept as it is.
        entry.type = static_cast<ResourceType>(ReadU16(data, at));
        entry.id = id;
        for (size_t k = 0; k < nameLength; ++k)
            entry.name += static_cast<char16_t>(ReadU16(data, nameOffset + 2 * k));
        entry.data.assign(data + dataOffset, data + dataOffset + dataSize);
        entries.push_back(std::move(entry));
    }
    return entries;
}

const ResourceEntry* FindResourceEntry(const std::vector<ResourceEntry>& entries, ResourceType type, WORD id)
{
    for (const ResourceEntry& entry : entries) {
        if (entry.type == type && entry.name.empty() && entry.id == id)
            return &entry;
    }
    return nullptr;
}

const ResourceEntry* FindResourceEntry(const std::vector<ResourceEntry>& entries, ResourceType type,
                                  std::u16string_view name)
{
    for (const ResourceEntry& entry : entries) {
        if (entry.type == type && !entry.name.empty() && WideCompareNoCase(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}
