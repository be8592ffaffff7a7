#include "WidePixelRows.h"

#if defined(__x86_64__)

#include <immintrin.h>

// Only these functions are built for the wider vectors: nothing they call
// or inline comes from a header built for them, so no other code of the
// program is ever built with instructions an older processor lacks.
#define JV_WIDE __attribute__((target("avx2")))

namespace {

bool ProcessorHasWideRows()
{
    // Called before main by the global below: the processor's features are
    // read here first.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

const bool g_processorHasWideRows = ProcessorHasWideRows();

JV_WIDE inline __m256i Load(const QRgb* pixels)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
}

JV_WIDE inline void Store(QRgb* pixels, __m256i value)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), value);
}

// value * factor / 255, rounded, in sixteen 16-bit lanes, as the narrow
// blend scales: every product is at most 255 * 255.
JV_WIDE inline __m256i ScaleSixteen(__m256i values, __m256i factors)
{
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(values, factors), _mm256_set1_epi16(127));
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_set1_epi16(1)), _mm256_srli_epi16(t, 8)), 8);
}

// Four pixels, each byte in a 16-bit lane: the sums, at most 510.
template <bool SourceAlpha, bool FullConstant>
JV_WIDE inline __m256i BlendFour(__m256i from, __m256i below, __m256i constant)
{
    __m256i alpha = constant;
    if constexpr (SourceAlpha) {
        alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(from, 0xFF), 0xFF);
        if constexpr (!FullConstant)
            alpha = ScaleSixteen(alpha, constant);
    }
    const __m256i scaled = FullConstant ? from : ScaleSixteen(from, constant);
    return _mm256_add_epi16(scaled, ScaleSixteen(below, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
}

// Eight pixels; the pack holds sums past 255 at 255. Unpacking and packing
// both work within each half of the vector, so the pixels come back in
// their order.
template <bool SourceAlpha, bool FullConstant>
JV_WIDE inline __m256i BlendEight(__m256i from, __m256i below, __m256i constant, __m256i forced)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = BlendFour<SourceAlpha, FullConstant>(_mm256_unpacklo_epi8(from, zero),
                                                            _mm256_unpacklo_epi8(below, zero), constant);
    const __m256i high = BlendFour<SourceAlpha, FullConstant>(_mm256_unpackhi_epi8(from, zero),
                                                             _mm256_unpackhi_epi8(below, zero), constant);
    return _mm256_or_si256(_mm256_packus_epi16(low, high), forced);
}

// One group of eight at row[i], its source words already loaded.
template <bool SourceAlpha, bool FullConstant>
JV_WIDE inline void BlendGroup(QRgb* row, __m256i from, __m256i constant, __m256i forced)
{
    if constexpr (SourceAlpha) {
        const __m256i clear = _mm256_cmpeq_epi32(from, _mm256_setzero_si256());
        if (_mm256_movemask_epi8(clear) == -1)
            return;
        if constexpr (FullConstant) {
            const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(from, opaque), opaque)) == -1) {
                Store(row, _mm256_or_si256(from, forced));
                return;
            }
        }
        // Clear words among the eight keep their pixels.
        const __m256i below = Load(row);
        Store(row, _mm256_blendv_epi8(BlendEight<true, FullConstant>(from, below, constant, forced), below, clear));
        return;
    }
    Store(row, BlendEight<false, false>(from, Load(row), constant, forced));
}

JV_WIDE int CopyEights(QRgb* to, const QRgb* from, int count, QRgb forced)
{
    const __m256i forcedLanes = _mm256_set1_epi32(int(forced));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i low = Load(from + i), high = Load(from + i + 8);
        Store(to + i, _mm256_or_si256(low, forcedLanes));
        Store(to + i + 8, _mm256_or_si256(high, forcedLanes));
    }
    for (; i + 8 <= count; i += 8)
        Store(to + i, _mm256_or_si256(Load(from + i), forcedLanes));
    return i;
}

JV_WIDE int KeyedEights(QRgb* to, const QRgb* from, int count, QRgb keyPixel, QRgb forced)
{
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i key = _mm256_set1_epi32(int(keyPixel));
    const __m256i forcedLanes = _mm256_set1_epi32(int(forced));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i pixels = Load(from + i);
        const __m256i keyed = _mm256_cmpeq_epi32(_mm256_and_si256(pixels, colour), key);
        Store(to + i, _mm256_blendv_epi8(_mm256_or_si256(pixels, forcedLanes), Load(to + i), keyed));
    }
    return i;
}

// With per-pixel alpha, sixteen source words are tested at once and a
// clear run passes with no load or store of the target, as in the narrow
// blend.
template <bool SourceAlpha, bool FullConstant>
JV_WIDE int BlendEights(QRgb* row, const QRgb* sourceRow, int width, unsigned constant, QRgb forced)
{
    const __m256i constantLanes = _mm256_set1_epi16(short(constant));
    const __m256i forcedLanes = _mm256_set1_epi32(int(forced));
    int i = 0;
    if constexpr (SourceAlpha) {
        for (; i + 16 <= width; i += 16) {
            const __m256i low = Load(sourceRow + i), high = Load(sourceRow + i + 8);
            const __m256i any = _mm256_or_si256(low, high);
            if (_mm256_testz_si256(any, any))
                continue;
            BlendGroup<true, FullConstant>(row + i, low, constantLanes, forcedLanes);
            BlendGroup<true, FullConstant>(row + i + 8, high, constantLanes, forcedLanes);
        }
    }
    for (; i + 8 <= width; i += 8)
        BlendGroup<SourceAlpha, FullConstant>(row + i, Load(sourceRow + i), constantLanes, forcedLanes);
    return i;
}

}

// The entry points are built for every processor and call the wide loops,
// which are only ever reached where g_widePixelRows is set.

bool g_widePixelRows = g_processorHasWideRows;

bool UseWidePixelRows(bool wanted)
{
    g_widePixelRows = wanted && g_processorHasWideRows;
    return g_widePixelRows;
}

int CopyPixelEightsWide(QRgb* to, const QRgb* from, int count, QRgb forced)
{
    return CopyEights(to, from, count, forced);
}

int KeyedPixelEightsWide(QRgb* to, const QRgb* from, int count, QRgb keyPixel, QRgb forced)
{
    return KeyedEights(to, from, count, keyPixel, forced);
}

template <bool SourceAlpha, bool FullConstant>
int BlendPixelEightsWide(QRgb* row, const QRgb* sourceRow, int width, unsigned constant, QRgb forced)
{
    return BlendEights<SourceAlpha, FullConstant>(row, sourceRow, width, constant, forced);
}

#else

bool g_widePixelRows = false;

bool UseWidePixelRows(bool)
{
    return false;
}

int CopyPixelEightsWide(QRgb*, const QRgb*, int, QRgb)
{
    return 0;
}

int KeyedPixelEightsWide(QRgb*, const QRgb*, int, QRgb, QRgb)
{
    return 0;
}

template <bool SourceAlpha, bool FullConstant>
int BlendPixelEightsWide(QRgb*, const QRgb*, int, unsigned, QRgb)
{
    return 0;
}

#endif

template int BlendPixelEightsWide<false, false>(QRgb*, const QRgb*, int, unsigned, QRgb);
template int BlendPixelEightsWide<true, false>(QRgb*, const QRgb*, int, unsigned, QRgb);
template int BlendPixelEightsWide<true, true>(QRgb*, const QRgb*, int, unsigned, QRgb);
