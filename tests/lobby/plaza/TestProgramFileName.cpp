// Program names from the server list stay inside the program folder.
#include <gtest/gtest.h>

#include "ProgramFileName.h"

namespace {

TEST(ProgramFileName, OnlyNamesInsideTheProgramFolderPass)
{
    // Both slashes separate folders, and only a component that is exactly ".." is refused:
    // "..game.exe" passes, "games/.." does not, although it leads back to the program folder
    // itself. Absolute paths and drive letters fail too, even "c:game.exe".
    const struct {
        const char16_t* name;
        bool inside;
    } cases[] = {
        {u"torvane10.exe", true},
        {u"games\\carrowel10.exe", true},
        {u"games/sub/..x.exe", true},
        {u"..game.exe", true},
        {u"", false},
        {u"/usr/bin/env", false},
        {u"\\server\\share.exe", false},
        {u"C:\\Windows\\calc.exe", false},
        {u"c:game.exe", false},
        {u"..", false},
        {u"../outside.exe", false},
        {u"games\\..\\..\\outside.exe", false},
        {u"games/..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNameInsideProgramFolder(c.name), c.inside) << testing::PrintToString(std::u16string(c.name));
    // A null name is refused without being read.
    EXPECT_FALSE(IsNameInsideProgramFolder(nullptr));
}

} // namespace
