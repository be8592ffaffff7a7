// A loaded picture made ready for drawing through a device context: its
// pixels as loaded (key colours and alpha bytes untouched, for opaque and
// keyed copies) and, for pictures with alpha, a premultiplied copy for
// alpha blending. Each copy sits selected in a memory context of its own,
// made once: a table draws hundreds of pictures a frame, and a context made
// and selected for every one of them cost more than many of the copies.
#pragma once

#include <functional>
#include <memory>

#include <QImage>

#include "CDC.h"
#include "GdiObjects.h"

class PictureSurface {
public:
    // Null when the picture is null or its bitmaps could not be made.
    static std::unique_ptr<PictureSurface> From(const QImage& picture);
    ~PictureSurface();
    PictureSurface(const PictureSurface&) = delete;
    PictureSurface& operator=(const PictureSurface&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Some pixel is not fully opaque.
    bool HasAlpha() const { return m_blended != nullptr; }

    // Runs `draw` with a memory context compatible with `target` that holds
    // the stored pixels (or, with `blended`, the premultiplied ones); its result.
    BOOL DrawFrom(CDC* target, const std::function<BOOL(CDC& source)>& draw, bool blended = false) const;

private:
    PictureSurface() = default;

    int m_width = 0;
    int m_height = 0;
    HBITMAP m_stored = nullptr;
    HBITMAP m_blended = nullptr;
    // Only ever a copy's source: the drawing calls read them and change nothing.
    mutable CDC m_storedSource;
    mutable CDC m_blendedSource;
};
