// The lobby's message box: how each way of answering maps to the result,
// the count-down that closes it as cancelled, the count-down text from the
// client text file, and its look. With JV_SCREENSHOT_DIR set, the look test
// also saves the box as message-box.png there (for the documentation).
//
// The box's one-second timer is driven by the test: once the box is shown
// its timer is set again with a period that never ends, and the ticks are
// sent as the layer would deliver them, so no test waits for the clock.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include "Messagedlg.h"
#include "VirtualKeys.h"
#include "WindowStyles.h"
#include "WindowTestSupport.h"

namespace {

// A period the test never lets run out.
constexpr UINT kFrozenPeriod = 0x7FFFFFFF;

// The folder comes from the application object, so this may be called only once that object
// exists.
std::filesystem::path ProgramFolder()
{
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

// Runs `action` on the shown box from inside its modal loop.
void WhenShown(CMessagedlg& box, std::function<void(CMessagedlg&)> action)
{
    // Must be called before DoModal, which blocks; the timer then fires inside the modal loop.
    // While the box is not yet visible the call arms itself again. The box is held by reference
    // and must outlive the wait, while the action is copied into the timer's lambda.
    QTimer::singleShot(1, [&box, action] {
        if (box.GetSafeHwnd() && box.IsWindowVisible())
            action(box);
        else
            WhenShown(box, action);
    });
}

// Stops the box's own clock; from here on only Tick advances the count-down.
void FreezeClock(CMessagedlg& box)
{
    // Setting a timer with the same window and id replaces the running one instead of adding a
    // second. The new period is 2147483647 ms, over 24 days.
    ASSERT_EQ(SetTimer(box.m_hWnd, kMessageBoxTimerId, kFrozenPeriod, nullptr), kMessageBoxTimerId);
}

void Tick(CMessagedlg& box)
{
    // SendMessage returns after the handler has run, so the new count can be read on the next
    // line.
    box.SendMessage(WM_TIMER, kMessageBoxTimerId, 0);
}

// The point is in the control's own client coordinates, where a click on that control is aimed.
CPoint CentreOf(CWnd& control)
{
    CRect rect;
    control.GetClientRect(&rect);
    return CPoint(rect.Width() / 2, rect.Height() / 2);
}

// The client text file in the program folder, removed again afterwards.
class ClientTextFile {
public:
    explicit ClientTextFile(const std::string& countDownText)
    {
        std::filesystem::create_directories(ProgramFolder() / "Images");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a box can read it.
        std::ofstream(Path(), std::ios::binary) << "[CLIENT_SIDE]\nSTR180=" << countDownText << "\n";
    }
    // A file left behind would change the count-down text for the other tests, which expect the
    // default wording.
    ~ClientTextFile() { std::filesystem::remove(Path()); }

private:
    static std::filesystem::path Path() { return ProgramFolder() / "Images" / "PlatformClient.ini"; }
};

TEST(MessagedlgTest, EachAnswerGivesItsResult)
{
    struct Row {
        const char* name;
        std::function<void(CMessagedlg&)> answer;
        INT_PTR result;
    };
    // Makes an answer that presses one button. The id is captured by value, because the returned
    // lambda runs after this one has ended.
    const auto click = [](UINT id) {
        return [id](CMessagedlg& box) {
            CWnd* button = box.GetDlgItem(id);
            ASSERT_NE(button, nullptr);
            WindowTesting::Click(button->m_hWnd, CentreOf(*button));
        };
    };
    // The close button gives 1 like OK, whereas Escape gives 2 like the cancel button. Closing by
    // the cross is thus no refusal.
    const Row rows[] = {
        {"OK button", click(kMessageBoxOkId), 1},
        {"close button", click(kMessageBoxCloseId), 1},
        {"cancel button", click(kMessageBoxCancelId), 2},
        {"Escape", [](CMessagedlg&) { WindowTesting::InjectKey(VK_ESCAPE); }, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMessagedlg box;
        box.SetMessageText(u"游戏大厅", u"确定要退出游戏大厅吗？");
        bool answered = false;
        // Capturing the locals by reference is sound, since DoModal returns only after the box has
        // been answered.
        WhenShown(box, [&](CMessagedlg& shown) {
            FreezeClock(shown);
            Tick(shown);   // an answer counts after the count-down started, too
            row.answer(shown);
            answered = true;
        });
        EXPECT_EQ(box.DoModal(), row.result);
        EXPECT_TRUE(answered);
        // The window is destroyed when DoModal returns, though the box object lives on.
        EXPECT_EQ(box.m_hWnd, nullptr);
    }
}

TEST(MessagedlgTest, CountDownRunsFromEightAndClosesAsCancelledOnTheNinthTick)
{
    CMessagedlg box;
    box.SetMessageText(u"游戏大厅", u"正在等待服务器回应。");
    std::vector<int> shownSeconds;
    std::vector<CString> shownTexts;
    bool openAfterEighthTick = false;
    WhenShown(box, [&](CMessagedlg& shown) {
        shownSeconds.push_back(shown.GetSecondsLeft());
        shownTexts.push_back(shown.GetCountDownText());
        // The box's own timer gives the first tick; the test gives the rest.
        ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return shown.GetSecondsLeft() != 8; }, 30000));
        FreezeClock(shown);
        shownSeconds.push_back(shown.GetSecondsLeft());
        shownTexts.push_back(shown.GetCountDownText());
        // Seven sent ticks after the real one take the count from 7 to 0.
        for (int tick = 2; tick <= 8; ++tick) {
            Tick(shown);
            shownSeconds.push_back(shown.GetSecondsLeft());
            shownTexts.push_back(shown.GetCountDownText());
        }
        openAfterEighthTick = shown.IsWindowVisible() != FALSE;
        // The ninth tick finds the count at 0 and closes the box, so nothing is read from it
        // afterwards.
        Tick(shown);
    });
    EXPECT_EQ(box.DoModal(), 2);
    EXPECT_TRUE(openAfterEighthTick);
    // Nine values: the 8 at opening and one after each of eight ticks. Zero is therefore shown for
    // a full period before the box closes.
    EXPECT_EQ(shownSeconds, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    ASSERT_EQ(shownTexts.size(), 9u);
    for (size_t i = 0; i < shownTexts.size(); ++i) {
        CString expected;
        expected.Format(u"剩余 %d 秒", 8 - int(i));
        EXPECT_EQ(shownTexts[i], expected) << "after tick " << i;
    }
}

TEST(MessagedlgTest, ATickRepaintsTheCountDownAndNothingElse)
{
    CMessagedlg box;
    box.SetMessageText(u"游戏大厅", u"网络连接已断开，是否重新连接？");
    int changedInside = 0;
    int changedOutside = 0;
    WhenShown(box, [&](CMessagedlg& shown) {
        FreezeClock(shown);
        // The first painting must be finished before the reference picture is taken, or its
        // remains would count as changes.
        WindowTesting::ProcessPendingMessages();
        const CRect countDown = shown.GetCountDownRect();
        QImage before = WindowTesting::CaptureWindow(shown.m_hWnd);
        for (int tick = 1; tick <= 3; ++tick) {
            Tick(shown);
            WindowTesting::ProcessPendingMessages();
            const QImage after = WindowTesting::CaptureWindow(shown.m_hWnd);
            bool inside = false;
            bool outside = false;
            for (int y = 0; y < after.height(); ++y) {
                for (int x = 0; x < after.width(); ++x) {
                    // A pixel that differs sets one of the two flags, picked by whether it lies in
                    // the count-down's rectangle.
                    if (after.pixel(x, y) == before.pixel(x, y))
                        continue;
                    (countDown.PtInRect(CPoint(x, y)) ? inside : outside) = true;
                }
            }
            // Adding a bool counts ticks and not pixels, so three ticks that each repaint the
            // number give 3.
            changedInside += inside;
            changedOutside += outside;
            // The next tick is compared with this picture and not with the first, so that a number
            // that failed to change would be noticed.
            before = after;
        }
        shown.EndDialog(IDOK);
    });
    box.DoModal();
    EXPECT_EQ(changedInside, 3) << "each new number is painted";
    EXPECT_EQ(changedOutside, 0);
}

TEST(MessagedlgTest, CountDownTextComesFromTheClientTextFileWhenItTakesOneNumber)
{
    struct Row {
        const char* stored;
        const char16_t* shown;
    };
    // The stored text is taken when it has exactly one %d; a doubled percent sign is allowed and
    // shows as one. A %s, a second %d or no number at all gives the default wording, since one
    // integer is all there is to fill in.
    const Row rows[] = {
        {"还有 %d 秒", u"还有 8 秒"},
        {"%d", u"8"},
        {"剩 %s 秒", u"剩余 8 秒"},
        {"剩 %d 秒 %d", u"剩余 8 秒"},
        {"剩 %d%% 秒", u"剩 8% 秒"},
        {"没有数字", u"剩余 8 秒"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        // Declared before the box, so the file is there while the box reads it and is removed
        // after the box is gone.
        ClientTextFile file(row.stored);
        CMessagedlg box;
        // The box is not opened here: the text can be had beforehand, with the count at its
        // starting 8.
        EXPECT_EQ(box.GetCountDownText(), CString(row.shown));
    }
}

TEST(MessagedlgTest, ShowMessageBoxTitlesTheBoxWithTheCaptionAndDestroysIt)
{
    bool found = false;
    CString shownText;
    QTimer poll;
    // ShowMessageBox makes its own box, so there is no object to hand to WhenShown. The poll looks
    // for a window with the expected title from inside the modal loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        HWND window = FindWindow(nullptr, u"银行提示");
        if (!window || found)
            return;
        // Set before the click, because the poll goes on and must not answer a second time.
        found = true;
        auto* box = dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window));
        ASSERT_NE(box, nullptr);
        shownText = box->GetText();
        CWnd* ok = box->GetDlgItem(kMessageBoxOkId);
        WindowTesting::Click(ok->m_hWnd, CentreOf(*ok));
    });
    poll.start(1);
    EXPECT_EQ(ShowMessageBox(u"操作失败！", u"银行提示"), 1);
    poll.stop();
    EXPECT_TRUE(found);
    EXPECT_EQ(shownText, CString(u"操作失败！"));
    EXPECT_EQ(FindWindow(nullptr, u"银行提示"), nullptr);
}

