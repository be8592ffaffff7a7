// The game window's sound and its module (Soundkit.so): a client starts
// without the audio libraries and loads them with the module on its first
// play of a file that exists; from a program folder without the module the
// game stays silent and says why once on the standard error. This source
// builds two programs: one in a folder with the module beside it, one in
// tests/without-sound, each running the case its folder fits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "DynamicLibrary.h"
#include "FilePaths.h"
#include "GameSound.h"
#include "WindowTesting.h"

namespace {

bool Mapped(const std::string& part)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

bool ModuleBesideProgram()
{
    struct stat info {};
    return ::stat(LibraryPath(u"Soundkit.dll").c_str(), &info) == 0;
}

// 0.1 s of silence, 8 kHz mono 16-bit, written beside the program.
CString SilentWav(const std::string& name)
{
    const std::string path = std::string(JV_TEST_BIN_DIR) + "/" + name;
    std::vector<unsigned char> file(44 + 1600, 0);
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    std::memcpy(file.data(), "RIFF", 4);
    put(4, 36 + 1600, 4);
    std::memcpy(file.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, 8000, 4);
    put(28, 16000, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(file.data() + 36, "data", 4);
    put(40, 1600, 4);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return CString(std::u16string(path.begin(), path.end()).c_str());
}

TEST(GameSoundModule, LoadsOnTheFirstPlayOfAFile)
{
    if (!ModuleBesideProgram())
        GTEST_SKIP() << "no Soundkit.so beside this program";
    WindowTesting::HeadlessApplication();
    GameSound sound;
    ASSERT_FALSE(Mapped("libQt6Multimedia")) << "the program links the audio libraries itself";
    ASSERT_FALSE(Mapped("Soundkit.so"));

    // Calls that play nothing load nothing.
    EXPECT_FALSE(sound.PlayEffect(u"/nonexistent/GAME_START.wav"));
    EXPECT_FALSE(sound.PlayMusic(u"/nonexistent/BACK.mp3", u"back", true));
    EXPECT_FALSE(sound.CloseMusic(u"back"));
    EXPECT_FALSE(sound.HasMusic(u"back"));
    EXPECT_FALSE(Mapped("Soundkit.so"));

    const CString wav = SilentWav("sound_module_test.wav");
    const bool output = GameSound::HasOutput();
    EXPECT_TRUE(Mapped("Soundkit.so"));
    EXPECT_TRUE(Mapped("libQt6Multimedia"));
    EXPECT_EQ(sound.PlayEffect(wav), output);
    EXPECT_EQ(sound.PlayMusic(wav, u"Back", true), output);
    EXPECT_EQ(sound.HasMusic(u"BACK"), output) << "aliases ignore letter case";
    EXPECT_EQ(sound.CloseMusic(u"back"), output);
    EXPECT_FALSE(sound.HasMusic(u"back"));
    WindowTesting::ProcessPendingMessages();
    std::remove(NativePath(wav).c_str());
}

TEST(GameSoundModule, MissingIsSaidOnceAndSilent)
{
    if (ModuleBesideProgram())
        GTEST_SKIP() << "this program's folder holds Soundkit.so";
    WindowTesting::HeadlessApplication();
    const CString wav = SilentWav("sound_module_missing_test.wav");
    testing::internal::CaptureStderr();
    {
        GameSound sound;
        EXPECT_FALSE(sound.PlayEffect(wav));
        EXPECT_FALSE(sound.PlayEffect(wav));
        EXPECT_FALSE(sound.PlayMusic(wav, u"back", true));
        EXPECT_FALSE(sound.HasMusic(u"back"));
        EXPECT_FALSE(sound.CloseMusic(u"back"));
        EXPECT_FALSE(GameSound::HasOutput());
    }
    GameSound another;
    EXPECT_FALSE(another.PlayEffect(wav));
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "sound: the sound module " + LibraryPath(u"Soundkit.dll") + " could not be loaded (";
    const std::size_t at = said.find(line);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said more than once: " << said;
    EXPECT_NE(said.find("no sound is played\n", at), std::string::npos) << said;
    EXPECT_FALSE(Mapped("libQt6Multimedia"));
    std::remove(NativePath(wav).c_str());
}

}
