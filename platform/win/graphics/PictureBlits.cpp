#include "PictureBlits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "ColourKeyMask.h"
#include "KeyedRegion.h"
#include "PixelRows.h"
#include "WidePixelRows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool DestinationUsable(const QImage& destination)
{
    return destination.format() == QImage::Format_ARGB32 || destination.format() == QImage::Format_RGB32;
}

bool StoredAs32Bits(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
        || image.format() == QImage::Format_ARGB32_Premultiplied;
}

// The source as 32-bit pixels, and a private copy when it shares the
// destination's pixels, so an overlapping copy reads what was there before.
QImage SourcePixels(const QImage& destination, const QImage& source)
{
    QImage pixels = StoredAs32Bits(source) ? source : source.convertToFormat(QImage::Format_ARGB32);
    if (pixels.constBits() == destination.constBits())
        pixels = pixels.copy();
    return pixels;
}

// Where a copy writes and what it reads, worked out once per copy: the parts
// of the destination it may write, and for every target column and row of
// their bounds the source column and row under the pixel's centre. The
// mapping is monotonic, so a run of source columns maps to a run of target
// columns.
struct CopyPlan {
    std::vector<QRect> parts;
    QRect bounds;
    std::vector<int> columns;  // source column of bounds.left() + i
    std::vector<int> rows;     // source row of bounds.top() + i
    bool sameWidth = false;
    // A copy of the same size maps target (x, y) to (x, y) + shift, and
    // columns and rows are left empty.
    bool sameSize = false;
    QPoint shift;
    // Target columns [first, last) of a part, per run of the row a keyed
    // copy drew last.
    std::vector<std::pair<int, int>> spans;
};

// The plan of this thread's copy, its vectors kept from one copy to the
// next: a table's frame makes hundreds of small copies (a digit, a chip),
// and each would otherwise allocate its vectors afresh.
CopyPlan& FreshPlan()
{
    thread_local CopyPlan plan;
    plan.parts.clear();
    plan.bounds = QRect();
    plan.columns.clear();
    plan.rows.clear();
    plan.sameWidth = false;
    plan.sameSize = false;
    plan.shift = QPoint();
    plan.spans.clear();
    return plan;
}

// Target t takes source sourceStart + (2 (t - targetStart) + 1) sourceLength
// / (2 targetLength); one division for the first, then the quotient and
// remainder step along exactly, without dividing again.
void AxisMap(int targetStart, int targetLength, int sourceStart, int sourceLength, int first, int last,
             std::vector<int>& map)
{
    map.resize(std::size_t(last - first + 1));
    const std::int64_t divisor = 2 * std::int64_t(targetLength);
    const std::int64_t numerator = (2 * std::int64_t(first - targetStart) + 1) * sourceLength;
    std::int64_t quotient = numerator / divisor, remainder = numerator % divisor;
    const std::int64_t stepQuotient = (2 * std::int64_t(sourceLength)) / divisor;
    const std::int64_t stepRemainder = (2 * std::int64_t(sourceLength)) % divisor;
    for (int& source : map) {
        source = sourceStart + int(quotient);
        quotient += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++quotient;
        }
    }
}

bool MakePlan(const QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
              const QRegion* clip, CopyPlan& plan)
{
    if (!DestinationUsable(destination) || target.width() <= 0 || target.height() <= 0 || sourceRect.width() <= 0
        || sourceRect.height() <= 0 || !source.rect().contains(sourceRect))
        return false;
    const QRect inside = target & destination.rect();
    if (inside.isEmpty())
        return true;
    if (!clip) {
        plan.parts.push_back(inside);
    } else if (clip->rectCount() == 1) {
        const QRect part = inside & clip->boundingRect();
        if (!part.isEmpty())
            plan.parts.push_back(part);
    } else {
        for (const QRect& part : QRegion(inside) & *clip)
            plan.parts.push_back(part);
    }
    for (const QRect& part : plan.parts)
        plan.bounds |= part;
    if (plan.parts.empty())
        return true;
    plan.sameWidth = target.width() == sourceRect.width();
    if (plan.sameWidth && target.height() == sourceRect.height()) {
        plan.sameSize = true;
        plan.shift = sourceRect.topLeft() - target.topLeft();
        return true;
    }
    AxisMap(target.left(), target.width(), sourceRect.left(), sourceRect.width(), plan.bounds.left(),
            plan.bounds.right(), plan.columns);
    AxisMap(target.top(), target.height(), sourceRect.top(), sourceRect.height(), plan.bounds.top(),
            plan.bounds.bottom(), plan.rows);
    return true;
}

