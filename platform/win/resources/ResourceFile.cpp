/*
 * Loads the resource section of an ELF file into a list of entries that the object owns. Opening a
 * path leads through the byte source to the container parser, and a failure at any step gives
 * nothing.
 */
#include "ResourceFile.h"

std::optional<ResourceFile> ResourceFile::Open(const std::string& nativePath)
{
    FileByteSource source(nativePath);
    if (!source.IsOpen())
        return std::nullopt;
    return FromSource(source);
}

std::optional<ResourceFile> ResourceFile::FromSource(const ByteSource& source)
{
    auto section = ReadElfSection(source, kResourceSectionName);
    if (!section)
        return std::nullopt;
    auto entries = ParseResources(section->data(), section->size());
    if (!entries)
        return std::nullopt;
    ResourceFile file;
    file.m_entries = std::move(*entries);
    return file;
}

// A failed read is kept as an empty object for the rest of the run.
const ResourceFile& ResourceFile::Self()
{
    // Read once: the program file does not change while it runs.
    static const ResourceFile self = Open("/proc/self/exe").value_or(ResourceFile());
    return self;
}

std::optional<VersionBlock> ResourceFile::Version() const
{
    const ResourceEntry* entry = Find(ResourceType::Version, kVersionResourceId);
    if (!entry)
        return std::nullopt;
    return ParseVersionBlock(entry->data.data(), entry->data.size());
}
