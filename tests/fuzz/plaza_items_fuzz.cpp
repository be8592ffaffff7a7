// Arbitrary bytes as a run of tagged extension items: the walk stays inside
// the run, and writing the walked items again gives back exactly the bytes
// of the items the walk handed out.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ExtItemText.h"
#include "RecvPacketHelper.h"
#include "SendPacketHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFF)
        return 0;
    // A copy of exactly the input's size, so a read past the run shows.
    std::vector<BYTE> run(data, data + size);
    CRecvPacketHelper reader(run.data(), static_cast<WORD>(run.size()));
    std::vector<BYTE> rewritten(size + 4);
    CSendPacketHelper writer(rewritten.data(), static_cast<WORD>(size));
    WCHAR field[32] = {};

    tagExtItemHead head {};
    // Where the walk stood before the call that ended it: an item of type 0
    // ends the walk but is stepped over like any other.
    WORD walked = reader.GetPosition();
    for (const BYTE* item = reader.NextItem(head); head.wType != 0; walked = reader.GetPosition(), item = reader.NextItem(head)) {
        if (head.wDataSize > 0 && (item < run.data() || item + head.wDataSize > run.data() + run.size()))
            std::abort();
        if (!writer.AppendItem(item, head.wDataSize, head.wType))
            std::abort();
        CopyTextItem(field, 32, item, head.wDataSize);
        if (field[31] != 0)
            std::abort();
    }
    if (writer.GetDataSize() != walked)
        std::abort();
    if (writer.GetDataSize() > 0 && std::memcmp(rewritten.data(), run.data(), writer.GetDataSize()) != 0)
        std::abort();
    return 0;
}
