#include "PixelRows.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

// The string move is an x86-64 instruction. A sanitized build copies by
// the vectors, whose every load and store it checks; it sees nothing of
// what the string move writes.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer) && !__has_feature(memory_sanitizer)
#define JV_PIXEL_ROWS_STRING_MOVE 1
#endif
#else
#define JV_PIXEL_ROWS_STRING_MOVE 1
#endif
#endif

#if defined(JV_PIXEL_ROWS_STRING_MOVE)

namespace {

void StringMove(void* to, const void* from, std::size_t bytes)
{
    asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(bytes) : : "memory");
}

template <class Move> double Seconds(Move&& move)
{
    const auto start = std::chrono::steady_clock::now();
    move();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Whether the string move copies long rows about as fast as vectors of
// four (within half as long again), which every processor runs at full
// speed from its cache, wherever a source and a target may lie in
// their pages: at one offset, the target a pixel or a cache line and a
// pixel past the source, the source a pixel past the target, half a page
// apart. The slow string moves of some processors take several times as
// long in one of these, which no margin of timing noise reaches. 16 KiB
// are copied at a time, within every level-2 cache, so the move itself is
// timed and not the memory; the best of three tries counts. It all takes
// about a tenth of a millisecond, most of it the first touch of its pages,
// once a process.
bool StringMoveKeepsUp()
{
    constexpr std::size_t kPage = 4096, kSpan = 16 * 1024, kPart = kSpan + kPage;
    struct Freed {
        void operator()(std::byte* bytes) const { std::free(bytes); }
    };
    const std::unique_ptr<std::byte, Freed> pages(static_cast<std::byte*>(std::aligned_alloc(kPage, 2 * kPart)));
    if (!pages)
        return false;
    std::byte* const source = pages.get();
    std::byte* const target = pages.get() + kPart;
    std::fill_n(source, kPart, std::byte{0x5A});
    std::fill_n(target, kPart, std::byte{0});
    constexpr std::pair<std::size_t, std::size_t> kPlacements[] = {{0, 0}, {0, 4}, {0, 68}, {4, 0}, {2048, 0}};
    for (const std::size_t rowBytes : {std::size_t(kLongPixelRow) * sizeof(QRgb), kPage}) {
        const std::size_t rows = kSpan / rowBytes;
        for (const auto& [sourceOffset, targetOffset] : kPlacements) {
            const std::byte* from = source + sourceOffset;
            std::byte* to = target + targetOffset;
            double byVectors = std::numeric_limits<double>::infinity(), byString = byVectors;
            for (int attempt = 0; attempt < 3; ++attempt) {
                byVectors = std::min(byVectors, Seconds([&] {
                                         for (std::size_t row = 0; row < rows; ++row)
                                             CopyPixelRowByFours(reinterpret_cast<QRgb*>(to + row * rowBytes),
                                                                 reinterpret_cast<const QRgb*>(from + row * rowBytes),
                                                                 int(rowBytes / sizeof(QRgb)), 0);
                                     }));
                byString = std::min(byString, Seconds([&] {
                                        for (std::size_t row = 0; row < rows; ++row)
                                            StringMove(to + row * rowBytes, from + row * rowBytes, rowBytes);
                                    }));
            }
            if (byString > 1.5 * byVectors)
                return false;
        }
    }
    return true;
}

}

#endif

void MoveLongPixelRow(QRgb* to, const QRgb* from, int count)
{
#if defined(JV_PIXEL_ROWS_STRING_MOVE)
    static const bool byString = StringMoveKeepsUp();
    if (byString) {
        StringMove(to, from, std::size_t(count) * sizeof(QRgb));
        return;
    }
#endif
    CopyPixelRowByVectors(to, from, count, 0);
}
