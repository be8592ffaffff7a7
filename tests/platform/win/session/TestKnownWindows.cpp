// The count of the window directory's changes and what KnownWindows keeps
// by it, within this one program: two directories of one session stand for
// two programs, each with its own mapping of the count.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DirectoryChangeCounter.h"
#include "KnownWindows.h"
#include "SessionTestFolder.h"
#include "WindowDirectory.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The file's first 8 bytes as a usable counter file has them.
constexpr char kTag[] = "JvDirChg";

void WriteBytes(const std::string& path, const std::string& bytes, mode_t mode = 0600)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    chmod(path.c_str(), mode);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string UsableFile(std::uint64_t count)
{
    std::string bytes(kTag, 8);
    bytes.append(reinterpret_cast<const char*>(&count), sizeof(count));
    return bytes;
}

// What is found at the count's path before the first program opens it.
struct CounterFileCase {
    const char* name;
    // Puts it in place; nothing for a missing file.
    void (*plant)(const std::string& path, const std::string& folder);
    bool usable;
};

const CounterFileCase kCounterFileCases[] = {
    {"missing, so made", [](const std::string&, const std::string&) {}, true},
    {"usable, made before", [](const std::string& path, const std::string&) { WriteBytes(path, UsableFile(41)); }, true},
    {"too small", [](const std::string& path, const std::string&) { WriteBytes(path, std::string(kTag, 8)); }, false},
    {"too large", [](const std::string& path, const std::string&) { WriteBytes(path, UsableFile(0) + "x"); }, false},
    {"wrong tag", [](const std::string& path, const std::string&) { WriteBytes(path, std::string(16, '\0')); }, false},
    {"open to the group",
     [](const std::string& path, const std::string&) { WriteBytes(path, UsableFile(0), 0640); }, false},
    {"a folder", [](const std::string& path, const std::string&) { mkdir(path.c_str(), 0700); }, false},
    {"a link to a usable file",
     [](const std::string& path, const std::string& folder) {
         WriteBytes(folder + "/elsewhere", UsableFile(0));
         symlink((folder + "/elsewhere").c_str(), path.c_str());
     },
     false},
};

void PrintTo(const CounterFileCase& state, std::ostream* out)
{
    *out << state.name;
}