int SourceColumn(const CopyPlan& plan, int x)
{
    return plan.sameSize ? x + plan.shift.x() : plan.columns[std::size_t(x - plan.bounds.left())];
}

int SourceRow(const CopyPlan& plan, int y)
{
    return plan.sameSize ? y + plan.shift.y() : plan.rows[std::size_t(y - plan.bounds.top())];
}

// Rows of a 32-bit image, its bits taken once.
template <class Pixel>
struct Rows {
    Pixel* base;
    qsizetype stride;  // pixels
    Pixel* operator[](int y) const { return base + qsizetype(y) * stride; }
};

Rows<QRgb> WritableRows(QImage& image)
{
    return {reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / qsizetype(sizeof(QRgb))};
}

Rows<const QRgb> ReadableRows(const QImage& image)
{
    return {reinterpret_cast<const QRgb*>(image.constBits()), image.bytesPerLine() / qsizetype(sizeof(QRgb))};
}

unsigned Scale(unsigned value, unsigned factor)
{
    return (value * factor + 127) / 255;
}

// The four bytes of a pixel, each in its own 16-bit lane, so that the blend
// works on all four at once without any lane reaching the next.
constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;

std::uint64_t Spread(QRgb pixel)
{
    std::uint64_t lanes = pixel;
    lanes = (lanes | (lanes << 16)) & 0x0000FFFF0000FFFFull;
    return (lanes | (lanes << 8)) & kLowBytes;
}

QRgb Gather(std::uint64_t lanes)
{
    lanes = (lanes | (lanes >> 8)) & 0x0000FFFF0000FFFFull;
    return QRgb((lanes | (lanes >> 16)) & 0xFFFFFFFFull);
}

// Scale() in every lane: t / 255 equals (t + 1 + t / 256) / 256 for every t
// up to 255 * 255 + 127, and no lane's sum passes 16 bits.
std::uint64_t ScaleLanes(std::uint64_t lanes, unsigned factor)
{
    const std::uint64_t t = lanes * factor + 0x007F007F007F007Full;
    return ((t + 0x0001000100010001ull + ((t >> 8) & kLowBytes)) >> 8) & kLowBytes;
}

// Sums of two scaled lanes (at most 510) held at 255.
std::uint64_t SaturateLanes(std::uint64_t lanes)
{
    const std::uint64_t over = lanes & 0x0100010001000100ull;
    return (lanes | (over - (over >> 8))) & kLowBytes;
}

QRgb Blend(QRgb from, QRgb below, unsigned constant, bool sourceAlpha)
{
    const unsigned alpha = sourceAlpha ? Scale(qAlpha(from), constant) : constant;
    if (alpha == 255 && constant == 255)
        return from;
    return Gather(SaturateLanes(ScaleLanes(Spread(from), constant) + ScaleLanes(Spread(below), 255 - alpha)));
}

// Pixels [first, width) of a target row one at a time. With per-pixel
// alpha a clear source word (no colour, no alpha) leaves its pixel as it
// is, alpha byte and all, as a key pixel does in a keyed copy.
template <bool Contiguous, bool SourceAlpha>
void BlendPixels(QRgb* row, const QRgb* sourceRow, const int* columns, int first, int width, unsigned constant,
                 QRgb forced)
{
    for (int i = first; i < width; ++i) {
        const QRgb from = sourceRow[Contiguous ? i : columns[i]];
        if (SourceAlpha && from == 0)
            continue;
        row[i] = Blend(from, row[i], constant, SourceAlpha) | forced;
    }
}

#if defined(__SSE2__)

// Scale() in eight 16-bit lanes, as ScaleLanes does: every product is at
// most 255 * 255, so no lane's sum passes 16 bits.
__m128i ScaleEight(__m128i values, __m128i factors)
{
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(values, factors), _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(1)), _mm_srli_epi16(t, 8)), 8);
}

