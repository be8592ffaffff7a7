// The keyed and alpha copies against the obvious per-pixel copy written
// here, over seeded random pictures, keys, formats, stretches, clip regions
// and targets partly outside the destination: every stored word must agree.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "EachVectorWidth.h"
#include "KeyedRegion.h"
#include "PictureBlits.h"

namespace {

bool Usable(const QImage& destination)
{
    return destination.format() == QImage::Format_ARGB32 || destination.format() == QImage::Format_RGB32;
}

QImage ReadAsStored(const QImage& source)
{
    const bool stored = source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32
        || source.format() == QImage::Format_ARGB32_Premultiplied;
    return stored ? source.copy() : source.convertToFormat(QImage::Format_ARGB32);
}

int SourceAt(int t, int targetStart, int targetLength, int sourceStart, int sourceLength)
{
    return sourceStart + int((2 * std::int64_t(t - targetStart) + 1) * sourceLength / (2 * std::int64_t(targetLength)));
}

// Calls put(pixel in the destination, source word) for each target pixel
// the copy may write.
template <class Put>
bool EachPixel(QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
               const QRegion* clip, Put put)
{
    if (!Usable(destination) || target.width() <= 0 || target.height() <= 0 || sourceRect.width() <= 0
        || sourceRect.height() <= 0 || !source.rect().contains(sourceRect))
        return false;
    const QImage before = ReadAsStored(source);
    for (int y = target.top(); y <= target.bottom(); ++y)
        for (int x = target.left(); x <= target.right(); ++x) {
            if (!destination.rect().contains(x, y) || (clip && !clip->contains(QPoint(x, y))))
                continue;
            const int sx = SourceAt(x, target.left(), target.width(), sourceRect.left(), sourceRect.width());
            const int sy = SourceAt(y, target.top(), target.height(), sourceRect.top(), sourceRect.height());
            const QRgb word = reinterpret_cast<const QRgb*>(before.constScanLine(sy))[sx];
            put(reinterpret_cast<QRgb*>(destination.scanLine(y))[x], word);
        }
    return true;
}

bool ReferenceKeyedCopy(QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
                        COLORREF key, const QRegion* clip)
{
    const QRgb forced = destination.format() == QImage::Format_RGB32 ? 0xFF000000u : 0;
    return EachPixel(destination, target, source, sourceRect, clip, [&](QRgb& pixel, QRgb word) {
        if ((word & 0x00FFFFFFu) != KeyPixel(key))
            pixel = word | forced;
    });
}

bool ReferenceAlphaBlend(QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
                         BYTE constant, bool sourceAlpha, const QRegion* clip)
{
    auto scale = [](unsigned value, unsigned factor) { return (value * factor + 127) / 255; };
    const bool opaque = destination.format() == QImage::Format_RGB32;
    return EachPixel(destination, target, source, sourceRect, clip, [&](QRgb& pixel, QRgb word) {
        // A clear word over its pixel: the pixel stays, its alpha byte too.
        if (sourceAlpha && word == 0)
            return;
        const unsigned alpha = sourceAlpha ? scale(qAlpha(word), constant) : constant;
        QRgb result = opaque ? 0xFF000000u : 0;
        for (int shift = 0; shift < 32; shift += 8) {
            unsigned value = scale((word >> shift) & 0xFF, constant) + scale((pixel >> shift) & 0xFF, 255 - alpha);
            result |= QRgb(value > 255 ? 255 : value) << shift;
        }
        pixel = result;
    });
}

// Differing stored words, as "x,y: got want" lines (at most a few).
std::string Differences(const QImage& got, const QImage& want)
{
    std::string text;
    int shown = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = reinterpret_cast<const QRgb*>(got.constScanLine(y))[x];
            const QRgb b = reinterpret_cast<const QRgb*>(want.constScanLine(y))[x];
            if (a != b && shown++ < 4)
                text += std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a) + " "
                    + std::to_string(b) + "\n";
        }
    return text;
}

