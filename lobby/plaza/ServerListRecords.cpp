/*
 * Turns the server list's wire bytes into record structs and back. One namespace of byte offsets
 * per record serves both directions, so a reader and its writer cannot disagree about where a
 * field lies. Numbers go through the fixed-width helpers and texts through readText and writeText,
 * which take a text's width from the struct's array. Nothing here checks a buffer's length, so the
 * caller's buffer must hold the record's kWireSize bytes for a write as well as for a read.
 */
#include "ServerListRecords.h"

#include <cstring>

#include "WireBytes.h"

namespace {

namespace type {
// Offsets count from the record's first byte; bytes 0 and 1 are skipped in both directions. The
// assert ties the table to the declared size: 4 + 2 * 256 = 516.
constexpr size_t kTypeId = 2;
constexpr size_t kName = 4;
constexpr size_t kNameChars = 256;
static_assert(kName + 2 * kNameChars == tagListTypeRecord::kWireSize);
} // namespace type

namespace kind {
constexpr size_t kTypeId = 2;
constexpr size_t kKindId = 4;
// Four single bytes at 8 to 11, not one number, so byte order plays no part in the version.
constexpr size_t kVersion = 8;
constexpr size_t kOnline = 12;
constexpr size_t kName = 16;
constexpr size_t kNameChars = 32;
constexpr size_t kProcess = 80;
constexpr size_t kProcessChars = 32;
// The asserts check that a field begins where the one before it ends: 8 + 4 = 12, 12 + 4 = 16, 16
// + 64 = 80 and 80 + 64 = 144. Bytes 6 and 7 belong to no field here.
static_assert(kVersion + 4 == kOnline && kOnline + 4 == kName);
static_assert(kName + 2 * kNameChars == kProcess);
static_assert(kProcess + 2 * kProcessChars == tagListKindRecord::kWireSize);
} // namespace kind

namespace station {
constexpr size_t kKindId = 2;
constexpr size_t kParentId = 4;
constexpr size_t kStationId = 6;
constexpr size_t kName = 8;
constexpr size_t kNameChars = 32;
static_assert(kName + 2 * kNameChars == tagListStationRecord::kWireSize);
} // namespace station

namespace server {
constexpr size_t kKindId = 2;
constexpr size_t kServerId = 4;
constexpr size_t kStationId = 6;
constexpr size_t kPort = 8;
constexpr size_t kAddress = 12;
constexpr size_t kOnline = 16;
constexpr size_t kName = 20;
constexpr size_t kNameChars = 32;
static_assert(kAddress + 4 == kOnline && kOnline + 4 == kName);
static_assert(kName + 2 * kNameChars == tagListServerRecord::kWireSize);
} // namespace server

namespace process {
constexpr size_t kTypeId = 2;
constexpr size_t kKindId = 4;
// Bytes 6 to 15 are not read, so the online count stands at 16 and not at 12 as in the kind
// record.
constexpr size_t kOnline = 16;
constexpr size_t kName = 20;
constexpr size_t kNameChars = 32;
constexpr size_t kProcess = 84;
constexpr size_t kProcessChars = 32;
static_assert(kOnline + 4 == kName);
static_assert(kName + 2 * kNameChars == kProcess);
static_assert(kProcess + 2 * kProcessChars == tagListProcessRecord::kWireSize);
} // namespace process

// N comes from the struct's array, not from the kNameChars constants, so an array's length and its
// constant have to change together. With a longer array the read would run on into whatever
// follows the field.
template <size_t N>
void readText(const BYTE* data, size_t offset, WCHAR (&field)[N])
{
    wire::readWideField(data, offset, field, N);
}

template <size_t N>
void writeText(BYTE* data, size_t offset, const WCHAR (&field)[N])
{
    // fieldText stops at the first NUL, so leftovers behind it never reach the wire. An array
    // filled to its end without a NUL loses its last character: 32 characters go out as 31 and a
    // NUL.
    wire::writeWideField(data, offset, N, wire::fieldText(field, N));
}

} // namespace

tagListTypeRecord ReadListTypeRecord(const BYTE* data)
{
    tagListTypeRecord record;
    record.typeId = ReadU16(data, type::kTypeId);
    readText(data, type::kName, record.typeName);
    return record;
}

