// The phone verification without its threads and dialog: the requests,
// the reply, the reply files, the drawn positions and the decisions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "CrtRandom.h"

#include "PhoneCheckFiles.h"
#include "PhoneCheckFlow.h"
#include "PhoneCheckReply.h"
#include "PhoneCheckRequests.h"

namespace {

// A temporary directory for one test, so that reply files written by one test are not seen by
// another. Lookups by name go through Read and Write, while path() is what the code under test is
// given.
class PhoneFolder {
public:
    PhoneFolder()
    {
        // mkdtemp replaces the six X in place with a unique suffix, so the pattern has to be a
        // writable string. If it fails, m_path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "jv-phone-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    // The error_code overload is used because an exception leaving a destructor would end the
    // whole test program.
    ~PhoneFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }
    std::string Read(const char* name) const
    {
        // Binary mode, because the tests compare line ends byte for byte. A file that does not
        // exist reads as an empty string.
        std::ifstream in(m_path / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the caller's next line runs.
    void Write(const char* name, const std::string& text) const { std::ofstream(m_path / name, std::ios::binary) << text; }

private:
    std::filesystem::path m_path;
};

TEST(PhoneCheckRequestTest, RequestsFollowTheDocumentLayout)
{
    EXPECT_EQ(BuildPhoneQuery(u"demo").str(),
              u"<?xml version=\"1.0\"?><request action=\"cgetphone\"><properties name=\"userid\">demo</properties></request>");
    // The four positions fill the properties one to four in the order given, and the code follows
    // them.
    EXPECT_EQ(BuildPhoneCheck(u"demo", {3, 17, 24, 40}, u"a1b2").str(),
              u"<?xml version=\"1.0\"?><request action=\"cphoneexist\">"
              u"<properties name=\"userid\">demo</properties><properties name=\"one\">3</properties>"
              u"<properties name=\"two\">17</properties><properties name=\"three\">24</properties>"
              u"<properties name=\"four\">40</properties><properties name=\"code\">a1b2</properties></request>");
}

TEST(PhoneCheckRequestTest, InsertedValuesCannotChangeTheDocument)
{
    EXPECT_EQ(XmlEscape(u"a&b<c>d\"e'f玩").str(), u"a&amp;b&lt;c&gt;d&quot;e&apos;f玩");
    // The account tries to close its own element and open a second "code" element. Escaped, the x
    // is followed by &lt; and not by a real tag, so the first search finds nothing. The second
    // search expects the escaped code directly before the genuine closing tag.
    const CString check = BuildPhoneCheck(u"x</properties><properties name=\"code\">0", {1, 2, 3, 4}, u"<!--");
    EXPECT_EQ(check.Find(u"x</properties>"), -1);
    EXPECT_NE(check.Find(u"&lt;!--</properties>"), -1);
    // Sent in the system code page.
    EXPECT_EQ(PhoneRequestBody(BuildPhoneQuery(u"玩家")),
              "<?xml version=\"1.0\"?><request action=\"cgetphone\"><properties name=\"userid\">\xCD\xE6\xBC\xD2</properties></request>");
}

TEST(PhoneCheckReplyTest, ResultIsTheJoinedTrimmedLines)
{
    // A result of nullopt means that the reply is refused as a whole; the meaning is then not
    // checked.
    struct Case {
        std::string reply;
        std::optional<std::u16string> result;
        PhoneResult meaning;
    };
    // Lines are joined before they are classified: "1", "0" and "1" become "101", a document
    // error. The comparison is by text, so "00" does not count as "0". The last reply would trim
    // down to a confirming "0", which shows that the size limit applies to the raw bytes, before
    // trimming.
    const Case cases[] = {
        {"0", u"0", PhoneResult::Confirm},
        {"  0\r\n", u"0", PhoneResult::Confirm},
        {"1\r\n0\n1\n", u"101", PhoneResult::BadDocument},
        {"102", u"102", PhoneResult::NoCodeSent},
        {"\t103 ", u"103", PhoneResult::CheckFailed},
        {"", u"", PhoneResult::Other},
        {"00", u"00", PhoneResult::Other},
        {"<result>0</result>", u"<result>0</result>", PhoneResult::Other},
        {std::string("0\0", 2), std::nullopt, PhoneResult::Other},          // a NUL inside
        {"\xFF\xFF", std::nullopt, PhoneResult::Other},                      // not text
        {std::string(kMaxPhoneReplyBytes + 1, ' ') + "0", std::nullopt, PhoneResult::Other},
    };
    for (const Case& c : cases) {
        // Only the first 20 bytes are traced, otherwise the oversized reply would flood a failure
        // report.
        SCOPED_TRACE(testing::PrintToString(c.reply.substr(0, 20)));
        const auto result = ReadPhoneResult(c.reply);
        // This must be an ASSERT: the block below dereferences c.result after testing only the
        // actual result.
        ASSERT_EQ(result.has_value(), c.result.has_value());
        if (result) {
            EXPECT_EQ(result->str(), *c.result);
            EXPECT_EQ(ClassifyPhoneResult(*result), c.meaning);
        }
    }
}

TEST(PhoneCheckFilesTest, ReplyIsStoredInBothFilesAndReadFromTheCopy)
{
    PhoneFolder folder;
    folder.Write("TEMP1.XML", "stale");
    DeleteStaleTempReply(folder.path());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "TEMP1.XML"));

