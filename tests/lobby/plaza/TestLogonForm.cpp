// The logon dialog's form: which input it accepts, what it refuses with
// which text and focus, and the exact bytes of the request for each purpose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MD5Encrypt.h"
#include "Profile.h"
#include "XOREncrypt.h"

#include "ByteBuilder.h"
#include "LogonCommands.h"
#include "LogonSessionRig.h"
#include "WireBytes.h"

namespace {

using testbytes::Bytes;
using testbytes::put;
using testbytes::putText;

// The first address has blanks around it that must be trimmed, and the third has no name, so it
// must not be listed. Versions 9 and 3, the registration address and the company code come back in
// the request tests below.
const std::string kTwoServers = "[System]\nMAIN_VERSION=9\nSUB_VERSION=3\n"
                                "LOGIN_IP_0=  10.0.0.1  \nLOGIN_IP_NAME_0=一号\n"
                                "LOGIN_IP_1=10.0.0.2\nLOGIN_IP_NAME_1=二号\n"
                                "LOGIN_IP_2=10.0.0.3\n"
                                "REGISTER_IP=10.9.9.9\n"
                                "[COMPANY]\nCOMPANY_CODE=77\n";
const std::u16string kSerial = u"0A1B2C3DDISK42";
// The digest expected for the password demo1234. It is written out and not computed, so a change
// in the digest code cannot alter both sides of the comparison.
const std::u16string kDemoDigest = u"6e9bece1914809fb8493146417e722f6";

class LogonFormTest : public ::testing::Test {
protected:
    void SetUp() override { UseOwnRegistry(); }
};

TEST_F(LogonFormTest, ServerListTakesOnlyNamedAddresses)
{
    // LOGIN_IP_2 has no LOGIN_IP_NAME_2, so three addresses give two entries. Nothing is selected
    // at first, which the form reports as -1.
    LogonSessionRig rig(kTwoServers);
    const std::vector<LogonServerEntry>& servers = rig.form.GetServers();
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[0].name, u"一号");
    EXPECT_EQ(servers[1].address, u"10.0.0.2");
    EXPECT_EQ(rig.form.GetSelectedServer(), -1);
}

