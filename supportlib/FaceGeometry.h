// Where each face lies in the library's face strip (bitmap 8000: 1600 x 32
// pixels, face f in the 40-pixel column at x = 40 f) and in a face picture
// file, and the sizes faces are drawn at.
#pragma once

#include "Geometry.h"
#include "WinTypes.h"

constexpr int kFaceStripWidth = 1600;
constexpr int kFaceColumnWidth = 40;
constexpr int kLargeFaceSize = 40;
constexpr int kSmallFaceSize = 16;

// The number of faces a strip of that width holds.
constexpr WORD FaceCountOfStrip(int stripWidth)
{
    return static_cast<WORD>(stripWidth / kFaceColumnWidth);
}

// A face number the strip does not hold draws face 0.
constexpr WORD ClampFace(WORD face, WORD faceCount)
{
    return face < faceCount ? face : 0;
}

// The strip area a large face is drawn from.
constexpr RECT LargeFaceSource(WORD face, WORD faceCount)
{
    const LONG left = kLargeFaceSize * ClampFace(face, faceCount);
    return RECT{left, 0, left + kLargeFaceSize, kLargeFaceSize};
}

// The strip area a small face is drawn from: small faces step through the
// strip by their own width.
constexpr RECT SmallFaceSource(WORD face, WORD faceCount)
{
    const LONG left = kSmallFaceSize * ClampFace(face, faceCount);
    return RECT{left, 0, left + kSmallFaceSize, kSmallFaceSize};
}

// The area of a face picture file drawn for a cell: the whole picture for a
// negative cell, else the 40-pixel column of the cell at full height.
constexpr RECT FaceFileSource(int cell, SIZE picture)
{
    if (cell < 0)
        return RECT{0, 0, picture.cx, picture.cy};
    const LONG left = kFaceColumnWidth * cell;
    return RECT{left, 0, left + kFaceColumnWidth, picture.cy};
}
