// The version block built into Lobbykit.so, as the lobby reads it from the
// file.
#include <gtest/gtest.h>

#include "CString.h"
#include "WinFileInfo.h"

namespace {

TEST(LobbykitVersion, FileVersionIs2100)
{
    CWinFileInfo info;
    ASSERT_TRUE(info.OpenWinFile(CString::FromUtf8(JV_HALL_DIR "/Lobbykit.so")));
    DWORD high = 0;
    DWORD low = 0;
    ASSERT_TRUE(info.GetFileVersion(high, low));
    EXPECT_EQ(high, (2u << 16) | 1u);
    EXPECT_EQ(low, 0u);
}

}
