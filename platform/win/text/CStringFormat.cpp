// CString::Format and friends: C varargs read by the shared formatting
// engine, each with va_arg of the type the placeholder's kind is promoted to.
#include "CString.h"
#include "FormatEngine.h"

namespace {

// Reads from its own copy of the caller's va_list, so the caller's list is not advanced. The
// destructor's va_end pairs with the va_copy, and copying is deleted so that the pair runs once.
class VaListSource : public FormatArgumentSource {
public:
    explicit VaListSource(va_list arguments) { va_copy(m_arguments, arguments); }
    ~VaListSource() { va_end(m_arguments); }
    VaListSource(const VaListSource&) = delete;
    VaListSource& operator=(const VaListSource&) = delete;

    // Varargs carry neither a count nor types, so the end cannot be noticed and the result is true
    // each time; the format alone must describe the arguments correctly.
    bool Next(FormatArgKind kind, FormatArgValue& value) override
    {
        switch (kind) {
        case FormatArgKind::Int32:
        case FormatArgKind::Character:
            // Arguments narrower than int arrive promoted, so int is the type to read for %c and
            // %hd as well as %d.
            value.integer = va_arg(m_arguments, int);
            break;
        case FormatArgKind::Int64:
            value.integer = va_arg(m_arguments, long long);
            break;
        case FormatArgKind::Double:
            value.real = va_arg(m_arguments, double);
            break;
        case FormatArgKind::WideText:
        case FormatArgKind::NarrowText:
        case FormatArgKind::Pointer:
            value.pointer = va_arg(m_arguments, const void*);
            break;
        }
        return true;
    }

private:
    va_list m_arguments;
};

}

void CString::FormatArgs(const WCHAR* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatV(format, arguments);
    va_end(arguments);
}

void CString::AppendFormatArgs(const WCHAR* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AppendFormatV(format, arguments);
    va_end(arguments);
}

// A null format leaves the text empty. m_text is replaced only after formatting, so
// s.Format(u"%s!", s.GetString()) still reads the old text.
void CString::FormatV(const WCHAR* format, va_list arguments)
{
    std::u16string text;
    if (format) {
        VaListSource source(arguments);
        FormatInto(text, format, source);
    }
    m_text = std::move(text);
}

void CString::AppendFormatV(const WCHAR* format, va_list arguments)
{
    if (!format)
        return;
    // Formatted apart first: an argument may point into this very text.
    std::u16string text;
    VaListSource source(arguments);
    FormatInto(text, format, source);
    m_text += text;
}
