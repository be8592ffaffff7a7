// Runs fuzzed drawing calls on a small memory context and a source bitmap:
// fills, frames, lines with every mix, shapes, plain, stretched, keyed and
// alpha copies, with fuzzed origins and clips. Coordinates, extents and
// rectangles reach far outside both images, so every clip and every source
// lookup of the hand-written pixel loops is exercised; a read or write
// outside an image is a sanitizer error. Text is left out: it goes through
// Qt's font machinery, which the tests cover.
//
// Each operation is a 19-byte record: an opcode, then nine signed 16-bit
// little-endian parameters.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>

#include "CDC.h"

namespace {

constexpr size_t kRecordSize = 19;
constexpr int kParameters = 9;
static_assert(kRecordSize == 1 + 2 * kParameters);

int ReadInt16At(const uint8_t* data, size_t offset)
{
    return int16_t(uint16_t(data[offset]) | uint16_t(data[offset + 1]) << 8);
}

void EnsureApplication()
{
    static QGuiApplication* application = [] {
        // No display is needed, whatever the environment names.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "fuzz_window_drawing";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureApplication();
    CDC target;
    target.CreateCompatibleDC(nullptr);
    CBitmap targetBitmap;
    targetBitmap.CreateCompatibleBitmap(&target, 40, 30);
    target.SelectObject(&targetBitmap);

    QImage sprite(9, 7, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x)
            sprite.setPixel(x, y, qPremultiply(qRgba(x * 28, y * 36, 90, (x + y) * 16)));
    CBitmap spriteBitmap;
    spriteBitmap.Attach(CreateBitmapFromImage(sprite));
    CDC source;
    source.CreateCompatibleDC(nullptr);
    source.SelectObject(&spriteBitmap);

    CPen widePen(PS_SOLID, 3, RGB(1, 2, 3));
    CPen dashPen(PS_DASHDOT, 1, RGB(9, 9, 9));
    CBrush hatch;
    hatch.CreateHatchBrush(HS_DIAGCROSS, RGB(200, 100, 0));
    CBrush pattern;
    pattern.CreatePatternBrush(&spriteBitmap);

    for (size_t at = 0; at + kRecordSize <= size; at += kRecordSize) {
        int op = data[at];
        int p[kParameters];
        for (int i = 0; i < kParameters; ++i)
            p[i] = ReadInt16At(data, at + 1 + 2 * size_t(i));
        COLORREF colour = COLORREF(uint16_t(p[8])) * 0x0101u;
        RECT rect{p[0], p[1], p[2], p[3]};
        switch (op % 20) {
        case 0: target.FillSolidRect(p[0], p[1], p[2], p[3], colour); break;
        case 1: target.BitBlt(p[0], p[1], p[2], p[3], &source, p[4], p[5], SRCCOPY); break;
        case 2: target.StretchBlt(p[0], p[1], p[2], p[3], &source, p[4], p[5], p[6], p[7], op & 0x20 ? SRCINVERT : SRCCOPY); break;
        case 3: target.TransparentBlt(p[0], p[1], p[2], p[3], &source, p[4], p[5], p[6], p[7], colour); break;
        case 4: target.AlphaBlend(p[0], p[1], p[2], p[3], &source, p[4], p[5], p[6], p[7],
                                  BLENDFUNCTION{AC_SRC_OVER, 0, BYTE(p[8]), BYTE(op & 0x20 ? AC_SRC_ALPHA : 0)}); break;
        case 5: target.SetROP2(1 + (std::abs(p[0]) % 16)); break;
        case 6: target.MoveTo(p[0], p[1]); target.LineTo(p[2], p[3]); break;
        case 7: target.Rectangle(p[0], p[1], p[2], p[3]); break;
        case 8: target.Ellipse(p[0], p[1], p[2], p[3]); break;
        case 9: target.Draw3dRect(p[0], p[1], p[2], p[3], colour, ~colour); break;
        case 10: target.DrawFocusRect(&rect); break;
        case 11: target.PatBlt(p[0], p[1], p[2], p[3], op & 0x20 ? PATINVERT : DSTINVERT); break;
        case 12: target.SetViewportOrg(p[0] % 64, p[1] % 64); break;
        case 13: target.IntersectClipRect(p[0], p[1], p[2], p[3]); break;
        case 14: target.ExcludeClipRect(p[0], p[1], p[2], p[3]); break;
        case 15: target.ResetClip(); break;
        case 16: target.SetPixel(p[0], p[1], colour); target.GetPixel(p[2], p[3]); break;
        case 17: target.SelectObject(op & 0x20 ? &widePen : &dashPen); break;
        case 18: target.SelectObject(op & 0x20 ? &hatch : &pattern); target.SetBkMode(op & 0x40 ? OPAQUE : TRANSPARENT); break;
        case 19: source.BitBlt(p[0], p[1], p[2], p[3], &source, p[4], p[5], SRCCOPY); break;
        }
    }
    // The target keeps its size and an opaque alpha byte everywhere.
    target.SelectStockObject(BLACK_PEN);
    target.SelectStockObject(WHITE_BRUSH);
    BITMAP info{};
    if (targetBitmap.GetBitmap(&info) == 0 || info.bmWidth != 40 || info.bmHeight != 30)
        std::abort();
    const QImage& pixels = *BitmapPixels(targetBitmap);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(pixels.pixel(x, y)) != 255)
                std::abort();
    return 0;
}
