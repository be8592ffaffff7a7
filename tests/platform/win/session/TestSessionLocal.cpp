// The session folder, the handle counter, the window directory, shared
// memory and the browser opener, within this one program.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HandleCounter.h"
#include "LastError.h"
#include "ByteOrder.h"
#include "SessionTestFolder.h"
#include "SharedMemory.h"
#include "ShellExecute.h"
#include "WindowDirectory.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// AtFolder makes a missing folder itself, with mode 0700, and returns an empty optional for a path
// it won't use. Each refused path below differs from the accepted one in one respect, and all of
// them lie inside scratch, so its destructor removes them.
TEST(SuiteSession, RefusesFoldersThatAreNotPrivate)
{
    SessionTestFolder scratch;
    const std::string base = scratch.Path();
    EXPECT_TRUE(SuiteSession::AtFolder(base + "/fresh").has_value());
    struct stat status {};
    ASSERT_EQ(stat((base + "/fresh").c_str(), &status), 0);
    // The mask drops the file type bits that stat also puts in st_mode: a private folder reads
    // 040700, and 040700 & 0777 is 0700.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    ASSERT_EQ(mkdir((base + "/shared").c_str(), 0700), 0);
    // The mode given to mkdir is cut by the umask, so 0770 could end as 0750 or even 0700, which
    // is private and would be accepted. chmod sets exactly the bits the case needs.
    ASSERT_EQ(chmod((base + "/shared").c_str(), 0770), 0);
    EXPECT_FALSE(SuiteSession::AtFolder(base + "/shared").has_value()) << "group access";

    // The link points at the folder accepted above, so only the link itself can be the reason for
    // the refusal.
    ASSERT_EQ(symlink((base + "/fresh").c_str(), (base + "/link").c_str()), 0);
    EXPECT_FALSE(SuiteSession::AtFolder(base + "/link").has_value()) << "symbolic link";

    std::ofstream(base + "/file") << "x";
    EXPECT_FALSE(SuiteSession::AtFolder(base + "/file").has_value()) << "not a folder";
}

// JV_SESSION_DIR, set by scratch, names the folder as it stands. Once it is unset, the folder is
// "jolvohall" below XDG_RUNTIME_DIR. The test puts back only XDG_RUNTIME_DIR, because the
// destructor of scratch restores the other variable.
TEST(SuiteSession, EnvironmentChoosesTheFolder)
{
    SessionTestFolder scratch;
    EXPECT_EQ(SuiteSession::FromEnvironment()->Folder(), scratch.Path());
    unsetenv("JV_SESSION_DIR");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Copied before the setenv below, which may invalidate the text getenv pointed to. After that,
    // runtime serves only to tell whether the variable was set at all.
    std::string previousRuntime = runtime ? runtime : "";
    // With scratch as the runtime folder, whatever is made below it goes when scratch does, and
    // the user's real session is left alone.
    setenv("XDG_RUNTIME_DIR", scratch.Path().c_str(), 1);
    EXPECT_EQ(SuiteSession::FromEnvironment()->Folder(), scratch.Path() + "/jolvohall");
    if (runtime)
        setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

// A shared memory name carries a part that depends on the session, then "-" and the caller's name
// in escaped form. The same caller's name therefore gives two different results in two sessions.
TEST(SuiteSession, SharedMemoryNamesStayInsideTheirPrefix)
{
    SessionTestFolder first;
    SessionTestFolder second;
    std::string a = first.Session().SharedMemoryName(u"0x8123");
    std::string b = second.Session().SharedMemoryName(u"0x8123");
    EXPECT_NE(a, b);
    // The last slash being at index 0 means it is the only one, as a portable POSIX shared memory
    // name requires.
    EXPECT_EQ(a.rfind('/'), 0u);
    EXPECT_EQ(a.substr(a.size() - 7), "-0x8123");
    std::string hostile = first.Session().SharedMemoryName(u"../x/y 块");
    EXPECT_EQ(hostile.rfind('/'), 0u);
    // Bytes that can't stand in the name become % and two hex digits: "/" is %2F, the space %20,
    // and the one Chinese character its three UTF-8 bytes E5 9D 97. Dots stay, which does no harm
    // once no slash is left between them.
    EXPECT_NE(hostile.find("..%2Fx%2Fy%20%E5%9D%97"), std::string::npos);
    // 300 characters are more than the 255 bytes Linux allows in a file name. The result is an
    // empty string rather than a shortened name, which could coincide with another one.
    EXPECT_TRUE(first.Session().SharedMemoryName(std::u16string(300, u'n')).empty());
}

TEST(HandleCounter, HandlesAreUniqueAcrossConcurrentAllocators)
{
    SessionTestFolder folder;
    const std::string file = folder.Session().HandleCounterFile();
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    // Sized before the threads start and not resized after, so each thread can append to its own
    // inner list without a lock.
    std::vector<std::vector<WindowHandle>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            HandleCounter counter(file);  // each opens the file itself, as another program would
            for (int i = 0; i < kEach; ++i)
                drawn[t].push_back(counter.Allocate([](WindowHandle) { return false; }));
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<WindowHandle> all;
    for (const auto& list : drawn)
        for (WindowHandle handle : list) {
            EXPECT_GE(handle, HandleCounter::kFirstHandle);
            all.insert(handle);
        }
    // A set keeps one of each value, so it reaches 8 * 200 = 1600 only if no handle was drawn
    // twice, by one thread or by two.
    EXPECT_EQ(all.size(), std::size_t(kThreads * kEach));
}

// The file is planted with the last handle as the next one to give. The first draw returns it, the
// second wraps to kFirstHandle, finds that reported as live and moves on to kFirstHandle + 1.
TEST(HandleCounter, WrapsAroundAndSkipsLiveHandles)
{
    SessionTestFolder folder;
    const std::string file = folder.Session().HandleCounterFile();
    std::uint8_t bytes[4];
    // The file's content is a single 32-bit value, so these four bytes are a complete counter
    // file.
    WriteU32(bytes, 0, HandleCounter::kLastHandle);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), 4);
    HandleCounter counter(file);
    auto live = [](WindowHandle handle) { return handle == HandleCounter::kFirstHandle; };
    EXPECT_EQ(counter.Allocate(live), HandleCounter::kLastHandle);
    EXPECT_EQ(counter.Allocate(live), HandleCounter::kFirstHandle + 1);
}