struct RandomScene {
    explicit RandomScene(unsigned seed) : random(seed) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Few colours, so keys and runs of every length occur; alpha bytes of
    // 0, 255 and between.
    QImage Picture(int width, int height, QImage::Format format, const QRgb* palette, int colours)
    {
        QImage image(width, height, format);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int pick = Between(0, 2);
                const QRgb alpha = pick == 0 ? 0 : pick == 1 ? 255 : QRgb(Between(0, 255));
                row[x] = (palette[Between(0, colours - 1)] & 0x00FFFFFFu) | (alpha << 24);
            }
        }
        return image;
    }

    // Rows of runs of 1 to 12 pixels, each run of one kind: clear words
    // (0), opaque pixels, pixels of alpha 0 that still have colour, and any
    // alpha; so runs a blend can copy whole or leave alone start and end
    // anywhere within its steps of several pixels.
    QImage RunPicture(int width, int height, QImage::Format format)
    {
        QImage image(width, height, format);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width;) {
                const int kind = Between(0, 3);
                for (const int end = std::min(width, x + Between(1, 12)); x < end; ++x) {
                    const QRgb colour = QRgb(Between(0, 0xFFFFFF));
                    row[x] = kind == 0 ? 0 : kind == 1 ? colour | 0xFF000000u : kind == 2 ? colour
                                                                                    : colour | QRgb(Between(0, 255)) << 24;
                }
            }
        }
        return image;
    }

    QRect Rect(int left, int top, int maxWidth, int maxHeight)
    {
        return QRect(left, top, Between(1, maxWidth), Between(1, maxHeight));
    }

    // None, one rectangle, or a region of several.
    QRegion Clip(const QSize& size, int* kind)
    {
        *kind = Between(0, 2);
        QRegion clip;
        for (int i = 0; i < (*kind == 2 ? Between(2, 4) : 1); ++i)
            clip += Rect(Between(-5, size.width()), Between(-5, size.height()), size.width(), size.height());
        return clip;
    }

    std::mt19937 random;
};

constexpr QRgb kPalette[] = {0xFFFF00FF, 0xFF102030, 0xFFA0B0C0, 0x00000000, 0xFFFFFFFF, 0x80808080};
constexpr QImage::Format kSourceFormats[] = {QImage::Format_ARGB32, QImage::Format_RGB32,
                                             QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888};
constexpr QImage::Format kDestinationFormats[] = {QImage::Format_ARGB32, QImage::Format_RGB32};

// Sources of few colours, or with `runs`, rows of runs (RunPicture).
template <class Fast, class Reference>
void CompareOverRandomScenesAtOneWidth(unsigned seed, Fast& fast, Reference& reference, bool runs)
{
    RandomScene scene(seed);
    for (int round = 0; round < 3000; ++round) {
        const QImage::Format sourceFormat = kSourceFormats[scene.Between(0, 3)];
        const QImage::Format drawnFormat = sourceFormat == QImage::Format_RGB888 ? QImage::Format_ARGB32 : sourceFormat;
        QImage source = runs ? scene.RunPicture(scene.Between(1, 60), scene.Between(1, 30), drawnFormat)
                             : scene.Picture(scene.Between(1, 40), scene.Between(1, 40), drawnFormat, kPalette,
                                             scene.Between(1, 6));
        if (sourceFormat == QImage::Format_RGB888)
            source = source.convertToFormat(QImage::Format_RGB888);
        const QImage::Format destinationFormat = kDestinationFormats[scene.Between(0, 1)];
        const QImage before =
            scene.Picture(scene.Between(1, 50), scene.Between(1, 50), destinationFormat, kPalette + 1, 5);
        // Mostly inside the source; now and then reaching past it.
        QRect sourceRect = scene.Rect(scene.Between(0, source.width() - 1), scene.Between(0, source.height() - 1),
                                      source.width(), source.height());
        if (scene.Between(0, 9) != 0)
            sourceRect &= source.rect();
        // Same size, same width only, stretched or shrunk, placed partly
        // outside the destination.
        const int sizing = scene.Between(0, 3);
        QSize size = sizing == 0 ? sourceRect.size()
            : sizing == 1        ? QSize(sourceRect.width(), scene.Between(1, 70))
                                 : QSize(scene.Between(1, 70), scene.Between(1, 70));
        QRect target(scene.Between(-30, before.width()), scene.Between(-30, before.height()), size.width(),
                     size.height());
        int clipKind = 0;
        const QRegion clip = scene.Clip(before.size(), &clipKind);
        const QRegion* clipOrNone = clipKind == 0 ? nullptr : &clip;

        SCOPED_TRACE("round " + std::to_string(round));
        QImage got = before.copy(), want = before.copy();
        const bool gotResult = fast(scene, got, target, source, sourceRect, clipOrNone);
        // The reference takes the key or alpha the fast call picked.
        const bool wantResult = reference(want, target, source, sourceRect, clipOrNone);
        ASSERT_EQ(gotResult, wantResult);
        ASSERT_EQ(Differences(got, want), "");
    }
}

