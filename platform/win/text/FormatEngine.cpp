/*
 * Turns a format and a stream of arguments into UTF-16 text. Each placeholder is parsed into a
 * record of flags, width, precision, length and conversion; `*` values are then filled in from the
 * source, the record is mapped to an argument kind, and one value of that kind is fetched and
 * printed by the matching formatter. Listing the kinds of a format uses the same parser and
 * mapping without fetching anything, so both walks must consume arguments in the same order:
 * width, precision, value.
 */
#include "FormatEngine.h"

#include <cstdio>

#include "TextCodec.h"

namespace {

enum class Length { None, Char, Short, Long32, Long64, Wide };

struct Placeholder {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    bool widthFromArgument = false;
    bool precisionFromArgument = false;
    int width = 0;
    int precision = -1;  // -1: none given
    Length length = Length::None;
    char16_t conversion = 0;
};

// Widths and precisions beyond this are refused rather than allocated.
constexpr int kMaximumWidth = 4096;

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Reads digits from `at` and yields 0 when there are none, so a missing width is 0 and "%.f" has
// precision 0. On failure `at` rests on the digit that went over the limit.
bool readNumber(std::u16string_view format, size_t& at, int& number)
{
    number = 0;
    while (at < format.size() && isDigit(format[at])) {
        number = number * 10 + (format[at] - u'0');
        // Checked after each digit, so number never exceeds 4096 * 10 + 9 and the int cannot
        // overflow.
        if (number > kMaximumWidth)
            return false;
        ++at;
    }
    return true;
}

bool startsWith(std::u16string_view text, size_t at, std::u16string_view prefix)
{
    // substr accepts a position equal to the size and gives an empty view, so a format that ends
    // here simply does not match; a position beyond it would throw.
    return text.substr(at, prefix.size()) == prefix;
}

// Reads one placeholder starting after its '%'; `at` ends after it.
bool parsePlaceholder(std::u16string_view format, size_t& at, Placeholder& p)
{
    // Flags may come in any order and repeat. A 0 is taken as a flag only here, ahead of the
    // width: "%010d" gives zero = true and width 10.
    for (; at < format.size(); ++at) {
        char16_t c = format[at];
        if (c == u'-')
            p.left = true;
        else if (c == u'+')
            p.plus = true;
        else if (c == u' ')
            p.space = true;
        else if (c == u'0')
            p.zero = true;
        else if (c == u'#')
            p.alternate = true;
        else
            break;
    }
    if (at < format.size() && format[at] == u'*') {
        p.widthFromArgument = true;
        ++at;
    } else if (!readNumber(format, at, p.width)) {
        return false;
    }
    if (at < format.size() && format[at] == u'.') {
        ++at;
        if (at < format.size() && format[at] == u'*') {
            p.precisionFromArgument = true;
            ++at;
        } else if (!readNumber(format, at, p.precision)) {
            return false;
        }
    }
    if (startsWith(format, at, u"I64") || startsWith(format, at, u"ll")) {
        p.length = Length::Long64;
        at += format[at] == u'I' ? 3 : 2;
    } else if (startsWith(format, at, u"I32")) {
        p.length = Length::Long32;
        at += 3;
    } else if (startsWith(format, at, u"hh")) {
        p.length = Length::Char;
        at += 2;
    } else if (at < format.size()) {
        switch (format[at]) {
        case u'h': p.length = Length::Short; ++at; break;
        case u'l': p.length = Length::Long32; ++at; break;
        case u'w': p.length = Length::Wide; ++at; break;
        // Pointer-sized and maximum-width integers are 64 bits here.
        case u'I': case u'z': case u'j': case u't': p.length = Length::Long64; ++at; break;
        // The platform's long double is a double.
        case u'L': ++at; break;
        default: break;
        }
    }
    // The format ended inside the placeholder, as in "50%". FormatInto then copies the lone
    // percent sign as written.
    if (at >= format.size())
        return false;
    // Steps past the conversion even when it is refused below, so an unsupported "%n" is copied
    // whole and scanning goes on behind it.
    p.conversion = format[at++];
    switch (p.conversion) {
    case u'd': case u'i': case u'u': case u'x': case u'X': case u'o':
    case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': case u'a': case u'A':
    case u'c': case u'C': case u's': case u'S': case u'p':
        return true;
    default:
        // %n among them: writing through an argument is never supported.
        return false;
    }
}

bool isIntegerConversion(char16_t c)
{
    return c == u'd' || c == u'i' || c == u'u' || c == u'x' || c == u'X' || c == u'o';
}

// The length prefix outranks the case of the letter: %hs is narrow and %ls or %lS is wide. Without
// h, l or w the capital letters S and C mean narrow.
bool isTextNarrow(const Placeholder& p)
{
    if (p.length == Length::Short)
        return true;
    if (p.length == Length::Long32 || p.length == Length::Wide)
        return false;
    return p.conversion == u'S' || p.conversion == u'C';
}

// Decides what is fetched from the source, so it must agree with how the formatters read the
// value. %hd is still an Int32, as it is narrowed only when printed, and %c and %C share one kind
// because both arrive as an integer code.
FormatArgKind kindOf(const Placeholder& p)
{
    if (isIntegerConversion(p.conversion))
        return p.length == Length::Long64 ? FormatArgKind::Int64 : FormatArgKind::Int32;
    switch (p.conversion) {
    case u'c': case u'C':
        return FormatArgKind::Character;
    case u's': case u'S':
        return isTextNarrow(p) ? FormatArgKind::NarrowText : FormatArgKind::WideText;
    case u'p':
        return FormatArgKind::Pointer;
    default:
        return FormatArgKind::Double;
    }
}

void appendRepeated(std::u16string& out, char16_t c, int count)
{
    if (count > 0)
        out.append(static_cast<size_t>(count), c);
}

// Pads `body` (after `prefix`, which zero padding goes behind) to the width.
void appendPadded(std::u16string& out, const Placeholder& p, std::u16string_view prefix, std::u16string_view body,
                  bool zeroAllowed)
{
    // Zero or negative when the content already fills the width; appendRepeated then adds nothing,
    // and the content is never cut.
    int fill = p.width - static_cast<int>(prefix.size() + body.size());
    // Tested before the zero flag, so "%-05d" pads with spaces on the right. For -42, "%05d" has
    // prefix "-", body "42" and fill 2, giving "-0042".
    if (p.left) {
        out += prefix;
        out += body;
        appendRepeated(out, u' ', fill);
    } else if (p.zero && zeroAllowed) {
        out += prefix;
        appendRepeated(out, u'0', fill);
        out += body;
    } else {
        appendRepeated(out, u' ', fill);
        out += prefix;
        out += body;
    }
}

std::u16string digitsOf(std::uint64_t value, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string text;
    // A do loop, so that 0 yields "0" rather than an empty text.
    do {
        text.insert(text.begin(), char16_t(digits[value % base]));
        value /= base;
    } while (value != 0);
    return text;
}

// Splits the value into a sign and an unsigned magnitude, so one digit routine serves all bases
// and the most negative numbers. Precision acts on the digits alone; sign and base prefix are kept
// apart so that zero padding can go between them and the digits.
void formatInteger(std::u16string& out, const Placeholder& p, std::int64_t raw)
{
    bool isSigned = p.conversion == u'd' || p.conversion == u'i';
    bool negative = false;
    std::uint64_t magnitude = 0;
    // Narrow the value to the placeholder's width before printing it.
    switch (p.length) {
    case Length::Long64:
        magnitude = static_cast<std::uint64_t>(raw);
        if (isSigned && raw < 0) {
            negative = true;
            // Negation in unsigned arithmetic is defined even for the smallest 64-bit value, whose
            // positive counterpart does not fit in int64_t.
            magnitude = 0 - magnitude;
        }
        break;
    case Length::Short:
    case Length::Char: {
        // Keeps only the low bits: 70000 with %hd prints 4464, and -1 with %hu prints 65535.
        std::int64_t narrowed = p.length == Length::Short ? std::int64_t(std::int16_t(raw)) : std::int64_t(std::int8_t(raw));
        std::uint64_t unsignedValue = p.length == Length::Short ? std::uint16_t(raw) : std::uint8_t(raw);
        negative = isSigned && narrowed < 0;
        magnitude = isSigned ? static_cast<std::uint64_t>(negative ? -narrowed : narrowed) : unsignedValue;
        break;
    }
    default: {
        // Values come sign-extended, so the cut to 32 bits is what makes -1 with %x print ffffffff
        // instead of sixteen digits.
        std::int32_t value = static_cast<std::int32_t>(raw);
        negative = isSigned && value < 0;
        magnitude = isSigned ? static_cast<std::uint64_t>(negative ? -std::int64_t(value) : std::int64_t(value))
                             : std::uint64_t(static_cast<std::uint32_t>(value));
        break;
    }
    }

    unsigned base = p.conversion == u'o' ? 8 : (p.conversion == u'x' || p.conversion == u'X') ? 16 : 10;
    // An explicit precision of 0 prints no digits for 0. A larger one is a minimum digit count: 42
    // with "%.5d" becomes 00042.
    std::u16string body = (p.precision == 0 && magnitude == 0) ? std::u16string() : digitsOf(magnitude, base, p.conversion == u'X');
    if (p.precision > static_cast<int>(body.size()))
        body.insert(0, static_cast<size_t>(p.precision) - body.size(), u'0');

    std::u16string prefix;
    if (isSigned) {
        if (negative)
            prefix = u"-";
        else if (p.plus)
            prefix = u"+";
        else if (p.space)
            prefix = u" ";
    }
    // Zero gets no base prefix. With "%#06x", 255 has prefix 0x and body ff, so two zeros go
    // between them: 0x00ff.
    if (p.alternate && magnitude != 0 && base == 16)
        prefix = p.conversion == u'X' ? u"0X" : u"0x";
    // Runs after the precision so that no second zero is added: 8 with "%#.3o" is already 010. It
    // also restores the digit for 0 with "%#.0o".
    if (p.alternate && base == 8 && (body.empty() || body[0] != u'0'))
        body.insert(body.begin(), u'0');
    // A precision turns zero padding off, as in C.
    appendPadded(out, p, prefix, body, p.precision < 0);
}

// Rebuilds a plain C format from the parsed record and leaves rounding and padding to snprintf. By
// now `*` has been resolved into width and precision, and length prefixes are dropped because the
// value is a double.
void formatReal(std::u16string& out, const Placeholder& p, double value)
{
    std::string printfFormat = "%";
    if (p.left) printfFormat += '-';
    if (p.plus) printfFormat += '+';
    if (p.space) printfFormat += ' ';
    if (p.zero) printfFormat += '0';
    if (p.alternate) printfFormat += '#';
    if (p.width > 0) printfFormat += std::to_string(p.width);
    if (p.precision >= 0) printfFormat += "." + std::to_string(p.precision);
    printfFormat += static_cast<char>(p.conversion);

    char buffer[512];
    int needed = std::snprintf(buffer, sizeof buffer, printfFormat.c_str(), value);
    if (needed < 0)
        return;
    std::string text;
    // snprintf reports the full length even when it cuts the output. A result that did not fit is
    // printed again into room for needed + 1 characters, and the terminator is then trimmed off.
    if (static_cast<size_t>(needed) < sizeof buffer) {
        text.assign(buffer, static_cast<size_t>(needed));
    } else {
        text.resize(static_cast<size_t>(needed) + 1);
        std::snprintf(text.data(), text.size(), printfFormat.c_str(), value);
        text.resize(static_cast<size_t>(needed));
    }
    // Widens char by char, which suits the ASCII characters of a printed number.
    out.append(text.begin(), text.end());
}

// Tests the limit before the character, so with a precision a text without a NUL is not read past
// that many units.
size_t boundedLength(const WCHAR* text, size_t limit)
{
    size_t length = 0;
    while (length < limit && text[length] != 0)
        ++length;
    return length;
}

size_t boundedLength(const char* text, size_t limit)
{
    size_t length = 0;
    while (length < limit && text[length] != 0)
        ++length;
    return length;
}

void formatText(std::u16string& out, const Placeholder& p, const FormatArgValue& value)
{
    // A precision bounds how much of the text is read, not just printed.
    size_t limit = p.precision >= 0 ? static_cast<size_t>(p.precision) : FormatArgValue::kUntilNul;
    std::u16string text;
    // A null pointer prints a marker that obeys the precision too: "%.3s" gives "(nu".
    if (!value.pointer) {
        text = u"(null)";
        if (text.size() > limit)
            text.resize(limit);
    } else if (isTextNarrow(p)) {
        auto* narrow = static_cast<const char*>(value.pointer);
        // A length given by the source replaces the search for a NUL. For narrow texts the limit
        // counts bytes before conversion, not the resulting UTF-16 units.
        size_t length = value.length != FormatArgValue::kUntilNul ? std::min(value.length, limit) : boundedLength(narrow, limit);
        text = AnsiToWide(std::string_view(narrow, length));
    } else {
        auto* wide = static_cast<const WCHAR*>(value.pointer);
        size_t length = value.length != FormatArgValue::kUntilNul ? std::min(value.length, limit) : boundedLength(wide, limit);
        text.assign(wide, length);
    }
    appendPadded(out, p, u"", text, true);
}

void formatCharacter(std::u16string& out, const Placeholder& p, std::int64_t code)
{
    std::u16string text;
    if (isTextNarrow(p)) {
        char narrow = static_cast<char>(code);
        text = AnsiToWide(std::string_view(&narrow, 1));
    } else {
        text = char16_t(static_cast<std::uint16_t>(code));
    }
    appendPadded(out, p, u"", text, true);
}

void formatPointer(std::u16string& out, const Placeholder& p, const void* pointer)
{
    std::u16string body = digitsOf(reinterpret_cast<std::uintptr_t>(pointer), 16, true);
    // The body has at most two digits per pointer byte, so the subtraction cannot wrap. With
    // 8-byte pointers 0x1234 becomes 0000000000001234, and any wider field is filled with spaces.
    body.insert(0, 2 * sizeof(void*) - body.size(), u'0');
    appendPadded(out, p, u"", body, false);
}

// Reads `*` widths and precisions; a negative width means left-aligned, a
// negative precision means none.
bool readStarArguments(Placeholder& p, FormatArgumentSource& arguments)
{
    FormatArgValue value;
    if (p.widthFromArgument) {
        if (!arguments.Next(FormatArgKind::Int32, value))
            return false;
        // Held in 64 bits so that the smallest 32-bit width can be negated. An argument of -10
        // means left-aligned in 10 columns; sizes beyond the limit are capped here, whereas digits
        // in the format are refused.
        std::int64_t width = static_cast<std::int32_t>(value.integer);
        if (width < 0) {
            p.left = true;
            width = -width;
        }
        p.width = static_cast<int>(std::min<std::int64_t>(width, kMaximumWidth));
    }
    if (p.precisionFromArgument) {
        if (!arguments.Next(FormatArgKind::Int32, value))
            return false;
        std::int32_t precision = static_cast<std::int32_t>(value.integer);
        p.precision = precision < 0 ? -1 : std::min(precision, kMaximumWidth);
    }
    return true;
}

}

