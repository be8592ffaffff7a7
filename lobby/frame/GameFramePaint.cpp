// The frame's skin: the seven tintable pictures and the logo, the player's
// information block and face, and the colour scheme that re-tints them.
#include "GameFrame.h"

#include <string_view>

#include "CDC.h"
#include "Gdiplus.h"
#include "RegKey.h"
#include "WindowApi.h"

#include "CSkinAttribute.h"
#include "Global.h"
#include "IniFile.h"

#include "FrameColourScheme.h"
#include "GlobalUnits.h"
#include "IGameRankManager.h"
#include "IUserFaceRes.h"
#include "ImageColorAdjustBitmap.h"
#include "LobbyGlobals.h"

namespace {

constexpr COLORREF kInformationText = RGB(255, 255, 255);
constexpr POINT kFacePosition{31, 125};
constexpr int kInformationX = 170;

// The skin pictures in their order of TintIndex; the six that are also
// held as skin images for their sizes come first, the panel head last but
// one.
constexpr const WCHAR* kTintablePictures[] = {
    u"GMLIST/FRAME_TL.bmp", u"GMLIST/FRAME_TM.bmp", u"GMLIST/FRAME_TR.bmp",   u"GMLIST/FRAME_L.bmp",
    u"GMLIST/FRAME_R.bmp",  u"GMLIST/hallmyself.bmp", u"GMLIST/GAMELIST_TR.bmp",
};

CString HallSkinFile(const WCHAR* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

// A text field of a record, up to its terminator or its end.
template <size_t N>
CString FieldText(const WCHAR (&field)[N])
{
    const std::u16string_view text(field, N);
    // When the field has no terminator, find gives npos and substr keeps all N characters, so
    // nothing past the array is read.
    return CString(text.substr(0, text.find(u'\0')));
}

}

// Fills three stores from the Hall skin: the images in m_skin, which OnPaint uses for sizes, the
// logo, and the tintable pictures with their sources. The sources stay unmodified afterwards,
// because MakeTintedCopies starts from them each time.
void CGameFrame::LoadSkinPictures()
{
    // Maps each skin slot to the tint picture with the same file. The order of this list must
    // follow the skin slots, while kTintablePictures follows TintIndex.
    const TintIndex skinOfTint[SkinCount] = {TintTL, TintTM, TintTR, TintL, TintR, TintListBand};
    for (int i = 0; i < SkinCount; ++i)
        m_skin[size_t(i)].SetLoadInfo(HallSkinFile(kTintablePictures[skinOfTint[i]]), true);
    m_logo.LoadImage(HallSkinFile(u"GameLogo.png"));
    for (int i = 0; i < TintCount; ++i) {
        TintablePicture& picture = m_tintable[size_t(i)];
        picture.source = std::make_unique<Gdiplus::Bitmap>(HallSkinFile(kTintablePictures[i]).GetString());
        // The size is kept beside the picture. A width or height of zero makes MakeTintedCopies
        // and DrawTinted pass the picture over.
        picture.width = INT(picture.source->GetWidth());
        picture.height = INT(picture.source->GetHeight());
    }
    // With all three values at zero nothing is re-coloured, but ARGB sources still get their
    // 24-bit copy before the first paint.
    MakeTintedCopies(0, 0, 0);
}

// Rebuilds the tinted copies from the untouched sources. Because an earlier tinted copy is never
// the input, repeated colour changes do not add up: a hue shift of 10 followed by one of 20 gives
// 20, not 30.
void CGameFrame::MakeTintedCopies(int hueShift, int saturation, int lightness)
{
    const bool tint = hueShift != 0 || saturation != 0 || lightness != 0;
    for (TintablePicture& picture : m_tintable) {
        // Dropped before the checks below, so that a picture they skip is drawn from its source
        // and not from an outdated copy.
        picture.tinted.reset();
        if (picture.width <= 0 || picture.height <= 0)
            continue;
        // Untinted, an opaque picture draws the pixels it was loaded with:
        // no copy of it is kept.
        if (!tint && picture.source->GetPixelFormat() != Gdiplus::PixelFormat32bppARGB)
            continue;
        // The 24-bit format has no alpha channel, so the copy of an ARGB picture is drawn opaque.
        // That is why such a picture gets a copy even without a tint.
        picture.tinted.reset(
            picture.source->Clone(0, 0, picture.width, picture.height, Gdiplus::PixelFormat24bppRGB));
        if (picture.tinted && tint)
            AdjustBitmapColor(*picture.tinted, hueShift, saturation, lightness);
    }
}

// Stretches the picture to the given rectangle, taking the tinted copy when there is one and the
// source otherwise.
void CGameFrame::DrawTinted(Gdiplus::Graphics& graphics, TintIndex index, int x, int y, int width, int height)
{
    const TintablePicture& picture = m_tintable[size_t(index)];
    if (picture.width <= 0 || picture.height <= 0)
        return;
    if (Gdiplus::Bitmap* drawn = picture.tinted ? picture.tinted.get() : picture.source.get())
        graphics.DrawImage(drawn, Gdiplus::Rect(x, y, width, height));
}

BOOL CGameFrame::OnEraseBkgnd(CDC*)
{
    // The paint covers the frame.
    return TRUE;
}

// Paints the whole client area from back to front; later pictures cover the overrun of earlier
// ones, so the order of the calls matters.
void CGameFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    CRect splitter;
    m_Splitter.GetWindowRect(&splitter);
    // GetWindowRect gives screen coordinates, while everything below is drawn in client
    // coordinates.
    ScreenToClient(&splitter);

    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    const TintablePicture& topLeft = m_tintable[TintTL];
    const int topRightHeight = m_tintable[TintTR].height;
    DrawTinted(graphics, TintTL, 0, 0, topLeft.width, topLeft.height);
    m_logo.DrawImage(&dc, 0, 0);
    // The width leaves out only the right corner, so the strip runs on beneath it. With a client
    // 1000 wide and corners of 300 and 200, it spans 300 to 1100, and the right corner drawn next
    // covers 800 to 1000.
    DrawTinted(graphics, TintTM, m_skin[SkinTL].GetWidth(), 0, width - m_skin[SkinTR].GetWidth(),
               m_skin[SkinTL].GetHeight());
    DrawTinted(graphics, TintTR, width - m_skin[SkinTR].GetWidth(), 0, m_skin[SkinTR].GetWidth(),
               m_skin[SkinTR].GetHeight());
    // The band starts at the splitter but is given the full client width, so its end lies beyond
    // the right edge and is clipped.
    DrawTinted(graphics, TintListBand, splitter.right, kFrameContentTop, width, 25);
    // Starts below the top-right corner's height, not the top-left's, and ends 5 pixels past the
    // bottom of the client area.
    DrawTinted(graphics, TintL, 0, topRightHeight, m_skin[SkinL].GetWidth(), height + 5 - topRightHeight);
    // The right border is drawn as wide as the top-left corner; the skin's
    // right border is uniform across, so only its first columns show.
    DrawTinted(graphics, TintR, width - m_skin[SkinR].GetWidth(), topRightHeight, m_skin[SkinTL].GetWidth(),
               height - topRightHeight);
    // With the list panel shown, the band is continued over the panel up to the splitter, and the
    // head is then drawn at its left end.
    if (!m_bHideList) {
        const TintablePicture& head = m_tintable[TintPanelHead];
        DrawTinted(graphics, TintListBand, head.width, kFrameContentTop, splitter.right - head.width, head.height);
        DrawTinted(graphics, TintPanelHead, kPanelHeadLeft, kFrameContentTop, head.width, head.height);
    }
    if (g_GlobalUnits.IsLoggedOn()) {
        DrawUserInformation(dc);
        DrawUserFace(dc);
    }
}

