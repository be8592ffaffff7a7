// Feeds arbitrary bytes to the Companion.DAT reader: it must refuse or
// accept without reading past the input, every accepted record must come
// out with its texts ended, and a file of 332-byte records must come back
// byte for byte from the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CompanionRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<BYTE> copy(data, data + size);
    CompanionFileContents contents = ParseCompanionFile(copy.data(), copy.size());
    if (contents.verdict != CompanionFileVerdict::Parsed)
        return 0;

    std::vector<const tagCompanionItem*> records;
    for (const tagCompanionItem& record : contents.records) {
        if (record.szName[31] != 0 || record.szNote[127] != 0)
            std::abort();
        records.push_back(&record);
    }
    std::vector<BYTE> rebuilt = BuildCompanionFile(records);
    CompanionFileContents again = ParseCompanionFile(rebuilt.data(), rebuilt.size());
    if (again.verdict != CompanionFileVerdict::Parsed || again.records.size() != contents.records.size())
        std::abort();
    for (size_t i = 0; i < records.size(); ++i)
        if (std::memcmp(&again.records[i], records[i], sizeof(tagCompanionItem)) != 0)
            std::abort();
    return 0;
}