std::string CaseName(const testing::TestParamInfo<CounterFileCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

class CounterFile : public testing::TestWithParam<CounterFileCase> {
protected:
    void SetUp() override { GetParam().plant(m_path, m_folder.Path()); }

    SessionTestFolder m_folder;
    std::string m_path = m_folder.Session().DirectoryChangesFile();
};

TEST_P(CounterFile, IsUsedOnlyWhenUsableAndARefusedOneIsLeftAsItWas)
{
    const bool wasFile = std::filesystem::is_regular_file(m_path);
    const std::string before = wasFile ? ReadBytes(m_path) : "";
    std::unique_ptr<DirectoryChangeCounter> counter = DirectoryChangeCounter::Open(m_path);
    ASSERT_EQ(counter != nullptr, GetParam().usable);
    if (!counter) {
        if (wasFile)
            EXPECT_EQ(ReadBytes(m_path), before);
        return;
    }
    struct stat status {};
    ASSERT_EQ(lstat(m_path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_size, off_t(DirectoryChangeCounter::kFileSize));
    const std::uint64_t start = counter->Count();
    counter->Bump();
    EXPECT_EQ(counter->Count(), start + 1);
    // A second mapping is the same count.
    std::unique_ptr<DirectoryChangeCounter> other = DirectoryChangeCounter::Open(m_path);
    ASSERT_TRUE(other);
    other->Bump();
    EXPECT_EQ(counter->Count(), start + 2);
    // Nothing but the count changed in the file, and no temporary file stays.
    EXPECT_EQ(ReadBytes(m_path).substr(0, 8), std::string(kTag, 8));
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(States, CounterFile, testing::ValuesIn(kCounterFileCases),
CaseName);

TEST(DirectoryChangeCounter, ProcessesBumpingAtOnceLoseNoCount)
{
    SessionTestFolder folder;
    const std::string path = folder.Session().DirectoryChangesFile();
    std::unique_ptr<DirectoryChangeCounter> counter = DirectoryChangeCounter::Open(path);
    ASSERT_TRUE(counter);
    constexpr int kPerProcess = 20000;
    constexpr int kChildren = 3;
    std::vector<pid_t> children;
    for (int i = 0; i < kChildren; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            // A mapping of its own, as another program has.
            std::unique_ptr<DirectoryChangeCounter> own = DirectoryChangeCounter::Open(path);
            for (int n = 0; own && n < kPerProcess; ++n)
                own->Bump();
            _exit(own ? 0 : 1);
        }
        children.push_back(child);
    }
    for (int n = 0; n < kPerProcess; ++n)
        counter->Bump();
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(counter->Count(), std::uint64_t(kPerProcess) * (kChildren + 1));
}

TEST(WindowDirectory, EveryChangeOfAnEntryIsCountedBeforeItsCallReturns)
{
    SessionTestFolder folder;
    WindowDirectory directory(folder.Session());
    ASSERT_TRUE(directory.Changes());
    auto counted = [&, last = directory.Changes()->Count()]() mutable {
        const std::uint64_t now = directory.Changes()->Count();
        const std::uint64_t moved = now - last;
        last = now;
        return moved;
    };
    const WindowHandle window = directory.Register({u"JvTestCount", u"one", 0, true, true});
    ASSERT_NE(window, 0u);
    EXPECT_EQ(counted(), 1u) << "registered";
    ASSERT_TRUE(directory.SetTitle(window, u"two"));
    EXPECT_EQ(counted(), 1u) << "replaced";
    // A held change is not in the directory yet, so it is counted when it
    // is written.
    directory.HoldWrites();
    ASSERT_TRUE(directory.SetTitle(window, u"three"));
    EXPECT_EQ(counted(), 0u) << "held";
    directory.ReleaseWrites();
    EXPECT_EQ(counted(), 1u) << "written at the end of the hold";
    ASSERT_TRUE(directory.Unregister(window));
    EXPECT_EQ(counted(), 1u) << "removed";

    // An entry whose owner is gone is removed, and counted, by the program
    // that finds it.
    WindowRecord stale;
    stale.handle = 0x00ABCDEF;
    stale.owner = OwnProcessIdentity();
    stale.owner.startTime += 1;
    const std::vector<std::uint8_t> bytes = EncodeWindowRecord(stale);
    WriteBytes(folder.Session().WindowsFolder() + "/00abcdef", std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(directory.IsWindow(stale.handle));
    EXPECT_EQ(counted(), 1u) << "stale entry removed";
    EXPECT_FALSE(directory.IsWindow(stale.handle));
    EXPECT_EQ(counted(), 0u) << "nothing left to remove";
}

class KnownWindowsOverCounterFile : public CounterFile {};

// Whatever the count's file, a sender proof and an owner learned before a
// window closed are dropped once the changes are taken, and kept until then.
TEST_P(KnownWindowsOverCounterFile, WhatWasLearnedOfAClosedWindowGoesWithTheNextTakenChanges)
{
    WindowDirectory writer(m_folder.Session());
    WindowDirectory reader(m_folder.Session());
    ASSERT_EQ(reader.Changes() != nullptr, GetParam().usable);
    KnownWindows known(reader);
    ASSERT_EQ(known.CountsChanges(), GetParam().usable);
    const WindowHandle window = writer.Register({u"JvTestKnown", u"known", 0, true, true});
    ASSERT_NE(window, 0u);
    const std::uint32_t processId = OwnProcessIdentity().processId;
    constexpr std::uint64_t kConnection = 7;

    known.TakeChanges();
    ASSERT_TRUE(known.IsSenderOf(window, processId, kConnection));
    ASSERT_EQ(known.Owner(window, true), OwnProcessIdentity());
    // Another program changes a window that is not this one: what was
    // learned stays.
    const WindowHandle unrelated = writer.Register({u"JvTestKnown", u"other", 0, true, true});
    ASSERT_TRUE(writer.Unregister(unrelated));
    known.TakeChanges();

    ASSERT_TRUE(writer.Unregister(window));
    // Until the changes are taken the proof is what was learned, which is
    // what lets a frame cost no directory read.
    EXPECT_TRUE(known.IsSenderOf(window, processId, kConnection));
    known.TakeChanges();
    EXPECT_FALSE(known.IsSenderOf(window, processId, kConnection));
    EXPECT_FALSE(known.Owner(window, false));
}

INSTANTIATE_TEST_SUITE_P(States, KnownWindowsOverCounterFile, testing::ValuesIn(kCounterFileCases),
CaseName);

}
