// CWinFileInfo: the version block of a program or library file of the
// suite, read from the resources built into the file.
#pragma once

#include "CString.h"
#include "WinTypes.h"

class CWinFileInfo {
public:
    // True when the file exists and can be opened for reading; the version
    // block is read when the file carries one.
    bool OpenWinFile(const WCHAR* path);
    // The file version as two words (major << 16 | minor, build << 16 |
    // revision); false when the file has no version block.
    bool GetFileVersion(DWORD& high, DWORD& low) const;

private:
    bool m_opened = false;
    bool m_hasVersion = false;
    DWORD m_versionHigh = 0;
    DWORD m_versionLow = 0;
};
