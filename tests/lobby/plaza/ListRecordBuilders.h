// Small makers of server list records for tests, fuzz seeds and benchmarks,
// so that a test names only the fields it is about.
#pragma once

#include <string_view>
#include <vector>

#include "ServerListRecords.h"
#include "WireBytes.h"

namespace listrecords {

// Fields without a parameter keep the values a new record starts with; a test that needs others
// sets them on the returned record. The other makers work the same way.
inline tagListTypeRecord Type(WORD typeId, std::u16string_view name = u"type")
{
    tagListTypeRecord record;
    record.typeId = typeId;
    // std::size gives the field's length in characters, not bytes, and follows the record if the
    // array changes.
    wire::copyToField(record.typeName, std::size(record.typeName), name);
    return record;
}

// The process comes before the display name, and both are texts, so swapped arguments still
// compile.
inline tagListKindRecord Kind(WORD typeId, WORD kindId, DWORD online = 0, std::u16string_view process = u"game.exe",
                              std::u16string_view name = u"kind")
{
    tagListKindRecord record;
    record.typeId = typeId;
    record.kindId = kindId;
    record.onlineCount = online;
    wire::copyToField(record.kindName, std::size(record.kindName), name);
    wire::copyToField(record.processName, std::size(record.processName), process);
    return record;
}

// Three ids of one type in a row: the parent station stands before the station's own id, and the
// compiler will not notice a swap.
inline tagListStationRecord Station(WORD kindId, WORD parentStationId, WORD stationId, std::u16string_view name = u"station")
{
    tagListStationRecord record;
    record.kindId = kindId;
    record.parentStationId = parentStationId;
    record.stationId = stationId;
    wire::copyToField(record.stationName, std::size(record.stationName), name);
    return record;
}

inline tagListServerRecord Server(WORD kindId, WORD serverId, WORD stationId = 0, DWORD online = 0,
                                  std::u16string_view name = u"server")
{
    tagListServerRecord record;
    record.kindId = kindId;
    record.serverId = serverId;
    record.stationId = stationId;
    // Port and address are the same for every server made here, so tests tell servers apart by
    // their ids or names.
    record.serverPort = 9000;
    record.serverAddress = 0x0100007F;
    record.onlineCount = online;
    wire::copyToField(record.serverName, std::size(record.serverName), name);
    return record;
}

inline tagListProcessRecord Process(WORD typeId, WORD kindId, DWORD online = 0, std::u16string_view process = u"tool.exe")
{
    tagListProcessRecord record;
    record.typeId = typeId;
    record.kindId = kindId;
    record.onlineCount = online;
    // The entry name is fixed; only the process name can be chosen by the caller.
    wire::copyToField(record.entryName, std::size(record.entryName), u"entry");
    wire::copyToField(record.processName, std::size(record.processName), process);
    return record;
}

// The payload of one server list message: the records one after another.
template <typename Record, typename Writer>
std::vector<BYTE> Payload(const std::vector<Record>& records, Writer writer)
{
    // Sized by the wire size rather than sizeof, which may count padding. No records give an empty
    // payload.
    std::vector<BYTE> bytes(records.size() * Record::kWireSize);
    // Record i starts at i * kWireSize, so the third of three starts at 2 * kWireSize and has
    // exactly kWireSize bytes left; a writer that puts down more would run past the buffer.
    for (size_t i = 0; i < records.size(); ++i)
        writer(records[i], bytes.data() + i * Record::kWireSize);
    return bytes;
}

// These overloads pair each record type with its writer, so a test passes just the records. A bare
// {} fits all five, so an empty list needs its vector type spelled out.
inline std::vector<BYTE> Payload(const std::vector<tagListTypeRecord>& records) { return Payload(records, WriteListTypeRecord); }
inline std::vector<BYTE> Payload(const std::vector<tagListKindRecord>& records) { return Payload(records, WriteListKindRecord); }
inline std::vector<BYTE> Payload(const std::vector<tagListStationRecord>& records) { return Payload(records, WriteListStationRecord); }
inline std::vector<BYTE> Payload(const std::vector<tagListServerRecord>& records) { return Payload(records, WriteListServerRecord); }
inline std::vector<BYTE> Payload(const std::vector<tagListProcessRecord>& records) { return Payload(records, WriteListProcessRecord); }

} // namespace listrecords
