// The registry file parser on any bytes: it either refuses them or accepts
// a tree that writes back to a file that parses to the same tree. Each
// input is tried as it is and with its header's size and checksum made to
// fit, so that the fuzzer reaches the body's parser.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "RegistryFile.h"
#include "SealedRegistryFile.h"

namespace {

void checkRoundTrip(const uint8_t* data, size_t size)
{
    RegistryKey root;
    if (!ParseRegistryFile(data, size, root))
        return;
    std::vector<BYTE> written = SerializeRegistryFile(root);
    RegistryKey again;
    if (!ParseRegistryFile(written.data(), written.size(), again) || SerializeRegistryFile(again) != written)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkRoundTrip(data, size);
    if (size < kRegistryHeaderSize)
        return 0;
    const std::vector<uint8_t> sealed = Sealed(std::vector<uint8_t>(data, data + size));
    checkRoundTrip(sealed.data(), sealed.size());
    return 0;
}
