/*
 * Decodes the payload of one server list message into records and inserts them into the model.
 * Kinds and servers named in `hotGames.hotKindIds` go in a second time, as copies below the type
 * `kHotGamesTypeId`. The flag `hotTypeSeen` carries over from the types message to later ones, so
 * types have to arrive before kinds, and kinds before servers: the model skips a record whose
 * parent it does not hold yet.
 */
#include "ServerListMessage.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "LogonCommands.h"
#include "ServerListManager.h"
#include "ServerListRecords.h"

namespace {

// The records of a payload, or false when it is not a whole number of them.
template <typename Record, typename Reader>
bool readRecords(const BYTE* data, WORD size, Reader reader, std::vector<Record>& records)
{
    // An empty payload passes and gives no records. If a record took 10 bytes, 20 would give two
    // and 25 would be refused whole, before the model is touched.
    if (size % Record::kWireSize != 0)
        return false;
    if (size > 0 && data == nullptr)
        return false;
    size_t count = size / Record::kWireSize;
    // `size` has 16 bits, so a message can ask for at most 65535 records here.
    records.reserve(count);
    for (size_t i = 0; i < count; ++i)
        records.push_back(reader(data + i * Record::kWireSize));
    return true;
}

bool isHotKind(const HotGameState& hotGames, WORD kindId)
{
    // The ids are compared as LONG, so a hot id outside 0 to 65535 matches no kind.
    return std::find(hotGames.hotKindIds.begin(), hotGames.hotKindIds.end(), LONG(kindId)) != hotGames.hotKindIds.end();
}

bool handleTypes(CServerListManager& model, HotGameState& hotGames, const BYTE* data, WORD size)
{
    std::vector<tagListTypeRecord> records;
    if (!readRecords(data, size, ReadListTypeRecord, records))
        return false;
    for (const tagListTypeRecord& record : records) {
        // Set but not cleared here, so it holds for all later messages that share this state.
        if (record.typeId == kHotGamesTypeId)
            hotGames.hotTypeSeen = true;
    }
    return model.InsertTypes(records.data(), records.size());
}

bool handleKinds(CServerListManager& model, const HotGameState& hotGames, const BYTE* data, WORD size)
{
    std::vector<tagListKindRecord> records;
    if (!readRecords(data, size, ReadListKindRecord, records))
        return false;
    if (!model.InsertKinds(records.data(), records.size()))
        return false;
    if (!hotGames.hotTypeSeen)
        return true;
    // The originals must go in before the copies: the model's index by kind id keeps the first
    // item, and `FindKindItem` should go on finding the kind under its own type.
    std::vector<tagListKindRecord> copies;
    for (const tagListKindRecord& record : records) {
        if (!isHotKind(hotGames, record.kindId))
            continue;
        copies.push_back(record);
        copies.back().typeId = kHotGamesTypeId;
    }
    return model.InsertKinds(copies.data(), copies.size());
}

bool handleStations(CServerListManager& model, const BYTE* data, WORD size)
{
    std::vector<tagListStationRecord> records;
    if (!readRecords(data, size, ReadListStationRecord, records))
        return false;
    return model.InsertStations(records.data(), records.size());
}

bool handleServers(CServerListManager& model, const HotGameState& hotGames, const BYTE* data, WORD size)
{
    std::vector<tagListServerRecord> records;
    if (!readRecords(data, size, ReadListServerRecord, records))
        return false;
    if (!model.InsertServers(records.data(), records.size()))
        return false;
    if (!hotGames.hotTypeSeen)
        return true;
    for (const tagListServerRecord& record : records) {
        // Once per hot key naming the kind; a copy that is there already
        // is not made again.
        for (LONG hotKindId : hotGames.hotKindIds) {
            // False means that the item could not be built; a missing hot type or hot kind counts
            // as success.
            if (hotKindId == LONG(record.kindId) && !model.InsertHotServer(record, kHotGamesTypeId))
                return false;
        }
    }
    return true;
}

bool handleProcesses(CServerListManager& model, const BYTE* data, WORD size)
{
    std::vector<tagListProcessRecord> records;
    if (!readRecords(data, size, ReadListProcessRecord, records))
        return false;
    return model.InsertProcesses(records.data(), records.size());
}

void updateTotal(CServerListManager& model)
{
    DWORD total = 0;
    // `GetKindItem` gives null past the end of the list, which ends the loop.
    for (int i = 0; CListKind* kind = model.GetKindItem(i); ++i)
        total += kind->GetRecord().onlineCount;
    model.UpdateTotalOnline(total);
}

} // namespace

bool HandleServerListMessage(CServerListManager& model, HotGameState& hotGames, WORD subCommand,
                             const BYTE* data, WORD size)
{
    // The model keeps what was inserted before an exception, for example the original kinds when
    // the list of copies cannot grow.
    try {
        switch (subCommand) {
        case logon::kSubListTypes:
            return handleTypes(model, hotGames, data, size);
        case logon::kSubListKinds:
            return handleKinds(model, hotGames, data, size);
        case logon::kSubListStations:
            return handleStations(model, data, size);
        case logon::kSubListServers:
            return handleServers(model, hotGames, data, size);
        case logon::kSubListFinished:
            updateTotal(model);
            return true;
        case logon::kSubListProcesses:
            return handleProcesses(model, data, size);
        case logon::kSubListConfig:
            // One byte that the lobby does not use.
            return true;
        // An unknown subcommand is ignored and counts as handled.
        default:
            return true;
        }
    } catch (const std::bad_alloc&) {
        // The records could not even be read into memory.
        return false;
    }
}
