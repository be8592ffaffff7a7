// The clipboard and the global memory blocks it takes.
#include <cstring>
#include <string>

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "ClipboardCalls.h"
#include "GlobalMemory.h"
#include "LastError.h"
#include "RecordingWindow.h"

namespace {

// Returns a new block holding the UTF-16 text, owned by the caller until the clipboard takes it.
// GHND zero-fills it, so the units the copy leaves untouched are the terminator: "after" takes (5
// + 1) * 2 = 12 bytes, the last two zero. With extraUnits 0 the block ends right after the text.
HGLOBAL TextBlock(const std::u16string& text, std::size_t extraUnits = 1)
{
    HGLOBAL block = GlobalAlloc(GHND, (text.size() + extraUnits) * sizeof(char16_t));
    void* bytes = GlobalLock(block);
    std::memcpy(bytes, text.data(), text.size() * sizeof(char16_t));
    GlobalUnlock(block);
    return block;
}

// Reads the text back through Qt instead of the calls under test, so a match means the text really
// reached the desktop.
std::u16string DesktopText()
{
    return QGuiApplication::clipboard()->text().toStdU16String();
}

class ClipboardTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_owner.CreateEx(0, nullptr, u"owner", WS_POPUP, Rect(0, 0, 10, 10), nullptr, 0)); }
    // A failed ASSERT leaves a test early with the clipboard still open, which would make the next
    // OpenClipboard fail. If it is already closed, the FALSE returned here does not matter.
    void TearDown() override { CloseClipboard(); }

    RecordingWindow m_owner{"owner", nullptr};
};

TEST_F(ClipboardTest, UnicodeTextReachesTheDesktopClipboard)
{
    ASSERT_TRUE(OpenClipboard(m_owner.m_hWnd));
    // Emptying also makes the window that opened the clipboard its owner, and SetClipboardData
    // needs an owner.
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = TextBlock(u"玩家 10086");
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(DesktopText(), u"玩家 10086");
    EXPECT_EQ(GlobalLock(block), nullptr) << "the clipboard owns and frees the block";

    // A block without a terminator gives its whole text, never more.
    ASSERT_TRUE(OpenClipboard(m_owner.m_hWnd));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, TextBlock(u"abc", 0)), nullptr);
    CloseClipboard();
    EXPECT_EQ(DesktopText(), u"abc");
}

TEST_F(ClipboardTest, CallsOutOfOrderAreRefusedAndChangeNothing)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The same block goes into the refused calls below. Had one of them taken it, the lock and
    // free at the end would fail.
    HGLOBAL block = TextBlock(u"after");

    EXPECT_FALSE(EmptyClipboard()) << "not open";
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr) << "not open";
    EXPECT_FALSE(CloseClipboard()) << "not open";

    ASSERT_TRUE(OpenClipboard(m_owner.m_hWnd));
    EXPECT_FALSE(OpenClipboard(m_owner.m_hWnd)) << "already open";
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr) << "not emptied, so not owned";
    ASSERT_TRUE(EmptyClipboard());
    // The clipboard is now open, emptied and owned, so only the format here, and only the handle
    // in the next call, can cause the refusal.
    EXPECT_EQ(SetClipboardData(1, block), nullptr) << "another format";
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, reinterpret_cast<HANDLE>(0x1234)), nullptr) << "not a block";
    CloseClipboard();

    // Opened without a window, the emptied clipboard has no owner.
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
    CloseClipboard();

    EXPECT_NE(GlobalLock(block), nullptr) << "a refused block stays the caller's";
    GlobalUnlock(block);
    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, BlocksAreReachedOnlyThroughLiveHandles)
{
    HGLOBAL block = GlobalAlloc(GHND, 6);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 6u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 6), std::string(6, '\0')) << "zero-filled";
    EXPECT_EQ(GlobalLock(block), bytes) << "a second lock, same address";
    EXPECT_TRUE(GlobalUnlock(block)) << "one lock left";
    // The last unlock returns FALSE as well, so the result alone does not tell success from
    // failure. The count goes 2, 1, 0; reaching 0 leaves ERROR_SUCCESS, and unlocking at 0 gives
    // ERROR_NOT_LOCKED.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);

    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block) << "freed twice";
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(reinterpret_cast<HGLOBAL>(bytes)), nullptr) << "an address is no handle";

    // Without GMEM_MOVEABLE the flags ask for a fixed block, whose handle would be its address.
    EXPECT_EQ(GlobalAlloc(GMEM_ZEROINIT, 4), nullptr) << "fixed blocks are not offered";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, std::size_t(-1)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}

}
