// The file-name check that keeps a server-given name inside the folder.
#include <string>

#include <gtest/gtest.h>

#include "DownloadFileName.h"

namespace {

// Runs a table of names through IsSafeDownloadFileName. Dots inside or in front of a name are
// fine, as in "a..b.EXE", while the empty name, "." and "..", either slash, and control characters
// such as newline or 0x7F are refused.
TEST(DownloadFileName, OnlyPlainNamesPass)
{
    struct Row {
        const char16_t* name;
        bool safe;
    };
    const Row rows[] = {
        {u"torvane10.EXE", true}, {u"游戏大厅.EXE", true},  {u"a..b.EXE", true},    {u"..EXE", true},
        {u"", false},             {u".", false},           {u"..", false},        {u"../x.EXE", false},
        {u"a/b.EXE", false},      {u"/etc/passwd", false}, {u"..\\x.EXE", false}, {u"a\\b", false},
        {u"a\nb", false},         {u"a\x7f", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsSafeDownloadFileName(row.name), row.safe) << std::string(row.name, row.name + std::char_traits<char16_t>::length(row.name));
}

}
