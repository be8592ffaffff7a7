#include "MemDC.h"

CMemDC::CMemDC(CDC* target, const RECT* rect, bool copyBackground) : m_target(target)
{
    if (rect)
        m_rect = *rect;
    else
        m_target->GetClipBox(&m_rect);

    CreateCompatibleDC(m_target);
    m_bitmap.CreateCompatibleBitmap(m_target, m_rect.Width(), m_rect.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    // The layer's contexts map one logical unit to one pixel, so moving the
    // origin is all it takes for the caller to keep drawing in the target's
    // coordinates.
    SetViewportOrg(-m_rect.left, -m_rect.top);

    if (copyBackground)
        BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_target, m_rect.left, m_rect.top, SRCCOPY);
    else
        FillSolidRect(&m_rect, m_target->GetBkColor());
}

CMemDC::~CMemDC()
{
    m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                     SRCCOPY);
    SelectObject(m_oldBitmap);
}