tagListKindRecord ReadListKindRecord(const BYTE* data)
{
    tagListKindRecord record;
    record.typeId = ReadU16(data, kind::kTypeId);
    record.kindId = ReadU16(data, kind::kKindId);
    record.versionMajor = ReadU8(data, kind::kVersion);
    record.versionMinor = ReadU8(data, kind::kVersion + 1);
    record.versionBuild = ReadU8(data, kind::kVersion + 2);
    record.versionRevision = ReadU8(data, kind::kVersion + 3);
    record.onlineCount = ReadU32(data, kind::kOnline);
    readText(data, kind::kName, record.kindName);
    readText(data, kind::kProcess, record.processName);
    return record;
}

tagListStationRecord ReadListStationRecord(const BYTE* data)
{
    tagListStationRecord record;
    record.kindId = ReadU16(data, station::kKindId);
    record.parentStationId = ReadU16(data, station::kParentId);
    record.stationId = ReadU16(data, station::kStationId);
    readText(data, station::kName, record.stationName);
    return record;
}

tagListServerRecord ReadListServerRecord(const BYTE* data)
{
    tagListServerRecord record;
    record.kindId = ReadU16(data, server::kKindId);
    record.serverId = ReadU16(data, server::kServerId);
    record.stationId = ReadU16(data, server::kStationId);
    record.serverPort = ReadU16(data, server::kPort);
    record.serverAddress = ReadU32(data, server::kAddress);
    record.onlineCount = ReadU32(data, server::kOnline);
    readText(data, server::kName, record.serverName);
    return record;
}

tagListProcessRecord ReadListProcessRecord(const BYTE* data)
{
    tagListProcessRecord record;
    record.typeId = ReadU16(data, process::kTypeId);
    record.kindId = ReadU16(data, process::kKindId);
    record.onlineCount = ReadU32(data, process::kOnline);
    readText(data, process::kName, record.entryName);
    readText(data, process::kProcess, record.processName);
    return record;
}

void WriteListTypeRecord(const tagListTypeRecord& record, BYTE* data)
{
    // Cleared first, because the fields do not cover the whole record; without this the skipped
    // bytes would carry whatever the buffer held before.
    std::memset(data, 0, tagListTypeRecord::kWireSize);
    WriteU16(data, type::kTypeId, record.typeId);
    writeText(data, type::kName, record.typeName);
}

void WriteListKindRecord(const tagListKindRecord& record, BYTE* data)
{
    std::memset(data, 0, tagListKindRecord::kWireSize);
    WriteU16(data, kind::kTypeId, record.typeId);
    WriteU16(data, kind::kKindId, record.kindId);
    WriteU8(data, kind::kVersion, record.versionMajor);
    WriteU8(data, kind::kVersion + 1, record.versionMinor);
    WriteU8(data, kind::kVersion + 2, record.versionBuild);
    WriteU8(data, kind::kVersion + 3, record.versionRevision);
    WriteU32(data, kind::kOnline, record.onlineCount);
    writeText(data, kind::kName, record.kindName);
    writeText(data, kind::kProcess, record.processName);
}

void WriteListStationRecord(const tagListStationRecord& record, BYTE* data)
{
    std::memset(data, 0, tagListStationRecord::kWireSize);
    WriteU16(data, station::kKindId, record.kindId);
    WriteU16(data, station::kParentId, record.parentStationId);
    WriteU16(data, station::kStationId, record.stationId);
    writeText(data, station::kName, record.stationName);
}

void WriteListServerRecord(const tagListServerRecord& record, BYTE* data)
{
    std::memset(data, 0, tagListServerRecord::kWireSize);
    WriteU16(data, server::kKindId, record.kindId);
    WriteU16(data, server::kServerId, record.serverId);
    WriteU16(data, server::kStationId, record.stationId);
    WriteU16(data, server::kPort, record.serverPort);
    WriteU32(data, server::kAddress, record.serverAddress);
    WriteU32(data, server::kOnline, record.onlineCount);
    writeText(data, server::kName, record.serverName);
}

void WriteListProcessRecord(const tagListProcessRecord& record, BYTE* data)
{
    // The clearing settles twelve bytes that no field of this record sets: 0, 1 and 6 to 15.
    std::memset(data, 0, tagListProcessRecord::kWireSize);
    WriteU16(data, process::kTypeId, record.typeId);
    WriteU16(data, process::kKindId, record.kindId);
    WriteU32(data, process::kOnline, record.onlineCount);
    writeText(data, process::kName, record.entryName);
    writeText(data, process::kProcess, record.processName);
}
