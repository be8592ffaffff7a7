/*
 * Lays out each logon request as a fixed-size byte array with a constant offset per field. The
 * three builders share one pattern: start from an all-zero array, write the version, place the
 * texts as fixed-width UTF-16 fields and return the array by value. Padding and trailing zero
 * words are not written; they rely on that zero start. The asserts tie offsets, widths and total
 * size together, so a changed width fails to compile until the offsets behind it follow.
 */
#include "LogonRequests.h"

#include "WireBytes.h"

namespace {

namespace byAccount {
// Each assert checks that a field ends where the next begins: 4 + 64 = 68, 68 + 66 = 134, 134 + 66
// = 200, and 200 + 256 = 456, the whole record.
constexpr size_t kVersion = 0;
constexpr size_t kAccount = 4;
constexpr size_t kAccountChars = 32;
constexpr size_t kDigest = 68;
// 33 units hold the 32 hex digits and a terminator; with 32, the cut to width minus one would lose
// the last digit.
constexpr size_t kDigestChars = 33;
constexpr size_t kPassword = 134;
constexpr size_t kPasswordChars = 33;
constexpr size_t kSerial = 200;
constexpr size_t kSerialChars = 128;
static_assert(kAccount + 2 * kAccountChars == kDigest);
static_assert(kDigest + 2 * kDigestChars == kPassword);
static_assert(kPassword + 2 * kPasswordChars == kSerial);
static_assert(kSerial + 2 * kSerialChars == kLogonByAccountSize);
} // namespace byAccount

namespace byUserId {
constexpr size_t kVersion = 0;
constexpr size_t kGameId = 4;
constexpr size_t kDigest = 8;
constexpr size_t kDigestChars = 33;
constexpr size_t kSerial = 74;
constexpr size_t kSerialChars = 128;
// Two bytes at 330 that BuildLogonByUserId leaves alone; they close the record at 332.
constexpr size_t kTrailingZero = 330;
static_assert(kDigest + 2 * kDigestChars == kSerial);
static_assert(kSerial + 2 * kSerialChars == kTrailingZero);
static_assert(kTrailingZero + 2 == kLogonByUserIdSize);
} // namespace byUserId

namespace registration {
constexpr size_t kVersion = 0;
constexpr size_t kGender = 4;
// The word at 4 ends at 6, this byte takes 6, and byte 7 stays zero as padding before the account
// at 8.
constexpr size_t kGenderByte = 6;
constexpr size_t kAccount = 8;
// Shared by account, nickname, company code and mobile phone, so each holds at most 31 characters
// and a change moves all four.
constexpr size_t kNameChars = 32;
constexpr size_t kNickname = 72;
constexpr size_t kDigest = 136;
constexpr size_t kDigestChars = 33;
constexpr size_t kUnusedText = 202; // sent empty, as 32 zero bytes
constexpr size_t kSerial = 266;
constexpr size_t kSerialChars = 128;
constexpr size_t kCompanyCode = 522;
constexpr size_t kMobilePhone = 586;
constexpr size_t kTrailingZero = 650;
static_assert(kAccount + 2 * kNameChars == kNickname);
static_assert(kNickname + 2 * kNameChars == kDigest);
static_assert(kDigest + 2 * kDigestChars == kUnusedText);
static_assert(kUnusedText + 64 == kSerial);
static_assert(kSerial + 2 * kSerialChars == kCompanyCode);
static_assert(kCompanyCode + 2 * kNameChars == kMobilePhone);
static_assert(kMobilePhone + 2 * kNameChars == kTrailingZero);
static_assert(kTrailingZero + 2 == kRegisterRequestSize);
} // namespace registration

} // namespace

std::array<BYTE, kLogonByAccountSize> BuildLogonByAccount(const LogonByAccountValues& values)
{
    using namespace byAccount;
    std::array<BYTE, kLogonByAccountSize> bytes {};
    BYTE* out = bytes.data();
    WriteU32(out, kVersion, values.plazaVersion);
    wire::writeWideField(out, kAccount, kAccountChars, values.account);
    wire::writeWideField(out, kDigest, kDigestChars, values.passwordDigest);
    wire::writeWideField(out, kPassword, kPasswordChars, values.password);
    wire::writeWideField(out, kSerial, kSerialChars, values.machineSerial);
    return bytes;
}

std::array<BYTE, kLogonByUserIdSize> BuildLogonByUserId(const LogonByUserIdValues& values)
{
    using namespace byUserId;
    std::array<BYTE, kLogonByUserIdSize> bytes {};
    BYTE* out = bytes.data();
    WriteU32(out, kVersion, values.plazaVersion);
    WriteU32(out, kGameId, values.gameId);
    wire::writeWideField(out, kDigest, kDigestChars, values.passwordDigest);
    wire::writeWideField(out, kSerial, kSerialChars, values.machineSerial);
    return bytes;
}

std::array<BYTE, kRegisterRequestSize> BuildRegisterRequest(const RegisterValues& values)
{
    using namespace registration;
    // The braces matter: without them the array would start uninitialised, and the unused text at
    // 202 and the zero word at 650 would carry stray memory.
    std::array<BYTE, kRegisterRequestSize> bytes {};
    BYTE* out = bytes.data();
    WriteU32(out, kVersion, values.plazaVersion);
    // The server reads the gender both as a word and as a byte.
    WriteU16(out, kGender, values.genderIndex);
    WriteU8(out, kGenderByte, static_cast<BYTE>(values.genderIndex));
    wire::writeWideField(out, kAccount, kNameChars, values.account);
    wire::writeWideField(out, kNickname, kNameChars, values.nickname);
    wire::writeWideField(out, kDigest, kDigestChars, values.passwordDigest);
    wire::writeWideField(out, kSerial, kSerialChars, values.machineSerial);
    wire::writeWideField(out, kCompanyCode, kNameChars, values.companyCode);
    wire::writeWideField(out, kMobilePhone, kNameChars, values.mobilePhone);
    return bytes;
}
