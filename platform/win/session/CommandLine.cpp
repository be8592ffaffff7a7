/*
 * Splits a command line into words and, the other way round, quotes words so that the splitter
 * gives them back. The splitter treats the first word apart and then reads one argument per turn
 * of its outer loop. For the running program, the bytes from /proc/self/cmdline are cut at their
 * zeros, converted to UTF-16, quoted one by one and joined with spaces.
 */
#include "CommandLine.h"

#include <fstream>
#include <iterator>

#include "TextCodec.h"

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

}

std::vector<std::u16string> SplitCommandLine(std::u16string_view line)
{
    std::vector<std::u16string> words;
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    if (at == line.size())
        return words;

    // The program name: no backslash rules, so "C:\dir\x.exe" stays whole.
    std::u16string program;
    if (line[at] == u'"') {
        std::size_t close = line.find(u'"', at + 1);
        // Without a closing quote the name takes the rest of the line.
        std::size_t end = close == std::u16string_view::npos ? line.size() : close;
        program.assign(line.substr(at + 1, end - at - 1));
        at = close == std::u16string_view::npos ? line.size() : close + 1;
    } else {
        while (at < line.size() && !IsBlank(line[at]))
            program += line[at++];
    }
    words.push_back(std::move(program));

    for (;;) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        if (at == line.size())
            break;
        std::u16string word;
        bool quoted = false;
        while (at < line.size() && (quoted || !IsBlank(line[at]))) {
            char16_t c = line[at];
            if (c == u'\\') {
                std::size_t slashes = 0;
                while (at < line.size() && line[at] == u'\\') {
                    ++slashes;
                    ++at;
                }
                // Three backslashes and a quote give one backslash and a literal quote. After an
                // even number the quote is left in place, and the next turn lets it open or close
                // a group.
                if (at < line.size() && line[at] == u'"') {
                    word.append(slashes / 2, u'\\');
                    if (slashes % 2 == 1) {
                        word += u'"';
                        ++at;
                    }
                } else {
                    word.append(slashes, u'\\');
                }
            } else if (c == u'"') {
                // The group stays open after a doubled quote, so "a""b" reads as a"b.
                if (quoted && at + 1 < line.size() && line[at + 1] == u'"') {
                    word += u'"';
                    at += 2;
                } else {
                    quoted = !quoted;
                    ++at;
                }
            } else {
                word += c;
                ++at;
            }
        }
        // Added even when empty, which is how "" becomes an empty argument.
        words.push_back(std::move(word));
    }
    return words;
}

std::u16string QuoteCommandLineArgument(std::u16string_view argument)
{
    // Backslashes alone need no quotes, since they are special only before a quote.
    bool needsQuotes = argument.empty() || argument.find_first_of(u" \t\"") != std::u16string_view::npos;
    if (!needsQuotes)
        return std::u16string(argument);
    std::u16string quoted = u"\"";
    std::size_t slashes = 0;
    for (char16_t c : argument) {
        if (c == u'\\') {
            ++slashes;
            continue;
        }
        if (c == u'"') {
            // Doubles the waiting backslashes and adds one for the quote itself: one backslash
            // before a quote becomes three.
            quoted.append(2 * slashes + 1, u'\\');
        } else {
            quoted.append(slashes, u'\\');
        }
        slashes = 0;
        quoted += c;
    }
    // Backslashes before the closing quote are doubled so it still closes.
    quoted.append(2 * slashes, u'\\');
    quoted += u'"';
    return quoted;
}

std::u16string JoinCommandLineArguments(const std::vector<std::u16string>& arguments)
{
    std::u16string line;
    for (const std::u16string& argument : arguments) {
        // An empty argument is written as two quotes, so the line is empty only before the first
        // argument.
        if (!line.empty())
            line += u' ';
        line += QuoteCommandLineArgument(argument);
    }
    return line;
}

CString CommandLineArgumentsFrom(std::string_view processCommandLine)
{
    std::vector<std::u16string> arguments;
    std::size_t start = processCommandLine.find('\0');
    // The start sits on the zero before the next argument; the test ends the loop at the final
    // zero. Two zeros in a row give an empty argument.
    while (start != std::string_view::npos && start + 1 < processCommandLine.size()) {
        std::size_t end = processCommandLine.find('\0', start + 1);
        if (end == std::string_view::npos)
            end = processCommandLine.size();
        arguments.push_back(Utf8ToUtf16(processCommandLine.substr(start + 1, end - start - 1)));
        start = end;
    }
    return CString(JoinCommandLineArguments(arguments));
}

CString GetCommandLineArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return CommandLineArgumentsFrom(bytes);
}
