// The picture slider: its position and pixel rule, keys, mouse, the two
// notifications to its parent and the pixels it paints.
#include <cstdlib>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "BitmapSlider.h"
#include "ColorSet.h"
#include "ProgramResources.h"
#include "VirtualKeys.h"
#include "WindowTestSupport.h"

namespace {

constexpr UINT kSliderId = kColourSliderId;

// Each row holds two separate lookups: position gives pixelOfPosition, and pixel gives
// positionOfPixel. They need not undo each other, because both directions truncate: with margins,
// position 50 lies at pixel 58, but pixel 58 reads back as 49.
struct TrackCase {
    SliderTrack track;
    int position;
    int pixelOfPosition;
    int pixel;
    int positionOfPixel;
};

TEST(SliderTrackTest, MapsPositionsAndPixelsBothWays)
{
    // The default channel (120 pixels) and thumb (9 pixels): the thumb's
    // centre runs from 4 to 115.
    const SliderTrack plain{120, 9, 0, 0, 0, 100};
    // Margins 5 and 7 leave 99 pixels of travel, from 9 to 108.
    const SliderTrack margins{120, 9, 5, 7, 0, 100};
    // A track no longer than its thumb has one place only.
    const SliderTrack tight{9, 9, 0, 0, 0, 100};
    // Plain track: travel is 120 - 9 = 111, so position 50 is 4 + 50 * 111 / 100 = 4 + 55 = 59,
    // and pixel 60 is (60 - 4) * 100 / 111 = 50. The tight track has a travel of 0, so its pixel
    // lookup has to give the minimum instead of dividing by the travel.
    const TrackCase cases[] = {
        {plain, 0, 4, 4, 0},
        {plain, 100, 115, 115, 100},
        {plain, 50, 59, 60, 50},
        {plain, 1, 5, 5, 0},          // positions are truncated, not rounded
        {margins, 0, 9, 9, 0},
        {margins, 100, 108, 108, 100},
        {margins, 50, 58, 58, 49},
        {tight, 100, 4, 4, 0},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.track.length << " margins " << c.track.marginStart
                                        << "/" << c.track.marginEnd << " position " << c.position);
        EXPECT_EQ(c.track.PixelOf(c.position), c.pixelOfPosition);
        EXPECT_EQ(c.track.PositionOf(c.pixel), c.positionOfPixel);
    }
    EXPECT_EQ(margins.FirstPixel(), 9);
    // 120 less the end margin 7 and half a thumb 4 is 109, one more than pixel 108, where position
    // 100 puts the thumb's centre.
    EXPECT_EQ(margins.LastPixel(), 109);
}

// One slider with the colour channel and the keyed thumb, in a frame.
class BitmapSliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame(Rect(0, 0, 300, 100)));
        // The rectangle is only 50 by 20 on purpose: loading the channel has to resize the control
        // to 120 by 14.
        ASSERT_TRUE(slider.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, Rect(10, 10, 60, 30), &frame, kSliderId));
        ASSERT_TRUE(slider.SetBitmapChannel(kColourChannelBitmap));
        ASSERT_TRUE(slider.SetBitmapThumb(kSliderThumbBitmap, 0, TRUE));
        // Injected keys name no window, so the key tests need the slider to hold the focus.
        slider.SetFocus();
        WindowTesting::ProcessPendingMessages();
        // Drops whatever creation and focus sent, so that a test starts with an empty record.
        frame.received.clear();
    }

    void TearDown() override
    {
        // A failed assertion in the middle of a drag can leave the mouse captured, which would
        // carry over into the next test.
        if (slider.GetSafeHwnd() && CWnd::GetCapture() == &slider)
            ::ReleaseCapture();
        frame.DestroyWindow();
    }

    // The mouse helpers use y = 7, the middle of the 14 pixel high channel, so a case varies only
    // in x.
    void Press(int x) { WindowTesting::InjectMouse(slider, WM_LBUTTONDOWN, POINT{x, 7}, MK_LBUTTON); }
    void MoveTo(int x) { WindowTesting::InjectMouse(slider, WM_MOUSEMOVE, POINT{x, 7}, MK_LBUTTON); }
    void Release(int x)
    {
        WindowTesting::InjectMouse(slider, WM_LBUTTONUP, POINT{x, 7});
        // Processing the queue here lets callers count the frame's notifications as soon as the
        // release returns.
        WindowTesting::ProcessPendingMessages();
    }

    // The frame is declared first so that it is destroyed last, after the child slider object that
    // was created in it.
    FrameStandIn frame;
    CBitmapSlider slider;
};