    // A link planted under the reply's name is replaced, not written through.
    folder.Write("elsewhere.txt", "keep");
    std::filesystem::create_symlink(folder.path() / "elsewhere.txt", folder.path() / "PHONE.XML");
    // PHONE1.XML keeps the reply as received, while the copy in PHONE.XML has its line ends
    // changed from \r\n to \n. The result is taken from the trimmed text, hence "0".
    const StoredPhoneReply stored = StorePhoneReply(folder.path(), kPhoneQueryFiles, "0\r\n\r\n");
    EXPECT_EQ(stored.state, StoredPhoneReply::State::Stored);
    ASSERT_TRUE(stored.result.has_value());
    EXPECT_EQ(stored.result->str(), u"0");
    EXPECT_EQ(folder.Read("PHONE1.XML"), "0\r\n\r\n");
    EXPECT_EQ(folder.Read("PHONE.XML"), "0\n\n");
    EXPECT_FALSE(std::filesystem::is_symlink(folder.path() / "PHONE.XML"));
    EXPECT_EQ(folder.Read("elsewhere.txt"), "keep");

    // No temporary file is left behind.
    int files = 0;
    // A name starting with a dot adds 100, so a single leftover breaks the total. The three
    // expected files are elsewhere.txt, PHONE1.XML and PHONE.XML.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        files += entry.path().filename().string()[0] == '.' ? 100 : 1;
    EXPECT_EQ(files, 3);
}

TEST(PhoneCheckFilesTest, FolderThatCannotBeWrittenStoresNothing)
{
    PhoneFolder folder;
    // The subfolder was never created, and storing does not create it, so already the first file
    // fails.
    const StoredPhoneReply stored = StorePhoneReply(folder.path() / "missing", kPhoneCheckFiles, "0");
    EXPECT_EQ(stored.state, StoredPhoneReply::State::FirstNotWritten);
    EXPECT_FALSE(stored.result.has_value());

    // The second name taken by a folder: the copy cannot be made.
    std::filesystem::create_directory(folder.path() / "PHONECHECK.XML");
    // The inner folder keeps PHONECHECK.XML from being empty; an empty folder could simply be
    // removed to make room for the copy.
    std::filesystem::create_directory(folder.path() / "PHONECHECK.XML" / "inside");
    EXPECT_EQ(StorePhoneReply(folder.path(), kPhoneCheckFiles, "0").state, StoredPhoneReply::State::SecondNotWritten);
}

TEST(PhoneCheckPositionsTest, PositionsComeFromTheShuffledTable)
{
    // A fixed seed makes the draw repeatable, so the exact positions can be compared. They depend
    // on the generator's sequence and on the order in which the table is shuffled and read.
    CrtSrand(1);
    EXPECT_EQ(DrawPhoneCodePositions(), (PhoneCodePositions {24, 25, 20, 13}));
    EXPECT_EQ(PhoneCodePrompt({24, 25, 20, 13}).str(), u"请用户输入短信码的第24,25,20,13位置上的字符");

    // Always taking the first entry moves the zeros forward: drawn value 2 is 0.
    const PhoneCodePositions zero = DrawPhoneCodePositions([] { return 0; });
    // With a 0 among the positions, the prompt asks the user to press OK for a new draw and lists
    // no numbers. DecidePhoneOk answers that press with DrawAgain.
    EXPECT_FALSE(AllPositionsDrawn(zero));
    EXPECT_EQ(PhoneCodePrompt(zero).str(), u"获取验证码失败，点确定按钮重新获取！");

    CrtSrand(7);
    // Many rounds from a known seed, so a failure can be reproduced. Besides 0, only 1 to 13, 17
    // to 29 and 33 to 40 may appear; a 14 or a 30 would fail.
    for (int round = 0; round < 200; ++round) {
        for (const LONG p : DrawPhoneCodePositions())
            EXPECT_TRUE(p == 0 || (p >= 1 && p <= 13) || (p >= 17 && p <= 29) || (p >= 33 && p <= 40)) << p;
    }
}

TEST(PhoneCheckFlowTest, OkDrawsAsksOrSends)
{
    struct Case {
        PhoneCodePositions positions;
        std::u16string typed;
        PhoneOkAction::Kind kind;
        std::u16string code;
    };
    // The positions are judged before the typed text: with a 0 in third place even "abcd" leads to
    // a new draw. Blanks alone count as no code, and " ab12 " is sent as "ab12".
    const Case cases[] = {
        {{1, 2, 0, 4}, u"abcd", PhoneOkAction::Kind::DrawAgain, u""},
        {{1, 2, 3, 4}, u"   ", PhoneOkAction::Kind::AskForCode, u""},
        {{1, 2, 3, 4}, u"", PhoneOkAction::Kind::AskForCode, u""},
        {{1, 2, 3, 4}, u" ab12 ", PhoneOkAction::Kind::SendCheck, u"ab12"},
    };
    for (const Case& c : cases) {
        const PhoneOkAction action = DecidePhoneOk(c.positions, CString(c.typed));
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.code.str(), c.code);
    }
}

