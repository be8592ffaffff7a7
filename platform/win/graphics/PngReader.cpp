#include "PngReader.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <QRgb>
#include <QtEndian>

#include "PictureError.h"

namespace {

constexpr BYTE kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// A chunk: a 4-byte big-endian length, a 4-byte type, the data, then a
// 4-byte CRC-32 of the type and the data.
constexpr std::size_t kChunkHeadSize = 8;
constexpr std::size_t kChunkCheckSize = 4;
constexpr std::uint32_t kLargestChunk = 0x7FFFFFFF;
// IHDR: width and height (4 bytes each), bit depth, colour type,
// compression, filter and interlace methods (a byte each).
constexpr std::size_t kHeaderSize = 13;
// pHYs: pixels a unit across and down (4 bytes each), then the unit.
constexpr std::size_t kResolutionSize = 9;
constexpr BYTE kUnitIsMetre = 1;
constexpr BYTE kColourGrey = 0;
constexpr BYTE kColourRgb = 2;
constexpr BYTE kColourRgba = 6;
constexpr BYTE kSixteenBits = 16;
// The inflated rows are held whole beside the picture; a larger picture
// goes to Qt's reader, which holds a few rows at a time.
constexpr std::size_t kLargestInflated = std::size_t(64) << 20;

enum RowFilter : BYTE { None, Sub, Up, Average, Paeth, FilterCount };

std::uint32_t BigEndianU32(std::span<const BYTE> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           std::uint32_t(bytes[at + 3]);
}

bool ChunkTypeIs(std::span<const BYTE> bytes, std::size_t chunkAt, const char (&type)[5])
{
    return std::equal(type, type + 4, bytes.begin() + std::ptrdiff_t(chunkAt + 4));
}

// One chunk of a PNG file: where it starts, its type and data (the part its
// check covers) and where the next one starts.
struct Chunk {
    std::size_t at;
    std::span<const BYTE> typeAndData;
    std::size_t next;
};

// The chunk at `at`, whole and with a sound check; else none, and `why`
// says whether the file ends inside it (Truncated) or it is damaged
// (Malformed).
std::optional<Chunk> ChunkAt(std::span<const BYTE> bytes, std::size_t at, PictureError& why)
{
    why = PictureError::Truncated;
    if (bytes.size() - at < kChunkHeadSize + kChunkCheckSize)
        return std::nullopt;
    const std::uint32_t length = BigEndianU32(bytes, at);
    if (length <= kLargestChunk && bytes.size() - at - kChunkHeadSize - kChunkCheckSize < length)
        return std::nullopt;
    why = PictureError::Malformed;
    if (length > kLargestChunk)
        return std::nullopt;
    const std::span<const BYTE> typeAndData = bytes.subspan(at + 4, 4 + length);
    if (libdeflate_crc32(0, typeAndData.data(), typeAndData.size()) != BigEndianU32(bytes, at + kChunkHeadSize + length))
        return std::nullopt;
    return Chunk {at, typeAndData, at + kChunkHeadSize + length + kChunkCheckSize};
}

std::optional<QSize> Refuse(PictureError reason, PictureError* error)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// What a sound file of the kind this reader takes holds.
struct SimplePng {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned channels = 0;
    // The IDAT chunks' data, in the file's order: one zlib stream.
    std::vector<std::span<const BYTE>> pixelData;
    std::uint32_t dotsPerMetreX = 0;
    std::uint32_t dotsPerMetreY = 0;
};

bool TakesHeader(std::span<const BYTE> data, SimplePng& png)
{
    if (data.size() != kHeaderSize)
        return false;
    png.width = BigEndianU32(data, 0);
    png.height = BigEndianU32(data, 4);
    const BYTE depth = data[8], colour = data[9], compression = data[10], filter = data[11], interlace = data[12];
    if (png.width == 0 || png.height == 0 || png.width > std::uint32_t(kMaxPictureSide) ||
        png.height > std::uint32_t(kMaxPictureSide))
        return false;
    if (depth != 8 || (colour != kColourRgb && colour != kColourRgba) || compression != 0 || filter != 0 || interlace != 0)
        return false;
    png.channels = colour == kColourRgba ? 4 : 3;
    return true;
}

// The file's chunks, each checked to lie inside the file and to match its
// CRC: the header first, the pixel data in consecutive chunks, at most one
// resolution before it, and the end. Anything else is Qt's reader's.
std::optional<SimplePng> ReadChunks(std::span<const BYTE> bytes)
{
    if (!StartsAsPng(bytes))
        return std::nullopt;
    SimplePng png;
    bool resolution = false, pixelDataEnded = false;
    for (std::size_t at = sizeof kSignature;;) {
        PictureError why;
        const std::optional<Chunk> chunk = ChunkAt(bytes, at, why);
        if (!chunk)
            return std::nullopt;
        const std::size_t chunkAt = at;
        const auto typeIs = [&](const char(&type)[5]) { return ChunkTypeIs(bytes, chunkAt, type); };
        const std::span<const BYTE> data = chunk->typeAndData.subspan(4);
        const bool first = chunkAt == sizeof kSignature;
        at = chunk->next;
        if (first) {
            if (!typeIs("IHDR") || !TakesHeader(data, png))
                return std::nullopt;
        } else if (typeIs("IDAT")) {
            if (pixelDataEnded)
                return std::nullopt;
            png.pixelData.push_back(data);
        } else if (typeIs("pHYs")) {
            if (resolution || !png.pixelData.empty() || data.size() != kResolutionSize)
                return std::nullopt;
            resolution = true;
            if (data[8] == kUnitIsMetre) {
                png.dotsPerMetreX = BigEndianU32(data, 0);
                png.dotsPerMetreY = BigEndianU32(data, 4);
            }
        } else if (typeIs("IEND")) {
            if (png.pixelData.empty() || !data.empty())
                return std::nullopt;
            return png;
        } else {
            return std::nullopt;
        }
        pixelDataEnded = !png.pixelData.empty() && !typeIs("IDAT");
    }
}

// The rows as stored, each a filter byte and the row's filtered bytes;
// none when the pixel data does not inflate to exactly that length.
std::unique_ptr<BYTE[]> Inflate(const std::vector<std::span<const BYTE>>& pixelData, std::size_t inflatedSize)
{
    std::vector<BYTE> joined;
    std::span<const BYTE> stream = pixelData.front();
    if (pixelData.size() > 1) {
        for (std::span<const BYTE> part : pixelData)
            joined.insert(joined.end(), part.begin(), part.end());
        stream = joined;
    }
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    auto rows = std::make_unique_for_overwrite<BYTE[]>(inflatedSize);
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), rows.get(), inflatedSize, nullptr) !=
            LIBDEFLATE_SUCCESS)
        return nullptr;
    return rows;
}

