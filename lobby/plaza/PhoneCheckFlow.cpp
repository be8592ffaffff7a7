/*
 * Makes the decisions of the phone verification: which code positions to ask for, what the prompt
 * and the OK button do with them, and what a service answer means. Both requests delete the stale
 * reply, stop at an empty service address, and then go through Ask, which posts the body, stores
 * the reply and returns the parsed result. A position of 0 is the shared sign that no code can be
 * asked for; the prompt and the OK decision both test it through AllPositionsDrawn.
 */
#include "PhoneCheckFlow.h"

#include "CrtRandom.h"

#include "PhoneCheckFiles.h"
#include "PhoneCheckReply.h"

namespace {

constexpr int kTableSize = 40;

// The three ranges give 13 + 13 + 8 = 34 entries, which leaves indexes 34 to 39 at their initial
// 0.
constexpr std::array<LONG, kTableSize> PositionTable()
{
    std::array<LONG, kTableSize> table {};
    size_t at = 0;
    for (LONG p = 1; p <= 13; ++p)
        table[at++] = p;
    for (LONG p = 17; p <= 29; ++p)
        table[at++] = p;
    for (LONG p = 33; p <= 40; ++p)
        table[at++] = p;
    return table; // the last six entries stay 0
}

// The reply of one request stored in its files; nothing when the request
// or the first file failed. `secondMissing` tells a second file that could
// not be written.
std::optional<CString> Ask(const std::filesystem::path& folder, const CString& serviceAddress, const CString& request,
                           const PhoneReplyFileNames& files, const PhonePost& post, bool& secondMissing)
{
    // Set before the first return, so the caller reads a defined value even when the post fails.
    secondMissing = false;
    const std::optional<std::string> reply = post(serviceAddress, PhoneRequestBody(request), kPhoneRequestContentType);
    if (!reply)
        return std::nullopt;
    const StoredPhoneReply stored = StorePhoneReply(folder, files, *reply);
    secondMissing = stored.state == StoredPhoneReply::State::SecondNotWritten;
    return stored.result;
}

} // namespace

CString ReadPhoneServiceAddress(const CINIFile& lobbyIni)
{
    return lobbyIni.GetKeyVal(u"System", u"CALLCHEK_URL", u"");
}

PhoneCodePositions DrawPhoneCodePositions(const std::function<int()>& random)
{
    std::array<LONG, kTableSize> table = PositionTable();
    std::array<LONG, kTableSize> drawn {};
    // The first k entries are those not drawn yet; moving the last of them into the gap keeps them
    // together, so no position comes twice. If random() gave 0 each time, the first draw would be
    // 1, entry 39 (a 0) would take its place and the second draw would be 0. random() must not be
    // negative, or the index would fall before the table.
    for (int k = kTableSize; k >= 1; --k) {
        const int index = random() % k;
        drawn[size_t(kTableSize - k)] = table[size_t(index)];
        table[size_t(index)] = table[size_t(k - 1)];
    }
    return {drawn[1], drawn[7], drawn[15], drawn[21]};
}

PhoneCodePositions DrawPhoneCodePositions()
{
    return DrawPhoneCodePositions(CrtRand);
}

bool AllPositionsDrawn(const PhoneCodePositions& positions)
{
    for (const LONG position : positions)
        if (position == 0)
            return false;
    return true;
}

CString PhoneCodePrompt(const PhoneCodePositions& positions)
{
    if (!AllPositionsDrawn(positions))
        return CString(u"获取验证码失败，点确定按钮重新获取！");
    CString prompt;
    prompt.Format(u"请用户输入短信码的第%d,%d,%d,%d位置上的字符", positions[0], positions[1], positions[2],
                  positions[3]);
    return prompt;
}

// The positions are tested before the text, so a typed code is not sent while a position is 0.
// Only SendCheck carries the code.
PhoneOkAction DecidePhoneOk(const PhoneCodePositions& positions, const CString& typedCode)
{
    if (!AllPositionsDrawn(positions))
        return {PhoneOkAction::Kind::DrawAgain, CString()};
    CString code = typedCode;
    code.Trim();
    if (code.IsEmpty())
        return {PhoneOkAction::Kind::AskForCode, CString()};
    return {PhoneOkAction::Kind::SendCheck, code};
}

bool PhoneQueryNeedsCode(const std::filesystem::path& folder, const CString& serviceAddress,
                         std::u16string_view account, const PhonePost& post)
{
    DeleteStaleTempReply(folder);
    if (serviceAddress.IsEmpty())
        return false;
    bool secondMissing = false;
    const std::optional<CString> result =
        Ask(folder, serviceAddress, BuildPhoneQuery(account), kPhoneQueryFiles, post, secondMissing);
    // `secondMissing` needs no test here: a second file that could not be written leaves the
    // result empty, which already gives false.
    return result && ClassifyPhoneResult(*result) == PhoneResult::Confirm;
}

PhoneCheckOutcome RunPhoneCodeCheck(const std::filesystem::path& folder, const CString& serviceAddress,
                                    std::u16string_view account, const PhoneCodePositions& positions,
                                    std::u16string_view code, const PhonePost& post)
{
    DeleteStaleTempReply(folder);
    if (serviceAddress.IsEmpty())
        return {};
    bool secondMissing = false;
    const std::optional<CString> result =
        Ask(folder, serviceAddress, BuildPhoneCheck(account, positions, code), kPhoneCheckFiles, post, secondMissing);
    // Must come before the test of `result`, which is empty in this case too and would end the
    // check without a message.
    if (secondMissing)
        return {false, CString(u"验证失败")};
    if (!result)
        return {};
    switch (ClassifyPhoneResult(*result)) {
    case PhoneResult::Confirm: return {true, CString()};
    case PhoneResult::BadDocument: return {false, CString(u"文档格式错误")};
    case PhoneResult::NoCodeSent: return {false, CString(u"没有发送过手机指令")};
    case PhoneResult::CheckFailed: return {false, CString(u"验证失败")};
    case PhoneResult::Other: break;
    }
    return {};
}
