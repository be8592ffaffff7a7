// Conversions between the program's UTF-16 texts and the 8-bit encodings
// that cross its edges: UTF-8 (files, the desktop) and the Chinese system
// code page GB18030 (the 8-bit texts the code widens or narrows).
#pragma once

#include <string>
#include <string_view>

#include "WinTypes.h"

// Invalid input never fails: a malformed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// The system code page (GB18030, a superset of GBK) for the 8-bit texts the
// code widens and narrows. A byte sequence that is not GB18030 becomes
// U+FFFD; a character that cannot be written (a lone surrogate) becomes '?'.
std::u16string AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::u16string_view wide);

// The system calls of the same names, for the code pages CP_ACP (and its
// aliases CP_OEMCP, CP_THREAD_ACP and 936, all GB18030 here) and CP_UTF8.
// A length of -1 means "up to and including the terminating NUL". With an
// output capacity of 0 the result is the length the output needs; an output
// that does not fit returns 0 with ERROR_INSUFFICIENT_BUFFER; an unknown code
// page or a bad argument returns 0 with ERROR_INVALID_PARAMETER. Flags are
// accepted and ignored.
constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_GB18030_936 = 936;
constexpr UINT CP_UTF8 = 65001;

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength, WCHAR* output,
                        int outputCapacity);
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* source, int sourceLength, char* output,
                        int outputCapacity, const char* defaultCharacter = nullptr, BOOL* usedDefault = nullptr);
