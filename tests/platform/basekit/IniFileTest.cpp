/*
 * Checks CINIFile, which reads and writes single keys of ini files, together with the decoding and
 * number parsing beneath it. Most tests write bytes into a fresh TempFolder, open a CINIFile on
 * the path and compare what GetKeyVal gives, often with a default the file does not hold, so that
 * a missing key shows. Tests of SetKeyValString then compare the raw file or read the keys again,
 * because a write must leave the other lines, the encoding and the line ends as they were.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "IniDocument.h"
#include "IniFile.h"
#include "ProfileEncoding.h"
#include "TextCodec.h"
#include "TempFolder.h"

namespace {

CString widePath(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

// Most lines stand for one reading rule, so a change here shifts the expectations of both case
// tables below. System is split around Other, and its second part holds one new key and one that
// the first part already has.
const std::string kRulesFile =
    "; leading comment\r\n"
    "top=ignored before any section\r\n"
    "[System]\r\n"
    "  Name  =  Jolvo Hall  \r\n"
    "Port=8068\r\n"
    "port=9999\r\n"
    ";Commented=1\r\n"
    "  ; Indented=1\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "Url=http://a/b;c=d\r\n"
    "Negative=-42\r\n"
    "Plus=+7\r\n"
    "Trailing=12abc\r\n"
    "Letters=abc\r\n"
    "Huge=99999999999\r\n"
    "[ Other ]\r\n"
    "Name=other\r\n"
    "[system]\r\n"
    "Late=from the second System section\r\n"
    "Name=shadowed\r\n";

struct TextCase {
    const char16_t* section;
    const char16_t* key;
    const char16_t* expected;
};

class IniRulesTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(IniRulesTest, ReadsTextByProfileRules)
{
    TempFolder folder;
    CINIFile ini(widePath(folder.write("rules.ini", kRulesFile)), 256);
    const TextCase& c = GetParam();
    // The marked default tells a missing key from an empty one: Empty gives an empty text,
    // NoEquals gives the default.
    EXPECT_EQ(ini.GetKeyVal(c.section, c.key, u"<default>"), CString(c.expected));
}

// Names match without regard to case or outer spaces, in the file as in the call. Of two equal
// keys the earlier wins, even across two sections of the same name, so Name stays Jolvo Hall; Late
// is still found because the search goes on into the second [system].
INSTANTIATE_TEST_SUITE_P(Cases, IniRulesTest,
    ::testing::Values(
        TextCase{u"System", u"Name", u"Jolvo Hall"},
        TextCase{u"SYSTEM", u"name", u"Jolvo Hall"},
        TextCase{u" System ", u" Name ", u"Jolvo Hall"},
        TextCase{u"System", u"PORT", u"8068"},                 // first duplicate wins
        TextCase{u"System", u"Commented", u"<default>"},
        TextCase{u"System", u"; Indented", u"<default>"},
        TextCase{u"System", u"Empty", u""},                    // present but empty is not the default
        TextCase{u"System", u"NoEquals", u"<default>"},
        TextCase{u"System", u"Url", u"http://a/b;c=d"},        // only a leading ; is a comment
        TextCase{u"System", u"top", u"<default>"},
        TextCase{u"Other", u"Name", u"other"},
        TextCase{u"System", u"Late", u"from the second System section"},
        TextCase{u"Missing", u"Name", u"<default>"},
        TextCase{u"System", u"Missing", u"<default>"}));

struct IntCase {
    const char16_t* key;
    int defaultValue;
    int expected;
};

class IniIntegerTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IniIntegerTest, ReadsLeadingDecimalNumber)
{
    TempFolder folder;
    CINIFile ini(widePath(folder.write("rules.ini", kRulesFile)), 256);
    const IntCase& c = GetParam();
    EXPECT_EQ(ini.GetKeyVal(u"System", c.key, c.defaultValue), c.expected);
}

// A value that does not begin with a number gives 0, not the default, while an empty one counts as
// missing. Trailing=12abc stops at the a and gives 12, and Huge is held at the largest int rather
// than wrapping.
INSTANTIATE_TEST_SUITE_P(Cases, IniIntegerTest,
    ::testing::Values(
        IntCase{u"Port", 1, 8068},
        IntCase{u"Negative", 1, -42},
        IntCase{u"Plus", 1, 7},
        IntCase{u"Trailing", 1, 12},
        IntCase{u"Letters", 5, 0},         // present but not a number
        IntCase{u"Empty", 5, 5},           // an empty value reads as no value
        IntCase{u"Missing", 5, 5},
        IntCase{u"Huge", 0, 2147483647}));

TEST(ParseProfileIntegerTest, SaturatesAndStopsAtFirstNonDigit)
{
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied. The second text is exactly that limit, so it must be reached without
    // overflowing on the way.
    EXPECT_EQ(ParseProfileInteger(u"-99999999999"), -2147483647 - 1);
    EXPECT_EQ(ParseProfileInteger(u"-2147483648"), -2147483647 - 1);
    // A sign must touch its digits, so the space after the minus leaves 0; 0x1F gives 0 because
    // the digits stop at the x.
    EXPECT_EQ(ParseProfileInteger(u"- 5"), 0);
    EXPECT_EQ(ParseProfileInteger(u"0x1F"), 0);
    EXPECT_EQ(ParseProfileInteger(u"\t 3 4"), 3);
}

TEST(IniFileTest, CutsValuesAndDefaultsToValueSizeMinusOne)
{
    TempFolder folder;
    // A value size of 4 leaves three characters: abcdefgh becomes abc, and the default wxyz is cut
    // the same way. Size 1 leaves nothing, not even of a default.
    CINIFile ini(widePath(folder.write("a.ini", "[S]\nK=abcdefgh\n")), 4);
    EXPECT_EQ(ini.GetKeyVal(u"S", u"K", u""), CString(u"abc"));
    EXPECT_EQ(ini.GetKeyVal(u"S", u"None", u"wxyz"), CString(u"wxy"));
    CINIFile tiny(widePath(folder.path() / "a.ini"), 1);
    EXPECT_EQ(tiny.GetKeyVal(u"S", u"K", u"x"), CString(u""));
}

TEST(IniFileTest, MissingFileGivesDefaults)
{
    TempFolder folder;
    CINIFile ini(widePath(folder.path() / "absent.ini"), 256);
    EXPECT_EQ(ini.GetKeyVal(u"S", u"K", u"dflt"), CString(u"dflt"));
    EXPECT_EQ(ini.GetKeyVal(u"S", u"K", 17), 17);
    CINIFile unnamed;
    EXPECT_EQ(unnamed.GetKeyVal(u"S", u"K", 3), 3);
}

struct EncodingCase {
    const char* name;
    std::string bytes;
};

class IniEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

// Writes the low byte of each unit first, whatever the byte order of the machine: U+4F4D becomes
// 4D 4F. With bom set, FF FE comes before the text.
std::string utf16le(std::u16string_view text, bool bom)
{
    std::string bytes = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// High byte first, so U+4F4D becomes 4F 4D; the mark FE FF is put in front without being asked
// for.
std::string utf16be(std::u16string_view text)
{
    std::string bytes("\xFE\xFF", 2);
    for (char16_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

const std::u16string kChineseIni = u"[位置]\r\n名字=游戏大厅\r\n";

TEST_P(IniEncodingTest, ReadsChineseSectionKeyAndValue)
{
    TempFolder folder;
    CINIFile ini(widePath(folder.write("enc.ini", GetParam().bytes)), 256);
    EXPECT_EQ(ini.GetKeyVal(u"位置", u"名字", u""), CString(u"游戏大厅")) << GetParam().name;

    // A write keeps the encoding the file was read in.
    ASSERT_TRUE(ini.SetKeyValString(u"位置", u"新", u"值"));
    std::string after = TempFolder::readText(folder.path() / "enc.ini");
    // Both versions are decoded here because the two reads below would also succeed if the write
    // had converted the file to another encoding.
    DecodedProfile original = DecodeProfileBytes(GetParam().bytes);
    DecodedProfile rewritten = DecodeProfileBytes(after);
    EXPECT_EQ(rewritten.encoding, original.encoding) << GetParam().name;
    EXPECT_EQ(ini.GetKeyVal(u"位置", u"名字", u""), CString(u"游戏大厅"));
    EXPECT_EQ(ini.GetKeyVal(u"位置", u"新", u""), CString(u"值"));
}

INSTANTIATE_TEST_SUITE_P(Cases, IniEncodingTest,
    ::testing::Values(
        EncodingCase{"utf8", Utf16ToUtf8(kChineseIni)},
        EncodingCase{"utf8-bom", "\xEF\xBB\xBF" + Utf16ToUtf8(kChineseIni)},
        EncodingCase{"utf16le-bom", utf16le(kChineseIni, true)},
        EncodingCase{"utf16be-bom", utf16be(kChineseIni)},
        // GB18030 bytes written out by hand, so the test does not depend on
        // the converter it checks.
        EncodingCase{"gb18030",
                     "[\xCE\xBB\xD6\xC3]\r\n\xC3\xFB\xD7\xD6=\xD3\xCE\xCF\xB7\xB4\xF3\xCC\xFC\r\n"}),
    [](const auto& info) {
        // GoogleTest takes letters, digits and underscores in case names, so utf8-bom becomes
        // utf8_bom.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST(ProfileEncodingTest, StrictUtf8DecidesBetweenUtf8AndGb18030)
{
    // D6 would open a two-byte UTF-8 sequence, but D0 cannot continue one, so the bytes are not
    // UTF-8 and are read as GB18030.
    EXPECT_EQ(DecodeProfileBytes("\xD6\xD0\xCE\xC4").text, u"中文");
    EXPECT_EQ(DecodeProfileBytes("\xD6\xD0\xCE\xC4").encoding, ProfileEncoding::Gb18030);
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x83\x8F"));
    // The GB18030 bytes D6 A3 of this Chinese character also form valid
    // UTF-8 (U+05A3), so a text made only of it is written as UTF-8.
    std::u16string hanzi = DecodeProfileBytes("\xD6\xA3\xFF").text.substr(0, 1);
    // The FF after the two bytes breaks UTF-8 and so forces the GB18030 reading; substr then keeps
    // the first character alone. Although GB18030 is asked for, UTF-8 must come out, since a later
    // read would otherwise take D6 A3 for U+05A3.
    EXPECT_EQ(EncodeProfileText(hanzi, ProfileEncoding::Gb18030), Utf16ToUtf8(hanzi));
    EXPECT_EQ(EncodeProfileText(u"中文", ProfileEncoding::Gb18030), "\xD6\xD0\xCE\xC4");
}

TEST(IniFileTest, BackslashPathsMatchAnyCase)
{
    TempFolder folder;
    folder.write("Images/Room/TableConfig.ini", "[Table]\nCount=12\n");
    // Each part below the temporary folder differs in case from the name written above and is
    // joined by a backslash, so finding the file needs both rules at once.
    std::string windowsStyle = folder.path().string() + "\\images\\ROOM\\tableconfig.INI";
    CINIFile ini(CString::FromUtf8(windowsStyle), 256);
    EXPECT_EQ(ini.GetKeyVal(u"table", u"count", 0), 12);
    EXPECT_TRUE(CINIFile::IsFileExist(CString::FromUtf8(windowsStyle)));
    EXPECT_FALSE(CINIFile::IsFolderExist(CString::FromUtf8(windowsStyle)));
    EXPECT_TRUE(CINIFile::IsFolderExist(CString::FromUtf8(folder.path().string() + "\\IMAGES\\room\\")));
    EXPECT_FALSE(CINIFile::IsFileExist(CString::FromUtf8(folder.path().string() + "\\images\\nothing.ini")));
    EXPECT_FALSE(CINIFile::IsFileExist(u""));
    EXPECT_FALSE(CINIFile::IsFolderExist(nullptr));
}

TEST(IniFileTest, SetKeyValStringKeepsTheRestOfTheFile)
{
    TempFolder folder;
    const std::string before =
        "; keep me\r\n"
        "[A]\r\n"
        "  One = 1 ; not a comment\r\n"
        "Two=2\r\n"
        "\r\n"
        "[B]\r\n"
        "x=y\r\n";
    auto file = folder.write("keep.ini", before);
    CINIFile ini(widePath(file), 256);

    ASSERT_TRUE(ini.SetKeyValString(u"a", u"TWO", u"22"));     // replaced in place, spelling kept
    ASSERT_TRUE(ini.SetKeyValString(u"A", u"Three", u"3"));    // added at the end of its section
    ASSERT_TRUE(ini.SetKeyValString(u"C", u"New", u"n"));      // new section at the end
    // The three writes build on one another and are compared together. Three lands right after
    // Two, before the blank line that ends section A, and One keeps its spacing and the text after
    // its value.
    EXPECT_EQ(TempFolder::readText(file),
              "; keep me\r\n"
              "[A]\r\n"
              "  One = 1 ; not a comment\r\n"
              "Two=22\r\n"
              "Three=3\r\n"
              "\r\n"
              "[B]\r\n"
              "x=y\r\n"
              "[C]\r\n"
              "New=n\r\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 1);
}

TEST(IniFileTest, SetKeyValStringCreatesTheFileAndKeepsUnixLineEnds)
{
    TempFolder folder;
    CINIFile created(widePath(folder.path() / "new.ini"), 256);
    // A file that did not exist starts out with CRLF line ends, whereas the existing one below
    // keeps LF.
    ASSERT_TRUE(created.SetKeyValString(u"S", u"K", u"v"));
    EXPECT_EQ(TempFolder::readText(folder.path() / "new.ini"), "[S]\r\nK=v\r\n");

    auto file = folder.write("unix.ini", "[S]\nK=v");   // no final line end
    CINIFile unix(widePath(file), 256);
    // The last line must first be given its missing end, or the two keys would run together as
    // K=vL=w.
    ASSERT_TRUE(unix.SetKeyValString(u"S", u"L", u"w"));
    EXPECT_EQ(TempFolder::readText(file), "[S]\nK=v\nL=w\n");
}

// Carriage returns end a line wherever the line stands: in the middle of
// the file or last without a line feed, so writing one key never changes
// what another key reads.
TEST(IniFileTest, ValuesReadTheSameBeforeAndAfterAnotherKeyIsWritten)
{
    const char* files[] = {"[Other]\nKey=v\r\r", "[Other]\nKey=v\r\r\n[S]\nK=1\n", "[Other]\r\nKey=v\r\r\r\n",
                           "[Other]\nKey=v\r"};
    for (const char* text : files) {
        SCOPED_TRACE(text);
        TempFolder folder;
        auto file = folder.write("ends.ini", text);
        CINIFile ini(widePath(file), 256);
        EXPECT_EQ(ini.GetKeyVal(u"Other", u"Key", u""), CString(u"v"));
        // Adding a section rewrites the file without touching Key. If reading and writing ended
        // lines at different places, a stray carriage return could change the value read back
        // below.
        ASSERT_TRUE(ini.SetKeyValString(u"New", u"K", u"x"));
        EXPECT_EQ(ini.GetKeyVal(u"Other", u"Key", u""), CString(u"v"));
        EXPECT_EQ(ini.GetKeyVal(u"New", u"K", u""), CString(u"x"));
    }
}

// A file read once is kept parsed, but every later read still finds what
// the file says now, however it changed: rewritten in place to the same
// size, replaced, removed, or turned into a folder. The files are left to
// settle first, as a program's setting files have when it reads them.
TEST(IniFileTest, EveryReadFindsWhatTheFileSaysNowThoughItWasReadBefore)
{
    struct Change {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char16_t* expected;
    };
    const std::vector<Change> changes = {
        {"rewritten in place, same size",
         [](const std::filesystem::path& file) {
             // Opening with both in and out does not truncate the file, and old and new text are
             // both 10 bytes long, so the size gives no hint of the change.
             std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out) << "[S]\nK=new\n";
         },
         u"new"},
        {"replaced by a write of a key",
         [](const std::filesystem::path& file) {
             CINIFile(widePath(file), 256).SetKeyValString(u"S", u"K", u"written");
         },
         u"written"},
        {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, u"gone"},
        {"made a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         },
         u"gone"},
    };
    TempFolder folder;
    std::vector<std::filesystem::path> files;
    // The files are written up front so that a single wait of 2.1 seconds ages them all.
    for (std::size_t i = 0; i < changes.size(); ++i)
        files.push_back(folder.write("settings" + std::to_string(i) + ".ini", "[S]\nK=old\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].name);
        CINIFile ini(widePath(files[i]), 256);
        // The first read fills what is kept and the second can be answered from it; without them
        // the read after the change would be a first read and prove nothing. The default, gone,
        // stands for a file that can no longer be read.
        ASSERT_EQ(ini.GetKeyVal(u"S", u"K", u"gone"), CString(u"old"));
        ASSERT_EQ(ini.GetKeyVal(u"S", u"K", u"gone"), CString(u"old"));
        changes[i].make(files[i]);
        EXPECT_EQ(ini.GetKeyVal(u"S", u"K", u"gone"), CString(changes[i].expected));
        // A new object must see the change as well, not just the one that read the file before.
        EXPECT_EQ(CINIFile(widePath(files[i]), 256).GetKeyVal(u"S", u"K", u"gone"), CString(changes[i].expected));
    }
}

TEST(IniFileTest, RefusesNamesAndValuesThatWouldNotReadBack)
{
    TempFolder folder;
    auto file = folder.write("safe.ini", "[S]\nK=v\n");
    CINIFile ini(widePath(file), 256);
    struct Refused {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    };
    // Written out, these would read back as something else: the line breaks in the first value
    // would start a section Admin, K=x would be split at its first equals sign into key K, and ;K
    // would be a comment. A refusal must also leave the file byte for byte as it was.
    for (const Refused& r : {Refused{u"S", u"K", u"v\r\n[Admin]\r\nRights=all"}, Refused{u"S", u"K=x", u"v"},
                             Refused{u"S", u"", u"v"}, Refused{u"S", u";K", u"v"}, Refused{u"S]", u"K", u"v"},
                             Refused{u"", u"K", u"v"}, Refused{u"S\n", u"K", u"v"}}) {
        EXPECT_FALSE(ini.SetKeyValString(r.section, r.key, r.value));
    }
    EXPECT_EQ(TempFolder::readText(file), "[S]\nK=v\n");
}

TEST(IniFileTest, AppPathIsTheProgramFolderWithSeparator)
{
    CString appPath = CINIFile::GetAppPath();
    ASSERT_FALSE(appPath.IsEmpty());
    EXPECT_EQ(appPath[appPath.GetLength() - 1], u'/');
    EXPECT_EQ(appPath, CString::FromUtf8(std::string(JV_TEST_BIN_DIR) + "/"));
    EXPECT_TRUE(CINIFile::IsFolderExist(appPath));
}

} // namespace
