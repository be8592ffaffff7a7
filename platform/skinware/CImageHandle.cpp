/*
 * Pairs the lock on a skin image with its unlock, letting go of the old image before taking
 * another and on destruction.
 */
#include "CImageHandle.h"

#include "CSkinImage.h"

CImageHandle::CImageHandle(CSkinImage* image)
{
    AttachResource(image);
}

CImageHandle::~CImageHandle()
{
    DetachResource();
}

bool CImageHandle::AttachResource(CSkinImage* image)
{
    DetachResource();
    m_image = image;
    m_valid = m_image && m_image->LockResource();
    return m_valid;
}

void CImageHandle::DetachResource()
{
    if (m_image)
        m_image->UnlockResource();
    m_image = nullptr;
    m_valid = false;
}