// Writes four lines: account, game id, coins and charm. The labels are read from skin.ini at each
// call, with the built-in texts as defaults.
void CGameFrame::DrawUserInformation(CDC& dc)
{
    const tagLobbyUser& user = g_GlobalUnits.GetUserRecord();
    const CINIFile skin(CINIFile::GetAppPath() + u"Images\\skin.ini");
    const CString userLabel = skin.GetKeyVal(u"CONFIG", u"USER_NAME", u"用户名：");
    const CString idLabel = skin.GetKeyVal(u"CONFIG", u"ID_NAME", u"ID  号：");
    const CString charmLabel = skin.GetKeyVal(u"CONFIG", u"LOVINILESS_NAME", u"魅  力：");

    dc.SetBkMode(TRANSPARENT);
    CFont* previous = nullptr;
    // previous stays null when there is no default font; the text then uses the font already in
    // the DC, and nothing is restored at the end.
    if (CFont* font = CSkinAttribute::GetDefaultFont())
        previous = dc.SelectObject(font);
    dc.SetTextColor(kInformationText);

    CString line;
    line.Format(u"%s%s", userLabel.GetString(), FieldText(user.account).GetString());
    dc.TextOut(kInformationX, 135, line);
    line.Format(u"%s%ld ", idLabel.GetString(), LONG(user.gameId));
    dc.TextOut(kInformationX, 163, line);
    line.Format(u"%s：%I64d ", g_GlobalUnits.GetMoneyName(), user.gameCoins);
    dc.TextOut(kInformationX, 191, line);
    line.Format(u"%s%ld", charmLabel.GetString(), LONG(user.charmValue));
    dc.TextOut(kInformationX, 219, line);
    if (previous)
        dc.SelectObject(previous);
}