TEST(HandleCounter, AProgramTakesABlockAtOnceAndAnotherDrawsPastIt)
{
    SessionTestFolder folder;
    const std::string file = folder.Session().HandleCounterFile();
    // Reads the counter as stored, apart from both HandleCounter objects. The bytes start as
    // zeros, so a missing file gives 0 and not leftover stack content.
    auto fileValue = [&] {
        std::uint8_t bytes[4] = {};
        std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(bytes), 4);
        return ReadU32(bytes, 0);
    };
    auto none = [](WindowHandle) { return false; };
    HandleCounter first(file);
    HandleCounter second(file);  // another program of the session

    const WindowHandle opening = first.Allocate(none);
    EXPECT_EQ(opening, HandleCounter::kFirstHandle);
    EXPECT_EQ(fileValue(), HandleCounter::kFirstHandle + HandleCounter::kBlockSize)
        << "the file advances past the whole block at once";
    // The rest of the block comes without the file: removing it changes nothing.
    std::filesystem::remove(file);
    // Starts at 1 because opening was the block's first handle. The loop uses up the block
    // exactly, so the next draw from first has to go to the file.
    for (unsigned i = 1; i < HandleCounter::kBlockSize; ++i)
        ASSERT_EQ(first.Allocate(none), opening + i);
    // Still missing after the whole block was drawn, so none of those calls opened the file in a
    // way that would create it.
    EXPECT_FALSE(std::filesystem::exists(file));

    // Past the block the next one comes from the file, where the other
    // program's block does not overlap it.
    const WindowHandle others = second.Allocate(none);
    // The removal made the count start over, so second got the block at kFirstHandle and left the
    // file at kFirstHandle + kBlockSize. That is where first now continues.
    const WindowHandle next = first.Allocate(none);
    EXPECT_EQ(others, HandleCounter::kFirstHandle);
    EXPECT_EQ(next, HandleCounter::kFirstHandle + HandleCounter::kBlockSize);
}

