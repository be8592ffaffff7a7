#include "ShellExecute.h"

#include <cstdlib>
#include <string>

#include "CString.h"
#include "CommandLine.h"
#include "FilePaths.h"
#include "KernelObjects.h"
#include "Processes.h"
#include "TextCodec.h"

namespace {

constexpr const char* kOpenerVariable = "JV_URL_OPENER";
constexpr const char* kDefaultOpener = "/usr/bin/xdg-open";
constexpr INT_PTR kStarted = 42;

HINSTANCE Result(INT_PTR value)
{
    return reinterpret_cast<HINSTANCE>(value);
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && WideCompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

// An address the browser may be given: http or https, with no blank or
// control character that could end it early or smuggle in another word.
bool IsWebAddress(std::u16string_view text)
{
    if (!StartsWithNoCase(text, u"http://") && !StartsWithNoCase(text, u"https://"))
        return false;
    for (char16_t c : text)
        if (c <= u' ' || c == 0x7F)
            return false;
    return true;
}

// The platform's browser program, which the code names where it wants a
// page shown.
bool IsBrowserProgram(std::u16string_view file)
{
    std::size_t slash = file.find_last_of(u"\\/");
    std::u16string_view name = slash == std::u16string_view::npos ? file : file.substr(slash + 1);
    return WideCompareNoCase(name, u"iexplore.exe") == 0 || WideCompareNoCase(name, u"iexplore") == 0;
}

HINSTANCE OpenInBrowser(std::u16string_view address)
{
    if (!IsWebAddress(address))
        return Result(SE_ERR_NOASSOC);
    const char* chosen = std::getenv(kOpenerVariable);
    std::string opener = chosen && *chosen ? chosen : kDefaultOpener;
    HANDLE process = SpawnResolvedProgram(opener, {opener, Utf16ToUtf8(address)}, "");
    if (!process)
        return Result(SE_ERR_FNF);
    // The opener's end is of no interest; closing the handle leaves its
    // reaping to the reaper.
    CloseHandle(process);
    return Result(kStarted);
}

}

HINSTANCE ShellExecute(WindowHandle, const WCHAR* verb, const WCHAR* file, const WCHAR* parameters,
                       const WCHAR* folder, INT)
{
    if (verb && *verb && WideCompareNoCase(verb, u"open") != 0)
        return Result(SE_ERR_NOASSOC);
    if (!file || !*file)
        return Result(SE_ERR_FNF);
    std::u16string_view target(file);
    std::u16string_view extra = parameters ? std::u16string_view(parameters) : std::u16string_view();
    if (StartsWithNoCase(target, u"http://") || StartsWithNoCase(target, u"https://"))
        return OpenInBrowser(target);
    if (IsBrowserProgram(target)) {
        std::u16string address(extra);
        return OpenInBrowser(CString(address).Trim().view());
    }

    std::u16string line = QuoteCommandLineArgument(target);
    if (!extra.empty())
        line += u" " + std::u16string(extra);
    PROCESS_INFORMATION information;
    if (!CreateProcess(file, line.c_str(), nullptr, nullptr, FALSE, 0, nullptr, folder, nullptr, &information))
        return Result(SE_ERR_FNF);
    CloseHandle(information.hProcess);
    return Result(kStarted);
}
