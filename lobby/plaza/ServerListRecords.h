// The server list records of the logon server (main command 2), as the
// lobby keeps them, with one reader and one writer per record at the wire
// offsets. On the wire every record is packed and little-endian with the
// exact size below; texts are UTF-16 arrays and are always NUL-terminated
// once read. Bytes the lobby does not read are not kept and are written as
// zero.
#pragma once

#include <cstddef>

#include "WinTypes.h"

// Sub command 100.
struct tagListTypeRecord {
    static constexpr size_t kWireSize = 516;
    WORD typeId = 0;
    WCHAR typeName[256] = {};
};

// Sub command 101.
struct tagListKindRecord {
    static constexpr size_t kWireSize = 144;
    WORD typeId = 0;
    WORD kindId = 0;
    // The client program's version that the server expects, one byte each.
    BYTE versionMajor = 0;
    BYTE versionMinor = 0;
    BYTE versionBuild = 0;
    BYTE versionRevision = 0;
    DWORD onlineCount = 0;
    WCHAR kindName[32] = {};
    WCHAR processName[32] = {}; // the client program, relative to the program folder
};

// Sub command 102.
struct tagListStationRecord {
    static constexpr size_t kWireSize = 72;
    WORD kindId = 0;
    WORD parentStationId = 0; // 0: directly under the kind
    WORD stationId = 0;
    WCHAR stationName[32] = {};
};

// Sub command 103.
struct tagListServerRecord {
    static constexpr size_t kWireSize = 84;
    WORD kindId = 0;
    WORD serverId = 0;
    WORD stationId = 0; // 0: directly under the kind
    WORD serverPort = 0;
    // The IPv4 address as its four wire bytes read little-endian: the bytes
    // are in network order, so the first octet is the low byte.
    DWORD serverAddress = 0;
    DWORD onlineCount = 0;
    WCHAR serverName[32] = {};
};

// Sub command 106: an entry that starts a program of its own.
struct tagListProcessRecord {
    static constexpr size_t kWireSize = 148;
    WORD typeId = 0;
    WORD kindId = 0;
    DWORD onlineCount = 0;
    WCHAR entryName[32] = {};
    WCHAR processName[32] = {};
};

// The lobby's own built-in root item; never sent.
struct tagListInsideRecord {
    LONG imageIndex = 0; // in the tree's image list
    WCHAR caption[64] = {};
};

// Each reader takes exactly kWireSize bytes at `data`; the caller has
// checked that they are there.
tagListTypeRecord ReadListTypeRecord(const BYTE* data);
tagListKindRecord ReadListKindRecord(const BYTE* data);
tagListStationRecord ReadListStationRecord(const BYTE* data);
tagListServerRecord ReadListServerRecord(const BYTE* data);
tagListProcessRecord ReadListProcessRecord(const BYTE* data);

// Each writer fills exactly kWireSize bytes at `data`.
void WriteListTypeRecord(const tagListTypeRecord& record, BYTE* data);
void WriteListKindRecord(const tagListKindRecord& record, BYTE* data);
void WriteListStationRecord(const tagListStationRecord& record, BYTE* data);
void WriteListServerRecord(const tagListServerRecord& record, BYTE* data);
void WriteListProcessRecord(const tagListProcessRecord& record, BYTE* data);
