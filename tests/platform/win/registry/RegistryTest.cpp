/*
 * Tests the registry from the bottom up: the file format in memory, RegistryStore on files in
 * temporary folders, and then the Reg calls and CRegKey on the program's global store. The format
 * tests build a key tree, serialise it and damage copies of the bytes. The store tests open
 * several stores on one file to imitate a restart or a second program. The global store takes its
 * folder from JV_CONFIG_DIR, which has to be set before its first use, so a static initialiser
 * points it at a temporary folder before main runs.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "RegKey.h"
#include "Registry.h"
#include "RegistryFile.h"
#include "RegistryStore.h"
#include "TempFolder.h"

namespace {

// The program's own registry, set up before anything uses the store.
TempFolder& programConfig()
{
    // A local static is built on first call, so it is ready even though the first caller is itself
    // a static initialiser, and the folder object lives until the program exits.
    static TempFolder folder;
    return folder;
}
const bool kConfigSet = [] {
    ::setenv("JV_CONFIG_DIR", (programConfig() / "config").c_str(), 1);
    return true;
}();

// Gives the bytes of a REG_SZ value: each UTF-16 unit with its low byte first, then a two-byte
// terminator. The text u"A" becomes 41 00 00 00.
std::vector<BYTE> bytesOf(const std::u16string& text)
{
    std::vector<BYTE> bytes;
    for (char16_t unit : text) {
        bytes.push_back(BYTE(unit & 0xFF));
        bytes.push_back(BYTE(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<BYTE> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller opens it again. Opening it this way also drops the old content.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

mode_t modeOf(const std::string& path)
{
    // The structure starts zeroed, so a missing file gives mode 0, which matches none of the modes
    // expected below. The mask keeps the permission bits and drops the file type.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

using Path = RegistryStore::KeyPath;

TEST(RegistryStoreFile, KeepsTypedValuesAcrossAReload)
{
    TempFolder folder;
    // The test does not make the folder named new. The store has to create it, and the mode check
    // below covers it along with the file.
    std::string file = folder / "new/registry.dat";
    {
        // The inner block destroys this store before the next one opens the file, so the values
        // checked later can only have come from disk.
        RegistryStore store(file);
        ASSERT_EQ(store.CreateKey({u"Software", u"Vexlorin"}), 0);
        ASSERT_EQ(store.SetValue({u"SOFTWARE", u"vexlorin"}, u"Name", REG_SZ, bytesOf(u"玩家")), 0);
        // A REG_DWORD is four bytes, lowest first, so 7 is stored as 7, 0, 0, 0.
        ASSERT_EQ(store.SetValue({u"Software", u"Vexlorin"}, u"Count", REG_DWORD, {7, 0, 0, 0}), 0);
        ASSERT_EQ(store.SetValue({u"Software", u"Vexlorin"}, u"Blob", REG_BINARY, {1, 2, 3}), 0);
    }
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(folder / "new"), 0700u);

    RegistryStore reloaded(file);
    const struct {
        const char16_t* name;
        DWORD type;
        std::vector<BYTE> data;
    } expected[] = {
        {u"name", REG_SZ, bytesOf(u"玩家")},
        {u"COUNT", REG_DWORD, {7, 0, 0, 0}},
        {u"Blob", REG_BINARY, {1, 2, 3}},
    };
    for (const auto& e : expected) {
        RegistryValue value;
        ASSERT_EQ(reloaded.QueryValue({u"software", u"VEXLORIN"}, e.name, value), 0);
        EXPECT_EQ(value.type, e.type);
        EXPECT_EQ(value.data, e.data);
    }
    // Names keep the spelling they were created with.
    std::u16string name;
    ASSERT_EQ(reloaded.EnumKey({u"software"}, 0, name), 0);
    EXPECT_EQ(name, u"Vexlorin");
}

// Two stores on one file stand in for two programs. Each has to notice the other's writes without
// being reopened.
TEST(RegistryStoreFile, SeesWhatAnotherProgramWrote)
{
    TempFolder folder;
    RegistryStore first(folder / "registry.dat");
    RegistryStore second(folder / "registry.dat");
    ASSERT_EQ(first.CreateKey({u"Shared"}), 0);
    ASSERT_EQ(first.SetValue({u"Shared"}, u"v", REG_DWORD, {1, 0, 0, 0}), 0);
    RegistryValue value;
    ASSERT_EQ(second.QueryValue({u"Shared"}, u"v", value), 0);
    ASSERT_EQ(second.SetValue({u"Shared"}, u"v", REG_DWORD, {2, 0, 0, 0}), 0);
    // A change made on the basis of an old reading keeps the other's change.
    ASSERT_EQ(first.SetValue({u"Shared"}, u"w", REG_DWORD, {3, 0, 0, 0}), 0);
    ASSERT_EQ(second.QueryValue({u"Shared"}, u"v", value), 0);
    EXPECT_EQ(value.data[0], 2);
    ASSERT_EQ(second.QueryValue({u"Shared"}, u"w", value), 0);
    EXPECT_EQ(value.data[0], 3);
}

TEST(RegistryStoreFile, RefusesADamagedFileAndKeepsItAside)
{
    TempFolder folder;
    std::string file = folder / "registry.dat";
    {
        RegistryStore store(file);
        ASSERT_EQ(store.CreateKey({u"Software", u"Kept"}), 0);
    }
    std::vector<BYTE> damaged = readFile(file);
    // Flips one bit near the end of the body. The length and the header stay as they were, so only
    // the checksum can give the damage away.
    damaged[damaged.size() - 3] ^= 0x40;
    writeFile(file, damaged);

    RegistryStore store(file);
    // The code 2 means not found: a damaged file reads as an empty registry, with none of its keys
    // salvaged.
    EXPECT_EQ(store.KeyExists({u"Software"}), 2);
    ASSERT_EQ(store.CreateKey({u"Fresh"}), 0);

    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // this a prefix test.
        if (entry.path().filename().string().rfind("registry.dat.damaged-", 0) == 0) {
            ++setAside;
            EXPECT_EQ(readFile(entry.path().string()), damaged);
        }
    }
    // The damaged bytes must survive unchanged under exactly one new name, although both a read
    // and a write went through the store.
    EXPECT_EQ(setAside, 1);
    RegistryStore reloaded(file);
    EXPECT_EQ(reloaded.KeyExists({u"Fresh"}), 0);
}

// The checksum of the file format, computed here on its own.
DWORD referenceCrc32(const BYTE* data, size_t size)
{
    // This is the common reflected CRC-32: start with all ones, take the low bit first, and invert
    // at the end. Working bit by bit without a table keeps it independent of the code under test.
    DWORD crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// Sets the header's size and checksum to match the body as it now is.
void resealHeader(std::vector<BYTE>& file)
{
    // The size goes to bytes 8 to 11 and the checksum to bytes 12 to 15, lowest byte first, so a
    // body of 300 bytes is written as 2C 01 00 00. Both cover only what follows the header, so
    // this has to run after the last change to the body.
    DWORD bodySize = static_cast<DWORD>(file.size() - kRegistryHeaderSize);
    DWORD crc = referenceCrc32(file.data() + kRegistryHeaderSize, bodySize);
    for (int i = 0; i < 4; ++i) {
        file[8 + i] = BYTE(bodySize >> (8 * i));
        file[12 + i] = BYTE(crc >> (8 * i));
    }
}

TEST(RegistryFileFormat, RefusesEveryKindOfDamage)
{
    // The sibling names differ in one letter, so the cases below can make them collide by
    // overwriting single bytes, without moving anything that follows.
    RegistryKey root;
    RegistryKey& software = root.addSubkey(u"Software");
    software.addSubkey(u"Ab");
    software.addSubkey(u"Ac");
    software.setValue(u"Va", REG_DWORD, {1, 0, 0, 0});
    software.setValue(u"Vb", REG_DWORD, {2, 0, 0, 0});
    const std::vector<BYTE> good = SerializeRegistryFile(root);
    RegistryKey parsed;
    ASSERT_TRUE(ParseRegistryFile(good.data(), good.size(), parsed));
    // Writing the parsed tree again must give identical bytes, which shows that nothing is lost
    // and that the order is stable.
    EXPECT_EQ(SerializeRegistryFile(parsed), good);

    // Returns the offset of the first place in the body where the name stands as UTF-16 with the
    // low byte first. It advances by single bytes, so a name may start at an odd offset. It
    // searches the undamaged bytes, so the offset also fits the edited copies and does not shift
    // between two edits.
    auto find = [&](std::u16string_view name) {
        for (size_t i = kRegistryHeaderSize; i + 2 * name.size() <= good.size(); ++i) {
            bool match = true;
            for (size_t k = 0; k < name.size() && match; ++k)
                match = good[i + 2 * k] == BYTE(name[k]) && good[i + 2 * k + 1] == 0;
            if (match)
                return i;
        }
        return size_t(0);
    };
    // Cases that edit the body and reseal it have a correct size and checksum, so only the
    // parser's own rule can refuse them. The flipped byte is left unsealed to test the checksum
    // itself. Magic and version lie in the header, outside the checksum, and need no resealing. In
    // the count case, the name Software takes 8 units of 2 bytes, so offset 16 is the first byte
    // after it.
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"header only", std::vector<BYTE>(good.begin(), good.begin() + kRegistryHeaderSize)},
        {"truncated", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"flipped byte", [&] { auto b = good; b[b.size() - 5] ^= 1; return b; }()},
        {"bytes left over", [&] { auto b = good; b.push_back(0); resealHeader(b); return b; }()},
        {"wrong magic", [&] { auto b = good; b[0] = 'X'; return b; }()},
        {"wrong version", [&] { auto b = good; b[4] = 2; return b; }()},
        {"keys differing only in case", [&] { auto b = good; b[find(u"Ac") + 2] = 'b'; b[find(u"Ac") ] = 'a'; resealHeader(b); return b; }()},
        {"values differing only in case", [&] { auto b = good; b[find(u"Vb") + 2] = 'A'; resealHeader(b); return b; }()},
        {"backslash in a key name", [&] { auto b = good; b[find(u"Ab")] = '\\'; resealHeader(b); return b; }()},
        {"count past the end", [&] { auto b = good; b[find(u"Software") + 16] = 0xFF; resealHeader(b); return b; }()},
    };
    for (const auto& c : cases) {
        RegistryKey result;
        // The target starts with a key in it, to prove that a refused file leaves an empty tree
        // and not the previous content.
        result.addSubkey(u"stale");
        EXPECT_FALSE(ParseRegistryFile(c.bytes.data(), c.bytes.size(), result)) << c.what;
        EXPECT_TRUE(result.subkeys().empty()) << c.what;
    }
}

TEST(RegistryFileFormat, RefusesNestingBeyondTheLimit)
{
    RegistryKey root;
    RegistryKey* key = &root;
    // After the loop, key points at the deepest key, kMaximumKeyDepth levels below the root. That
    // depth is still accepted.
    for (size_t depth = 0; depth < kMaximumKeyDepth; ++depth)
        key = &key->addSubkey(u"k");
    std::vector<BYTE> atLimit = SerializeRegistryFile(root);
    RegistryKey parsed;
    EXPECT_TRUE(ParseRegistryFile(atLimit.data(), atLimit.size(), parsed));
    // One more level below the deepest key is enough to have the whole file refused.
    key->addSubkey(u"k");
    std::vector<BYTE> beyond = SerializeRegistryFile(root);
    EXPECT_FALSE(ParseRegistryFile(beyond.data(), beyond.size(), parsed));
}

// Works on the global store through the public calls. Each test stays below one key, which is
// deleted afterwards with everything under it, so that a test expecting a newly created key does
// not find one left behind.
class RegistryCalls : public ::testing::Test {
protected:
    void TearDown() override { RegDeleteKey(HKEY_CURRENT_USER, u"Software\\RegistryCallsTest"); }
};

TEST_F(RegistryCalls, KeysOpenWithoutRegardToCase)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\RegistryCallsTest\\UserInfo\\1001", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, &disposition), 0);
    // One call creates the missing levels of the path as well, and the disposition describes the
    // last of them.
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(RegCloseKey(key), 0);
    // The variable still holds the old value after closing, and using it again is reported as an
    // invalid handle.
    EXPECT_EQ(RegCloseKey(key), static_cast<LONG>(ERROR_INVALID_HANDLE));

    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"SOFTWARE\\registrycallstest\\USERINFO\\1001", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, &disposition), 0);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"software\\RegistryCallsTest\\userinfo", 0, KEY_READ, &key), 0);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\RegistryCallsTest\\Missing", 0, KEY_READ, &key), 2);
    // A failed open clears the handle, so the value closed just before does not remain in it.
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"\\Software", 0, KEY_READ, &key), static_cast<LONG>(ERROR_BAD_PATHNAME));
    EXPECT_EQ(RegOpenKeyEx(reinterpret_cast<HKEY>(0x1234), u"Software", 0, KEY_READ, &key), static_cast<LONG>(ERROR_INVALID_HANDLE));
}

TEST_F(RegistryCalls, ValuesFollowTheSizeProtocol)
{
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\RegistryCallsTest"), 0);
    ASSERT_EQ(key.SetStringValue(u"LogonServer", u"127.0.0.1"), 0);

    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, u"logonserver", nullptr, &type, nullptr, &size), 0);
    EXPECT_EQ(type, REG_SZ);
    // The size is in bytes and includes the terminator: 9 characters plus 1 make 10 units of 2
    // bytes, hence 20. A null buffer asks only for type and size.
    EXPECT_EQ(size, 20u);
    BYTE small[8];
    size = sizeof small;
    // With a buffer of 8 bytes the call fails, yet it replaces the size with the 20 bytes needed,
    // so a caller can allocate and try again.
    EXPECT_EQ(RegQueryValueEx(key, u"LogonServer", nullptr, &type, small, &size), static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_EQ(size, 20u);
    WCHAR text[16];
    size = sizeof text;
    EXPECT_EQ(RegQueryValueEx(key, u"LogonServer", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), 0);
    EXPECT_EQ(std::u16string(text), u"127.0.0.1");
    EXPECT_EQ(RegQueryValueEx(key, u"Missing", nullptr, &type, nullptr, &size), 2);

    DWORD number = 0;
    ASSERT_EQ(key.SetDWORDValue(u"LogonMode", 1), 0);
    EXPECT_EQ(key.QueryDWORDValue(u"LOGONMODE", number), 0);
    EXPECT_EQ(number, 1u);
    CString read;
    // The value exists but is a REG_DWORD, so reading it as text reports invalid data and not a
    // missing value.
    EXPECT_EQ(key.QueryStringValue(u"LogonMode", read), static_cast<LONG>(ERROR_INVALID_DATA));
    EXPECT_EQ(key.QueryStringValue(u"LogonServer", read), 0);
    EXPECT_EQ(read, u"127.0.0.1");

    const BYTE blob[] = {0, 1, 2, 0xFF};
    ASSERT_EQ(key.SetBinaryValue(u"Blob", blob, sizeof blob), 0);
    std::vector<BYTE> blobRead;
    EXPECT_EQ(key.QueryBinaryValue(u"Blob", blobRead), 0);
    EXPECT_EQ(blobRead, std::vector<BYTE>(std::begin(blob), std::end(blob)));

    WCHAR name[32];
    DWORD nameLength = 32;
    std::vector<std::u16string> order;
    // The length is capacity on the way in and name length on the way out. It is reset on each
    // round, or a short name would shrink the room for the next one.
    for (DWORD i = 0; RegEnumValue(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) == 0; ++i, nameLength = 32)
        order.emplace_back(name);
    // Values come back in the order they were first set, unlike subkeys, which the next test finds
    // sorted.
    EXPECT_EQ(order, (std::vector<std::u16string>{u"LogonServer", u"LogonMode", u"Blob"}));

    EXPECT_EQ(key.DeleteValue(u"logonmode"), 0);
    EXPECT_EQ(key.DeleteValue(u"LogonMode"), 2);
}

TEST_F(RegistryCalls, SubkeysEnumerateSortedAndDeleteRecursively)
{
    CRegKey parent;
    ASSERT_EQ(parent.Create(HKEY_CURRENT_USER, u"Software\\RegistryCallsTest\\UserInfo"), 0);
    // Created out of order and in mixed case on purpose. Sorting by character code would put Delta
    // before beta, while the expected order ignores case.
    for (const char16_t* name : {u"gamma", u"Delta", u"beta", u"Alpha"}) {
        CRegKey child;
        ASSERT_EQ(child.Create(parent, name), 0);
        ASSERT_EQ(child.SetStringValue(u"UserAccount", name), 0);
    }
    CRegKey grandchild;
    ASSERT_EQ(grandchild.Create(parent, u"beta\\deeper"), 0);

    std::vector<std::u16string> names;
    WCHAR name[64];
    DWORD length = 64;
    LONG error;
    for (DWORD i = 0; (error = parent.EnumKey(i, name, &length)) == 0; ++i, length = 64)
        names.emplace_back(name, length);
    // The loop ends on any error, so this checks that it stopped at the end of the list and not on
    // a failure.
    EXPECT_EQ(error, static_cast<LONG>(ERROR_NO_MORE_ITEMS));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"Delta", u"gamma"}));
    // Alpha has 5 characters, so room for 3 is too little and the name is refused, not cut short.
    length = 3;
    EXPECT_EQ(parent.EnumKey(0, name, &length), static_cast<LONG>(ERROR_MORE_DATA));

    // The key still has a child, deeper, to which grandchild holds an open handle. Both levels go
    // in this one call.
    EXPECT_EQ(parent.DeleteSubKey(u"BETA"), 0);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyEx(parent, u"beta\\deeper", 0, KEY_READ, &gone), 2);
    // A handle to a key deleted under it says so.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(grandchild, u"x", nullptr, nullptr, nullptr, &size), static_cast<LONG>(ERROR_KEY_DELETED));
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, u"Software\\RegistryCallsTest\\UserInfo\\beta"), 2);
}

TEST_F(RegistryCalls, AKeyOpenedForReadingIsNotWritten)
{
    CRegKey writable;
    ASSERT_EQ(writable.Create(HKEY_CURRENT_USER, u"Software\\RegistryCallsTest"), 0);
    CRegKey readOnly;
    // Both handles name the same key. The right to write belongs to the handle, so the writable
    // one does not help this one.
    ASSERT_EQ(readOnly.Open(HKEY_CURRENT_USER, u"Software\\RegistryCallsTest", KEY_READ), 0);
    EXPECT_EQ(readOnly.SetDWORDValue(u"x", 1), static_cast<LONG>(ERROR_ACCESS_DENIED));
    // No such subkey exists, yet the answer is access denied and not 2: the handle's rights are
    // checked before the name is looked up.
    EXPECT_EQ(readOnly.DeleteSubKey(u"anything"), static_cast<LONG>(ERROR_ACCESS_DENIED));
    CRegKey child;
    EXPECT_EQ(child.Create(readOnly, u"child"), static_cast<LONG>(ERROR_ACCESS_DENIED));
}

TEST(RegistryLocation, FollowsTheConfigurationFolder)
{
    EXPECT_EQ(RegistryStore::Global().filePath(), programConfig() / "config/registry.dat");
    CRegKey key;
    // Creating a key makes the store write its file, so that there is a file and a folder whose
    // modes can be read.
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\LocationTest"), 0);
    EXPECT_EQ(modeOf(RegistryStore::Global().filePath()), 0600u);
    EXPECT_EQ(modeOf(programConfig() / "config"), 0700u);
}

}
