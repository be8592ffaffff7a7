/*
 * Checks a format against typed arguments before any formatting takes place. The format is first
 * reduced to the list of kinds it consumes and compared with the arguments; only then does the
 * engine run, drawing its values from a source over the same list. The list's elements must
 * outlive the call, since the source only points at them.
 */
#include "CheckedFormat.h"

#include <vector>

namespace {

bool accepts(FormatArgKind wanted, FormatArgKind given)
{
    if (wanted == FormatArgKind::Character)
        return given == FormatArgKind::Int32;
    return wanted == given;
}

// Hands out the given arguments in order and never more than there are.
class ListSource : public FormatArgumentSource {
public:
    ListSource(const FormatArg* begin, const FormatArg* end) : m_next(begin), m_end(end) {}

    // Checks the kind again before advancing, so a refused argument stays the next one. The length
    // goes along because a view need not end in a NUL.
    bool Next(FormatArgKind kind, FormatArgValue& value) override
    {
        if (m_next == m_end || !accepts(kind, m_next->kind()))
            return false;
        const FormatArg& argument = *m_next++;
        value.integer = argument.integer();
        value.real = argument.real();
        value.pointer = argument.text().data();
        value.length = argument.text().size();
        return true;
    }

private:
    const FormatArg* m_next;
    const FormatArg* m_end;
};

}

bool FormatMatchesArguments(std::u16string_view format, std::initializer_list<FormatArg> arguments)
{
    std::vector<FormatArgKind> kinds;
    if (!ListFormatArguments(format, kinds) || kinds.size() != arguments.size())
        return false;
    const FormatArg* argument = arguments.begin();
    for (FormatArgKind kind : kinds) {
        // FormatArg has no narrow text or pointer kind, so a format with %S, %hs or %p is refused
        // here.
        if (!accepts(kind, argument->kind()))
            return false;
        ++argument;
    }
    return true;
}

bool CheckedFormat(CString& out, std::u16string_view format, std::initializer_list<FormatArg> arguments)
{
    if (!FormatMatchesArguments(format, arguments))
        return false;
    // Formatted apart, so `out` stays untouched on failure and arguments may view its text.
    std::u16string text;
    ListSource source(arguments.begin(), arguments.end());
    if (!FormatInto(text, format, source))
        return false;
    out = CString(std::move(text));
    return true;
}

CString FormatWithFallback(std::u16string_view fileFormat, std::u16string_view builtInFormat,
                           std::initializer_list<FormatArg> arguments)
{
    CString text;
    if (CheckedFormat(text, fileFormat, arguments) || CheckedFormat(text, builtInFormat, arguments))
        return text;
    return CString(builtInFormat);
}