// The blend of one copy, its constants spread into lanes once. With a
// constant of 255 a source byte scales to itself and so does its alpha,
// so FullConstant leaves both multiplications out and gives the same bytes.
template <bool SourceAlpha, bool FullConstant>
struct LaneBlend {
    __m128i constant;  // the constant alpha in every 16-bit lane
    __m128i forced;    // the alpha byte an opaque destination keeps, in every pixel

    // Two pixels, each byte in a 16-bit lane: the sums, at most 510.
    __m128i Two(__m128i from, __m128i below) const
    {
        __m128i alpha = constant;
        if constexpr (SourceAlpha) {
            alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(from, 0xFF), 0xFF);
            if constexpr (!FullConstant)
                alpha = ScaleEight(alpha, constant);
        }
        const __m128i scaled = FullConstant ? from : ScaleEight(from, constant);
        return _mm_add_epi16(scaled, ScaleEight(below, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    }

    // Four pixels; the pack holds sums past 255 at 255.
    __m128i Four(__m128i from, __m128i below) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i low = Two(_mm_unpacklo_epi8(from, zero), _mm_unpacklo_epi8(below, zero));
        const __m128i high = Two(_mm_unpackhi_epi8(from, zero), _mm_unpackhi_epi8(below, zero));
        return _mm_or_si128(_mm_packus_epi16(low, high), forced);
    }
};

// One target row of a part, four pixels at a time. With per-pixel alpha,
// four source words of 0 leave the destination as it is, untouched (alpha
// 0 and no colour: the formula gives the destination back), and, at a
// constant of 255, four of alpha 255 are the result themselves; only the
// rest is blended. A picture's clear surround is most of many a sprite
// (nine tenths of the gem-symbol table's gold flash): an unstretched row
// tests sixteen source words at once and passes them with no store.
// Contiguous: the source columns follow each other from sourceRow on (an
// unstretched width), so they are read whole, by the eight-pixel loops
// first where they are in use.
template <bool Contiguous, bool SourceAlpha, bool FullConstant>
void BlendRow(QRgb* row, const QRgb* sourceRow, const int* columns, int width, unsigned constant, QRgb forced)
{
    const LaneBlend<SourceAlpha, FullConstant> blend{_mm_set1_epi16(short(constant)), _mm_set1_epi32(int(forced))};
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    auto blendFour = [&](int i) {
        const __m128i from = Contiguous
            ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(sourceRow + i))
            : _mm_setr_epi32(int(sourceRow[columns[i]]), int(sourceRow[columns[i + 1]]),
                             int(sourceRow[columns[i + 2]]), int(sourceRow[columns[i + 3]]));
        auto* to = reinterpret_cast<__m128i*>(row + i);
        if constexpr (SourceAlpha) {
            const __m128i clear = _mm_cmpeq_epi32(from, zero);
            if (_mm_movemask_epi8(clear) == 0xFFFF)
                return;
            if constexpr (FullConstant) {
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(from, opaque), opaque)) == 0xFFFF) {
                    _mm_storeu_si128(to, _mm_or_si128(from, blend.forced));
                    return;
                }
            }
            // Clear words among the four keep their pixels.
            const __m128i below = _mm_loadu_si128(to);
            _mm_storeu_si128(to, _mm_or_si128(_mm_and_si128(clear, below), _mm_andnot_si128(clear, blend.Four(from, below))));
            return;
        }
        _mm_storeu_si128(to, blend.Four(from, _mm_loadu_si128(to)));
    };
    int i = 0;
    if constexpr (Contiguous)
        if (g_widePixelRows)
            i = BlendPixelEightsWide<SourceAlpha, FullConstant>(row, sourceRow, width, constant, forced);
    if constexpr (SourceAlpha && Contiguous) {
        for (; i + 16 <= width; i += 16) {
            const auto* words = reinterpret_cast<const __m128i*>(sourceRow + i);
            const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(words), _mm_loadu_si128(words + 1)),
                                             _mm_or_si128(_mm_loadu_si128(words + 2), _mm_loadu_si128(words + 3)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF)
                continue;
            for (int four = i; four < i + 16; four += 4)
                blendFour(four);
        }
    }
    for (; i + 4 <= width; i += 4)
        blendFour(i);
    BlendPixels<Contiguous, SourceAlpha>(row, sourceRow, columns, i, width, constant, forced);
}

#else

