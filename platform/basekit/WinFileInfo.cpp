/*
 * Copies the version numbers out of the file's resources while opening it, so the getter answers
 * from the fields alone.
 */
#include "WinFileInfo.h"

#include "ElfSection.h"
#include "FilePaths.h"
#include "ResourceFile.h"

bool CWinFileInfo::OpenWinFile(const WCHAR* path)
{
    // Cleared first, so that a failed open on a reused object does not leave the previous file's
    // version behind.
    m_opened = false;
    m_hasVersion = false;
    m_versionHigh = 0;
    m_versionLow = 0;
    if (!path || !*path)
        return false;
    FileByteSource source(NativePath(CString(path)));
    if (!source.IsOpen())
        return false;
    // From here the call succeeds even without a version block; GetFileVersion then returns false
    // and leaves its arguments untouched.
    m_opened = true;
    if (auto resources = ResourceFile::FromSource(source)) {
        if (auto version = resources->Version()) {
            m_hasVersion = true;
            m_versionHigh = version->FileVersionHigh();
            m_versionLow = version->FileVersionLow();
        }
    }
    return true;
}

bool CWinFileInfo::GetFileVersion(DWORD& high, DWORD& low) const
{
    if (!m_opened || !m_hasVersion)
        return false;
    high = m_versionHigh;
    low = m_versionLow;
    return true;
}