// The windows form a chain: frame holds room, and room holds button. The values given to Register
// are class, title, parent, visible and top-level, so frame starts hidden while the two below it
// are marked visible. A null class or title in FindWindow matches any.
TEST(WindowDirectory, AnswersForRegisteredWindows)
{
    SessionTestFolder folder;
    WindowDirectory directory(folder.Session());
    WindowHandle frame = directory.Register({u"JolvoGamePlaza", u"", 0, false, true});
    WindowHandle room = directory.Register({u"RoomView", u"room", frame, true, false});
    WindowHandle button = directory.Register({u"Button", u"start", room, true, false});
    ASSERT_NE(frame, 0u);
    ASSERT_NE(room, frame);

    EXPECT_EQ(directory.FindWindow(u"jolvogameplaza", nullptr), frame) << "class without regard to case";
    EXPECT_EQ(directory.FindWindow(nullptr, u"room"), 0u) << "child windows are not top-level";
    EXPECT_TRUE(directory.IsChild(frame, button));
    EXPECT_TRUE(directory.IsChild(room, button));
    EXPECT_FALSE(directory.IsChild(button, frame));
    EXPECT_EQ(directory.GetParent(button), room);
    EXPECT_FALSE(directory.IsWindowVisible(frame));
    // The button's own flag is true, but visibility needs every window up the chain to be visible,
    // and frame is not.
    EXPECT_FALSE(directory.IsWindowVisible(button));

    ASSERT_TRUE(directory.SetTitle(frame, u"sparkplay"));
    ASSERT_TRUE(directory.SetVisible(frame, true));
    EXPECT_EQ(directory.FindWindow(nullptr, u"sparkplay"), frame);
    EXPECT_TRUE(directory.IsWindowVisible(frame));
    // Showing frame alone is enough: the button's entry was not touched, since the answer is
    // worked out from the parents when asked.
    EXPECT_TRUE(directory.IsWindowVisible(button));
    ASSERT_TRUE(directory.SetVisible(room, false));
    EXPECT_FALSE(directory.IsWindowVisible(button)) << "a hidden parent hides its children";
    DWORD processId = 0;
    // The thread id is the return value and the process id comes back through the pointer, as in
    // the Windows call of the same name.
    EXPECT_EQ(directory.GetWindowThreadProcessId(frame, &processId), OwnThreadId());
    EXPECT_EQ(processId, static_cast<DWORD>(getpid()));

    EXPECT_TRUE(directory.Unregister(room));
    EXPECT_FALSE(directory.IsWindow(room));
    EXPECT_FALSE(directory.SetTitle(room, u"gone"));
}

TEST(WindowDirectory, AnUpdateReplacesTheEntryOnceWithEveryChange)
{
    SessionTestFolder folder;
    WindowDirectory directory(folder.Session());
    WindowHandle frame = directory.Register({u"Frame", u"", 0, true, true});
    WindowHandle pane = directory.Register({u"Pane", u"old", 0, false, true});
    ASSERT_NE(pane, 0u);
    char name[16];
    // An entry's file name is its handle as eight hex digits with leading zeros; with the slash
    // and the terminator that takes 10 of the 16 bytes.
    std::snprintf(name, sizeof(name), "/%08x", pane);
    const std::string entry = folder.Session().WindowsFolder() + name;
    // Gives 0 for an entry that isn't there, so a missing file also compares as different from a
    // written one.
    auto entryInode = [&] {
        struct stat facts {};
        return stat(entry.c_str(), &facts) == 0 ? facts.st_ino : ino_t(0);
    };

    // Each entry is replaced by a rename, so a new inode marks a write.
    ino_t before = entryInode();
    ASSERT_TRUE(directory.Update(pane, {u"Pane", u"new", frame, true, false}));
    std::optional<WindowRecord> record = directory.Lookup(pane);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->title, u"new");
    EXPECT_TRUE(record->visible);
    EXPECT_EQ(record->parent, frame);
    EXPECT_FALSE(record->topLevel);
    EXPECT_EQ(record->className, u"Pane");
    // The new file exists beside the old one until the rename, so the two can't share an inode
    // number. This holds for one write; comparing across several could meet a reused number.
    EXPECT_NE(entryInode(), before);

    before = entryInode();
    ASSERT_TRUE(directory.Update(pane, {u"Pane", u"new", frame, true, false}));
    EXPECT_EQ(entryInode(), before) << "an update that changes nothing writes nothing";
}

