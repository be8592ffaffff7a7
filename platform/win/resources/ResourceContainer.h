// The resource container that the build packs into the ".jvres" section of
// a program or loadable library: its icons, bitmaps, cursors and version
// block. All numbers little-endian.
//
// Header, 16 bytes:
//   0  u32  magic "JVRS" (0x5352564A)
//   4  u16  format, 1
//   6  u16  entry count n (at most kMaxResourceEntries)
//   8  u32  size of the whole container in bytes
//   12 u32  0
// Entry table at offset 16, n entries of 20 bytes:
//   0  u16  type (ResourceType)
//   2  u16  numeric id, or 0 when the resource is named by a text
//   4  u32  offset of the name (UTF-16LE, no terminator), 0 for a numeric id
//   8  u16  name length in UTF-16 units (1 to kMaxResourceNameLength; 0 with an id)
//   10 u16  0
//   12 u32  offset of the data
//   16 u32  size of the data
// Names and data follow the table; every offset and size lies within the
// container. Names match without regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WinTypes.h"

enum class ResourceType : WORD {
    Cursor = 1,
    Bitmap = 2,
    Icon = 3,
    Menu = 4,   // MenuResource.h
    Version = 16,
};

constexpr DWORD kResourceMagic = 0x5352564A;
constexpr WORD kResourceFormat = 1;
constexpr size_t kResourceHeaderSize = 16;
constexpr size_t kResourceEntrySize = 20;
constexpr size_t kMaxResourceEntries = 4096;
constexpr size_t kMaxResourceNameLength = 256;

struct ResourceEntry {
    ResourceType type = ResourceType::Bitmap;
    WORD id = 0;              // when name is empty
    std::u16string name;      // when id is 0
    std::vector<BYTE> data;
};

// The bytes of a container holding the entries; nothing when an entry has
// neither or both of id and name, a name is too long, there are too many
// entries, or the whole would pass 4 GiB.
std::optional<std::vector<BYTE>> PackResources(const std::vector<ResourceEntry>& entries);

// The entries of a container, or nothing when any field is out of bounds.
std::optional<std::vector<ResourceEntry>> ParseResources(const BYTE* data, size_t size);

// The first entry of that type and id, or of that type and name.
const ResourceEntry* FindResourceEntry(const std::vector<ResourceEntry>& entries, ResourceType type, WORD id);
const ResourceEntry* FindResourceEntry(const std::vector<ResourceEntry>& entries, ResourceType type,
                                  std::u16string_view name);