// The same scenes by the vector loops of each width.
template <class Fast, class Reference>
void CompareOverRandomScenes(unsigned seed, Fast fast, Reference reference, bool runs = false)
{
    ForEachVectorWidth([&] { CompareOverRandomScenesAtOneWidth(seed, fast, reference, runs); });
}

// The keyed copy against the plain one, with the key pickKey(scene) picks.
template <class PickKey>
void CompareKeyedCopies(unsigned seed, PickKey pickKey, bool runs)
{
    COLORREF key = 0;
    CompareOverRandomScenes(
        seed,
        [&](RandomScene& scene, QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
            const QRegion* clip) {
            key = pickKey(scene);
            return KeyedCopy(destination, target, source, sourceRect, key, clip);
        },
        [&](QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
            const QRegion* clip) { return ReferenceKeyedCopy(destination, target, source, sourceRect, key, clip); },
        runs);
}

TEST(PictureCopiesAgainstAPlainCopy, KeyedCopyAgreesPixelForPixel)
{
    // The key: one of the picture's colours, with any high byte.
    CompareKeyedCopies(
        20261218u,
        [](RandomScene& scene) {
            const QRgb pixel = kPalette[scene.Between(0, 5)];
            return (COLORREF(scene.Between(0, 255)) << 24) | RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
        },
        false);
}

// Rows of key runs and drawn runs of 1 to 12 pixels (the clear words of
// RunPicture are black, the key), as glyphs and chip faces are: keyed whole
// from a row's first run to its last, or run by run where they lie apart,
// and cut anywhere by clips and the destination's edges.
TEST(PictureCopiesAgainstAPlainCopy, KeyedCopyOfShortRunsAgreesPixelForPixel)
{
    CompareKeyedCopies(
        4711u, [](RandomScene& scene) { return COLORREF(scene.Between(0, 255)) << 24; }, true);
}

TEST(PictureCopiesAgainstAPlainCopy, AlphaBlendAgreesPixelForPixel)
{
    BYTE constant = 0;
    bool sourceAlpha = false;
    CompareOverRandomScenes(
        7u,
        [&](RandomScene& scene, QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
            const QRegion* clip) {
            const int pick = scene.Between(0, 3);
            constant = BYTE(pick == 0 ? 255 : pick == 1 ? 0 : scene.Between(0, 255));
            sourceAlpha = scene.Between(0, 1) == 1;
            return AlphaBlendCopy(destination, target, source, sourceRect, constant, sourceAlpha, clip);
        },
        [&](QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
            const QRegion* clip) {
            return ReferenceAlphaBlend(destination, target, source, sourceRect, constant, sourceAlpha, clip);
        });
}

// Pictures of clear and opaque runs, as lamps, flashes and reel symbols
// are, under every constant: copied whole, left alone or blended, and cut
// anywhere by clips and the destination's edges.
TEST(PictureCopiesAgainstAPlainCopy, AlphaBlendOverClearAndOpaqueRunsAgreesPixelForPixel)
{
    BYTE constant = 0;
    bool sourceAlpha = false;
    CompareOverRandomScenes(
        1812u,
        [&](RandomScene& scene, QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
            const QRegion* clip) {
            const int pick = scene.Between(0, 3);
            constant = BYTE(pick <= 1 ? 255 : pick == 2 ? 0 : scene.Between(1, 254));
            sourceAlpha = scene.Between(0, 3) != 0;
            return AlphaBlendCopy(destination, target, source, sourceRect, constant, sourceAlpha, clip);
        },
        [&](QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
            const QRegion* clip) {
            return ReferenceAlphaBlend(destination, target, source, sourceRect, constant, sourceAlpha, clip);
        },
        true);
}

}