// Holds nest: two HoldWrites need two ReleaseWrites before anything reaches the folder. Meanwhile
// the directory answers from what it remembers, so the test looks at the files' inodes to tell
// what was really written.
TEST(WindowDirectory, HeldWritesLandOnceWithTheLastFactsWhenTheOutermostHoldEnds)
{
    SessionTestFolder folder;
    WindowDirectory directory(folder.Session());
    auto entryInode = [&](WindowHandle window) {
        char name[16];
        std::snprintf(name, sizeof(name), "/%08x", window);
        struct stat facts {};
        return stat((folder.Session().WindowsFolder() + name).c_str(), &facts) == 0 ? facts.st_ino : ino_t(0);
    };

    directory.HoldWrites();
    directory.HoldWrites();
    const WindowHandle frame = directory.Register({u"Frame", u"", 0, false, true});
    // Registered and unregistered within the same hold, so its entry must never appear in the
    // folder, not even when the hold ends.
    const WindowHandle gone = directory.Register({u"Pane", u"gone", frame, false, false});
    ASSERT_NE(frame, 0u);
    ASSERT_TRUE(directory.SetTitle(frame, u"table 7"));
    ASSERT_TRUE(directory.SetVisible(frame, true));
    ASSERT_TRUE(directory.Unregister(gone));
    EXPECT_EQ(entryInode(frame), ino_t(0)) << "nothing is written while held";
    EXPECT_TRUE(directory.IsWindow(frame)) << "the program itself knows its window";
    directory.ReleaseWrites();
    EXPECT_EQ(entryInode(frame), ino_t(0)) << "an inner hold's end writes nothing";
    directory.ReleaseWrites();

    std::optional<WindowRecord> record = directory.Lookup(frame);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->title, u"table 7");
    EXPECT_TRUE(record->visible);
    EXPECT_FALSE(directory.IsWindow(gone));
    EXPECT_EQ(entryInode(gone), ino_t(0)) << "a window that went under the hold leaves nothing";

    // WriteHeld publishes in the middle of a hold; after it the hold goes on.
    directory.HoldWrites();
    ASSERT_TRUE(directory.SetTitle(frame, u"table 8"));
    ASSERT_TRUE(directory.WriteHeld());
    EXPECT_EQ(directory.FindWindow(nullptr, u"table 8"), frame);
    // Taken after WriteHeld, so that the next comparison shows whether the hold still applies to
    // later changes.
    const ino_t written = entryInode(frame);
    ASSERT_TRUE(directory.SetVisible(frame, false));
    EXPECT_EQ(entryInode(frame), written) << "held again";
    directory.ReleaseWrites();
    EXPECT_FALSE(directory.IsWindowVisible(frame));
    EXPECT_NE(entryInode(frame), written);

    // Without a hold every change is written at once.
    ASSERT_TRUE(directory.SetTitle(frame, u"table 9"));
    EXPECT_EQ(directory.FindWindow(nullptr, u"table 9"), frame);
}


// Top-level windows are written when the outermost hold ends, or at once without one, since any
// program may search for them. A child's entry stays in memory until WriteHeld, which a program
// calls before it tells another one about a window.
TEST(WindowDirectory, ChildEntriesWaitUntilTheProgramCanTellAnotherOfThem)
{
    SessionTestFolder folder;
    WindowDirectory directory(folder.Session());
    // What another program of the session reads: the entries as written.
    WindowDirectory other(folder.Session());
    directory.HoldWrites();
    const WindowHandle frame = directory.Register({u"Frame", u"hall", 0, true, true});
    const WindowHandle pane = directory.Register({u"Pane", u"chat", frame, true, false});
    ASSERT_NE(pane, 0u);
    directory.ReleaseWrites();
    EXPECT_EQ(other.FindWindow(nullptr, u"hall"), frame) << "a search finds the top level at once";
    EXPECT_FALSE(other.Lookup(pane)) << "no other program has heard of the pane yet";
    EXPECT_EQ(directory.GetParent(pane), frame) << "the program itself knows it";

    // Changes to a child outside a hold wait as well; telling another
    // program of any window writes them, with their last facts.
    ASSERT_TRUE(directory.SetTitle(pane, u"chat 2"));
    EXPECT_FALSE(other.Lookup(pane));
    // No hold is open here, so WriteHeld also has to write the children that wait on their own
    // account. Only the last title, "chat 2", reaches the folder; "chat" was never written.
    ASSERT_TRUE(directory.WriteHeld());
    std::optional<WindowRecord> record = other.Lookup(pane);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->title, u"chat 2");
    EXPECT_TRUE(other.IsChild(frame, pane));

    // A top-level window made a child is written at once: no search may
    // find it as a top-level window any more.
    const WindowHandle box = directory.Register({u"Box", u"notice", 0, true, true});
    ASSERT_EQ(other.FindWindow(nullptr, u"notice"), box);
    ASSERT_TRUE(directory.SetParent(box, frame, false));
    EXPECT_EQ(other.FindWindow(nullptr, u"notice"), 0u);
    ASSERT_TRUE(directory.SetTitle(box, u"notice 2"));
    // The entry on disk keeps the title from the moment box became a child. The new one stays with
    // directory until its next WriteHeld.
    EXPECT_EQ(other.Lookup(box)->title, u"notice") << "after that it waits like any child";
}