void CGameFrame::DrawUserFace(CDC& dc)
{
    const tagLobbyUser& user = g_GlobalUnits.GetUserRecord();
    const bool female = user.gender != 0;
    const CString folder = CINIFile::GetAppPath();
    // A missing entry counts as 2, the face chosen by rank. 3 takes the simple picture by gender,
    // and any other value the PNG by gender.
    const int faceType =
        CINIFile(folder + u"Images\\skin.ini").GetKeyVal(u"HALL", u"SHOW_FACETYPE", 2);
    IUserFaceRes* faces = g_GlobalUnits.GetUserFaceRes();
    CString path;
    if (faceType == 2) {
        IGameRankManager* ranks = g_GlobalUnits.GetGameRankManager();
        // The player's coins decide the cell of the face file; without a rank manager cell 0 is
        // used.
        const int cell = ranks ? ranks->GetRankIndex(0, 2, user.gameCoins) : 0;
        path.Format(u"%sImages/Room/Logo/USER_FACE.bmp", folder.GetString());
        if (faces)
            faces->PaintFaceFile(&dc, kFacePosition.x, kFacePosition.y, path, cell);
    } else if (faceType == 3) {
        path.Format(u"%sImages/Room/Simple/%s/logo.bmp", folder.GetString(), female ? u"girl" : u"boy");
        if (faces)
            faces->PaintFaceFile(&dc, kFacePosition.x, kFacePosition.y, path, -1);
    } else {
        path.Format(u"%sImages/Room/Logo/%s.png", folder.GetString(), female ? u"girl2" : u"boy2");
        if (m_facePicture.LoadImage(path))
            m_facePicture.DrawImage(&dc, kFacePosition.x, kFacePosition.y);
    }
}

// Stores the new colour value, saves its slider positions and re-colours the plaza page and the
// splitter at once. The frame's own pictures wait for kRetintTimer.
LRESULT CGameFrame::OnColorChanged(WPARAM, LPARAM lParam)
{
    m_lColourValue = LONGLONG(LONG(lParam));
    const ColourSliderValues sliders = SliderValuesOfColourValue(m_lColourValue);
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, kColorSetRegistryKey) == ERROR_SUCCESS) {
        const struct {
            const WCHAR* name;
            LONGLONG value;
        } values[] = {{u"IntC", sliders.colour}, {u"IntB", sliders.brightness}, {u"IntS", sliders.saturation}};
        for (const auto& v : values) {
            CString text;
            // The registry holds the slider values as decimal text, not as DWORDs.
            text.Format(u"%I64d", v.value);
            key.SetStringValue(v.name, text);
        }
    }
    const FrameTint tint = TintOfColourValue(m_lColourValue);
    // Mind the argument order: lightness comes before saturation here, but after it in ApplyColor
    // and MakeTintedCopies.
    m_PlazaViewItem.SetSkinColor(tint.hueShift, tint.lightness, tint.saturation);
    m_Splitter.ApplyColor(tint.hueShift, tint.saturation, tint.lightness);
    SetTimer(kColourSettleTimer, kColourSettleDelay);
    // Setting a timer that is already running restarts it, so a quick series of changes re-tints
    // the pictures once, after the last of them.
    SetTimer(kRetintTimer, kRetintDelay);
    UpdateWebViewWindow();
    return 0;
}

void CGameFrame::OnTimer(UINT_PTR id)
{
    if (id == kRetintTimer) {
        const FrameTint tint = TintOfColourValue(m_lColourValue);
        if (!tint.IsNeutral()) {
            MakeTintedCopies(tint.hueShift, tint.saturation, tint.lightness);
            Invalidate(TRUE);
        }
        UpdateWebViewWindow();
        // Window timers repeat until they are killed; this makes the re-tint happen once per
        // change.
        KillTimer(kRetintTimer);
        return;
    }
    if (id == kColourSettleTimer) {
        KillTimer(kColourSettleTimer);
        return;
    }
    CWnd::OnTimer(id);
}

void CGameFrame::UpdateWebViewWindow()
{
    // UpdateWindow paints a pending update region immediately instead of waiting for the message
    // loop.
    if (HWND web = m_PlazaViewItem.GetWebViewWindow())
        ::UpdateWindow(web);
}

void CGameFrame::ToggleColorPopup()
{
    // The popup is made at first use, and made again if its window has been destroyed since.
    if (!m_pColorSet || !m_pColorSet->GetSafeHwnd()) {
        m_pColorSet = std::make_unique<CColorSet>(this);
        m_pColorSet->Create(kColorSetTemplate, this);
    }
    if (m_pColorSet->IsWindowVisible()) {
        m_pColorSet->ShowWindow(SW_HIDE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    // The popup is a window of its own: its place is given on the screen,
    // under the frame's colour button.
    POINT at{client.Width() - 180, 40};
    ClientToScreen(&at);
    // SWP_NOZORDER makes the null insert-after handle ignored, and SWP_SHOWWINDOW shows the popup
    // in the same call.
    m_pColorSet->SetWindowPos(static_cast<HWND>(nullptr), at.x, at.y, 140, 100, SWP_NOZORDER | SWP_SHOWWINDOW);
}
