// The colour-scheme popup: the stored positions it starts from, the packed
// value it sends the frame, its layered look and its painting.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "ColorSet.h"
#include "Global.h"
#include "RegKey.h"
#include "VirtualKeys.h"
#include "WindowShape.h"
#include "WindowTestSupport.h"

namespace {

using StoredValues = std::map<std::u16string, std::u16string>;

// Replaces the frame's stored positions: no key at all for nothing, else
// the key with these values.
void StorePositions(const std::optional<StoredValues>& values)
{
    // Deleting first keeps one case's values out of the next: without it "one value" would still
    // find IntS and IntB from "all three". The result is ignored because the key may not exist.
    RegDeleteKey(HKEY_CURRENT_USER, kColorSetRegistryKey);
    if (!values)
        return;
    CRegKey key;
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kColorSetRegistryKey), LONG(ERROR_SUCCESS));
    for (const auto& [name, text] : *values)
        ASSERT_EQ(key.SetStringValue(name.c_str(), text.c_str()), LONG(ERROR_SUCCESS));
}

// The frame with the popup placed where the frame puts it: 140 x 100 at
// (client width - 180, 40).
class ColorSetTest : public ::testing::Test {
protected:
    static constexpr int kFrameWidth = 1024;

    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame(Rect(0, 0, kFrameWidth, 720)));
        WindowTesting::ProcessPendingMessages();
    }

    void TearDown() override
    {
        // A test may already have destroyed the window or never opened the popup, so both are
        // checked. The popup goes before the frame, whose address it was given.
        if (popup && popup->GetSafeHwnd())
            popup->DestroyWindow();
        popup.reset();
        frame.DestroyWindow();
        // Leaves no key behind, so a test that stores nothing starts from the default position 50
        // on all three sliders.
        StorePositions(std::nullopt);
    }

    void OpenPopup()
    {
        popup = std::make_unique<CColorSet>(&frame);
        ASSERT_TRUE(popup->Create(kColorSetTemplate, &frame));
        popup->MoveWindow(kFrameWidth - 180, 40, 140, 100);
        popup->ShowWindow(SW_SHOW);
        popup->SetActiveWindow();
        WindowTesting::ProcessPendingMessages();

        // Discards what opening the popup sent, so that later counts cover only the test's own
        // actions.
        frame.received.clear();
    }

    FrameStandIn frame;
    std::unique_ptr<CColorSet> popup;
};

struct StoredCase {
    const char* name;
    std::optional<StoredValues> stored;
    int colour;
    int saturation;
    int brightness;
};

TEST_F(ColorSetTest, StartsFromTheStoredPositions)
{
    // A missing value gives 50, while a text without a number gives 0. Otherwise the leading
    // number counts, so " 42x" is 42. The result is clamped to 0 to 100, and a number too large
    // for an int has to end at 100 and not wrap round.
    const StoredCase cases[] = {
        {"no key", std::nullopt, 50, 50, 50},
        {"all three", StoredValues{{u"IntC", u"30"}, {u"IntS", u"60"}, {u"IntB", u"90"}}, 30, 60, 90},
        {"one value", StoredValues{{u"IntC", u"10"}}, 10, 50, 50},
        {"empty key", StoredValues{}, 50, 50, 50},
        {"texts", StoredValues{{u"IntC", u"abc"}, {u"IntS", u" 42x"}, {u"IntB", u"+7"}}, 0, 42, 7},
        {"out of range", StoredValues{{u"IntC", u"250"}, {u"IntS", u"-5"}, {u"IntB", u"99999999999999"}}, 100, 0, 100},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        StorePositions(c.stored);
        OpenPopup();
        EXPECT_EQ(popup->ColourSlider().GetPos(), c.colour);
        EXPECT_EQ(popup->SaturationSlider().GetPos(), c.saturation);
        EXPECT_EQ(popup->BrightnessSlider().GetPos(), c.brightness);
        popup->DestroyWindow();
    }
}

