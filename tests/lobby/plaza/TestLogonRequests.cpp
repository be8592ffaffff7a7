// The logon requests against bytes written from the request tables, and the
// hex formatter.
#include <gtest/gtest.h>

#include <string>

#include "ByteBuilder.h"
#include "HexText.h"
#include "LogonRequests.h"

namespace {

using testbytes::Bytes;
using testbytes::put;
using testbytes::putText;

// Turns the builder's fixed array into a vector, so that one comparison covers the length of the
// request as well as its bytes.
template <size_t N>
Bytes asBytes(const std::array<BYTE, N>& array)
{
    return Bytes(array.begin(), array.end());
}

// Its 32 characters and a NUL fill a digest field of 66 bytes exactly.
const std::u16string kDigest = u"0123456789ABCDEF0123456789ABCDEF";
const std::u16string kSerial = u"BFEBFBFF000906EAWD-WX12345678901234";

TEST(LogonRequests, ByAccountPutsEachFieldAtItsOffset)
{
    LogonByAccountValues values;
    values.plazaVersion = 0x00090000;
    values.account = u"player01";
    values.passwordDigest = kDigest;
    values.password = u"pa55";
    values.machineSerial = kSerial;

    // The fields follow each other without gaps: 4 + 64 = 68, 68 + 66 = 134, 134 + 66 = 200, and
    // 256 bytes of serial end at 456.
    Bytes expected(456, 0);
    put(expected, 0, 0x00090000, 4);
    putText(expected, 4, u"player01");
    putText(expected, 68, kDigest);
    putText(expected, 134, u"pa55");
    putText(expected, 200, kSerial);
    EXPECT_EQ(asBytes(BuildLogonByAccount(values)), expected);
}

TEST(LogonRequests, ByUserIdPutsEachFieldAtItsOffset)
{
    LogonByUserIdValues values;
    values.plazaVersion = 0x00090001;
    values.gameId = 123456789;
    values.passwordDigest = kDigest;
    values.machineSerial = kSerial;

    // The serial ends at 74 + 256 = 330, so the last two bytes of the request have to be zero.
    Bytes expected(332, 0);
    put(expected, 0, 0x00090001, 4);
    put(expected, 4, 123456789, 4);
    putText(expected, 8, kDigest);
    putText(expected, 74, kSerial);
    EXPECT_EQ(asBytes(BuildLogonByUserId(values)), expected);
}

TEST(LogonRequests, RegistrationCarriesTheGenderTwiceAndZerosElsewhere)
{
    RegisterValues values;
    values.plazaVersion = 0x00090000;
    values.genderIndex = 1;
    values.account = u"newplayer";
    values.nickname = u"昵称";
    values.passwordDigest = kDigest;
    values.machineSerial = kSerial;
    values.companyCode = u"1";
    values.mobilePhone = u"13800000000";

    Bytes expected(652, 0);
    put(expected, 0, 0x00090000, 4);
    put(expected, 4, 1, 2);
    // The gender goes out as two bytes at offset 4 and again as one byte at 6; byte 7 stays zero.
    put(expected, 6, 1, 1);
    putText(expected, 8, u"newplayer");
    putText(expected, 72, u"昵称");
    // The digest ends at 202 but the serial starts at 266. The 64 bytes between them must stay
    // zero, as must the last two bytes after the phone number, which ends at 650.
    putText(expected, 136, kDigest);
    putText(expected, 266, kSerial);
    putText(expected, 522, u"1");
    putText(expected, 586, u"13800000000");
    EXPECT_EQ(asBytes(BuildRegisterRequest(values)), expected);
}

TEST(LogonRequests, TextsLongerThanTheirFieldsAreCutAndTerminated)
{
    // Longer than the widest field of 128 units, so one text overflows them all. A field keeps one
    // character less than its units: 31 of 32, 32 of 33 and 127 of 128.
    const std::u16string longText(300, u'x');
    // The version is left at its default, which must come out as zeros.
    LogonByAccountValues account;
    account.account = longText;
    account.passwordDigest = longText;
    account.password = longText;
    account.machineSerial = longText;
    Bytes expected(456, 0);
    putText(expected, 4, longText.substr(0, 31));
    putText(expected, 68, longText.substr(0, 32));
    putText(expected, 134, longText.substr(0, 32));
    putText(expected, 200, longText.substr(0, 127));
    EXPECT_EQ(asBytes(BuildLogonByAccount(account)), expected);

    RegisterValues registration;
    registration.account = registration.nickname = registration.passwordDigest = longText;
    registration.machineSerial = registration.companyCode = registration.mobilePhone = longText;
    Bytes expectedRegistration(652, 0);
    putText(expectedRegistration, 8, longText.substr(0, 31));
    putText(expectedRegistration, 72, longText.substr(0, 31));
    putText(expectedRegistration, 136, longText.substr(0, 32));
    putText(expectedRegistration, 266, longText.substr(0, 127));
    putText(expectedRegistration, 522, longText.substr(0, 31));
    putText(expectedRegistration, 586, longText.substr(0, 31));
    EXPECT_EQ(asBytes(BuildRegisterRequest(registration)), expectedRegistration);
}

TEST(FormatHexBytes, TwoUpperCaseDigitsPerByteWithNothingBetween)
{
    // 0x00 and 0x0A need a leading zero, and 0xFF and 0x91 have the top bit set, which would give
    // extra digits if a byte were widened with its sign.
    const BYTE bytes[] = {0x00, 0x0A, 0xFF, 0x5C, 0x91};
    EXPECT_EQ(FormatHexBytes(bytes, 5), u"000AFF5C91");
    EXPECT_EQ(FormatHexBytes(bytes, 0), u"");
}

} // namespace
