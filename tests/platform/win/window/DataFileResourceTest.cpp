// Files opened only for their resources (LoadLibraryEx as a data file): a
// program file, which cannot be loaded as a library, serves its bitmaps
// while it is the class library's resource source, and its handle is good
// for nothing else.
#include "CDC.h"
#include "DynamicLibrary.h"
#include "FilePaths.h"
#include "LastError.h"
#include "ProgramResources.h"
#include "RecordingWindow.h"

namespace {

TEST(DataFileResourceTest, AProgramFileServesItsResourcesWhileItIsTheSource)
{
    HMODULE program = LoadLibraryEx(GetProgramPath(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    EXPECT_NE(program, AfxGetInstanceHandle());
    EXPECT_TRUE(IsDataFileModule(program));
    // A data file offers no entries to call, and the lookup fails with the same error as a missing
    // entry in a loaded library.
    EXPECT_EQ(GetProcAddress(program, "main"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    WCHAR name[MAX_PATH] = {};
    EXPECT_GT(GetModuleFileName(program, name, MAX_PATH), 0u);
    EXPECT_EQ(CString(name), GetProgramPath()) << "a data file names its file";

    HMODULE library = LoadLibraryEx(CString::FromUtf8(JV_RESOURCE_MODULE), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr);
    // This switches the source that the CBitmap loads below read from, so the order of the
    // switches decides which loads succeed. GAME_LOGO is found in the library, while number 200
    // fails here and succeeds once the program is the source.
    AfxSetResourceHandle(library);
    CBitmap logo;
    EXPECT_TRUE(logo.LoadBitmap(u"GAME_LOGO"));
    CBitmap notThere;
    EXPECT_FALSE(notThere.LoadBitmap(200)) << "only the source's own resources";
    AfxSetResourceHandle(program);
    CBitmap own;
    EXPECT_TRUE(own.LoadBitmap(200));
    // The source goes back to the program's own instance before the two handles are freed, so that
    // it does not stay on a dead handle.
    AfxSetResourceHandle(AfxGetInstanceHandle());

    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_TRUE(FreeLibrary(program));
    // The variable still holds the old value after the free. The checks from here on show the
    // calls recognising it as dead, with false, null or 0 as their answers.
    EXPECT_FALSE(IsDataFileModule(program));
    EXPECT_FALSE(FreeLibrary(program)) << "freed once";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(LoadBitmap(program, MAKEINTRESOURCE(200)), nullptr) << "a freed handle reads nothing";
    EXPECT_EQ(GetModuleFileName(program, name, MAX_PATH), 0u) << "a freed handle names nothing";
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    BITMAP info{};
    // The logo came from the library freed above, so its pixels must not depend on that handle.
    ASSERT_TRUE(logo.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 18) << "what was loaded stays";
}

TEST(DataFileResourceTest, WhatCannotBeOpenedAsADataFile)
{
    struct Case {
        const char* what;
        CString name;
        HANDLE file;
        DWORD flags;
        DWORD error;
    };
    // A folder counts as not found, like a missing file. The last two rows name the running
    // program, which opens well as a data file, so their refusal comes from the file handle or the
    // flag value alone.
    const Case cases[] = {
        {"a missing file", u"no-such-game10.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE, ERROR_FILE_NOT_FOUND},
        {"a folder", CString::FromUtf8(JV_FIXTURE_DIR), nullptr, LOAD_LIBRARY_AS_DATAFILE, ERROR_FILE_NOT_FOUND},
        {"no name", u"", nullptr, LOAD_LIBRARY_AS_DATAFILE, ERROR_FILE_NOT_FOUND},
        {"a file handle", GetProgramPath(), reinterpret_cast<HANDLE>(1), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_PARAMETER},
        {"other flags", GetProgramPath(), nullptr, 0x8, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a code left by the row before cannot pass for this one's.
        SetLastError(0);
        EXPECT_EQ(LoadLibraryEx(c.name, c.file, c.flags), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // Flags 0 loads a library as LoadLibrary does.
    HMODULE library = LoadLibraryEx(CString::FromUtf8(JV_RESOURCE_MODULE), nullptr, 0);
    ASSERT_NE(library, nullptr);
    // The same file was a data file in the test above, so the kind of module follows from the
    // flags and not from the file.
    EXPECT_FALSE(IsDataFileModule(library));
    EXPECT_TRUE(FreeLibrary(library));
}

}
