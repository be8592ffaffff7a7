// The window directory's entry reader: any file either decodes to an entry
// that encodes back to the same bytes, or is refused.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "WindowRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    std::optional<WindowRecord> record = DecodeWindowRecord(bytes);
    if (!record)
        return 0;
    std::vector<std::uint8_t> again = EncodeWindowRecord(*record);
    if (again.size() != size || !std::equal(again.begin(), again.end(), bytes.begin()))
        std::abort();
    return 0;
}
