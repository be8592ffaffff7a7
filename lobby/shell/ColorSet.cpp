/*
 * Turns three sliders into one number for the parent frame. The constructor registers the dialog
 * template and loads the background; OnInitDialog binds the sliders to their controls, gives them
 * pictures and a middle position, then applies the stored ones. Applying them uses SetPos, which
 * posts nothing, so opening the popup does not report a change. Afterwards each kSliderMoved leads
 * to one packed value sent to the parent, and losing activation hides the window.
 */
#include "ColorSet.h"

#include <climits>
#include <mutex>

#include "CDC.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "Global.h"
#include "ProgramResources.h"
#include "RegKey.h"
#include "WindowRegions.h"
#include "WindowStyles.h"

namespace {

// The positions are stored as decimal texts; like the platform's text to
// number conversion this reads an optional sign and the leading digits,
// gives 0 for a text without digits, and stops at the first other character.
// Values far outside the sliders' range are held at the int limits.
int DecimalValue(const CString& text)
{
    const WCHAR* at = text.GetString();
    while (*at == u' ' || *at == u'\t')
        ++at;
    bool negative = false;
    if (*at == u'+' || *at == u'-')
        negative = *at++ == u'-';
    long long value = 0;
    // The limit is tested after each digit, so the value cannot outgrow 64 bits however long the
    // text is. The text -12x gives -12, and 5000000000 gives INT_MAX, which SetPos then clamps to
    // 100.
    for (; *at >= u'0' && *at <= u'9'; ++at) {
        value = value * 10 + (*at - u'0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

// The stored position of one slider; the slider keeps its place when the
// value is missing.
void ReadPosition(CRegKey& key, const WCHAR* name, CBitmapSlider& slider)
{
    CString text;
    if (key.QueryStringValue(name, text) == ERROR_SUCCESS)
        slider.SetPos(DecimalValue(text));
}

// Three slider tracks, 120 x 14 pixels once their pictures are set, on a
// 140 x 100 panel (宋体 9: 1.5 pixels per dialog unit both ways).
DialogTemplate ColorSetLayout()
{
    const DWORD slider = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    return DialogTemplate{
        .style = WS_POPUP | DS_SETFONT,
        .width = 93,
        .height = 67,
        .caption = u"",
        .faceName = u"宋体",
        .pointSize = 9,
        .items = {
            {u"msctls_trackbar32", kColourSliderId, u"", slider, 0, {7, 10, 87, 19}},
            {u"msctls_trackbar32", kSaturationSliderId, u"", slider, 0, {7, 29, 87, 38}},
            {u"msctls_trackbar32", kBrightnessSliderId, u"", slider, 0, {7, 48, 87, 57}},
        }};
}

}

void RegisterColorSetTemplate()
{
    static std::once_flag registered;
    // One registration serves every popup made, even from several threads.
    std::call_once(registered, [] { RegisterDialogTemplate(kColorSetTemplate, ColorSetLayout()); });
}

CColorSet::CColorSet(CWnd* parent) : CDialog(kColorSetTemplate, parent)
{
    RegisterColorSetTemplate();
    const CString path = CGlobal::instance().GetUserPath(u"Images/Hall/") + u"ColorSetBack.bmp";
    // A picture that cannot be loaded leaves m_background without a handle, and OnPaint then draws
    // nothing.
    m_background.Attach(static_cast<HBITMAP>(LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
}

CColorSet::~CColorSet() = default;

const MessageMap* CColorSet::GetMessageMap() const
{
    // Only kSliderMoved is mapped, so a drag reports nothing to the frame until the button is
    // released.
    static const MessageMap map(CDialog::GetMessageMap(), {
        Route::Message(kSliderMoved, &CColorSet::OnSliderReleased),
    });
    return &map;
}

BOOL CColorSet::OnInitDialog()
{
    CDialog::OnInitDialog();

    const struct {
        CBitmapSlider& slider;
        UINT id;
        UINT channel;
    } sliders[] = {
        {m_colour, kColourSliderId, kColourChannelBitmap},
        {m_saturation, kSaturationSliderId, kSaturationChannelBitmap},
        {m_brightness, kBrightnessSliderId, kBrightnessChannelBitmap},
    };
    for (const auto& entry : sliders) {
        // Subclassing comes first: SetBitmapChannel resizes the control only once the slider has
        // its window.
        entry.slider.SubclassDlgItem(entry.id, this);
        entry.slider.SetBitmapChannel(entry.channel, 0, FALSE);
        entry.slider.SetBitmapThumb(kSliderThumbBitmap, 0, TRUE, kKeyFromTopLeft);
        entry.slider.DrawFocusRect(FALSE);
        entry.slider.SetPos(50);
    }
    // Comes after the loop, or its 50 would overwrite the stored places.
    ReadStoredPositions();

    ModifyStyleEx(0, WS_EX_LAYERED);
    // Needs the layered style set just before; without it the call fails and the panel stays
    // opaque.
    SetLayeredWindowAttributes(m_hWnd, 0, kColorSetOpacity, LWA_ALPHA);
    return TRUE;
}

void CColorSet::ReadStoredPositions()
{
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, kColorSetRegistryKey, KEY_READ) != ERROR_SUCCESS)
        return;
    ReadPosition(key, u"IntC", m_colour);
    ReadPosition(key, u"IntB", m_brightness);
    ReadPosition(key, u"IntS", m_saturation);
}

// Each position is at most 100 and gets three decimal digits: colour 50, saturation 60 and
// brightness 70 pack to 70060050.
LONG CColorSet::PackedValue() const
{
    return PackColorSetValue(m_colour.GetPos(), m_saturation.GetPos(), m_brightness.GetPos());
}

LRESULT CColorSet::OnSliderReleased(WPARAM, LPARAM)
{
    // Sent, so the parent has dealt with the value before this returns. All three sliders are read
    // afresh, whichever one posted.
    if (CWnd* parent = GetParent())
        parent->SendMessage(kColorSetChanged, 0, LPARAM(PackedValue()));
    return 1;
}

void CColorSet::OnPaint()
{
    CPaintDC dc(this);
    BITMAP info{};
    if (!m_background.GetSafeHandle() || !m_background.GetBitmap(&info))
        return;
    CRect client;
    GetClientRect(&client);
    CDC picture;
    picture.CreateCompatibleDC(&dc);
    CBitmap* old = picture.SelectObject(&m_background);
    dc.TransparentBlt(0, 0, client.Width(), client.Height(), &picture, 0, 0, info.bmWidth, info.bmHeight,
                      RGB(255, 0, 255));
    picture.SelectObject(old);
}

void CColorSet::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CDialog::OnActivate(state, other, minimized);
    // Hidden rather than destroyed, so the sliders keep their places for the next showing.
    if (state == WA_INACTIVE)
        ShowWindow(SW_HIDE);
}