template <bool Contiguous, bool SourceAlpha, bool FullConstant>
void BlendRow(QRgb* row, const QRgb* sourceRow, const int* columns, int width, unsigned constant, QRgb forced)
{
    BlendPixels<Contiguous, SourceAlpha>(row, sourceRow, columns, 0, width, constant, forced);
}

#endif

// Copies every pixel of from[0, count) whose colour is not keyPixel
// (0x00RRGGBB) onto `to`, OR-ed with `forced`; key pixels leave `to` as it
// is. A row of a glyph-like picture holds many runs of a few pixels each:
// testing its pixels eight or four at a time without a branch costs less
// than moving each run on its own.
void KeyedRow(QRgb* to, const QRgb* from, int count, QRgb keyPixel, QRgb forced)
{
    int i = g_widePixelRows ? KeyedPixelEightsWide(to, from, count, keyPixel, forced) : 0;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i key = _mm_set1_epi32(int(keyPixel));
    const __m128i forcedLanes = _mm_set1_epi32(int(forced));
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        auto* target = reinterpret_cast<__m128i*>(to + i);
        const __m128i keyed = _mm_cmpeq_epi32(_mm_and_si128(pixels, colour), key);
        _mm_storeu_si128(target, _mm_or_si128(_mm_and_si128(keyed, _mm_loadu_si128(target)),
                                              _mm_andnot_si128(keyed, _mm_or_si128(pixels, forcedLanes))));
    }
#endif
    for (; i < count; ++i)
        if ((from[i] & 0x00FFFFFFu) != keyPixel)
            to[i] = from[i] | forced;
}

// A row's runs are keyed whole (KeyedRow) while they span at most this
// many times the pixels they draw: past it the gaps cost more to test
// than the runs cost to move one by one.
constexpr int kKeyedWholeSpread = 4;

using BlendRowFunction = void (*)(QRgb*, const QRgb*, const int*, int, unsigned, QRgb);

template <bool Contiguous>
BlendRowFunction BlendRowFor(bool sourceAlpha, bool fullConstant)
{
    if (!sourceAlpha)
        return BlendRow<Contiguous, false, false>;
    return fullConstant ? BlendRow<Contiguous, true, true> : BlendRow<Contiguous, true, false>;
}

}

bool KeyedCopy(QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
               COLORREF key, const QRegion* clip)
{
    CopyPlan& plan = FreshPlan();
    if (!MakePlan(destination, target, source, sourceRect, clip, plan))
        return false;
    if (plan.parts.empty())
        return true;
    std::shared_ptr<const ColourKeyMask> mask = ColourKeyMaskFor(source, key);
    const QImage pixels = SourcePixels(destination, source);
    const Rows<QRgb> to = WritableRows(destination);
    const Rows<const QRgb> from = ReadableRows(pixels);
    const QRgb forced = destination.format() == QImage::Format_RGB32 ? 0xFF000000u : 0;
    const QRgb keyPixel = KeyPixel(key);
    std::vector<std::pair<int, int>>& spans = plan.spans;
    for (const QRect& part : plan.parts) {
        const int width = part.width();
        const int firstColumn = SourceColumn(plan, part.left()), lastColumn = SourceColumn(plan, part.right());
        int spansRow = -1;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const int sy = SourceRow(plan, y);
            QRgb* row = to[y] + part.left();
            if (sy == spansRow) {
                // A source row stretched over several target rows: the row
                // above already holds these words.
                const QRgb* above = to[y - 1] + part.left();
                for (const auto& [first, last] : spans)
                    CopyPixelRow(row + first, above + first, last - first, 0);
                continue;
            }
            spans.clear();
            spansRow = sy;
            const QRgb* sourceRow = from[sy];
            // Each run of drawn source pixels becomes the run of target
            // columns that map into it. A picture strip's row holds the runs
            // of every cell; only those reaching the copied columns are
            // visited, the first of them found by halving.
            const MaskRun* run = std::partition_point(mask->rowBegin(sy), mask->rowEnd(sy),
                                                      [&](const MaskRun& r) { return r.end <= firstColumn; });
            if (plan.sameSize) {
                // Target column i reads firstColumn + i, and no source row
                // is drawn twice. Rows of one run, or of runs far apart,
                // move run by run; rows of many short runs are keyed whole
                // from their first run to their last.
                const MaskRun* end = run;
                int drawn = 0;
                for (; end != mask->rowEnd(sy) && end->start <= lastColumn; ++end)
                    drawn += end->end - end->start;
                if (end == run)
                    continue;
                const int first = std::max(run->start - firstColumn, 0);
                const int last = std::min((end - 1)->end - firstColumn, width);
                if (end - run > 1 && last - first <= kKeyedWholeSpread * drawn) {
                    KeyedRow(row + first, sourceRow + firstColumn + first, last - first, keyPixel, forced);
                    continue;
                }
                for (; run != end; ++run) {
                    const int runFirst = std::max(run->start - firstColumn, 0);
                    const int runLast = std::min(run->end - firstColumn, width);
                    CopyPixelRow(row + runFirst, sourceRow + firstColumn + runFirst, runLast - runFirst, forced);
                }
                continue;
            }
            if (plan.sameWidth) {
                // Unstretched, target column i reads firstColumn + i.
                for (; run != mask->rowEnd(sy) && run->start <= lastColumn; ++run) {
                    const int first = std::max(run->start - firstColumn, 0);
                    const int last = std::min(run->end - firstColumn, width);
                    if (first >= last)
                        continue;
                    spans.emplace_back(first, last);
                    CopyPixelRow(row + first, sourceRow + firstColumn + first, last - first, forced);
                }
                continue;
            }
            const int* columns = plan.columns.data() + (part.left() - plan.bounds.left());
            const int* columnsEnd = columns + width;
            const int* first = columns;
            for (; run != mask->rowEnd(sy) && run->start <= lastColumn; ++run) {
                first = std::lower_bound(first, columnsEnd, run->start);
                const int* last = std::lower_bound(first, columnsEnd, run->end);
                if (first == last)
                    continue;
                spans.emplace_back(int(first - columns), int(last - columns));
                for (const int* column = first; column != last; ++column)
                    row[column - columns] = sourceRow[*column] | forced;
                first = last;
            }
        }
    }
    return true;
}

