/*
 * Checks that Windows-style paths, folder calls and library loading work on a file system with
 * forward slashes and case-sensitive names. The path tests share a fixture that writes a small
 * tree before each test and spells paths into it with backslashes, which the calls must resolve to
 * the real names. The library tests load a module lying beside the test program, so
 * JV_TEST_BIN_DIR, the program name win_files_test and win_test_module.so have to agree. Error
 * codes are read straight after the failing call, since a later call may overwrite them.
 */
#include <string>

#include <gtest/gtest.h>

#include "DynamicLibrary.h"
#include "FilePaths.h"
#include "LastError.h"
#include "TempFolder.h"
#include "TextCodec.h"

namespace {

class PathResolution : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("Images/GameClientText.ini");
        // Stored without a suffix, so a request for torvane10.exe can match only once .exe is
        // dropped.
        folder.write("torvane10");
        folder.write("Lobbykit.so");
        // Both spellings exist side by side, so the table can tell an exact match from the rule
        // that drops .exe.
        folder.write("both.exe");
        folder.write("both");
        folder.write("Skin/Deep/Pic.PNG");
    }

    // The folder's path written the Windows way, with `relative` after it.
    CString windowsPath(const std::string& relative) const
    {
        // The folder's own part is taken as it stands, and the backslashes begin after it, so the
        // resolver meets both separators in one path.
        std::string path = folder.path().string() + "\\" + relative;
        return CString::FromUtf8(path);
    }

    TempFolder folder;
};

TEST_F(PathResolution, MatchesComponentsWithoutRegardToCase)
{
    // Both columns are relative to the fixture folder. The last row shows that .. stays a
    // component and is not folded away: skin\..\images becomes Skin/../Images, not Images.
    const struct {
        const char* written;
        const char* resolved;
    } cases[] = {
        {"images\\gameclienttext.ini", "Images/GameClientText.ini"},
        {"IMAGES\\GAMECLIENTTEXT.INI", "Images/GameClientText.ini"},
        {"skin\\deep\\pic.png", "Skin/Deep/Pic.PNG"},
        {"torvane10.exe", "torvane10"},
        {"TORVANE10.EXE", "torvane10"},
        {"Lobbykit.dll", "Lobbykit.so"},
        {"lobbykit.DLL", "Lobbykit.so"},
        // A name that exists as written wins over the .exe rule.
        {"both.exe", "both.exe"},
        // What does not exist yet keeps its spelling inside the folders found.
        {"images\\new.ini", "Images/new.ini"},
        {"missing\\x\\y.dll", "missing/x/y.dll"},
        {"skin\\..\\images", "Skin/../Images"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NativePath(windowsPath(c.written)), folder / c.resolved) << c.written;
}

TEST_F(PathResolution, FileQuestionsAndTheCurrentFolder)
{
    EXPECT_TRUE(FileExists(windowsPath("images\\gameclienttext.ini")));
    EXPECT_FALSE(FileExists(windowsPath("images")));
    EXPECT_TRUE(FolderExists(windowsPath("IMAGES")));
    EXPECT_FALSE(FolderExists(windowsPath("nothing")));

    // The current folder belongs to the whole process, so it is saved here and put back below;
    // otherwise later tests would start inside Skin.
    WCHAR previous[4096];
    ASSERT_GT(GetCurrentDirectory(4096, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectory(windowsPath("skin").GetString()));
    EXPECT_TRUE(FileExists(u"deep\\pic.png"));
    WCHAR current[4096];
    DWORD length = GetCurrentDirectory(4096, current);
    EXPECT_EQ(CString(current, static_cast<int>(length)).ToUtf8(), folder / "Skin");
    // Three units cannot hold the path, so the call answers with the size needed. That includes
    // the terminator, hence one more than the length it reported on success.
    EXPECT_EQ(GetCurrentDirectory(3, current), length + 1);
    EXPECT_TRUE(SetCurrentDirectory(previous));

    EXPECT_FALSE(SetCurrentDirectory(windowsPath("nothing").GetString()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(PathResolution, CreatesOneFolderLevel)
{
    EXPECT_TRUE(CreateDirectory(windowsPath("images\\Cache").GetString()));
    EXPECT_TRUE(FolderExists(CString::FromUtf8(folder / "Images/Cache")));
    // This spelling differs from images\Cache in case alone, so it resolves to the folder just
    // made and must not create a second one beside it.
    EXPECT_FALSE(CreateDirectory(windowsPath("IMAGES\\cache").GetString()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // The parents are missing too, so the call reports the path error instead of building the
    // whole chain.
    EXPECT_FALSE(CreateDirectory(windowsPath("no\\such\\parent").GetString()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(ProgramFolder, ComesFromTheRunningProgram)
{
    CString folder = GetProgramFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder.Right(1), u"/");
    EXPECT_EQ(GetProgramPath(), folder + u"win_files_test");
    EXPECT_EQ(GetProgramName(), u"win_files_test");
    EXPECT_EQ(folder.ToUtf8(), std::string(JV_TEST_BIN_DIR) + "/");

    WCHAR small[5];
    // Five units hold four characters and the terminator. The call returns the buffer size 5, not
    // 4, and sets the error, which is how a caller notices a cut-off name.
    EXPECT_EQ(GetModuleFileName(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(small), GetProgramPath().Left(4).str());
}

using FactoryAnswer = int (*)();

TEST(DynamicLibrary, LoadsFromTheProgramFolderByWindowsName)
{
    // The name differs from win_test_module.so in case and suffix and has no folder, so it has to
    // be resolved against the program folder.
    HMODULE module = LoadLibrary(u"Win_Test_Module.dll");
    ASSERT_NE(module, nullptr);
    // The cast holds only while WinTestModuleAnswer takes no arguments and returns int; nothing
    // checks the signature.
    auto answer = reinterpret_cast<FactoryAnswer>(GetProcAddress(module, "WinTestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);

    WCHAR path[4096];
    DWORD length = GetModuleFileName(module, path, 4096);
    EXPECT_EQ(CString(path, static_cast<int>(length)).ToUtf8(), std::string(JV_TEST_BIN_DIR) + "/win_test_module.so");

    // Clearing the code first means ERROR_PROC_NOT_FOUND must come from the lookup that follows.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, "NoSuchEntry"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    // Symbols the module does not export stay hidden.
    EXPECT_EQ(GetProcAddress(module, "WinTestModuleHidden"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(DynamicLibrary, ReportsTheSystemErrorNumbers)
{
    const struct {
        CString name;
    } missing[] = {
        {u"no_such_module.dll"},
        // On the system search path but not in the program folder.
        {u"libc.so.6"},
        {u""},
    };
    for (const auto& c : missing) {
        SetLastError(0);
        EXPECT_EQ(LoadLibrary(c.name.GetString()), nullptr) << c.name.ToUtf8();
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    }
    CString absolute = CString::FromUtf8(std::string(JV_TEST_BIN_DIR) + "/win_test_module.so");
    HMODULE module = LoadLibrary(absolute.GetString());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(FreeLibrary(module));

    EXPECT_EQ(GetProcAddress(nullptr, "x"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // One telling word is searched for, so the rest of the wording may change. An unknown number
    // must still appear in its text.
    EXPECT_NE(ErrorText(ERROR_MOD_NOT_FOUND).Find(u"module"), -1);
    EXPECT_NE(ErrorText(ERROR_PROC_NOT_FOUND).Find(u"procedure"), -1);
    EXPECT_NE(ErrorText(99999).Find(u"99999"), -1);
}

}
