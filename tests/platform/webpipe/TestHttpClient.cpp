// GetHttpResult and PostHttpText against web_peer.py on a free port of
// 127.0.0.1: what comes back, and every failure giving nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QStringList>

#include "HttpClient.h"
#include "ScriptPeer.h"

namespace {

// One server process is started for the whole suite and shared by its tests, which pick the
// behaviour they want by the path they ask for. The suite set-up clears the proxy variables and
// makes the Qt application before it starts the server, and every test first checks that a port
// was obtained. A failed GET shows as an empty string, a failed POST as an empty optional.
class WebPeer {
public:
    WebPeer()
    {
        m_port = m_peer.StartAndReadPort(QStringLiteral(JV_PYTHON),
                                         {QStringLiteral(JV_SOURCE_DIR "/tests/platform/webpipe/web_peer.py")});
    }

    int port() const { return m_port; }
    CString Address(const char* path) const
    {
        return CString::FromUtf8("http://127.0.0.1:" + std::to_string(m_port) + path);
    }

private:
    ScriptPeer m_peer;
    // Stays 0 until a port has been read; SetUp takes 0 to mean that there is no server.
    int m_port = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A proxy named in the environment must not stand between the test
        // and its own loopback server.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            unsetenv(name);
        // QCoreApplication keeps references to argc and argv, so they must outlive this function
        // and are static.
        static int argc = 1;
        static char name[] = "webpipe-test";
        static char* argv[] = {name, nullptr};
        // A process may hold only one application object, so one that already exists is used.
        if (QCoreApplication::instance() == nullptr)
            new QCoreApplication(argc, argv);
        peer = std::make_unique<WebPeer>();
    }
    static void TearDownTestSuite() { peer.reset(); }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no request goes out to port
    // 0.
    void SetUp() override { ASSERT_NE(peer->port(), 0) << "the web peer did not start"; }

    static std::unique_ptr<WebPeer> peer;
};

std::unique_ptr<WebPeer> HttpClientTest::peer;

TEST_F(HttpClientTest, GetReturnsTheDecodedBody)
{
    // All four paths must give the same text, so neither the encoding, a byte order mark nor a
    // redirect may show in the result.
    EXPECT_EQ(GetHttpResult(peer->Address("/utf8")).str(), u"8,玩家");
    EXPECT_EQ(GetHttpResult(peer->Address("/gb18030")).str(), u"8,玩家");
    EXPECT_EQ(GetHttpResult(peer->Address("/bom")).str(), u"8,玩家");
    EXPECT_EQ(GetHttpResult(peer->Address("/redirect")).str(), u"8,玩家");
}

TEST_F(HttpClientTest, BodyUpToTheLimitIsKept)
{
    // The limit is inclusive and holds whether or not the length is announced: 65536 passes here,
    // 65537 fails in the next test.
    EXPECT_EQ(GetHttpResult(peer->Address("/size/65536")).GetLength(), 65536);
    EXPECT_EQ(GetHttpResult(peer->Address("/chunked/65536")).GetLength(), 65536);
}

TEST_F(HttpClientTest, EveryFailureGivesAnEmptyAnswer)
{
    const char* paths[] = {
        "/size/65537",    // one byte over the limit, announced by its length
        "/chunked/70000", // over the limit without a length
        "/status/404", "/status/500", "/status/302",
        "/redirect-ftp",  // a redirect to a scheme other than http
    };
    for (const char* path : paths)
        EXPECT_TRUE(GetHttpResult(peer->Address(path)).IsEmpty()) << path;
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreTried)
{
    // The last two addresses begin with one the server does answer. Cutting them at the space or
    // the NUL would fetch "/utf8" successfully, so they must be refused whole. The NUL is added as
    // a counted string because a plain literal would end there.
    const std::u16string refused[] = {
        u"", u"127.0.0.1/utf8", u"ftp://127.0.0.1/x", u"file:///etc/passwd", u"gopher://127.0.0.1/",
        u"http://127.0.0.1:" + CString::FromUtf8(std::to_string(peer->port())).str() + u"/utf8 x",
        std::u16string(u"http://127.0.0.1:") + CString::FromUtf8(std::to_string(peer->port())).str() + u"/utf8"
            + std::u16string(1, u'\0') + u"x",
    };
    for (const auto& address : refused) {
        EXPECT_FALSE(IsHttpAddress(CString(address))) << CString(address).ToUtf8();
        EXPECT_TRUE(GetHttpResult(CString(address)).IsEmpty());
    }
    // The .invalid domain is reserved and never resolves, so a true result shows that only the
    // form of the address is judged.
    EXPECT_TRUE(IsHttpAddress(u"https://example.invalid/check?a=1"));
}

TEST_F(HttpClientTest, NothingListeningGivesAnEmptyAnswer)
{
    // Port 1 on loopback is refused at once.
    EXPECT_TRUE(GetHttpResult(u"http://127.0.0.1:1/").IsEmpty());
    EXPECT_FALSE(PostHttpText(u"http://127.0.0.1:1/", "x", "text/plain").has_value());
}

TEST_F(HttpClientTest, PostSendsTheBodyWithItsContentType)
{
    // The bytes CD E6 are not valid UTF-8; getting them back unchanged shows that POST handles raw
    // bytes and does not decode the answer.
    const std::string body = "<?xml version=\"1.0\"?><request action=\"cgetphone\">\xCD\xE6</request>";
    const auto answer = PostHttpText(peer->Address("/echo"), body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "application/x-www-form-urlencoded|" + body);

    EXPECT_FALSE(PostHttpText(peer->Address("/missing"), body, "text/plain").has_value());
    // A line break in the content type would start a further header, so the call fails although
    // the same path and body succeeded above.
    EXPECT_FALSE(PostHttpText(peer->Address("/echo"), body, "text/plain\r\nX-Other: 1").has_value());
}

} // namespace
