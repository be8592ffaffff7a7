// CColorSet: the lobby's colour-scheme popup. Three picture sliders (colour,
// saturation, brightness, 0 to 100 each) on a translucent panel; whenever
// one is released or moved by keyboard the popup sends the three positions,
// packed into one number, to its parent (the main frame), which stores them
// and re-tints its pictures. The popup only reads the stored positions, when
// it starts. It hides itself as soon as it loses activation.
#pragma once

#include "BitmapSlider.h"
#include "CDialog.h"
#include "GdiObjects.h"

// The message the popup sends its parent, with the packed value as lParam.
constexpr UINT kColorSetChanged = WM_USER + 2001;

// The parent's number for three slider positions.
constexpr LONG PackColorSetValue(int colour, int saturation, int brightness)
{
    return LONG(brightness * 1000000 + saturation * 1000 + colour);
}

// Where the frame keeps the positions, under HKEY_CURRENT_USER: decimal
// texts in the values IntC, IntS and IntB.
inline constexpr const WCHAR* kColorSetRegistryKey = u"Software\\Vexlorin\\JolGame\\RGB";

// The popup's dialog template and its controls.
constexpr UINT kColorSetTemplate = 324;
constexpr UINT kColourSliderId = 2050;
constexpr UINT kSaturationSliderId = 2048;
constexpr UINT kBrightnessSliderId = 2049;
// The program's bitmap resources of the sliders.
constexpr UINT kColourChannelBitmap = 328;
constexpr UINT kSaturationChannelBitmap = 329;
constexpr UINT kBrightnessChannelBitmap = 325;
constexpr UINT kSliderThumbBitmap = 327;
// The popup's constant opacity, of 255.
constexpr BYTE kColorSetOpacity = 200;

// Adds template 324 to the program's templates; called by the constructor,
// harmless when it is there already.
void RegisterColorSetTemplate();

class CColorSet : public CDialog {
public:
    // Binds template 324 and loads the background picture; the window is
    // made by Create(kColorSetTemplate, parent).
    explicit CColorSet(CWnd* parent = nullptr);
    ~CColorSet() override;

    BOOL OnInitDialog() override;

    CBitmapSlider& ColourSlider() { return m_colour; }
    CBitmapSlider& SaturationSlider() { return m_saturation; }
    CBitmapSlider& BrightnessSlider() { return m_brightness; }
    LONG PackedValue() const;

    const MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;

private:
    LRESULT OnSliderReleased(WPARAM wParam, LPARAM lParam);
    void ReadStoredPositions();

    CBitmapSlider m_colour;
    CBitmapSlider m_saturation;
    CBitmapSlider m_brightness;
    CBitmap m_background;
};