// An owner is a process id together with its start time, because ids are used again. The id here
// is that of the running test, so a check of the id alone would take the entry for a live one.
TEST(WindowDirectory, EntriesOfADeadProgramAreIgnoredAndRemoved)
{
    SessionTestFolder folder;
    WindowDirectory directory(folder.Session());
    WindowRecord stale;
    stale.handle = 0x00ABCDEF;
    stale.owner = OwnProcessIdentity();
    stale.owner.startTime += 1;  // this id, but a program that started at another time
    // Top level and with the title searched for below, so the search would return this entry if it
    // didn't check the owner.
    stale.topLevel = true;
    stale.title = u"sparkplay";
    const std::string path = folder.Session().WindowsFolder() + "/00abcdef";
    std::vector<std::uint8_t> bytes = EncodeWindowRecord(stale);
    // Written straight to the folder, since Register would record the true owner. The name has to
    // be the handle in hex, 0x00ABCDEF as "00abcdef", for a lookup by handle to find it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    EXPECT_EQ(directory.FindWindow(nullptr, u"sparkplay"), 0u);
    EXPECT_FALSE(directory.IsWindow(stale.handle));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The sweep judges a finished entry by the owner recorded in it, and a temporary file by the
// process id in its name. Four files are present before it, and two must remain: the entry of the
// test's own window and the temporary file of the living process.
TEST(WindowDirectory, ASweepRemovesWhatDepartedProgramsLeftAndKeepsTheLiving)
{
    SessionTestFolder folder;
    WindowDirectory directory(folder.Session());
    const std::string windows = folder.Session().WindowsFolder();
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(windows + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    // A program that has ended (and been reaped), whose id no process holds.
    const pid_t departed = fork();
    // _exit skips the exit handlers and the flushing of output buffers copied by fork, which would
    // otherwise print the parent's pending text twice.
    if (departed == 0)
        _exit(0);
    ASSERT_GT(departed, 0);
    // Until it is waited for, an ended child still holds its process id and could look alive to
    // the sweep.
    ASSERT_EQ(waitpid(departed, nullptr, 0), departed);

    WindowRecord stale;
    stale.handle = 0x00ABCDEF;
    stale.owner = {std::uint32_t(departed), 1};
    write("00abcdef", EncodeWindowRecord(stale));
    const std::string departedTemporary = ".00abcdef." + std::to_string(departed) + ".tmp";
    // Three bytes are no window record, so nothing in the content says whose file it is.
    write(departedTemporary, {1, 2, 3});
    const std::string livingTemporary = ".00abcdee." + std::to_string(getpid()) + ".tmp";
    write(livingTemporary, {1, 2, 3});
    const WindowHandle own = directory.Register({u"Frame", u"kept", 0, true, true});
    ASSERT_NE(own, 0u);

    directory.RemoveDepartedEntries();
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(windows))
        left.insert(entry.path().filename().string());
    char ownName[16];
    std::snprintf(ownName, sizeof(ownName), "%08x", own);
    EXPECT_EQ(left, (std::set<std::string>{ownName, livingTemporary}));
}

TEST(SharedMemory, CreateIsExclusiveAndSessionsDoNotMeet)
{
    SessionTestFolder first;
    SessionTestFolder second;
    // The constructor of second ran last and left JV_SESSION_DIR at its own folder. The mapping
    // calls take their session from that variable, so first has to be entered again.
    first.Enter();
    HANDLE block = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, u"0x8123");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    auto* view = static_cast<std::uint8_t*>(MapViewOfFile(block, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    WriteU16(view, 0, 16);

    // As on Windows, an existing name still yields a handle, and only the last error tells the two
    // outcomes apart. Unlike there, that handle can't be mapped.
    HANDLE again = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, u"0x8123");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(MapViewOfFile(again, FILE_MAP_ALL_ACCESS, 0, 0, 0), nullptr);
    EXPECT_TRUE(CloseHandle(again));

    HANDLE opened = OpenFileMapping(FILE_MAP_READ, FALSE, u"0x8123");
    auto* readView = static_cast<std::uint8_t*>(MapViewOfFile(opened, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(readView, nullptr);
    // Reads the 16 stored through the creator's view, which shows that both views are the same
    // memory. Closing the second handle before this did not take the name away either.
    EXPECT_EQ(ReadU16(readView, 0), 16);
    EXPECT_EQ(MapViewOfFile(opened, FILE_MAP_WRITE, 0, 0, 0), nullptr) << "opened for reading only";

    second.Enter();
    EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, u"0x8123"), nullptr);
    HANDLE other = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, u"0x8123");
    EXPECT_NE(other, nullptr);
    // ERROR_SUCCESS rather than ERROR_ALREADY_EXISTS shows that a new block was made, although
    // first still holds one of the same name.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(other);

    // The last OpenFileMapping must search the session where the block was made. In second it
    // would fail in any case and prove nothing.
    first.Enter();
    EXPECT_TRUE(UnmapViewOfFile(readView));
    EXPECT_FALSE(UnmapViewOfFile(readView));
    CloseHandle(opened);
    UnmapViewOfFile(view);
    EXPECT_TRUE(CloseHandle(block));
    EXPECT_FALSE(CloseHandle(block));
    EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, u"0x8123"), nullptr) << "the creator's close removes the name";
}