TEST_F(BitmapSliderTest, TakesItsSizeFromTheChannelAndClampsPositions)
{
    CRect client;
    slider.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 120);
    EXPECT_EQ(client.Height(), 14);
    slider.SetPos(140);
    EXPECT_EQ(slider.GetPos(), 100);
    slider.SetPos(-3);
    EXPECT_EQ(slider.GetPos(), 0);
    EXPECT_TRUE(frame.received.empty()) << "positions set by code are not reported";
}

TEST_F(BitmapSliderTest, MissingPictureFailsTheSetUp)
{
    CBitmapSlider other;
    ASSERT_TRUE(other.Create(u"", WS_CHILD | WS_VISIBLE, Rect(0, 40, 50, 60), &frame, 7));
    EXPECT_FALSE(other.SetBitmapChannel(9999));
    CRect client;
    other.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 50) << "a failed set-up leaves the control's size";
    // Without a channel the thumb runs along the control's own width.
    ASSERT_TRUE(other.SetBitmapThumb(kSliderThumbBitmap, 0, TRUE));
    other.SetPos(100);
    // Travel is 50 - 9 = 41 on the control's own width, so position 100 puts the centre at 4 + 41
    // = 45.
    EXPECT_EQ(other.ThumbPixel(), 50 - 9 + 4);
}

struct KeyCase {
    int start;
    UINT key;
    int expected;
};

TEST_F(BitmapSliderTest, KeysMoveThePositionAndReportEachMove)
{
    // The arrow keys step by 1 and the page keys by 20, clamped to 0 and 100: 95 + 20 ends at 100,
    // and 10 - 20 at 0.
    const KeyCase cases[] = {
        {50, VK_HOME, 0},  {50, VK_END, 100},  {95, VK_NEXT, 100}, {50, VK_NEXT, 70}, {10, VK_PRIOR, 0},
        {50, VK_LEFT, 49}, {50, VK_UP, 49},    {50, VK_RIGHT, 51}, {50, VK_DOWN, 51}, {0, VK_LEFT, 0},
        {100, VK_RIGHT, 100},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " key " << c.key);
        slider.SetPos(c.start);
        frame.received.clear();
        WindowTesting::InjectKey(c.key);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(slider.GetPos(), c.expected);
        const auto moved = frame.Of(kSliderMoved);
        // One report is due for each key even when the position cannot change, as with VK_LEFT at
        // 0 and VK_RIGHT at 100.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0].wParam, WPARAM(kSliderId));
        EXPECT_EQ(moved[0].lParam, LPARAM(c.expected));
    }
}

TEST_F(BitmapSliderTest, OtherKeysAreNotReported)
{
    slider.SetPos(50);
    WindowTesting::InjectKey(VK_SPACE, u" ");
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(slider.GetPos(), 50);
    EXPECT_TRUE(frame.Of(kSliderMoved).empty());
}

struct DragCase {
    int start;
    int moveTo;
    int expected;
};

TEST_F(BitmapSliderTest, DraggingPastTheTrackEndsStopsAtTheEnd)
{
    // The centre can only reach pixels 4 to 115, so x = 119 and x = 0 lie beyond the ends although
    // they are inside the control.
    const DragCase cases[] = {{50, 400, 100}, {50, -80, 0}, {0, 119, 100}, {100, 0, 0}};
    for (const DragCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " to x " << c.moveTo);
        slider.SetPos(c.start);
        frame.received.clear();
        // Pressing exactly on the centre gives a grip offset of 0, so only the move that follows
        // can change the position.
        const int centre = slider.ThumbPixel();
        Press(centre);
        MoveTo(c.moveTo);
        Release(c.moveTo);
        EXPECT_EQ(slider.GetPos(), c.expected);
        const auto moving = frame.Of(kSliderMoving);
        ASSERT_EQ(moving.size(), 1u) << "the press on the thumb itself moves nothing";
        EXPECT_EQ(moving[0].wParam, WPARAM(kSliderId));
        EXPECT_EQ(moving[0].lParam, LPARAM(c.expected));
        const auto moved = frame.Of(kSliderMoved);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0].lParam, LPARAM(c.expected));
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << "the release lets the mouse go";
    }
}

TEST_F(BitmapSliderTest, ClickOnTheTrackMovesTheThumbCentreThere)
{
    for (int x : {80, 20, 100}) {
        SCOPED_TRACE(testing::Message() << "click at " << x);
        // Starts the thumb at the far end from the click, so that the press lands on the bare
        // track and not on the thumb.
        slider.SetPos(x < 60 ? 100 : 0);
        frame.received.clear();
        Press(x);
        Release(x);
        // Going to a position and back truncates twice. A click at 80 gives 76 * 100 / 111 = 68,
        // whose pixel is 4 + 75 = 79, one short of the click.
        EXPECT_LE(std::abs(slider.ThumbPixel() - x), 1) << "position " << slider.GetPos();
        EXPECT_EQ(frame.Of(kSliderMoving).size(), 1u);
        ASSERT_EQ(frame.Of(kSliderMoved).size(), 1u);
        EXPECT_EQ(frame.Of(kSliderMoved)[0].lParam, LPARAM(slider.GetPos()));
    }
}

