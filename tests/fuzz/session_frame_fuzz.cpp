// The session transport's frame reader: any datagram either decodes to a
// frame that encodes back to the same bytes, or is refused.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "SessionFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    std::optional<SessionFrame> frame = DecodeFrame(bytes);
    if (!frame)
        return 0;
    std::optional<std::vector<std::uint8_t>> again = EncodeFrame(*frame);
    if (!again || again->size() != size || !std::equal(again->begin(), again->end(), bytes.begin()))
        std::abort();
    return 0;
}