TEST(MessagedlgTest, TheRoomsBoxStartsAFreshCountDownEachTimeAndTakesANewTitle)
{
    CMessagedlg box;
    box.SetMessageText(u"房间一", u"第一条消息");
    // Two ticks bring the first showing down to 6. The second showing must begin at 8 again, so
    // the count belongs to an opening and not to the object.
    WhenShown(box, [](CMessagedlg& shown) {
        FreezeClock(shown);
        Tick(shown);
        Tick(shown);
        shown.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(box.DoModal(), 2);

    box.SetMessageText(u"房间二", u"第二条消息");
    int secondsAtOpen = -1;
    CString titleAtOpen;
    CString titleAfterChange;
    WhenShown(box, [&](CMessagedlg& shown) {
        FreezeClock(shown);
        secondsAtOpen = shown.GetSecondsLeft();
        shown.GetWindowText(titleAtOpen);
        // While the box is open, a new title reaches the window at once; the title set before
        // DoModal is applied when the window is made.
        shown.SetMessageText(u"房间三", u"第三条消息");
        shown.GetWindowText(titleAfterChange);
        shown.EndDialog(IDOK);
    });
    EXPECT_EQ(box.DoModal(), 1);
    EXPECT_EQ(secondsAtOpen, 8);
    EXPECT_EQ(titleAtOpen, CString(u"房间二"));
    EXPECT_EQ(titleAfterChange, CString(u"房间三"));
}

TEST(MessagedlgTest, PressingOnTheBodyDragsTheBox)
{
    CMessagedlg box;
    box.SetMessageText(u"游戏大厅", u"拖动我");
    CRect before;
    CRect after;
    WhenShown(box, [&](CMessagedlg& shown) {
        FreezeClock(shown);
        shown.GetWindowRect(&before);
        // The pointer moves by 30 and 20. The box follows it, so in client coordinates the pointer
        // is back at (40, 60) when the button is released.
        WindowTesting::InjectMouse(shown.m_hWnd, WM_LBUTTONDOWN, POINT{40, 60}, MK_LBUTTON);
        WindowTesting::InjectMouse(shown.m_hWnd, WM_MOUSEMOVE, POINT{70, 80}, MK_LBUTTON);
        WindowTesting::InjectMouse(shown.m_hWnd, WM_LBUTTONUP, POINT{40, 60});
        shown.GetWindowRect(&after);
        shown.EndDialog(IDOK);
    });
    box.DoModal();
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    // An equal width shows that the box was moved and not stretched.
    EXPECT_EQ(after.Width(), before.Width());
}

QString SkinFile(const char* name)
{
    return QString::fromStdString((ProgramFolder() / "Skin" / "Hall" / name).string());
}

TEST(MessagedlgTest, TheBoxIsATopmostSkinnedPanelCentredOnTheScreen)
{
    struct ButtonLook {
        UINT id;
        const char* picture;
        int width;
        int height;
    };
    // The order matters: the rectangles are collected in it, and the checks at the end use 0 for
    // OK, 1 for cancel and 2 for close.
    const ButtonLook buttons[] = {
        {kMessageBoxOkId, "msgbox_btnok.png", 76, 28},
        {kMessageBoxCancelId, "msgbox_btncancel.png", 76, 28},
        {kMessageBoxCloseId, "msgbox_btnclose.png", 20, 20},
    };
    CMessagedlg box;
    box.SetMessageText(u"游戏大厅", u"您确定要退出游戏大厅吗？未完成的对局将按逃跑处理。");
    CRect window;
    DWORD exStyle = 0;
    QImage look;
    std::vector<CRect> buttonRects;
    WhenShown(box, [&](CMessagedlg& shown) {
        FreezeClock(shown);
        // Three ticks take the count from 8 to 5, a state that stays fixed while the picture is
        // taken.
        Tick(shown);
        Tick(shown);
        Tick(shown);
        WindowTesting::ProcessPendingMessages();
        shown.GetWindowRect(&window);
        exStyle = shown.GetExStyle();
        for (const ButtonLook& button : buttons) {
            CRect rect;
            shown.GetDlgItem(button.id)->GetWindowRect(&rect);
            // From screen to client coordinates, so that the rectangles can be used as positions
            // in the captured picture.
            shown.ScreenToClient(&rect);
            buttonRects.push_back(rect);
        }
        look = WindowTesting::CaptureWindow(shown.m_hWnd);
        shown.EndDialog(IDOK);
    });
    box.DoModal();

    EXPECT_EQ(window.Width(), kMessageBoxWidth);
    EXPECT_EQ(window.Height(), kMessageBoxHeight);
    // The expected centre belongs to a screen of 1280 x 1024, so the test needs a display of that
    // size. The tolerance of 1 takes up the halving of odd sizes.
    EXPECT_NEAR(window.CenterPoint().x, 1280 / 2, 1);
    EXPECT_NEAR(window.CenterPoint().y, 1024 / 2, 1);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);

    ASSERT_EQ(look.size(), QSize(kMessageBoxWidth, kMessageBoxHeight));
    // The background where nothing is drawn over it: the title band and the
    // body's left side.
    const QImage background(SkinFile("msgbox_bg.png"));
    for (QPoint at : {QPoint(150, 10), QPoint(6, 60), QPoint(60, 120)})
        EXPECT_EQ(ColourOf(look.pixel(at)), ColourOf(background.pixel(at))) << at.x() << "," << at.y();
    // Each button shows the normal cell of its strip, inside the box, with
    // the close button in the title band's right corner.
    ASSERT_EQ(buttonRects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const CRect& rect = buttonRects[i];
        SCOPED_TRACE(buttons[i].picture);
        EXPECT_EQ(rect.Width(), buttons[i].width);
        EXPECT_EQ(rect.Height(), buttons[i].height);
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= kMessageBoxWidth && rect.bottom <= kMessageBoxHeight);
        // The strip's pixels lie over the background by their alpha.
        const QImage strip(SkinFile(buttons[i].picture));
        // The normal cell is the leftmost of the strip, so a point in the button is also the point
        // in the strip. One point lies near the left edge, the other in the middle.
        for (QPoint inCell : {QPoint(3, rect.Height() / 2), QPoint(rect.Width() / 2, rect.Height() / 2)}) {
            const QPoint inBox = QPoint(rect.left, rect.top) + inCell;
            const QRgb top = strip.pixel(inCell);
            const QRgb under = background.pixel(inBox);
            const auto mix = [&](int topPart, int underPart) {
                // The usual alpha mix. With alpha 128, a strip value of 200 over a background of
                // 100 gives (200 * 128 + 100 * 127) / 255 = 150. The tolerance of 2 below allows
                // for different rounding in the drawing.
                return (topPart * qAlpha(top) + underPart * (255 - qAlpha(top))) / 255;
            };
            const QRgb shown = look.pixel(inBox);
            EXPECT_NEAR(qRed(shown), mix(qRed(top), qRed(under)), 2) << inCell.x() << "," << inCell.y();
            EXPECT_NEAR(qGreen(shown), mix(qGreen(top), qGreen(under)), 2) << inCell.x() << "," << inCell.y();
            EXPECT_NEAR(qBlue(shown), mix(qBlue(top), qBlue(under)), 2) << inCell.x() << "," << inCell.y();
        }
    }
    EXPECT_LT(buttonRects[0].right, buttonRects[1].left) << "OK left of cancel";
    EXPECT_GE(buttonRects[2].top, 0);
    EXPECT_LE(buttonRects[2].bottom, 26) << "close button in the title band";
    EXPECT_GE(buttonRects[2].right, kMessageBoxWidth - 8);

    // The picture is saved after the checks; without the variable the test is the same but writes
    // nothing.
    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR")) {
        const std::string file = std::string(folder) + "/message-box.png";
        EXPECT_TRUE(look.save(QString::fromStdString(file)));
    }
}