TEST_F(BitmapSliderTest, ThumbTakenOffCentreKeepsItsGrip)
{
    slider.SetPos(50);
    const int centre = slider.ThumbPixel();
    Press(centre + 3);
    // From centre 59 the press is at 62 and the move goes to 82, so the wanted centre is 79. That
    // is position 67, drawn at 78. A thumb that jumped to the mouse would be drawn at 81 and fail
    // the tolerance of 1.
    MoveTo(centre + 23);
    // The centre follows the mouse less the 3 pixels it was taken off
    // centre (within the position's truncation), it does not jump to it.
    EXPECT_LE(std::abs(slider.ThumbPixel() - (centre + 20)), 1);
    Release(centre + 23);
}

TEST_F(BitmapSliderTest, DisabledSliderIgnoresMouseAndKeys)
{
    slider.SetPos(50);
    slider.EnableWindow(FALSE);
    WindowTesting::ProcessPendingMessages();
    Press(100);
    MoveTo(110);
    Release(110);
    WindowTesting::InjectKey(VK_END);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(slider.GetPos(), 50);
    EXPECT_TRUE(frame.received.empty());
}

// The channel with the thumb's non-key pixels over it, centred on `pixel`.
QImage ExpectedSlider(int pixel)
{
    const QImage channel = LoadResourcePicture(nullptr, MAKEINTRESOURCE(kColourChannelBitmap));
    const QImage thumb = LoadResourcePicture(nullptr, MAKEINTRESOURCE(kSliderThumbBitmap));
    // Converted to RGB32 because setPixel on a palette image would take a colour index instead of
    // a colour.
    QImage expected = channel.convertToFormat(QImage::Format_RGB32);
    // The thumb's top left pixel supplies the key colour, so that pixel has to belong to the
    // transparent part.
    const QRgb key = thumb.pixel(0, 0);
    // Half of 9 truncates to 4, so centres 4 to 115 give left edges 0 to 111 and the thumb stays
    // inside the 120 pixel channel.
    const int left = pixel - thumb.width() / 2;
    for (int y = 0; y < thumb.height(); ++y) {
        for (int x = 0; x < thumb.width(); ++x) {
            if (thumb.pixel(x, y) != key)
                expected.setPixel(left + x, y, thumb.pixel(x, y));
        }
    }
    return expected;
}

// Counts the pixels that differ over the expected picture's area. The actual picture must be at
// least that large, and anything beyond the area is not compared.
int Differences(const QImage& actual, const QImage& expected)
{
    int count = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            count += ColourOf(actual.pixel(x, y)) != ColourOf(expected.pixel(x, y));
    }
    return count;
}

TEST_F(BitmapSliderTest, PaintsTheThumbOverTheChannelAtThePosition)
{
    // SetUp gave the slider the focus, so its focus frame has to be switched off or its pixels
    // would count as differences.
    slider.DrawFocusRect(FALSE, TRUE);
    for (int position : {0, 37, 100}) {
        SCOPED_TRACE(testing::Message() << "position " << position);
        slider.SetPos(position);
        WindowTesting::ProcessPendingMessages();
        const QImage painted = WindowTesting::CaptureWindow(slider);
        ASSERT_EQ(painted.size(), QSize(120, 14));
        EXPECT_EQ(Differences(painted, ExpectedSlider(slider.ThumbPixel())), 0);
    }
}

TEST_F(BitmapSliderTest, FocusFrameOnlyWhileFocusedAndSwitchedOn)
{
    slider.SetPos(50);
    WindowTesting::ProcessPendingMessages();
    // The position stays at 50 from here on, so one expected picture serves all three comparisons.
    const QImage expected = ExpectedSlider(slider.ThumbPixel());
    EXPECT_GT(Differences(WindowTesting::CaptureWindow(slider), expected), 0) << "focused: the frame shows";
    slider.DrawFocusRect(FALSE, TRUE);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(Differences(WindowTesting::CaptureWindow(slider), expected), 0);
    // Switched on again before the focus moves away, so that only the missing focus can explain
    // the missing frame.
    slider.DrawFocusRect(TRUE, TRUE);
    frame.SetFocus();
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(Differences(WindowTesting::CaptureWindow(slider), expected), 0) << "not focused: no frame";
}

}
