// The resources built into a program or library file of the suite: read
// by the program itself (from its own file) or by another program that
// opens the file, such as the lobby reading a game's logo and version.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ElfSection.h"
#include "ResourceContainer.h"
#include "VersionBlock.h"

// The name of the section that holds the container.
constexpr const char* kResourceSectionName = ".jvres";

class ResourceFile {
public:
    // The resources of the file at a native path; nothing when the file
    // cannot be opened, is no ELF file, or carries no valid container.
    static std::optional<ResourceFile> Open(const std::string& nativePath);
    // The running program's own resources (from /proc/self/exe); empty when
    // it carries none.
    static const ResourceFile& Self();
    // From any source of the file's bytes (a buffer in tests and fuzzing).
    static std::optional<ResourceFile> FromSource(const ByteSource& source);

    const ResourceEntry* Find(ResourceType type, WORD id) const { return FindResourceEntry(m_entries, type, id); }
    const ResourceEntry* Find(ResourceType type, std::u16string_view name) const
    {
        return FindResourceEntry(m_entries, type, name);
    }
    const std::vector<ResourceEntry>& Entries() const { return m_entries; }
    // The version block (type Version, id 1), when the file has a valid one.
    std::optional<VersionBlock> Version() const;

private:
    std::vector<ResourceEntry> m_entries;
};

constexpr WORD kVersionResourceId = 1;