// A text longer than one line wraps inside the box's margins: the text's
// pixels stay clear of the left and right edges of the picture.
TEST(MessagedlgTest, ALongTextKeepsTheMarginsOfTheSkin)
{
    CMessagedlg box;
    box.SetMessageText(u"游戏大厅", u"服务器繁忙服务器繁忙服务器繁忙服务器繁忙服务器繁忙服务器繁忙服务器繁忙服务器繁忙服务器繁忙");
    QImage look;
    WhenShown(box, [&](CMessagedlg& shown) {
        FreezeClock(shown);
        WindowTesting::ProcessPendingMessages();
        look = WindowTesting::CaptureWindow(shown.m_hWnd);
        shown.EndDialog(IDOK);
    });
    box.DoModal();
    ASSERT_EQ(look.size(), QSize(kMessageBoxWidth, kMessageBoxHeight));

    // The text is drawn in near-white; the picture has no such pixel.
    const auto isText = [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200; };
    // The limits start at the wrong ends, so the first text pixel found sets both. If none is
    // found, rightmost stays -1 and the assertion below reports it.
    int leftmost = kMessageBoxWidth;
    int rightmost = -1;
    // Rows 30 to 91 leave out the title band, whose pixels are not part of the wrapped text.
    for (int y = 30; y < 92; ++y) {
        for (int x = 0; x < kMessageBoxWidth; ++x) {
            if (isText(look.pixel(x, y))) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    ASSERT_GE(rightmost, 0) << "no text drawn";
    EXPECT_GE(leftmost, 16);
    EXPECT_LE(rightmost, kMessageBoxWidth - 16);
}

}
