/*
 * Keeps a score as two profile entries, a 32-bit integer and an 8-byte binary, and lets the
 * integer decide on reading whether the binary still counts.
 */
#include "ProfileScore.h"

#include <vector>

#include "ByteOrder.h"
#include "CString.h"
#include "Profile.h"

namespace {

constexpr UINT kFullValueSize = 8;

CString FullValueName(const WCHAR* name)
{
    return CString(name) + u"64";
}

}

LONGLONG ReadProfileScore(const WCHAR* section, const WCHAR* name, LONGLONG current)
{
    const DWORD lowHalf = GetProfileInt(section, name, static_cast<int>(static_cast<DWORD>(current)));
    std::vector<BYTE> full;
    if (GetProfileBinary(section, FullValueName(name), full) && full.size() == kFullValueSize) {
        const LONGLONG value = ReadI64(full.data(), 0);
        // The score 4294967301 has the low half 5; if the integer now reads 7, the binary is stale
        // and 7 is returned.
        if (static_cast<DWORD>(value) == lowHalf)
            return value;
    }
    return static_cast<LONGLONG>(lowHalf);
}

void WriteProfileScore(const WCHAR* section, const WCHAR* name, LONGLONG value)
{
    WriteProfileInt(section, name, static_cast<int>(static_cast<DWORD>(value)));
    BYTE full[kFullValueSize];
    WriteI64(full, 0, value);
    WriteProfileBinary(section, FullValueName(name), full, kFullValueSize);
}