// Each row builds its own rig, fills the form through the setters and checks the verdict, the text
// and the control to focus. No row types a password, so an empty password box does not stop
// validation.
TEST_F(LogonFormTest, ValidationRefusesWithTheTextAndFocusOfTheFirstFault)
{
    struct Case {
        const char* name;
        std::string lobbyIni;
        int selected;
        int mode;
        const char16_t* account;
        const char16_t* gameId;
        LogonProxyFields proxy;
        const char16_t* message; // nullptr: accepted
        int focus;
    };
    // A default-constructed set of proxy fields must not stand in the way: the row with the ID "
    // 12ab" is accepted with it.
    const LogonProxyFields none;
    const LogonProxyFields socks5NoServer {PROXY_SOCKS5, u"1080", u"u", u"p", u""};
    const LogonProxyFields noneWithoutServer {PROXY_NONE, u"", u"", u"", u""};
    // Mode 0 is judged by the account and mode 1 by the game ID: " 12ab" passes although the
    // account is empty. Leading blanks and letters behind the digits are tolerated, while "0" and
    // "abc" count as no ID. Proxy fields matter once a proxy type is chosen, so PROXY_NONE passes
    // with all of them empty.
    const Case cases[] = {
        {"no servers", "", -1, 0, u"demo", u"", none, u"登录服务器不能为空，请重新选择或者输入登录服务器！", kServerBoxId},
        {"none selected", kTwoServers, -1, 0, u"demo", u"", none, u"登录服务器不能为空，请重新选择或者输入登录服务器！",
         kServerBoxId},
        {"blank account", kTwoServers, 0, 0, u"   ", u"", none, u"用户登录帐号不能为空，请重新输入登录帐号！",
         kAccountBoxId},
        {"id 0", kTwoServers, 0, 1, u"demo", u"0", none, u"用户登录 ID 不能为空，请重新输入登录 ID ！", kGameIdBoxId},
        {"id of letters", kTwoServers, 0, 1, u"", u"abc", none, u"用户登录 ID 不能为空，请重新输入登录 ID ！",
         kGameIdBoxId},
        {"id with letters behind", kTwoServers, 0, 1, u"", u" 12ab", none, nullptr, 0},
        {"socks 5 without server", kTwoServers, 1, 0, u"demo", u"", socks5NoServer,
         u"代理服务器地址不能为空，请重新输入代理服务器地址！", kProxyServerEditId},
        {"no proxy ignores its fields", kTwoServers, 1, 0, u"demo", u"", noneWithoutServer, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogonSessionRig rig(c.lobbyIni);
        rig.form.SelectServer(c.selected);
        rig.form.SetLogonMode(c.mode);
        rig.form.SetAccountText(c.account);
        rig.form.SetGameIdText(c.gameId);
        rig.form.SetProxyFields(c.proxy);
        const LogonFormCheck check = rig.form.Validate();
        EXPECT_EQ(check.accepted, c.message == nullptr);
        // Accepted input must leave the message empty, and its focus value is the 0 given in the
        // row.
        EXPECT_EQ(check.message, c.message ? c.message : u"");
        EXPECT_EQ(check.focusControl, c.focus);
    }
}

TEST_F(LogonFormTest, AcceptedInputIsTrimmedAndCut)
{
    LogonSessionRig rig(kTwoServers);
    rig.form.SelectServer(0);
    // Trimming has to come before the cut. The 40 letters are cut to 31, but if the text were cut
    // first, the two leading blanks would take up places and only 29 letters would be left.
    rig.form.SetAccountText(u"  " + std::u16string(40, u'a') + u" ");
    rig.form.SetProxyFields({PROXY_SOCKS4, u"1080", u"user", u"pass", u"proxy.example"});
    ASSERT_TRUE(rig.form.Validate().accepted);
    EXPECT_EQ(rig.form.GetChosenServer(), u"10.0.0.1");
    EXPECT_EQ(rig.form.GetAccount(), CString(u'a', 31));
    // The accepted proxy is expected in the rig's own proxy settings, outside the form, with the
    // port text turned into a number.
    EXPECT_EQ(rig.proxy.type, PROXY_SOCKS4);
    EXPECT_EQ(rig.proxy.port, 1080);
    EXPECT_EQ(rig.proxy.server, u"proxy.example");

    // The same form is switched to the other mode without touching server or proxy, so the second
    // validation also covers a change of mode in a form already in use.
    rig.form.SetLogonMode(kLogonByGameId);
    rig.form.SetGameIdText(u"100001");
    ASSERT_TRUE(rig.form.Validate().accepted);
    EXPECT_EQ(rig.form.GetGameId(), 100001u);
}

TEST_F(LogonFormTest, ProxyPortReadsFiveDigitsAtMost65535)
{
    // Anything that is not a port as a whole gives 0. The row 99999 tells a refusal from a
    // truncation, since cut to 16 bits it would be 34463. Blanks around the digits are allowed,
    // but "8a" is not read as 8.
    const std::pair<const char16_t*, WORD> cases[] = {
        {u"1080", 1080}, {u" 80 ", 80}, {u"65535", 65535}, {u"65536", 0}, {u"99999", 0}, {u"8a", 0}, {u"", 0},
    };
    for (const auto& [text, port] : cases) {
        SCOPED_TRACE(CString(text).ToUtf8());
        EXPECT_EQ(ParseProxyPort(text), port);
    }
}

TEST_F(LogonFormTest, StoredProxyPasswordIsReadAsWrittenOrDeciphered)
{
    // No port is written in this first half, so the 8080 expected below is the value used when
    // none is stored.
    WriteProfileString(u"OptionLogon", u"ProxyServer", u"proxy.example");
    WriteProfileInt(u"OptionLogon", u"ProxyType", 7);
    WriteProfileString(u"OptionLogon", u"ProxyPass", u"plain secret");
    LogonProxyFields fields = ReadStoredProxyFields();
    EXPECT_EQ(fields.type, PROXY_NONE); // an unknown type selects the first entry
    EXPECT_EQ(fields.port, u"8080");
    EXPECT_EQ(fields.server, u"proxy.example");
    EXPECT_EQ(fields.password, u"plain secret"); // the text as it was written there

    WCHAR cipher[256] = {};
    // The second half stores the password enciphered under the same entry name. The reader has to
    // tell the two forms apart by the text itself, as nothing else is written to mark it.
    ASSERT_TRUE(CXOREncrypt::EncryptData(u"s3cret", cipher, 256));
    WriteProfileString(u"OptionLogon", u"ProxyPass", cipher);
    // The stored type is a plain number, and 2 must come back as PROXY_SOCKS5.
    WriteProfileInt(u"OptionLogon", u"ProxyType", 2);
    WriteProfileInt(u"OptionLogon", u"ProxyPort", 1081);
    fields = ReadStoredProxyFields();
    EXPECT_EQ(fields.type, PROXY_SOCKS5);
    EXPECT_EQ(fields.port, u"1081");
    EXPECT_EQ(fields.password, u"s3cret");
    WriteProfileString(u"OptionLogon", nullptr, nullptr);
}

TEST_F(LogonFormTest, RandomServerIsTheNumberModuloTheCount)
{
    // The rig hands out the listed numbers in order. With two servers, 7 % 2 selects index 1 and 4
    // % 2 selects index 0.
    LogonSessionRig rig(kTwoServers, {7, 4});
    rig.form.PickRandomServer();
    EXPECT_EQ(rig.form.GetSelectedServer(), 1);
    rig.form.PickRandomServer();
    EXPECT_EQ(rig.form.GetSelectedServer(), 0);

    // With no servers there is nothing to divide by, so the selection must stay at -1.
    LogonSessionRig empty("", {3});
    empty.form.PickRandomServer();
    EXPECT_EQ(empty.form.GetSelectedServer(), -1);
}

// The request the form sends, as the socket received it.
Bytes SentRequest(LogonSessionRig& rig, WORD expectedSub)
{
    rig.socket.connected = true;
    // Earlier packets are dropped first, so a test can call this several times on one rig and
    // still require exactly one packet per call.
    rig.socket.sent.clear();
    EXPECT_TRUE(rig.form.SendLogonRequest(rig.socket));
    // Without exactly one packet there is no sent[0] to rely on. The empty result then differs
    // from any expected record the caller compares it with.
    if (rig.socket.sent.size() != 1)
        return {};
    EXPECT_EQ(rig.socket.sent[0].mainCommand, logon::kMainLogon);
    EXPECT_EQ(rig.socket.sent[0].subCommand, expectedSub);
    return rig.socket.sent[0].data;
}

TEST_F(LogonFormTest, RequestByAccountCarriesTheTypedPassword)
{
    LogonSessionRig rig(kTwoServers);
    rig.form.SelectServer(1);
    rig.form.SetAccountText(u"demo");
    rig.form.SetPasswordBoxText(u"demo1234");
    ASSERT_TRUE(rig.form.Accept().accepted);

    // The record starts as zeros, so each byte not written below must also be zero in the request.
    // Text fields begin at 4 (account), 68 (digest), 134 (password) and 200 (serial).
    Bytes expected(456, 0);
    // The version joins both numbers of the ini text: 9 in the high word and 3 in the low word.
    put(expected, 0, 0x00090003, 4);
    putText(expected, 4, u"demo");
    putText(expected, 68, kDemoDigest);
    putText(expected, 134, u"demo1234");
    putText(expected, 200, kSerial);
    EXPECT_EQ(SentRequest(rig, logon::kSubLogonByAccount), expected);
    // A logon by account also leaves the typed name in the user record. The game ID test below
    // expects that field to be empty.
    EXPECT_EQ(wire::fieldText(rig.units.GetUserRecord().imName, 32), u"demo");
}

TEST_F(LogonFormTest, RequestByGameIdUsesTheRememberedPasswordUntilOneIsTyped)
{
    LogonSessionRig rig(kTwoServers);
    rig.form.SelectServer(0);
    rig.form.SetLogonMode(kLogonByGameId);
    rig.form.SetGameIdText(u"100001");
    // The password is handed over without being typed. The box shows ten stars for these eight
    // characters, so its text reveals neither the password nor its length.
    rig.form.UseStoredPassword({u"demo1234", true});
    EXPECT_EQ(rig.form.GetPasswordBoxText(), u"**********");
    EXPECT_TRUE(rig.form.GetRememberPassword());
    ASSERT_TRUE(rig.form.Accept().accepted);

    // The digest at 8 must be that of the remembered password and not of the stars in the box. The
    // plain password is not part of this record.
    Bytes expected(332, 0);
    put(expected, 0, 0x00090003, 4);
    put(expected, 4, 100001, 4);
    putText(expected, 8, kDemoDigest);
    putText(expected, 74, kSerial);
    EXPECT_EQ(SentRequest(rig, logon::kSubLogonByUserId), expected);
    EXPECT_EQ(wire::fieldText(rig.units.GetUserRecord().imName, 32), u"");
    // A logon by game ID knows no account name at this point, so there is none to remember.
    EXPECT_EQ(rig.form.AccountToRememberFor(rig.units.GetUserRecord()).account, u"");

    // A click into the account box clears the password box, which counts
    // as typing: the next request carries the empty password.
    rig.form.SetPasswordBoxText(u"");
    ASSERT_TRUE(rig.form.Accept().accepted);
    WCHAR emptyDigest[33] = {};
    CMD5Encrypt::EncryptData(u"", emptyDigest);
    // Only the digest changes. Both digests have 32 characters, so the new one covers the old one
    // completely and the rest of the record can be reused.
    putText(expected, 8, emptyDigest);
    EXPECT_EQ(SentRequest(rig, logon::kSubLogonByUserId), expected);
}

TEST_F(LogonFormTest, RegistrationIsSentToTheRegistrationServerUntilTheNextOk)
{
    LogonSessionRig rig(kTwoServers);
    // The mode is by game ID, yet no ID and no server are set. The pending registration alone must
    // decide which request is sent and where.
    rig.form.SetLogonMode(kLogonByGameId);
    rig.form.TakeRegistration({u"newcomer", u"新人", u"secret99", 1, u"13800000000"});
    EXPECT_TRUE(rig.form.IsRegistrationPending());
    EXPECT_EQ(rig.form.GetChosenServer(), u"10.9.9.9");

    WCHAR digest[33] = {};
    CMD5Encrypt::EncryptData(u"secret99", digest);
    // The digest with its terminator ends at 202 and the serial starts at 266, so the bytes
    // between them must stay zero.
    Bytes expected(652, 0);
    put(expected, 0, 0x00090003, 4);
    put(expected, 4, 1, 2);
    put(expected, 6, 1, 1);
    putText(expected, 8, u"newcomer");
    putText(expected, 72, u"新人");
    putText(expected, 136, digest);
    putText(expected, 266, kSerial);
    // The company code is taken from the [COMPANY] section of the ini text, not from the
    // registration fields.
    putText(expected, 522, u"77");
    putText(expected, 586, u"13800000000");
    EXPECT_EQ(SentRequest(rig, logon::kSubRegister), expected);
    EXPECT_EQ(wire::fieldText(rig.units.GetUserRecord().imName, 32), u"newcomer");
    // Although the mode is by game ID, the registered account is the one to remember.
    EXPECT_EQ(rig.form.AccountToRememberFor(rig.units.GetUserRecord()).account, u"newcomer");

    // Validation alone keeps the registration; OK ends it.
    rig.form.SelectServer(0);
    // From here the form holds valid input for an ordinary logon, so the pending registration is
    // all that separates the two kinds of request.
    rig.form.SetGameIdText(u"5");
    ASSERT_TRUE(rig.form.Validate().accepted);
    EXPECT_TRUE(rig.form.IsRegistrationPending());
    ASSERT_TRUE(rig.form.Accept().accepted);
    EXPECT_FALSE(rig.form.IsRegistrationPending());
    // The record is not compared here. The helper's own checks show that the form has gone back to
    // the logon by game ID.
    SentRequest(rig, logon::kSubLogonByUserId);
}

} // namespace