// A pixel's channels, one to a lane, wide enough for the predictors' sums
// and differences. A row's pixels are undone one after another, for each
// needs the one to its left undone; the channels of one pixel go together.
using Lanes = std::int16_t __attribute__((vector_size(16)));

// A pixel's bytes on their way between a row and the lanes.
using PixelBytes = std::uint8_t __attribute__((vector_size(8)));

template <std::size_t PixelSize>
[[gnu::always_inline]] inline Lanes LoadPixel(const BYTE* bytes)
{
    PixelBytes pixel{};
    std::memcpy(&pixel, bytes, PixelSize);
    return __builtin_convertvector(pixel, Lanes);
}

template <std::size_t PixelSize>
[[gnu::always_inline]] inline void StorePixel(BYTE* bytes, Lanes lanes)
{
    const PixelBytes pixel = __builtin_convertvector(lanes, PixelBytes);
    std::memcpy(bytes, &pixel, PixelSize);
}

[[gnu::always_inline]] inline Lanes Magnitude(Lanes lanes)
{
    const Lanes negated = -lanes;
    return lanes > negated ? lanes : negated;
}

[[gnu::always_inline]] inline Lanes Smaller(Lanes one, Lanes other)
{
    return one < other ? one : other;
}

// The Paeth predictor, lane by lane: of left, above and above-left, the one
// nearest to left + above - above-left, ties going in that order.
[[gnu::always_inline]] inline Lanes PaethPrediction(Lanes left, Lanes above, Lanes aboveLeft)
{
    const Lanes toLeft = Magnitude(above - aboveLeft);
    const Lanes toAbove = Magnitude(left - aboveLeft);
    const Lanes toAboveLeft = Magnitude(above - aboveLeft + left - aboveLeft);
    const Lanes nearest = Smaller(toLeft, Smaller(toAbove, toAboveLeft));
    return nearest == toLeft ? left : nearest == toAbove ? above : aboveLeft;
}

