// Command lines as one text, the way the suite's programs pass them: the
// program name, then the arguments. Splitting follows the platform's rules,
// so a line written for it means the same here: blanks (space, tab)
// separate arguments; double quotes group, and the quotes themselves are
// dropped; inside an argument, 2n backslashes before a quote give n
// backslashes and the quote groups, 2n+1 give n backslashes and a literal
// quote; "" inside a quoted part is a literal quote; other backslashes are
// plain characters. The program name (the first word) is read without
// backslash rules: up to the closing quote when it starts with one, else up
// to the first blank.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CString.h"

// The words of a command line: the program name first, then the arguments.
std::vector<std::u16string> SplitCommandLine(std::u16string_view line);

// One argument written so that SplitCommandLine gives it back unchanged.
std::u16string QuoteCommandLineArgument(std::u16string_view argument);

// The arguments joined into a line that SplitCommandLine splits back into
// them (after a program name).
std::u16string JoinCommandLineArguments(const std::vector<std::u16string>& arguments);

// The running program's command line after its program name, as the code
// reads it (the text that followed the program name when it was started),
// from /proc/self/cmdline; empty when there are no arguments.
CString GetCommandLineArguments();

// The same from the bytes of a process's command line as the system keeps
// it: the program name and each argument, in UTF-8, each ended by a zero.
CString CommandLineArgumentsFrom(std::string_view processCommandLine);
