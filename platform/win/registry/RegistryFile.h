// The registry store's file: the whole tree under HKEY_CURRENT_USER in one
// binary record, little-endian throughout.
//
//   header, 16 bytes
//     0  u32  magic 0x4745524A ("JREG")
//     4  u16  format version, 1
//     6  u16  reserved, 0
//     8  u32  body size in bytes (the rest of the file, exactly)
//    12  u32  CRC-32 (the zlib polynomial) of the body
//   body: the root key, in the key form
//   key
//        u16  name length in UTF-16 units (0 for the root, 1..255 otherwise)
//        u16  name units
//        u32  value count, then per value:
//               u16 name length (0..16383), u16 name units,
//               u32 type, u32 data size, data bytes
//        u32  subkey count, then each subkey in the key form
//
// A file is accepted only as a whole: a wrong header or checksum, a count
// or length running past the end, bytes left over, a key name with a
// backslash, two keys or two values of one key whose names differ only in
// case, or keys nested deeper than kMaximumKeyDepth all refuse it.
#pragma once

#include <cstddef>
#include <vector>

#include "RegistryTree.h"

constexpr size_t kRegistryHeaderSize = 16;

// Fills `root` (left empty on failure) from the file's bytes.
bool ParseRegistryFile(const BYTE* data, size_t size, RegistryKey& root);
std::vector<BYTE> SerializeRegistryFile(const RegistryKey& root);
