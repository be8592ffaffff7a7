// CImageHandle: keeps a skin image's picture loaded while the handle lives,
// so several draws in a row decode it once.
//
// What the programs call: CImageHandle(&image), AttachResource(&image),
// DetachResource(), IsResourceValid(), GetImage().
#pragma once

class CSkinImage;

class CImageHandle {
public:
    explicit CImageHandle(CSkinImage* image = nullptr);
    ~CImageHandle();
    CImageHandle(const CImageHandle&) = delete;
    CImageHandle& operator=(const CImageHandle&) = delete;

    // Holds `image` (letting go of the one held before); true when its
    // picture loaded.
    bool AttachResource(CSkinImage* image);
    void DetachResource();
    // An image is held and its picture loaded.
    bool IsResourceValid() const { return m_image && m_valid; }
    CSkinImage* GetImage() const { return m_image; }

private:
    CSkinImage* m_image = nullptr;
    bool m_valid = false;
};
