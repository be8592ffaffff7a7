// The machine serial: a short 8-bit text that identifies this computer to the
// servers. It is built from the processor's feature word (or, where the
// processor cannot be asked, from the first adapter's hardware address) and
// from the serial and model fields of the disks' identify blocks. The same
// machine must give the same text in every run, so the assembly below keeps
// a fixed byte order and never changes the disks' characters.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "WinTypes.h"

// The callers' serial buffer: 127 characters and the terminator.
constexpr std::size_t kMachineSerialSize = 128;
// One disk's raw identify block as the disk delivers it.
constexpr std::size_t kIdentifyBlockSize = 512;
using IdentifyBlock = std::array<BYTE, kIdentifyBlockSize>;

// What CPUID leaves 1 and 0 report: the feature word (EDX of leaf 1) and the
// 12-character vendor text (EBX, EDX, ECX of leaf 0).
struct ProcessorIdentity {
    DWORD featureWord = 0;
    std::array<char, 12> vendor{};
};

// Everything the serial is made of, as the queries found it.
struct MachineSerialSources {
    // Absent where the processor cannot be asked.
    std::optional<ProcessorIdentity> processor;
    // The adapters' hardware addresses, adapter after adapter.
    std::vector<std::vector<BYTE>> adapterAddresses;
    // The identify blocks of the disks that answered, in drive order.
    std::vector<IdentifyBlock> identifyBlocks;
};

// The serial text from its sources: eight upper-case hexadecimal digits,
// then the disks' serial and model characters without blanks, cut at the end
// to 127 characters.
std::string AssembleMachineSerial(const MachineSerialSources& sources);

// Asks this machine for the sources. Every query that fails is skipped.
MachineSerialSources QueryMachineSerialSources();

// Fills the caller's buffer with this machine's serial, zero-padded, always
// terminated.
void BuildMachineSerial(char (&buffer)[kMachineSerialSize]);