TEST_F(ColorSetTest, ReleasingASliderSendsThePackedValueToTheFrame)
{
    StorePositions(StoredValues{{u"IntC", u"30"}, {u"IntS", u"60"}, {u"IntB", u"90"}});
    OpenPopup();
    // Brightness * 1000000 + saturation * 1000 + colour: 90000000 + 60000 + 30. Three digits for
    // each part leave room for the largest position, 100.
    EXPECT_EQ(popup->PackedValue(), 90060030);

    CBitmapSlider& colour = popup->ColourSlider();
    // A press on the thumb's centre does not move it, so the release has to report the stored
    // positions unchanged.
    const POINT onThumb{colour.ThumbPixel(), 7};
    WindowTesting::InjectMouse(colour, WM_LBUTTONDOWN, onThumb, MK_LBUTTON);
    WindowTesting::InjectMouse(colour, WM_LBUTTONUP, onThumb);
    WindowTesting::ProcessPendingMessages();
    auto changed = frame.Of(kColorSetChanged);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].wParam, WPARAM(0));
    EXPECT_EQ(changed[0].lParam, LPARAM(90060030));

    // A key move reports at once too.
    frame.received.clear();
    // The injected key goes to the focused slider. VK_END takes brightness from 90 to 100, which
    // changes only the millions part of the packed value.
    popup->BrightnessSlider().SetFocus();
    WindowTesting::InjectKey(VK_END);
    WindowTesting::ProcessPendingMessages();
    changed = frame.Of(kColorSetChanged);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].lParam, LPARAM(100060030));

    // Sent directly to read the handler's return value, which input through the slider would not
    // show.
    EXPECT_EQ(popup->SendMessage(kSliderMoved, kColourSliderId, 30), 1);
}

TEST_F(ColorSetTest, DraggingAloneDoesNotRetintTheFrame)
{
    OpenPopup();
    CBitmapSlider& saturation = popup->SaturationSlider();
    WindowTesting::InjectMouse(saturation, WM_LBUTTONDOWN, POINT{saturation.ThumbPixel(), 7}, MK_LBUTTON);
    WindowTesting::InjectMouse(saturation, WM_MOUSEMOVE, POINT{110, 7}, MK_LBUTTON);
    WindowTesting::ProcessPendingMessages();
    // The mouse button is still down here: movement alone must send nothing, and the release below
    // sends the single change.
    EXPECT_TRUE(frame.Of(kColorSetChanged).empty());
    WindowTesting::InjectMouse(saturation, WM_LBUTTONUP, POINT{110, 7});
    WindowTesting::ProcessPendingMessages();
    ASSERT_EQ(frame.Of(kColorSetChanged).size(), 1u);
    // The saturation is read back from the slider, so the test does not depend on which position
    // pixel 110 gives. The other two are still at their default 50.
    EXPECT_EQ(frame.Of(kColorSetChanged)[0].lParam, LPARAM(PackColorSetValue(50, saturation.GetPos(), 50)));
}

TEST_F(ColorSetTest, IsLayeredWithOpacity200)
{
    OpenPopup();
    EXPECT_TRUE(popup->GetExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(GetWindowOpacity(*popup), kColorSetOpacity);
}

TEST_F(ColorSetTest, HidesWhenItLosesActivation)
{
    OpenPopup();
    ASSERT_TRUE(popup->IsWindowVisible());
    // Activating the frame takes the activation away from the popup, which is what has to hide it.
    frame.SetActiveWindow();
    WindowTesting::ProcessPendingMessages();
    EXPECT_FALSE(popup->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(*popup)) << "hidden, not destroyed: the frame shows it again";
}

TEST_F(ColorSetTest, PaintsTheBackgroundWithoutItsKeyColour)
{
    OpenPopup();
    const CString path = CGlobal::instance().GetUserPath(u"Images/Hall/") + u"ColorSetBack.bmp";
    const QImage background(QString::fromStdU16String(std::u16string(path.GetString())));
    ASSERT_EQ(background.size(), QSize(140, 100)) << "the default skin's picture beside the test program";
    const QImage painted = WindowTesting::CaptureWindow(*popup);
    ASSERT_EQ(painted.size(), QSize(140, 100));

    const COLORREF magenta = RGB(255, 0, 255);
    int differences = 0;
    int keyPixels = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 140; ++x) {
            const COLORREF shown = ColourOf(painted.pixel(x, y));
            const COLORREF picture = ColourOf(background.pixel(x, y));
            // Key pixels are counted over the whole popup, sliders included, since the key colour
            // may not show anywhere.
            keyPixels += shown == magenta;
            // Gives a child where one covers the point and the popup itself where none does.
            // Pixels under a slider are left out of the comparison because the slider paints them.
            CWnd* under = popup->ChildWindowFromPoint(POINT{x, y});
            if (picture != magenta && (!under || under == popup.get()))
                differences += shown != picture;
        }
    }
    EXPECT_EQ(keyPixels, 0);
    EXPECT_EQ(differences, 0);
}

}