bool AlphaBlendCopy(QImage& destination, const QRect& target, const QImage& source, const QRect& sourceRect,
                    BYTE constantAlpha, bool sourceAlpha, const QRegion* clip)
{
    CopyPlan& plan = FreshPlan();
    if (!MakePlan(destination, target, source, sourceRect, clip, plan))
        return false;
    if (plan.parts.empty())
        return true;
    const QImage pixels = SourcePixels(destination, source);
    const Rows<QRgb> to = WritableRows(destination);
    const Rows<const QRgb> from = ReadableRows(pixels);
    const QRgb forced = destination.format() == QImage::Format_RGB32 ? 0xFF000000u : 0;
    const unsigned constant = constantAlpha;
    // A constant alone of 255 is a plain copy, and of 0 leaves every pixel
    // as it is (its alpha forced on an opaque destination).
    const bool copies = !sourceAlpha && constant == 255;
    const bool keeps = !sourceAlpha && constant == 0;
    const BlendRowFunction blendRow = plan.sameWidth ? BlendRowFor<true>(sourceAlpha, constant == 255)
                                                     : BlendRowFor<false>(sourceAlpha, constant == 255);
    for (const QRect& part : plan.parts) {
        // Unstretched rows read from the part's first source column on;
        // stretched ones through the column map.
        const int* columns = plan.sameSize ? nullptr : plan.columns.data() + (part.left() - plan.bounds.left());
        const int firstColumn = SourceColumn(plan, part.left());
        const int width = part.width();
        for (int y = part.top(); y <= part.bottom(); ++y) {
            QRgb* row = to[y] + part.left();
            const QRgb* sourceRow = from[SourceRow(plan, y)];
            if (keeps) {
                if (forced != 0)
                    for (int i = 0; i < width; ++i)
                        row[i] |= forced;
            } else if (copies && plan.sameWidth) {
                CopyPixelRow(row, sourceRow + firstColumn, width, forced);
            } else if (copies) {
                for (int i = 0; i < width; ++i)
                    row[i] = sourceRow[columns[i]] | forced;
            } else if (plan.sameWidth) {
                blendRow(row, sourceRow + firstColumn, columns, width, constant, forced);
            } else {
                blendRow(row, sourceRow, columns, width, constant, forced);
            }
        }
    }
    return true;
}