// Undoes a row's filter in place: each byte was stored as its difference
// from a prediction made of the bytes of the same channel to its left, above
// it and above to its left (in the rows as they are once undone). The first
// row has zeros above it, and each row's first pixel zeros to its left.
template <std::size_t PixelSize, RowFilter Filter>
void UndoPredictions(BYTE* row, const BYTE* above, std::size_t size)
{
    const Lanes byteMask{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    Lanes left{}, aboveLeft{};
    for (std::size_t at = 0; at < size; at += PixelSize) {
        const Lanes up = LoadPixel<PixelSize>(above + at);
        Lanes prediction = left;
        if constexpr (Filter == Average)
            prediction = (left + up) >> 1;
        else if constexpr (Filter == Paeth)
            prediction = PaethPrediction(left, up, aboveLeft);
        left = (LoadPixel<PixelSize>(row + at) + prediction) & byteMask;
        aboveLeft = up;
        StorePixel<PixelSize>(row + at, left);
    }
}

template <std::size_t PixelSize>
void Unfilter(RowFilter filter, BYTE* row, const BYTE* above, std::size_t size)
{
    switch (filter) {
    case None: break;
    case Sub:
        for (std::size_t i = PixelSize; i < size; ++i)
            row[i] = BYTE(row[i] + row[i - PixelSize]);
        break;
    case Up:
        for (std::size_t i = 0; i < size; ++i)
            row[i] = BYTE(row[i] + above[i]);
        break;
    case Average: UndoPredictions<PixelSize, Average>(row, above, size); break;
    case Paeth: UndoPredictions<PixelSize, Paeth>(row, above, size); break;
    case FilterCount: break;
    }
}

// PNG keeps a pixel's channels as red, green, blue and alpha bytes; QImage
// keeps an ARGB32 pixel as one native 32-bit word.
void CopyRgbaRow(const BYTE* png, QRgb* picture, std::uint32_t width)
{
    for (std::uint32_t x = 0; x < width; ++x, png += 4) {
        // Red and blue change places; green and alpha stay.
        const std::uint32_t stored = qFromLittleEndian<std::uint32_t>(png);
        picture[x] = (stored & 0xFF00FF00u) | (stored & 0xFFu) << 16 | (stored >> 16 & 0xFFu);
    }
}

void CopyRgbRow(const BYTE* png, QRgb* picture, std::uint32_t width)
{
    for (std::uint32_t x = 0; x < width; ++x, png += 3)
        picture[x] = qRgb(png[0], png[1], png[2]);
}

// A 16-bit grey or colour file with a transparent colour: its header, its
// transparent colour's samples, its pixel data and resolution.
struct KeyedDeepPng {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned channels = 0;
    std::uint16_t key[3] = {};
    std::vector<std::span<const BYTE>> pixelData;
    std::uint32_t dotsPerMetreX = 0;
    std::uint32_t dotsPerMetreY = 0;
};

// Whether the file is one: its header, where it stands first, says 16 bits
// grey or colour, and a transparent colour lies inside the file before the
// pixel data (where a reader takes it). The chunks' checks are the decode's.
bool IsKeyedDeep(std::span<const BYTE> bytes)
{
    constexpr std::size_t headerAt = sizeof kSignature;
    if (bytes.size() < headerAt + kChunkHeadSize + kHeaderSize + kChunkCheckSize ||
        !StartsAsPng(bytes) || !ChunkTypeIs(bytes, headerAt, "IHDR") ||
        BigEndianU32(bytes, headerAt) != kHeaderSize)
        return false;
    const BYTE depth = bytes[headerAt + kChunkHeadSize + 8], colour = bytes[headerAt + kChunkHeadSize + 9];
    if (depth != kSixteenBits || (colour != kColourGrey && colour != kColourRgb))
        return false;
    for (std::size_t at = headerAt; bytes.size() - at >= kChunkHeadSize;) {
        const std::uint32_t length = BigEndianU32(bytes, at);
        if (length > kLargestChunk || bytes.size() - at - kChunkHeadSize < std::uint64_t(length) + kChunkCheckSize)
            return false;
        if (ChunkTypeIs(bytes, at, "tRNS"))
            return true;
        if (ChunkTypeIs(bytes, at, "IDAT") || ChunkTypeIs(bytes, at, "IEND"))
            return false;
        at += kChunkHeadSize + length + kChunkCheckSize;
    }
    return false;
}

// The chunks of such a file, each inside the file and matching its check:
// the header first, then any chunks a reader may skip (their first letter
// lower case), a suggested palette, the transparent colour and at most one
// resolution before the pixel data, the pixel data in consecutive chunks,
// and the end.
std::optional<KeyedDeepPng> ReadKeyedDeepChunks(std::span<const BYTE> bytes, PictureError& error)
{
    KeyedDeepPng png;
    bool keyed = false, resolution = false, pixelDataEnded = false;
    error = PictureError::Malformed;
    for (std::size_t at = sizeof kSignature;;) {
        const std::optional<Chunk> chunk = ChunkAt(bytes, at, error);
        if (!chunk)
            return std::nullopt;
        error = PictureError::Malformed;
        const std::size_t chunkAt = at;
        const auto typeIs = [&](const char(&type)[5]) { return ChunkTypeIs(bytes, chunkAt, type); };
        const std::span<const BYTE> data = chunk->typeAndData.subspan(4);
        const bool first = chunkAt == sizeof kSignature;
        const bool skippable = (chunk->typeAndData[0] & 0x20) != 0;
        at = chunk->next;
        if (first) {
            if (!typeIs("IHDR") || data.size() != kHeaderSize)
                return std::nullopt;
            png.width = BigEndianU32(data, 0);
            png.height = BigEndianU32(data, 4);
            if (png.width == 0 || png.height == 0 || png.width > kLargestChunk || png.height > kLargestChunk)
                return std::nullopt;
            if (png.width > std::uint32_t(kMaxPictureSide) || png.height > std::uint32_t(kMaxPictureSide)) {
                error = PictureError::TooLarge;
                return std::nullopt;
            }
            if (data[10] != 0 || data[11] != 0 || data[12] > 1)
                return std::nullopt;
            if (data[12] != 0) {
                error = PictureError::Unsupported;
                return std::nullopt;
            }
            png.channels = data[9] == kColourRgb ? 3 : 1;
        } else if (typeIs("IDAT")) {
            if (pixelDataEnded)
                return std::nullopt;
            png.pixelData.push_back(data);
        } else if (typeIs("IEND")) {
            if (png.pixelData.empty() || !data.empty() || !keyed)
                return std::nullopt;
            return png;
        } else if (!png.pixelData.empty()) {
            // After the pixel data a reader takes nothing but the end.
            if (!skippable) {
                error = PictureError::Unsupported;
                return std::nullopt;
            }
        } else if (typeIs("tRNS")) {
            if (keyed || data.size() != 2 * png.channels)
                return std::nullopt;
            keyed = true;
            for (unsigned channel = 0; channel < png.channels; ++channel)
                png.key[channel] = std::uint16_t(data[2 * channel] << 8 | data[2 * channel + 1]);
        } else if (typeIs("pHYs")) {
            if (resolution || data.size() != kResolutionSize)
                return std::nullopt;
            resolution = true;
            if (data[8] == kUnitIsMetre) {
                png.dotsPerMetreX = BigEndianU32(data, 0);
                png.dotsPerMetreY = BigEndianU32(data, 4);
            }
        } else if (!skippable && !(typeIs("PLTE") && png.channels == 3)) {
            error = PictureError::Unsupported;
            return std::nullopt;
        }
        pixelDataEnded = !png.pixelData.empty() && !typeIs("IDAT");
    }
}

// A 16-bit sample as 8 bits, rounded as Qt converts the pictures its reader
// makes of the same file without its transparent colour (colour ones and
// grey ones differ in the last place), so the colours are those it has.
std::uint32_t SampleAt(const BYTE* sample)
{
    return std::uint32_t(sample[0]) << 8 | sample[1];
}

BYTE EightBitsOfColour(const BYTE* sample)
{
    const std::uint32_t value = SampleAt(sample);
    return BYTE((value - (value >> 8) + 0x80) >> 8);
}

BYTE EightBitsOfGrey(const BYTE* sample)
{
    return BYTE((SampleAt(sample) * 255 + 32767) / 65535);
}

std::optional<QImage> Refused(PictureError reason, PictureError* error)
{
    if (error)
        *error = reason;
    return QImage();
}

} // namespace

