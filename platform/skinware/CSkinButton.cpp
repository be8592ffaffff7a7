/*
 * Draws a push button from one cell of a picture strip, with the caption on top. UsePicture stores
 * a picture that loaded and, once there is a window, makes the button owner-drawn and sizes it;
 * the mouse and enable handlers keep m_hover up to date and ask for repaints. WM_DRAWITEM comes
 * back from the parent through OnChildNotify, and DrawButton picks the cell from the item state
 * and m_hover.
 */
#include "CSkinButton.h"

#include "CDC.h"
#include "CSkinAttribute.h"
#include "DeferredPicture.h"
#include "ProgramResources.h"
#include "WindowApi.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);

}

// Constructor and destructor are defined here because the header only forward-declares
// DeferredPicture, and deleting the unique_ptr's object needs the full type.
CSkinButton::CSkinButton() = default;
CSkinButton::~CSkinButton() = default;

BOOL CSkinButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // BS_OWNERDRAW is a value of the type field, not a flag of its own, so the caller's button
    // type is cleared before it is put in.
    if (!CButton::Create(caption, (style & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, parent, id))
        return FALSE;
    // A picture set before the window existed could not size it then, so that is made up for here.
    if (m_picture && !m_stretch)
        FitToPicture();
    return TRUE;
}

bool CSkinButton::SetButtonImage(LPCTSTR path, bool stretch)
{
    if (!path || !*path)
        return false;
    return UsePicture(DeferredPicture::FromFile(path), stretch);
}

bool CSkinButton::SetButtonImage(UINT resourceId, HINSTANCE instance, bool stretch)
{
    // MAKEINTRESOURCE carries 16 bits; without this check an id of 0x10001 would be cut to 1 and
    // name another picture.
    if (resourceId == 0 || resourceId > 0xFFFF)
        return false;
    return UsePicture(DeferredPicture::FromImage(LoadResourcePicture(instance, MAKEINTRESOURCE(WORD(resourceId)))),
                      stretch);
}

bool CSkinButton::UsePicture(std::unique_ptr<DeferredPicture> picture, bool stretch)
{
    if (!picture)
        return false;
    m_picture = std::move(picture);
    m_stretch = stretch;
    if (m_hWnd) {
        // A template button bound to this object becomes owner-drawn here.
        if ((GetButtonStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
            SetButtonStyle(BS_OWNERDRAW, FALSE);
        if (!m_stretch)
            FitToPicture();
        Invalidate(FALSE);
    }
    return true;
}

// Needs both a window and a picture; UsePicture and Create check for them first. A strip 320 by 30
// gives a button of 80 by 30.
void CSkinButton::FitToPicture()
{
    int width = m_picture->Width() / CellCount;
    SetWindowPos(static_cast<const CWnd*>(nullptr), 0, 0, width, m_picture->Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSkinButton::SetTextColor(COLORREF colour)
{
    m_textColour = colour;
    // Black is 0, the same as the field's starting value, so a separate flag tells a chosen black
    // from no choice.
    m_textColourSet = true;
    if (m_hWnd)
        Invalidate(FALSE);
}

BOOL CSkinButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CButton::OnChildNotify(message, wParam, lParam, result);
    DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    if (result)
        *result = TRUE;
    return TRUE;
}

void CSkinButton::OnMouseMove(UINT flags, CPoint point)
{
    // TME_LEAVE reports one leave and then ends, so tracking is requested again on each entry. The
    // flag also limits repainting to the first move over the button.
    if (!m_hover) {
        m_hover = true;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        Invalidate(FALSE);
    }
    CButton::OnMouseMove(flags, point);
}

void CSkinButton::OnMouseLeave()
{
    if (m_hover) {
        m_hover = false;
        Invalidate(FALSE);
    }
    CButton::OnMouseLeave();
}

void CSkinButton::OnEnable(BOOL enable)
{
    // A disabled window gets no mouse input, so the hover state is dropped here; otherwise the
    // button could show the hover cell when it is enabled again.
    if (!enable)
        m_hover = false;
    CButton::OnEnable(enable);
}

void CSkinButton::DrawButton(const DRAWITEMSTRUCT& item)
{
    CDC* dc = CDC::FromHandle(item.hDC);
    if (!dc)
        return;
    const RECT& area = item.rcItem;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    // Disabled wins over pressed, and pressed over hover. In a strip 320 wide a pressed button
    // reads 80 pixels from x = 160; when the width does not divide by four, the columns left over
    // at the right are not drawn.
    Cell cell = disabled ? CellDisabled : pressed ? CellPressed : m_hover ? CellHover : CellNormal;

    // The context starts with the parent's pixels, so what the picture
    // leaves out shows the parent.
    if (const PictureSurface* picture = m_picture ? m_picture->Surface() : nullptr) {
        const int cellWidth = picture->Width() / CellCount;
        const int sourceX = cellWidth * int(cell);
        const int drawWidth = m_stretch ? width : cellWidth;
        const int drawHeight = m_stretch ? height : picture->Height();
        // A picture with alpha is blended by its own per-pixel transparency; one without it leaves
        // out the magenta pixels instead.
        if (picture->HasAlpha()) {
            BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            picture->DrawFrom(
                dc,
                [&](CDC& source) {
                    return dc->AlphaBlend(area.left, area.top, drawWidth, drawHeight, &source, sourceX, 0, cellWidth,
                                          picture->Height(), blend);
                },
                true);
        } else {
            picture->DrawFrom(dc, [&](CDC& source) {
                return dc->TransparentBlt(area.left, area.top, drawWidth, drawHeight, &source, sourceX, 0, cellWidth,
                                          picture->Height(), kKey);
            });
        }
    }

    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty())
        return;
    const SkinLook& look = CSkinAttribute::Look();
    CFont* font = GetFont();
    if (!font)
        font = CSkinAttribute::GetDefaultFont();
    CFont* previousFont = font ? dc->SelectObject(font) : nullptr;
    int previousMode = dc->SetBkMode(TRANSPARENT);
    // The colour given to SetTextColor does not apply while the button is disabled.
    COLORREF previousColour =
        dc->SetTextColor(disabled ? look.disabledText : m_textColourSet ? m_textColour : look.text);
    // The caption moves one pixel right and down with the press; a copy is shifted because area
    // belongs to the draw item.
    RECT textArea = area;
    if (pressed)
        ::OffsetRect(&textArea, 1, 1);
    dc->DrawText(caption, &textArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(previousColour);
    dc->SetBkMode(previousMode);
    if (previousFont)
        dc->SelectObject(previousFont);
}
