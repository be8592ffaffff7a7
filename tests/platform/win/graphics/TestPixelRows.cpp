// Rows copied whole: short rows by the vectors, long rows copied as they
// are by whichever move the processor was found to run well, at the
// placements within a page that make some processors' moves slow.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "EachVectorWidth.h"
#include "PixelRows.h"

namespace {

TEST(PixelRows, EveryLengthAndPlacementCopiesExactlyItsPixels)
{
    constexpr int kPage = 4096 / int(sizeof(QRgb));  // pixels
    constexpr int kGuard = 8;
    constexpr int kLengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 23, kLongPixelRow - 1, kLongPixelRow, kLongPixelRow + 3,
                                1024, 1500};
    // Pixel offsets within a page: one offset, a pixel apart either way, a
    // cache line and a pixel apart, half a page apart.
    constexpr std::pair<int, int> kPlacements[] = {{0, 0}, {0, 1}, {1, 0}, {0, 17}, {kPage / 2, 0}, {3, 3}};
    constexpr QRgb kForced[] = {0, 0xFF000000u};
    struct Freed {
        void operator()(QRgb* pixels) const { std::free(pixels); }
    };
    const std::size_t span = 2 * kPage + 2048;
    const std::unique_ptr<QRgb, Freed> source(static_cast<QRgb*>(std::aligned_alloc(4096, span * sizeof(QRgb))));
    const std::unique_ptr<QRgb, Freed> target(static_cast<QRgb*>(std::aligned_alloc(4096, span * sizeof(QRgb))));
    ASSERT_TRUE(source && target);
    for (std::size_t i = 0; i < span; ++i)
        source.get()[i] = QRgb(0x00010203u * std::uint32_t(i + 1)) ^ (i % 3 == 0 ? 0xFF000000u : 0u);
    ForEachVectorWidth([&] {
        for (const int length : kLengths)
            for (const auto& [from, to] : kPlacements)
                for (const QRgb forced : kForced) {
                    SCOPED_TRACE("length " + std::to_string(length) + ", offsets " + std::to_string(from) + "/"
                                 + std::to_string(to) + ", forced " + std::to_string(forced));
                    constexpr QRgb kUntouched = 0x5A5A5A5Au;
                    std::fill_n(target.get(), span, kUntouched);
                    const QRgb* read = source.get() + kGuard + from;
                    QRgb* written = target.get() + kGuard + to;
                    CopyPixelRow(written, read, length, forced);
                    for (int x = 0; x < length; ++x)
                        ASSERT_EQ(written[x], read[x] | forced) << "pixel " << x;
                    for (int x = -kGuard; x < 0; ++x)
                        ASSERT_EQ(written[x], kUntouched);
                    for (int x = length; x < length + kGuard; ++x)
                        ASSERT_EQ(written[x], kUntouched);
                }
    });
}

}