std::optional<QImage> ReadKeyedDeepPng(std::span<const BYTE> bytes, PictureError* error)
{
    if (!IsKeyedDeep(bytes))
        return std::nullopt;
    PictureError reason = PictureError::None;
    const std::optional<KeyedDeepPng> png = ReadKeyedDeepChunks(bytes, reason);
    if (!png)
        return Refused(reason, error);
    const std::size_t pixelSize = std::size_t(png->channels) * 2;
    const std::size_t rowSize = std::size_t(png->width) * pixelSize;
    // Bounded by the side limit: at most 8192 rows of 6 x 8192 bytes.
    const std::unique_ptr<BYTE[]> rows = Inflate(png->pixelData, (rowSize + 1) * png->height);
    if (!rows)
        return Refused(PictureError::Malformed, error);
    QImage picture(int(png->width), int(png->height), QImage::Format_ARGB32);
    if (picture.isNull())
        return Refused(PictureError::TooLarge, error);
    const std::vector<BYTE> zeros(rowSize);
    const BYTE* above = zeros.data();
    for (std::uint32_t y = 0; y < png->height; ++y) {
        BYTE* const stored = rows.get() + y * (rowSize + 1);
        if (stored[0] >= FilterCount)
            return Refused(PictureError::Malformed, error);
        BYTE* const samples = stored + 1;
        if (png->channels == 3)
            Unfilter<6>(RowFilter(stored[0]), samples, above, rowSize);
        else
            Unfilter<2>(RowFilter(stored[0]), samples, above, rowSize);
        above = samples;
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(int(y)));
        for (std::uint32_t x = 0; x < png->width; ++x) {
            const BYTE* sample = samples + x * pixelSize;
            bool transparent = true;
            for (unsigned channel = 0; channel < png->channels; ++channel)
                transparent = transparent && SampleAt(sample + 2 * channel) == png->key[channel];
            const BYTE alpha = transparent ? 0 : 255;
            if (png->channels == 3) {
                line[x] = qRgba(EightBitsOfColour(sample), EightBitsOfColour(sample + 2), EightBitsOfColour(sample + 4),
                                alpha);
            } else {
                const BYTE grey = EightBitsOfGrey(sample);
                line[x] = qRgba(grey, grey, grey, alpha);
            }
        }
    }
    picture.setDotsPerMeterX(int(png->dotsPerMetreX));
    picture.setDotsPerMeterY(int(png->dotsPerMetreY));
    if (error)
        *error = PictureError::None;
    return picture;
}