// Takes the place of the HTTP post: it records what would be sent and gives a fixed reply, where
// nullopt stands for a post that brought none.
struct FakeService {
    explicit FakeService(std::optional<std::string> answer) : reply(std::move(answer)) {}

    std::optional<std::string> reply;
    std::vector<std::string> bodies;
    std::vector<std::string> types;

    PhonePost Post()
    {
        // The function holds a pointer to this object, which must therefore outlive it. Body and
        // type arrive as views and are copied, since the test reads them after the call has
        // returned.
        return [this](const CString&, std::string_view body, std::string_view type) {
            bodies.emplace_back(body);
            types.emplace_back(type);
            return reply;
        };
    }
};

TEST(PhoneCheckFlowTest, QueryShowsTheDialogOnlyOnZero)
{
    PhoneFolder folder;
    struct Case {
        std::optional<std::string> reply;
        bool needsCode;
    };
    const Case cases[] = {{"0", true}, {"0\r\n", true}, {"101", false}, {"103", false}, {"x", false}, {std::nullopt, false}};
    for (const Case& c : cases) {
        FakeService service(c.reply);
        EXPECT_EQ(PhoneQueryNeedsCode(folder.path(), u"http://phone/", u"demo", service.Post()), c.needsCode);
        // Exactly one post is expected, also when no reply comes, so a failed query is not
        // repeated. The ASSERT also guards the index below.
        ASSERT_EQ(service.bodies.size(), 1u);
        EXPECT_EQ(service.bodies[0], PhoneRequestBody(BuildPhoneQuery(u"demo")));
        EXPECT_EQ(service.types[0], "application/x-www-form-urlencoded");
    }
    // This service would answer "0", which shows the dialog, so a false result together with no
    // recorded body proves that it was not asked.
    FakeService unused("0");
    EXPECT_FALSE(PhoneQueryNeedsCode(folder.path(), u"", u"demo", unused.Post()));
    EXPECT_TRUE(unused.bodies.empty());
}

TEST(PhoneCheckFlowTest, CheckResultsGiveTheirMessages)
{
    PhoneFolder folder;
    struct Case {
        std::optional<std::string> reply;
        bool confirmed;
        std::u16string message;
    };
    // Only "0" confirms. The three known codes each have a text, while "999" and a missing reply
    // refuse without any of them.
    const Case cases[] = {
        {"0", true, u""},
        {"101", false, u"文档格式错误"},
        {"102", false, u"没有发送过手机指令"},
        {"103", false, u"验证失败"},
        {"999", false, u""},
        {std::nullopt, false, u""},
    };
    for (const Case& c : cases) {
        FakeService service(c.reply);
        const PhoneCheckOutcome outcome =
            RunPhoneCodeCheck(folder.path(), u"http://phone/", u"demo", {1, 2, 3, 4}, u"ab12", service.Post());
        EXPECT_EQ(outcome.confirmed, c.confirmed);
        EXPECT_EQ(outcome.message.str(), c.message);
        ASSERT_EQ(service.bodies.size(), 1u);
        EXPECT_EQ(service.bodies[0], PhoneRequestBody(BuildPhoneCheck(u"demo", {1, 2, 3, 4}, u"ab12")));
    }

    // PHONECHECK.XML cannot be created: the check counts as failed.
    std::filesystem::remove(folder.path() / "PHONECHECK.XML");
    std::filesystem::create_directory(folder.path() / "PHONECHECK.XML");
    std::filesystem::create_directory(folder.path() / "PHONECHECK.XML" / "inside");
    // The service itself confirms with "0", so the refusal can come only from the reply that could
    // not be stored. The user sees the same text as for "103".
    FakeService service("0");
    const PhoneCheckOutcome blocked =
        RunPhoneCodeCheck(folder.path(), u"http://phone/", u"demo", {1, 2, 3, 4}, u"ab12", service.Post());
    EXPECT_FALSE(blocked.confirmed);
    EXPECT_EQ(blocked.message.str(), u"验证失败");
}

} // namespace
