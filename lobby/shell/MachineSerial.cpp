#include "MachineSerial.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Both phases collect into a work buffer of this size.
constexpr std::size_t kWorkSize = 1024;
constexpr std::size_t kSerialFieldOffset = 20;
constexpr std::size_t kSerialFieldSize = 20;
constexpr std::size_t kModelFieldOffset = 54;
constexpr std::size_t kModelFieldSize = 40;
constexpr std::size_t kHexDigits = 8;
constexpr std::size_t kMaxSerialLength = kMachineSerialSize - 1;

static_assert(kModelFieldOffset + kModelFieldSize <= kIdentifyBlockSize);
static_assert(kSerialFieldOffset + kSerialFieldSize <= kIdentifyBlockSize);

using WorkBuffer = std::array<BYTE, kWorkSize>;

// The processor part: the adapters' addresses are laid down first and then
// overwritten by the feature word and the vendor, so they only show where
// the processor could not be asked. Returns the eight hex digits of the
// buffer's first four bytes, in buffer order.
std::string ProcessorPart(const MachineSerialSources& sources)
{
    WorkBuffer work{};
    std::size_t offset = 0;
    for (const auto& address : sources.adapterAddresses) {
        if (address.size() > kWorkSize - offset)
            break;
        // An adapter without an address adds nothing (and has no bytes to copy from).
        if (address.empty())
            continue;
        std::memcpy(work.data() + offset, address.data(), address.size());
        offset += address.size();
    }
    if (sources.processor) {
        const DWORD feature = sources.processor->featureWord;
        for (std::size_t i = 0; i < 4; ++i)
            work[i] = static_cast<BYTE>(feature >> (8 * i));
        std::memcpy(work.data() + 4, sources.processor->vendor.data(), sources.processor->vendor.size());
    }
    char digits[kHexDigits + 1] = {};
    std::snprintf(digits, sizeof digits, "%.2X%.2X%.2X%.2X", work[0], work[1], work[2], work[3]);
    return std::string(digits, kHexDigits);
}

// Appends one identify field to the collected text, bounded by the end of
// the work buffer, and cuts the trailing blanks of what it appended.
void AppendField(WorkBuffer& work, std::size_t& length, const IdentifyBlock& block, std::size_t fieldOffset,
                 std::size_t fieldSize)
{
    const std::size_t start = length;
    const std::size_t count = std::min(fieldSize, kWorkSize - length);
    std::memcpy(work.data() + length, block.data() + fieldOffset, count);
    length += count;
    while (length > start && work[length - 1] == ' ')
        work[--length] = 0;
}

// The disk part: each disk's serial and model field in drive order. A disk
// whose serial field would no longer fit ends the collection.
std::string DiskPart(const MachineSerialSources& sources)
{
    WorkBuffer work{};
    std::size_t length = 0;
    for (const auto& block : sources.identifyBlocks) {
        if (length + kSerialFieldSize > kWorkSize)
            break;
        AppendField(work, length, block, kSerialFieldOffset, kSerialFieldSize);
        AppendField(work, length, block, kModelFieldOffset, kModelFieldSize);
    }
    // The collected text ends at its first zero byte; its blanks are dropped.
    std::string text;
    for (std::size_t i = 0; i < length && work[i] != 0; ++i)
        if (work[i] != ' ')
            text += static_cast<char>(work[i]);
    return text;
}

}

std::string AssembleMachineSerial(const MachineSerialSources& sources)
{
    std::string serial = ProcessorPart(sources) + DiskPart(sources);
    if (serial.size() > kMaxSerialLength)
        serial.resize(kMaxSerialLength);
    return serial;
}

void BuildMachineSerial(char (&buffer)[kMachineSerialSize])
{
    const std::string serial = AssembleMachineSerial(QueryMachineSerialSources());
    std::memset(buffer, 0, sizeof buffer);
    std::memcpy(buffer, serial.data(), std::min(serial.size(), kMaxSerialLength));
}
