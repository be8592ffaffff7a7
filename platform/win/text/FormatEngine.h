// The one printf-style formatting engine of the layer, with the rules of the
// platform the code came from: %s is a wide text, %S and %hs are 8-bit texts
// in the system code page, %d %u %x %o and their l forms are 32 bits, %I64d,
// %lld (and %Id, %zd) are 64 bits, %p prints 16 upper-case hex digits.
// The engine asks an argument source for each value in the kind that the
// placeholder names, so the same engine serves C varargs and the checked
// formatter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "WinTypes.h"

// The kinds of argument a placeholder consumes. `*` widths and precisions
// consume an Int32.
enum class FormatArgKind : std::uint8_t {
    Int32,
    Int64,
    Double,
    Character,   // a character code passed as int (%c, %C)
    WideText,    // const WCHAR*
    NarrowText,  // const char*, system code page
    Pointer,
};

struct FormatArgValue {
    static constexpr std::size_t kUntilNul = static_cast<std::size_t>(-1);

    std::int64_t integer = 0;  // Int32 (sign-extended), Int64, Character
    double real = 0;
    // Texts and pointers. A text is read up to its NUL unless length is given.
    const void* pointer = nullptr;
    std::size_t length = kUntilNul;
};

class FormatArgumentSource {
public:
    // Fills the next argument, read as `kind`; false when there is none.
    virtual bool Next(FormatArgKind kind, FormatArgValue& value) = 0;

protected:
    ~FormatArgumentSource() = default;
};

// Appends the formatted text to `out`. Returns false when the format has a
// malformed or unsupported placeholder (copied to the output as written,
// without consuming an argument) or the source ran out of arguments (the
// output stops there).
bool FormatInto(std::u16string& out, std::u16string_view format, FormatArgumentSource& arguments);

// The kinds of argument that a format consumes, in order. False for a
// format with a malformed or unsupported placeholder.
bool ListFormatArguments(std::u16string_view format, std::vector<FormatArgKind>& kinds);
