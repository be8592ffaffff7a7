// The system code page over glibc's iconv. Conversion descriptors are not
// safe to share between threads, so each thread keeps its own pair.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <iconv.h>

#include "LastError.h"
#include "TextCodec.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Owns one iconv descriptor for one direction. It cannot be copied, because two owners would close
// the same descriptor twice.
class Converter {
public:
    Converter(const char* to, const char* from) : m_descriptor(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(m_descriptor);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as the value -1, not as null. The destructor relies on this test
    // to avoid closing a descriptor that was never opened.
    bool valid() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns false on a sequence that cannot
    // be converted (EILSEQ) or is cut short at the end (EINVAL), with the
    // input left at that sequence.
    bool convert(const char*& input, size_t& inputLeft, std::string& out)
    {
        char buffer[1024];
        while (inputLeft > 0) {
            char* in = const_cast<char*>(input);
            char* write = buffer;
            size_t room = sizeof buffer;
            // iconv advances the input pointer and lowers `inputLeft` itself, and whatever it
            // wrote before stopping is kept even when it reports an error.
            size_t result = iconv(m_descriptor, &in, &inputLeft, &write, &room);
            out.append(buffer, static_cast<size_t>(write - buffer));
            input = in;
            // E2BIG only means that the 1024-byte buffer is full; the loop then goes on with an
            // empty one.
            if (result == static_cast<size_t>(-1) && errno != E2BIG) {
                // Puts the descriptor back into its initial state, so that the next call on this
                // thread does not start from the failed sequence.
                iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
                return false;
            }
        }
        return true;
    }

private:
    iconv_t m_descriptor;
};

Converter& toWide()
{
    // The byte order is named explicitly because plain UTF-16 would make iconv write a byte order
    // mark in front of the text.
    thread_local Converter converter("UTF-16LE", "GB18030");
    return converter;
}

Converter& toAnsi()
{
    thread_local Converter converter("GB18030", "UTF-16LE");
    return converter;
}

// Assembles each unit from its bytes, low one first, so the result does not depend on the
// machine's byte order: 2D 4E becomes 0x4E2D.
std::u16string fromLittleEndian(const std::string& bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

// These code pages all share the same GB18030 converters; CP_UTF8 is handled separately by the
// callers.
bool isAnsiCodePage(UINT codePage)
{
    return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || codePage == CP_GB18030_936;
}

}

std::u16string AnsiToWide(std::string_view ansi)
{
    Converter& converter = toWide();
    // Without a GB18030 converter the bytes are read as UTF-8, so the call still returns text.
    if (!converter.valid())
        return Utf8ToUtf16(ansi);
    std::string bytes;
    const char* input = ansi.data();
    size_t left = ansi.size();
    // convert returns false only with input remaining, so stepping over one byte stays in range
    // and the loop must end. The mark is added as UTF-16LE bytes, like the rest of the output: an
    // `A` followed by a lone lead byte 0x81 gives 41 00 FD FF, which is `A` and U+FFFD.
    while (!converter.convert(input, left, bytes)) {
        // Skip one byte of the bad sequence and mark the loss.
        bytes += char(kReplacement & 0xFF);
        bytes += char(kReplacement >> 8);
        ++input;
        --left;
    }
    return fromLittleEndian(bytes);
}

namespace {

// Narrows to GB18030; a unit that cannot be written (a lone surrogate)
// becomes `defaultCharacter`.
std::string narrowToAnsi(std::u16string_view wide, char defaultCharacter, bool& usedDefault)
{
    usedDefault = false;
    Converter& converter = toAnsi();
    if (!converter.valid())
        return Utf16ToUtf8(wide);
    // Lays the units out low byte first to match the converter's UTF-16LE input, whatever the
    // machine's byte order.
    std::string input(wide.size() * 2, '\0');
    for (size_t i = 0; i < wide.size(); ++i) {
        input[2 * i] = char(wide[i] & 0xFF);
        input[2 * i + 1] = char(wide[i] >> 8);
    }
    std::string out;
    const char* at = input.data();
    size_t left = input.size();
    while (!converter.convert(at, left, out)) {
        out += defaultCharacter;
        usedDefault = true;
        // One unit is two bytes, so skipping both keeps the input aligned. `a`, a lone 0xD800 and
        // `b` come out as `a?b` when the default character is `?`.
        size_t skip = std::min<size_t>(2, left);
        at += skip;
        left -= skip;
    }
    return out;
}

}

std::string WideToAnsi(std::u16string_view wide)
{
    bool usedDefault = false;
    return narrowToAnsi(wide, '?', usedDefault);
}

int MultiByteToWideChar(UINT codePage, DWORD, const char* source, int sourceLength, WCHAR* output, int outputCapacity)
{
    if (!source || sourceLength < -1 || sourceLength == 0 || outputCapacity < 0 || (outputCapacity > 0 && !output)
        || !(isAnsiCodePage(codePage) || codePage == CP_UTF8)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With -1 the terminator is converted and counted as well: `abc` gives 4. With an explicit
    // length the output gets no terminator unless the source range contains one.
    size_t length = sourceLength == -1 ? std::strlen(source) + 1 : static_cast<size_t>(sourceLength);
    std::string_view input(source, length);
    std::u16string wide = codePage == CP_UTF8 ? Utf8ToUtf16(input) : AnsiToWide(input);
    // A capacity of zero asks for the needed size, and nothing is written.
    if (outputCapacity == 0)
        return static_cast<int>(wide.size());
    // A buffer that is too small is left untouched; there is no partial result.
    if (wide.size() > static_cast<size_t>(outputCapacity)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(wide.begin(), wide.end(), output);
    return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* source, int sourceLength, char* output, int outputCapacity,
                        const char* defaultCharacter, BOOL* usedDefault)
{
    if (!source || sourceLength < -1 || sourceLength == 0 || outputCapacity < 0 || (outputCapacity > 0 && !output)
        || !(isAnsiCodePage(codePage) || codePage == CP_UTF8)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t length = sourceLength == -1 ? static_cast<size_t>(WideLength(source)) + 1 : static_cast<size_t>(sourceLength);
    std::u16string_view input(source, length);
    // Stays false for UTF-8, since only the GB18030 path reports replacements.
    bool replaced = false;
    std::string narrow = codePage == CP_UTF8 ? Utf16ToUtf8(input)
                                             : narrowToAnsi(input, defaultCharacter ? *defaultCharacter : '?', replaced);
    // Set before the capacity is looked at, so a call that only asks for the size also learns
    // whether characters would be replaced.
    if (usedDefault)
        *usedDefault = replaced ? TRUE : FALSE;
    if (outputCapacity == 0)
        return static_cast<int>(narrow.size());
    if (narrow.size() > static_cast<size_t>(outputCapacity)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(output, narrow.data(), narrow.size());
    return static_cast<int>(narrow.size());
}