bool FormatInto(std::u16string& out, std::u16string_view format, FormatArgumentSource& arguments)
{
    bool wellFormed = true;
    size_t at = 0;
    while (at < format.size()) {
        size_t percent = format.find(u'%', at);
        if (percent == std::u16string_view::npos) {
            out += format.substr(at);
            break;
        }
        out += format.substr(at, percent - at);
        if (percent + 1 < format.size() && format[percent + 1] == u'%') {
            out += u'%';
            at = percent + 2;
            continue;
        }
        size_t end = percent + 1;
        Placeholder p;
        if (!parsePlaceholder(format, end, p)) {
            out += format.substr(percent, end - percent);
            at = end;
            // Scanning goes on after a bad placeholder, so later ones are still formatted and the
            // failure shows only in the result.
            wellFormed = false;
            continue;
        }
        at = end;
        // Stars must be read before the value, since their arguments come first: "%*d" takes the
        // width, then the number.
        if (!readStarArguments(p, arguments))
            return false;
        FormatArgValue value;
        FormatArgKind kind = kindOf(p);
        if (!arguments.Next(kind, value))
            return false;
        switch (kind) {
        case FormatArgKind::Int32:
        case FormatArgKind::Int64:
            formatInteger(out, p, value.integer);
            break;
        case FormatArgKind::Double:
            formatReal(out, p, value.real);
            break;
        case FormatArgKind::Character:
            formatCharacter(out, p, value.integer);
            break;
        case FormatArgKind::WideText:
        case FormatArgKind::NarrowText:
            formatText(out, p, value);
            break;
        case FormatArgKind::Pointer:
            formatPointer(out, p, value.pointer);
            break;
        }
    }
    return wellFormed;
}

// On failure `kinds` holds the entries gathered before the bad placeholder, so callers must look
// at the result first.
bool ListFormatArguments(std::u16string_view format, std::vector<FormatArgKind>& kinds)
{
    kinds.clear();
    size_t at = 0;
    while ((at = format.find(u'%', at)) != std::u16string_view::npos) {
        if (at + 1 < format.size() && format[at + 1] == u'%') {
            at += 2;
            continue;
        }
        ++at;
        Placeholder p;
        if (!parsePlaceholder(format, at, p))
            return false;
        if (p.widthFromArgument)
            kinds.push_back(FormatArgKind::Int32);
        if (p.precisionFromArgument)
            kinds.push_back(FormatArgKind::Int32);
        kinds.push_back(kindOf(p));
    }
    return true;
}