bool StartsAsPng(std::span<const BYTE> bytes)
{
    return bytes.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

std::optional<QImage> ReadSimplePng(std::span<const BYTE> bytes)
{
    const std::optional<SimplePng> png = ReadChunks(bytes);
    if (!png)
        return std::nullopt;
    const std::size_t rowSize = std::size_t(png->width) * png->channels;
    const std::size_t inflatedSize = (rowSize + 1) * png->height;
    if (inflatedSize > kLargestInflated)
        return std::nullopt;
    const std::unique_ptr<BYTE[]> rows = Inflate(png->pixelData, inflatedSize);
    if (!rows)
        return std::nullopt;
    QImage picture(int(png->width), int(png->height), QImage::Format_ARGB32);
    if (picture.isNull())
        return std::nullopt;
    BYTE* const pixels = picture.bits();
    const std::size_t pictureRowSize = std::size_t(picture.bytesPerLine());
    // Alpha pictures are unfiltered in the picture itself, once their bytes
    // are in its order: a filter treats every channel alike, so the order
    // of a pixel's bytes does not change what it gives. Colour without alpha
    // is unfiltered as stored, three bytes a pixel, then copied.
    // The row above the first.
    const std::vector<BYTE> zeros(rowSize);
    const BYTE* aboveStored = zeros.data();
    for (std::uint32_t y = 0; y < png->height; ++y) {
        BYTE* const stored = rows.get() + y * (rowSize + 1);
        if (stored[0] >= FilterCount)
            return std::nullopt;
        const RowFilter filter = RowFilter(stored[0]);
        BYTE* const line = pixels + y * pictureRowSize;
        if (png->channels == 4) {
            CopyRgbaRow(stored + 1, reinterpret_cast<QRgb*>(line), png->width);
            Unfilter<4>(filter, line, y ? line - pictureRowSize : zeros.data(), rowSize);
        } else {
            Unfilter<3>(filter, stored + 1, aboveStored, rowSize);
            CopyRgbRow(stored + 1, reinterpret_cast<QRgb*>(line), png->width);
            aboveStored = stored + 1;
        }
    }
    // As Qt's reader does: a resolution of zero leaves the picture's own.
    picture.setDotsPerMeterX(int(png->dotsPerMetreX));
    picture.setDotsPerMeterY(int(png->dotsPerMetreY));
    return picture;
}

std::optional<QSize> ReadPngFileSize(std::span<const BYTE> bytes, PictureError* error)
{
    std::size_t at = sizeof kSignature;
    if (bytes.size() < at || bytes.size() - at < kChunkHeadSize + kHeaderSize + kChunkCheckSize)
        return Refuse(PictureError::Truncated, error);
    if (!ChunkTypeIs(bytes, at, "IHDR") || BigEndianU32(bytes, at) != kHeaderSize)
        return Refuse(PictureError::Malformed, error);
    const std::uint32_t width = BigEndianU32(bytes, at + kChunkHeadSize);
    const std::uint32_t height = BigEndianU32(bytes, at + kChunkHeadSize + 4);
    if (width == 0 || height == 0 || width > kLargestChunk || height > kLargestChunk)
        return Refuse(PictureError::Malformed, error);
    if (width > std::uint32_t(kMaxPictureSide) || height > std::uint32_t(kMaxPictureSide))
        return Refuse(PictureError::TooLarge, error);
    bool pixels = false;
    for (;;) {
        if (bytes.size() - at < kChunkHeadSize)
            return Refuse(PictureError::Truncated, error);
        const std::uint32_t length = BigEndianU32(bytes, at);
        if (length > kLargestChunk)
            return Refuse(PictureError::Malformed, error);
        if (bytes.size() - at - kChunkHeadSize < std::uint64_t(length) + kChunkCheckSize)
            return Refuse(PictureError::Truncated, error);
        if (ChunkTypeIs(bytes, at, "IEND"))
            break;
        pixels = pixels || ChunkTypeIs(bytes, at, "IDAT");
        at += kChunkHeadSize + length + kChunkCheckSize;
    }
    if (!pixels)
        return Refuse(PictureError::Malformed, error);
    if (error)
        *error = PictureError::None;
    return QSize(int(width), int(height));
}