// Puts a small script in place of the browser opener and reads back the arguments it was started
// with. Script and record lie in the session folder and go with it.
class BrowserOpener : public testing::Test {
protected:
    void SetUp() override
    {
        m_record = m_folder.Path() + "/opened";
        m_script = m_folder.Path() + "/recorder";
        // printf repeats its format for each argument, so every one ends in a bar: one address
        // gives "a|", two arguments would give "a|b|". The text goes to a .part file first and is
        // then renamed, so that Recorded, which waits for the name to appear, can't read half of
        // it.
        std::ofstream(m_script) << "#!/bin/sh\nprintf '%s|' \"$@\" > " << m_record << ".part && mv " << m_record
                                << ".part " << m_record << "\n";
        chmod(m_script.c_str(), 0700);
        setenv("JV_URL_OPENER", m_script.c_str(), 1);
    }
    void TearDown() override { unsetenv("JV_URL_OPENER"); }

    // What the recorder was given, once it has run (it is started, not waited for).
    std::string Recorded() const
    {
        // Waits at most 500 * 10 ms = 5 seconds. If the opener never ran, the result is an empty
        // string and the caller's comparison fails.
        for (int i = 0; i < 500 && !std::filesystem::exists(m_record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(m_record).rdbuf();
        return text.str();
    }

    SessionTestFolder m_folder;
    std::string m_record;
    std::string m_script;
};

// A shell would split this address at & and ; and run the $(id). Its arrival unchanged, with a
// single bar at the end, shows that it was passed on as one plain argument. As on Windows, a
// result above 32 means success.
TEST_F(BrowserOpener, WebAddressGoesToTheOpenerAsOneArgument)
{
    const char16_t* address = u"https://hall.example/sign-up?a=1&b=2;x=$(id)";
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecute(0, u"open", address, nullptr, nullptr, 1)), 32);
    EXPECT_EQ(Recorded(), "https://hall.example/sign-up?a=1&b=2;x=$(id)|");
}

// Here the file to open is the browser's program name, in capitals, and the address comes in the
// parameters. The spaces around it are gone by the time the opener gets it.
TEST_F(BrowserOpener, TheBrowserProgramNamedByTheCodeOpensItsAddress)
{
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecute(0, u"open", u"IEXPLORE.EXE", u" http://hall.example/m ", nullptr, 1)),
              32);
    EXPECT_EQ(Recorded(), "http://hall.example/m|");
}

// Covers two schemes other than the web's, a web address with a space inside it, and last a good
// address with a verb other than "open". SE_ERR_NOASSOC is 31, so callers that only test for more
// than 32 see a failure too.
TEST_F(BrowserOpener, OtherSchemesAndBrokenAddressesAreRefused)
{
    for (const char16_t* address : {u"file:///etc/passwd", u"http://a b", u"javascript:alert(1)"})
        EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecute(0, u"open", u"iexplore.exe", address, nullptr, 1)),
                  SE_ERR_NOASSOC);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecute(0, u"print", u"https://hall.example/", nullptr, nullptr, 1)),
              SE_ERR_NOASSOC);
}

}
