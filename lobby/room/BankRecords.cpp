/*
 * Converts bank data between fixed byte layouts and program values, and formats dates and amounts
 * as text. The request builder puts each field at its set offset in a zeroed buffer; the two
 * readers check the size first and hand over a complete local result at the end, so a refused
 * block changes nothing for the caller. No state is shared, but the builder expects digests, so
 * password text has to go through BankPasswordDigest beforehand.
 */
#include "BankRecords.h"

#include <cmath>
#include <cstring>

#include "ByteOrder.h"
#include "MD5Encrypt.h"
#include "WireBytes.h"

namespace {

std::u16string wideField(const BYTE* data, size_t offset, size_t chars)
{
    std::u16string text;
    for (size_t i = 0; i < chars; ++i) {
        const WCHAR unit = static_cast<WCHAR>(ReadU16(data, offset + 2 * i));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    // A field that arrives without its NUL keeps chars - 1 characters, as
    // the fixed arrays of the records do.
    if (text.size() == chars && chars > 0)
        text.pop_back();
    return text;
}

std::u16string ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

std::vector<BYTE> BuildBankRequest(const BankRequestFields& f)
{
    // The zero fill matters: bytes 137 to 143 and 152 to 155 belong to no field and are never
    // written, and an empty new password digest leaves its 66 bytes zero.
    std::vector<BYTE> out(kBankRequestSize, 0);
    BYTE* d = out.data();
    WriteU32(d, 0, f.userId);
    wire::writeWideField(d, kBankRequestPasswordAt, kBankDigestChars, f.passwordDigest);
    if (!f.newPasswordDigest.empty())
        wire::writeWideField(d, kBankRequestNewPasswordAt, kBankDigestChars, f.newPasswordDigest);
    WriteU8(d, kBankRequestOperationAt, f.operation);
    WriteI64(d, kBankRequestAmountAt, f.amount);
    WriteU32(d, kBankRequestReceiverAt, f.receiverId);
    return out;
}

std::u16string BankPasswordDigest(std::u16string_view password)
{
    // A string_view need not end in a NUL, and EncryptData receives only a pointer, so it is given
    // a terminated copy.
    const std::u16string text(password);
    WCHAR digest[CMD5Encrypt::kResultLength] = {};
    CMD5Encrypt::EncryptData(text.c_str(), digest);
    return std::u16string(wire::fieldText(digest, CMD5Encrypt::kResultLength));
}

bool ReadBankResult(const BYTE* d, size_t size, BankResult& out)
{
    // The reads below use fixed offsets up to the last byte, so the exact size has to be settled
    // first.
    if (size != kBankResultSize)
        return false;
    BankResult r;
    r.requesterId = ReadU32(d, 0);
    r.targetId = ReadU32(d, 4);
    r.transferNumber = ReadU32(d, 8);
    r.errorCode = ReadU32(d, 12);
    r.errorText = wideField(d, 16, kBankResultErrorChars);
    r.requesterCoins = ReadI64(d, 528);
    r.requesterBank = ReadI64(d, 536);
    r.targetCoins = ReadI64(d, 544);
    r.targetBank = ReadI64(d, 552);
    r.amount = ReadI64(d, 560);
    r.operation = ReadU8(d, 568);
    r.targetNickname = wideField(d, 570, kBankResultNicknameChars);
    r.note = wideField(d, kBankResultNoteAt, kBankResultNoteChars);
    out = std::move(r);
    return true;
}

bool ReadBankRecords(const BYTE* d, size_t size, std::vector<BankRecord>& out)
{
    // A size of 0 passes and replaces the caller's list with an empty one.
    if (size % kBankRecordSize != 0)
        return false;
    std::vector<BankRecord> records;
    for (size_t at = 0; at < size; at += kBankRecordSize) {
        BankRecord r;
        r.giverId = ReadU32(d, at);
        r.receiverId = ReadU32(d, at + 4);
        r.amount = ReadU32(d, at + 8);
        const ULONGLONG bits = ReadU64(d, at + 16);
        std::memcpy(&r.time, &bits, sizeof r.time);
        records.push_back(r);
    }
    out = std::move(records);
    return true;
}

std::u16string FormatOleDate(double date)
{
    // The convertible range of an OLE date: years 100 to 9999.
    if (!std::isfinite(date) || date < -657434.0 || date >= 2958466.0)
        return u"-1--1--1 -1:-1:-1";
    // Before the epoch the whole days count backwards but the fraction is
    // still the time of day.
    double wholeDays = std::trunc(date);
    // Rounding to whole seconds can reach 86400 just before midnight, which would print as hour
    // 24: 1.999999 gives 86400 and becomes day 2 at 0:00:00.
    long long seconds = std::llround(std::fabs(date - wholeDays) * 86400.0);
    long long days = static_cast<long long>(wholeDays);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += date < 0 ? -1 : 1;
    }
    // Civil date of a day count relative to 1970-01-01; the OLE epoch is
    // 25569 days before it.
    long long z = days - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long year = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year: 45292 reaches here as month 1 of 2023 and prints as 2024-1-1.
    if (month <= 2)
        ++year;
    return ascii(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " " +
                 std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
                 std::to_string(seconds % 60));
}

std::u16string FormatAmount(LONGLONG amount)
{
    return ascii(std::to_string(amount));
}

std::u16string FormatNegatedAmount(LONGLONG amount)
{
    // Subtracting as unsigned gives the magnitude even for the smallest value, whose negation does
    // not fit a signed 64-bit number; -5 gives "5".
    if (amount < 0)
        return ascii(std::to_string(static_cast<ULONGLONG>(0) - static_cast<ULONGLONG>(amount)));
    return amount == 0 ? u"0" : u"-" + ascii(std::to_string(amount));
}
