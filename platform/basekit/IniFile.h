// CINIFile: profile-file access with the platform's profile rules. Sections
// and keys match without regard to case, `;` starts a comment, blanks around
// names and values are trimmed, the first of duplicate keys wins, a missing
// file or key gives the default, and integer reads parse a leading decimal
// number. Files are read as UTF-8, as UTF-16 with a byte-order mark, or as
// GB18030 when they are not valid UTF-8. Paths may be written the Windows
// way (backslashes, any case).
#pragma once

#include "CString.h"
#include "WinTypes.h"

class CINIFile {
public:
    CINIFile() = default;
    // valueSize is the longest value read, in characters including the
    // terminator, as the profile calls have it (values are cut to one less).
    explicit CINIFile(const WCHAR* path, int valueSize = 256);

    void SetINIFileName(const WCHAR* path);
    const CString& GetINIFileName() const { return m_path; }

    CString GetKeyVal(const WCHAR* section, const WCHAR* key, const WCHAR* defaultText) const;
    int GetKeyVal(const WCHAR* section, const WCHAR* key, int defaultValue) const;
    // Writes the value, creating the file, section or key as needed.
    bool SetKeyValString(const WCHAR* section, const WCHAR* key, const WCHAR* value);

    // The program folder, ending in a separator.
    static CString GetAppPath();
    static bool IsFileExist(const WCHAR* path);
    static bool IsFolderExist(const WCHAR* path);

private:
    CString m_path;
    int m_valueSize = 256;
};
