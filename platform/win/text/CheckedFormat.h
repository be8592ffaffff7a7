// Formatting with a format text that comes from outside the program (an INI
// text such as "剩余 %d 秒"). Such a text is never trusted to describe the
// arguments: it is used only when its placeholders match the given typed
// arguments one for one, in count and kind, so it can never read past them
// or read one as another.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "CString.h"
#include "FormatEngine.h"

// One typed argument: a 32-bit integer (%d %u %x %o %c, `*`), a 64-bit
// integer (%I64d %lld), a double (%f %e %g) or a wide text (%s).
class FormatArg {
public:
    template <std::integral T>
    FormatArg(T value)
        : m_kind(sizeof(T) <= 4 ? FormatArgKind::Int32 : FormatArgKind::Int64),
          m_integer(sizeof(T) <= 4 ? static_cast<std::int64_t>(static_cast<std::int32_t>(value)) : static_cast<std::int64_t>(value))
    {
    }
    FormatArg(double value) : m_kind(FormatArgKind::Double), m_real(value) {}
    FormatArg(const WCHAR* text) : m_kind(FormatArgKind::WideText), m_text(text ? text : u"") {}
    FormatArg(std::u16string_view text) : m_kind(FormatArgKind::WideText), m_text(text) {}
    FormatArg(const std::u16string& text) : m_kind(FormatArgKind::WideText), m_text(text) {}
    FormatArg(const CString& text) : m_kind(FormatArgKind::WideText), m_text(text.view()) {}

    FormatArgKind kind() const { return m_kind; }
    std::int64_t integer() const { return m_integer; }
    double real() const { return m_real; }
    std::u16string_view text() const { return m_text; }

private:
    FormatArgKind m_kind;
    std::int64_t m_integer = 0;
    double m_real = 0;
    std::u16string_view m_text;
};

// True when every placeholder of `format` takes the argument at its place
// (a %c takes a 32-bit integer) and the counts agree.
bool FormatMatchesArguments(std::u16string_view format, std::initializer_list<FormatArg> arguments);

// Formats into `out` when the format matches the arguments; otherwise
// returns false and leaves `out` untouched.
bool CheckedFormat(CString& out, std::u16string_view format, std::initializer_list<FormatArg> arguments);

// The text of `fileFormat` when it matches the arguments, else of
// `builtInFormat` (the program's own text). When neither matches, which is
// a fault of the program, the built-in format is returned as written.
CString FormatWithFallback(std::u16string_view fileFormat, std::u16string_view builtInFormat,
                           std::initializer_list<FormatArg> arguments);
