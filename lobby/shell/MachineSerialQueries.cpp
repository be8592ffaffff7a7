// The system queries behind the machine serial. Each one that the system
// refuses (no permission, no such device, a disk that is not ATA) is skipped
// without a word, so the serial then has fewer parts.
#include "MachineSerial.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

// Drive numbers 0 to 3 are asked, as on the platform the serial comes from.
constexpr int kDisksAsked = 4;

std::optional<ProcessorIdentity> QueryProcessor()
{
#if defined(__i386__) || defined(__x86_64__)
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx))
        return std::nullopt;
    ProcessorIdentity identity;
    std::memcpy(identity.vendor.data(), &ebx, 4);
    std::memcpy(identity.vendor.data() + 4, &edx, 4);
    std::memcpy(identity.vendor.data() + 8, &ecx, 4);
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return std::nullopt;
    identity.featureWord = edx;
    return identity;
#else
    return std::nullopt;
#endif
}

std::vector<std::vector<BYTE>> QueryAdapterAddresses()
{
    std::vector<std::vector<BYTE>> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        const std::size_t length = std::min<std::size_t>(link->sll_halen, sizeof link->sll_addr);
        if (length > 0)
            addresses.emplace_back(link->sll_addr, link->sll_addr + length);
    }
    freeifaddrs(list);
    return addresses;
}

// ATA IDENTIFY DEVICE through the SCSI generic ATA PASS-THROUGH (16)
// command. This returns the 512 bytes exactly as the disk sent them; the
// kernel's HDIO_GET_IDENTITY rewrites the text fields into reading order,
// which would give other serials than the platform the serial comes from.
bool ReadIdentifyBlock(int fd, IdentifyBlock& block)
{
    unsigned char command[16] = {};
    command[0] = 0x85;  // ATA PASS-THROUGH (16)
    command[1] = 4 << 1;  // protocol: PIO data-in
    command[2] = 0x0E;  // data from the device, length in sectors, in the sector count field
    command[6] = 1;  // one sector
    command[14] = 0xEC;  // IDENTIFY DEVICE
    unsigned char sense[32] = {};
    block.fill(0);

    sg_io_hdr_t request{};
    request.interface_id = 'S';
    request.dxfer_direction = SG_DXFER_FROM_DEV;
    request.cmd_len = sizeof command;
    request.cmdp = command;
    request.mx_sb_len = sizeof sense;
    request.sbp = sense;
    request.dxfer_len = static_cast<unsigned int>(block.size());
    request.dxferp = block.data();
    request.timeout = 10000;
    if (ioctl(fd, SG_IO, &request) != 0)
        return false;
    return (request.info & SG_INFO_OK_MASK) == SG_INFO_OK && request.resid == 0;
}

std::vector<IdentifyBlock> QueryIdentifyBlocks()
{
    std::vector<IdentifyBlock> blocks;
    for (int drive = 0; drive < kDisksAsked; ++drive) {
        const std::string path = std::string("/dev/sd") + static_cast<char>('a' + drive);
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        IdentifyBlock block;
        if (ReadIdentifyBlock(fd, block))
            blocks.push_back(block);
        close(fd);
    }
    return blocks;
}

}

MachineSerialSources QueryMachineSerialSources()
{
    MachineSerialSources sources;
    sources.adapterAddresses = QueryAdapterAddresses();
    sources.processor = QueryProcessor();
    sources.identifyBlocks = QueryIdentifyBlocks();
    return sources;
}
