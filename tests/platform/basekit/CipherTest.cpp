/*
 * Checks the sealing of text under a key kept in a file, the sealing and opening functions that
 * take key and nonce directly, and MD5 digests of text. The fixture points JV_CONFIG_DIR at a
 * fresh folder before a test makes its first CXOREncrypt call, and the key file is expected there.
 * The variable belongs to the whole process, so changing it within a test acts like switching to
 * another user. SealText and OpenText get everything as arguments, which makes their results
 * repeatable and lets their tests do without a folder. Damaged text, a foreign key or too small a
 * buffer must end in a refusal, not in garbled text.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "CipherText.h"
#include "MD5Encrypt.h"
#include "TempFolder.h"
#include "XOREncrypt.h"

#include <sys/stat.h>

namespace {

// Each test gets its own configuration folder, so its own cipher key.
class CipherTest : public ::testing::Test {
protected:
    void SetUp() override { useConfigFolder(m_folder.path() / "config"); }
    // The new folder must count from the next cipher call on; a key remembered across calls would
    // defeat the tests that rely on the switch.
    static void useConfigFolder(const std::filesystem::path& folder)
    {
        ::setenv("JV_CONFIG_DIR", folder.c_str(), 1);
    }
    std::filesystem::path keyFile() const { return m_folder.path() / "config" / "cipher.key"; }

    TempFolder m_folder;
};

// Capacities count characters including the closing zero: 49 characters need a decryptCapacity of
// 50. Sealed, they take 1 format, 12 nonce, 98 body and 16 tag bytes, so 254 digits and the zero,
// which just fits 256; one character more would need 259.
struct RoundTripCase {
    const char16_t* text;
    WORD encryptCapacity;
    WORD decryptCapacity;
};

class CipherRoundTripTest : public CipherTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CipherRoundTripTest, DeciphersToTheSameText)
{
    const RoundTripCase& c = GetParam();
    WCHAR sealed[1024] = {};
    // The leading x makes the empty text a real case: it passes only if deciphering writes the
    // closing zero.
    WCHAR plain[1024] = {u'x'};
    ASSERT_TRUE(CXOREncrypt::EncryptData(c.text, sealed, c.encryptCapacity));
    // Sealed text consists of upper-case hexadecimal digits only.
    for (const WCHAR* p = sealed; *p; ++p)
        ASSERT_TRUE((*p >= u'0' && *p <= u'9') || (*p >= u'A' && *p <= u'F'));
    ASSERT_TRUE(CXOREncrypt::CrevasseData(sealed, plain, c.decryptCapacity));
    EXPECT_EQ(std::u16string(plain), std::u16string(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, CipherRoundTripTest,
    ::testing::Values(
        RoundTripCase{u"", 256, 34},
        RoundTripCase{u"secret", 256, 34},
        RoundTripCase{u"密码是中文", 256, 34},
        // the longest password that fits the lobby's 256-character value
        RoundTripCase{u"0123456789012345678901234567890123456789012345678", 256, 50},
        // the longest text a 34-character buffer takes back
        RoundTripCase{u"012345678901234567890123456789012", 256, 34},
        RoundTripCase{u"192.168.10.20", 1024, 128}));

TEST_F(CipherTest, SealsDifferEachTimeAndKeyFileIsPrivate)
{
    WCHAR first[256];
    WCHAR second[256];
    ASSERT_TRUE(CXOREncrypt::EncryptData(u"same", first, 256));
    ASSERT_TRUE(CXOREncrypt::EncryptData(u"same", second, 256));
    // The text and the key are the same both times, so the difference has to come from the nonce.
    EXPECT_NE(std::u16string(first), std::u16string(second));

    struct stat info;
    ASSERT_EQ(::stat(keyFile().c_str(), &info), 0);
    // The mask keeps the permission bits: the owner may read and write, nobody else anything.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
}

TEST_F(CipherTest, CapacityIsHonouredOnBothSides)
{
    const std::u16string text = u"abcd";
    // SealedTextLength leaves out the closing zero. For abcd it is 2 × (1 + 12 + 8 + 16) = 74, so
    // 75 characters are needed.
    const WORD needed = static_cast<WORD>(SealedTextLength(text.size()) + 1);
    WCHAR sealed[256];
    sealed[0] = u'x';
    // One character short is refused outright, and the output becomes an empty string instead of a
    // cut-off one.
    EXPECT_FALSE(CXOREncrypt::EncryptData(text.c_str(), sealed, needed - 1));
    EXPECT_EQ(sealed[0], 0);
    ASSERT_TRUE(CXOREncrypt::EncryptData(text.c_str(), sealed, needed));
    EXPECT_EQ(std::u16string(sealed).size(), needed - 1u);

    WCHAR plain[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
    // Four characters leave no room for the closing zero; the capacity of 5 below is the smallest
    // that works.
    EXPECT_FALSE(CXOREncrypt::CrevasseData(sealed, plain, 4));
    EXPECT_EQ(plain[0], 0);
    EXPECT_EQ(plain[4], u'x'); // nothing written past the capacity
    EXPECT_TRUE(CXOREncrypt::CrevasseData(sealed, plain, 5));
    EXPECT_EQ(std::u16string(plain), text);
}

TEST_F(CipherTest, AnotherUsersKeyDeciphersToEmpty)
{
    WCHAR sealed[256];
    ASSERT_TRUE(CXOREncrypt::EncryptData(u"mine", sealed, 256));
    // From here on the first user's key is out of reach, so the text must be refused and the x in
    // the buffer replaced by an empty string.
    useConfigFolder(m_folder.path() / "other-user");
    WCHAR plain[64] = {u'x'};
    EXPECT_FALSE(CXOREncrypt::CrevasseData(sealed, plain, 64));
    EXPECT_EQ(plain[0], 0);
}

TEST_F(CipherTest, DamagedKeyFileIsNotReplaced)
{
    // No cipher call has run yet in this test, so the folder has to be made by hand.
    std::filesystem::create_directories(keyFile().parent_path());
    m_folder.write("config/cipher.key", "short");
    WCHAR sealed[256] = {u'x'};
    EXPECT_FALSE(CXOREncrypt::EncryptData(u"text", sealed, 256));
    EXPECT_EQ(sealed[0], 0);
    // The file must survive as it is: a fresh key written over it could not open anything sealed
    // under the old one.
    EXPECT_EQ(TempFolder::readText(keyFile()), "short");
}

// Sealing is deterministic for a given key and nonce, so the tampering
// table works on a fixed text.
TEST(CipherTextTest, DamagedOrForeignTextIsRefused)
{
    CipherKey key{};
    key[0] = 7;
    CipherNonce nonce{};
    nonce[5] = 9;
    // The 78 digits are laid out as format 0 to 1, nonce 2 to 25, body 26 to 45 and tag 46 to 77;
    // the positions in the table below rely on this.
    const std::u16string sealed = SealText(key, nonce, u"hello");
    ASSERT_EQ(OpenText(key, sealed), std::optional<std::u16string>(u"hello"));

    // The result always differs from the original and is still a valid digit, so the refusal
    // cannot come from the digit parsing.
    auto flipDigit = [&](size_t position) {
        std::u16string damaged = sealed;
        damaged[position] = damaged[position] == u'0' ? u'1' : u'0';
        return damaged;
    };
    const std::u16string cases[] = {
        flipDigit(1),                          // format byte
        flipDigit(4),                          // nonce
        flipDigit(30),                         // body
        flipDigit(sealed.size() - 1),          // tag
        sealed.substr(0, sealed.size() - 4),   // one unit short
        sealed.substr(0, sealed.size() - 1),   // half a byte
        sealed + u"00",                        // one byte more
        sealed.substr(0, 10),
        u"",
        std::u16string(sealed).replace(20, 1, u"G"),
        std::u16string(sealed).replace(20, 1, u"\u0660"), // a non-ASCII digit
    };
    // The message narrows each character to a byte, which affects only what a failure prints.
    for (const std::u16string& damaged : cases)
        EXPECT_FALSE(OpenText(key, damaged).has_value()) << std::string(damaged.begin(), damaged.end());

    CipherKey otherKey = key;
    // A single changed bit in the key is enough for a refusal.
    otherKey[31] ^= 1;
    EXPECT_FALSE(OpenText(otherKey, sealed).has_value());
}

// Vectors computed independently from the documented format (Python's
// hmac module), so a change of the stored format shows here.
TEST(CipherTextTest, MatchesTheDocumentedFormat)
{
    CipherKey key;
    CipherNonce nonce;
    // Counting bytes make the layout readable: the nonce shows up in the sealed text as 00 to 0B,
    // right after the format byte 01.
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(i);
    for (size_t i = 0; i < nonce.size(); ++i)
        nonce[i] = static_cast<uint8_t>(i);
    struct Vector {
        const char16_t* text;
        const char16_t* sealed;
    };
    for (const Vector& v : {
             // After format and nonce come 6 body bytes, two for each character, and the 16 bytes
             // of the tag.
             Vector{u"abc", u"01000102030405060708090A0B51EEE311BB454DC5D77A67F5B3557E2E8C254455CAD6"},
             // 34 body bytes: two key-stream blocks
             Vector{u"一二三四五六七八九十一二三四五六七",
                    u"01000102030405060708090A0B30A00D5FD10B7E065B228C3B72B193F2675950BB896EA2EE4940A93B73F1D1BDB4194AA9F5366AEC473EC3CF13FA8278251A"},
         }) {
        EXPECT_EQ(SealText(key, nonce, v.text), std::u16string(v.sealed));
        // Opening the fixed text as well shows that values stored earlier in this format stay
        // readable.
        EXPECT_EQ(OpenText(key, v.sealed), std::optional<std::u16string>(v.text));
    }
}

struct DigestCase {
    const char16_t* text;
    const char16_t* digest;
};

class MD5Test : public ::testing::TestWithParam<DigestCase> {};

// The empty and ASCII texts give the same bytes in any ASCII-compatible encoding; only the two
// cases with Chinese characters pin down the conversion.
TEST_P(MD5Test, HashesTheSystemCodePageBytes)
{
    // EncryptData is given no capacity, so the buffer must have the full result length, which
    // covers 32 digits and the closing zero.
    WCHAR out[CMD5Encrypt::kResultLength];
    CMD5Encrypt::EncryptData(GetParam().text, out);
    EXPECT_EQ(std::u16string(out), std::u16string(GetParam().digest));
}

INSTANTIATE_TEST_SUITE_P(Cases, MD5Test,
    ::testing::Values(
        DigestCase{u"", u"d41d8cd98f00b204e9800998ecf8427e"},
        DigestCase{u"abc", u"900150983cd24fb0d6963f7d28e17f72"},
        DigestCase{u"中文", u"bcce109775e8e1972e9f5fcda3e12895"},
        DigestCase{u"密码123", u"023b1f07f0a78fc82f15fc1cebe93524"}));

} // namespace
