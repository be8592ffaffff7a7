/*
 * Builds a game's address from a configured format and grades an installed client's version part
 * by part.
 */
#include "FrameTreeRules.h"

#include "CheckedFormat.h"
#include "ServerListRecords.h"

CString FormatFlashGameAddress(const CString& format, WORD kindId, DWORD userId, const WCHAR* passToken)
{
    const LONG kind = kindId;
    const LONG user = LONG(userId);
    const WCHAR* token = passToken ? passToken : u"";
    CString address;
    // The longest argument list is tried first and the first success ends the chain, so the format
    // gets as many values as it accepts.
    if (!CheckedFormat(address, format.view(), {kind, user, token}) &&
        !CheckedFormat(address, format.view(), {kind, user}) && !CheckedFormat(address, format.view(), {kind}) &&
        !CheckedFormat(address, format.view(), {}))
        address = format;
    if (address.GetLength() > kFlashGameAddressLimit)
        address = address.Left(kFlashGameAddressLimit);
    return address;
}

ClientVersionVerdict ClientVersionVerdictOf(const tagListKindRecord& kind, DWORD versionHigh, DWORD versionLow)
{
    // A high word pair of 0x00060002 gives major 6 and minor 2; the casts drop the upper byte of
    // each part, so 258 compares as 2.
    const BYTE major = BYTE(versionHigh >> 16);
    const BYTE minor = BYTE(versionHigh);
    const BYTE build = BYTE(versionLow >> 16);
    const BYTE revision = BYTE(versionLow);
    if (major != kind.versionMajor || minor != kind.versionMinor || build != kind.versionBuild)
        return ClientVersionVerdict::Outdated;
    if (revision != kind.versionRevision)
        return ClientVersionVerdict::RevisionDiffers;
    return ClientVersionVerdict::Current;
}
