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

// IHDR's fields, at their offsets in its data.
constexpr std::size_t kHeaderWidthAt = 0;
constexpr std::size_t kHeaderHeightAt = 4;
constexpr std::size_t kHeaderDepthAt = 8;
constexpr std::size_t kHeaderColourAt = 9;
constexpr std::size_t kHeaderCompressionAt = 10;
constexpr std::size_t kHeaderFilterAt = 11;
constexpr std::size_t kHeaderInterlaceAt = 12;

// What IHDR says of the picture.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    BYTE depth = 0;
    BYTE colour = 0;
    BYTE compression = 0;
    BYTE filter = 0;
    BYTE interlace = 0;
};

// The header in IHDR's data; none when the data is not 13 bytes.
std::optional<PngHeader> ReadHeader(std::span<const BYTE> data)
{
    if (data.size() != kHeaderSize)
        return std::nullopt;
    return PngHeader {BigEndianU32(data, kHeaderWidthAt), BigEndianU32(data, kHeaderHeightAt),
                      data[kHeaderDepthAt],           data[kHeaderColourAt],
                      data[kHeaderCompressionAt],     data[kHeaderFilterAt],
                      data[kHeaderInterlaceAt]};
}

// One chunk of a PNG file: its type and data (the part its check covers)
// and its data alone.
struct Chunk {
    std::span<const BYTE> typeAndData;
    std::span<const BYTE> data;
    bool first = false;

    bool Is(const char (&type)[5]) const { return std::equal(type, type + 4, typeAndData.begin()); }
    // A chunk a reader may skip has its first letter in lower case.
    bool Skippable() const { return (typeAndData[0] & 0x20) != 0; }
};

// The walk over a file's chunks from the one after the signature, each
// found to lie inside the file and, when `checked`, to match its CRC-32.
// The checks are left to the decode where only the chunks' places matter.
class ChunkWalk {
public:
    ChunkWalk(std::span<const BYTE> bytes, bool checked) : m_bytes(bytes), m_checked(checked) {}

    // The next chunk; none when the file ends inside it (`why` Truncated)
    // or it is damaged (Malformed).
    std::optional<Chunk> Next(PictureError& why)
    {
        why = PictureError::Truncated;
        if (m_bytes.size() < m_at || m_bytes.size() - m_at < kChunkHeadSize + kChunkCheckSize)
            return std::nullopt;
        const std::uint32_t length = BigEndianU32(m_bytes, m_at);
        if (length <= kLargestChunk && m_bytes.size() - m_at - kChunkHeadSize - kChunkCheckSize < length)
            return std::nullopt;
        why = PictureError::Malformed;
        if (length > kLargestChunk)
            return std::nullopt;
        const std::span<const BYTE> typeAndData = m_bytes.subspan(m_at + 4, 4 + length);
        if (m_checked &&
            libdeflate_crc32(0, typeAndData.data(), typeAndData.size()) !=
                BigEndianU32(m_bytes, m_at + kChunkHeadSize + length))
            return std::nullopt;
        const bool first = m_at == sizeof kSignature;
        m_at += kChunkHeadSize + length + kChunkCheckSize;
        return Chunk {typeAndData, typeAndData.subspan(4), first};
    }

private:
    std::span<const BYTE> m_bytes;
    bool m_checked;
    std::size_t m_at = sizeof kSignature;
};

// Says why in `error`, when the caller asks, and gives `answer`.
template <typename Answer>
std::optional<Answer> Refuse(PictureError reason, PictureError* error, std::optional<Answer> answer = std::nullopt)
{
    if (error)
        *error = reason;
    return answer;
}

// What a file holds that one of the readers here takes: its header, the
// pixel data and the resolution, and for the keyed reader the transparent
// colour's samples.
struct PngFile {
    PngHeader header;
    unsigned channels = 0;
    std::uint16_t key[3] = {};
    // The IDAT chunks' data, in the file's order: one zlib stream.
    std::vector<std::span<const BYTE>> pixelData;
    std::uint32_t dotsPerMetreX = 0;
    std::uint32_t dotsPerMetreY = 0;
};

// pHYs: pixels a unit across and down; only a resolution in metres is kept.
bool TakesResolution(std::span<const BYTE> data, PngFile& png)
{
    if (data.size() != kResolutionSize)
        return false;
    if (data[8] == kUnitIsMetre) {
        png.dotsPerMetreX = BigEndianU32(data, 0);
        png.dotsPerMetreY = BigEndianU32(data, 4);
    }
    return true;
}

bool TakesSimpleHeader(std::span<const BYTE> data, PngFile& png)
{
    const std::optional<PngHeader> header = ReadHeader(data);
    if (!header)
        return false;
    if (header->width == 0 || header->height == 0 || header->width > std::uint32_t(kMaxPictureSide) ||
        header->height > std::uint32_t(kMaxPictureSide))
        return false;
    if (header->depth != 8 || (header->colour != kColourRgb && header->colour != kColourRgba) ||
        header->compression != 0 || header->filter != 0 || header->interlace != 0)
        return false;
    png.header = *header;
    png.channels = header->colour == kColourRgba ? 4 : 3;
    return true;
}

// The file's chunks, each checked to lie inside the file and to match its
// CRC: the header first, the pixel data in consecutive chunks, at most one
// resolution before it, and the end. Anything else is Qt's reader's.
std::optional<PngFile> ReadChunks(std::span<const BYTE> bytes)
{
    if (!StartsAsPng(bytes))
        return std::nullopt;
    PngFile png;
    bool resolution = false, pixelDataEnded = false;
    ChunkWalk walk(bytes, true);
    PictureError why;
    while (const std::optional<Chunk> chunk = walk.Next(why)) {
        if (chunk->first) {
            if (!chunk->Is("IHDR") || !TakesSimpleHeader(chunk->data, png))
                return std::nullopt;
        } else if (chunk->Is("IDAT")) {
            if (pixelDataEnded)
                return std::nullopt;
            png.pixelData.push_back(chunk->data);
        } else if (chunk->Is("pHYs")) {
            if (resolution || !png.pixelData.empty() || !TakesResolution(chunk->data, png))
                return std::nullopt;
            resolution = true;
        } else if (chunk->Is("IEND")) {
            if (png.pixelData.empty() || !chunk->data.empty())
                return std::nullopt;
            return png;
        } else {
            return std::nullopt;
        }
        pixelDataEnded = !png.pixelData.empty() && !chunk->Is("IDAT");
    }
    return std::nullopt;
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

// Whether the file is a 16-bit grey or colour one with a transparent
// colour: its header, where it stands first, says 16 bits grey or colour,
// and a transparent colour lies inside the file before the pixel data
// (where a reader takes it). The chunks' checks are the decode's.
bool IsKeyedDeep(std::span<const BYTE> bytes)
{
    constexpr std::size_t headerAt = sizeof kSignature;
    if (bytes.size() < headerAt + kChunkHeadSize + kHeaderSize + kChunkCheckSize || !StartsAsPng(bytes) ||
        BigEndianU32(bytes, headerAt) != kHeaderSize)
        return false;
    ChunkWalk walk(bytes, false);
    PictureError why;
    std::optional<Chunk> chunk = walk.Next(why);
    if (!chunk || !chunk->Is("IHDR"))
        return false;
    const std::optional<PngHeader> header = ReadHeader(chunk->data);
    if (!header || header->depth != kSixteenBits || (header->colour != kColourGrey && header->colour != kColourRgb))
        return false;
    while ((chunk = walk.Next(why))) {
        if (chunk->Is("tRNS"))
            return true;
        if (chunk->Is("IDAT") || chunk->Is("IEND"))
            return false;
    }
    return false;
}

// The chunks of such a file, each inside the file and matching its check:
// the header first, then any chunks a reader may skip (their first letter
// lower case), a suggested palette, the transparent colour and at most one
// resolution before the pixel data, the pixel data in consecutive chunks,
// and the end.
std::optional<PngFile> ReadKeyedDeepChunks(std::span<const BYTE> bytes, PictureError& error)
{
    PngFile png;
    bool keyed = false, resolution = false, pixelDataEnded = false;
    ChunkWalk walk(bytes, true);
    for (;;) {
        const std::optional<Chunk> chunk = walk.Next(error);
        if (!chunk)
            return std::nullopt;
        error = PictureError::Malformed;
        if (chunk->first) {
            const std::optional<PngHeader> header = chunk->Is("IHDR") ? ReadHeader(chunk->data) : std::nullopt;
            if (!header)
                return std::nullopt;
            png.header = *header;
            if (header->width == 0 || header->height == 0 || header->width > kLargestChunk ||
                header->height > kLargestChunk)
                return std::nullopt;
            if (header->width > std::uint32_t(kMaxPictureSide) || header->height > std::uint32_t(kMaxPictureSide)) {
                error = PictureError::TooLarge;
                return std::nullopt;
            }
            if (header->compression != 0 || header->filter != 0 || header->interlace > 1)
                return std::nullopt;
            if (header->interlace != 0) {
                error = PictureError::Unsupported;
                return std::nullopt;
            }
            png.channels = header->colour == kColourRgb ? 3 : 1;
        } else if (chunk->Is("IDAT")) {
            if (pixelDataEnded)
                return std::nullopt;
            png.pixelData.push_back(chunk->data);
        } else if (chunk->Is("IEND")) {
            if (png.pixelData.empty() || !chunk->data.empty() || !keyed)
                return std::nullopt;
            return png;
        } else if (!png.pixelData.empty()) {
            // After the pixel data a reader takes nothing but the end.
            if (!chunk->Skippable()) {
                error = PictureError::Unsupported;
                return std::nullopt;
            }
        } else if (chunk->Is("tRNS")) {
            if (keyed || chunk->data.size() != 2 * png.channels)
                return std::nullopt;
            keyed = true;
            for (unsigned channel = 0; channel < png.channels; ++channel)
                png.key[channel] = std::uint16_t(chunk->data[2 * channel] << 8 | chunk->data[2 * channel + 1]);
        } else if (chunk->Is("pHYs")) {
            if (resolution || !TakesResolution(chunk->data, png))
                return std::nullopt;
            resolution = true;
        } else if (!chunk->Skippable() && !(chunk->Is("PLTE") && png.channels == 3)) {
            error = PictureError::Unsupported;
            return std::nullopt;
        }
        pixelDataEnded = !png.pixelData.empty() && !chunk->Is("IDAT");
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

} // namespace

std::optional<QImage> ReadKeyedDeepPng(std::span<const BYTE> bytes, PictureError* error)
{
    if (!IsKeyedDeep(bytes))
        return std::nullopt;
    PictureError reason = PictureError::None;
    const std::optional<PngFile> png = ReadKeyedDeepChunks(bytes, reason);
    if (!png)
        return Refuse<QImage>(reason, error, QImage());
    const std::size_t pixelSize = std::size_t(png->channels) * 2;
    const std::size_t rowSize = std::size_t(png->header.width) * pixelSize;
    // Bounded by the side limit: at most 8192 rows of 6 x 8192 bytes.
    const std::unique_ptr<BYTE[]> rows = Inflate(png->pixelData, (rowSize + 1) * png->header.height);
    if (!rows)
        return Refuse<QImage>(PictureError::Malformed, error, QImage());
    QImage picture(int(png->header.width), int(png->header.height), QImage::Format_ARGB32);
    if (picture.isNull())
        return Refuse<QImage>(PictureError::TooLarge, error, QImage());
    const std::vector<BYTE> zeros(rowSize);
    const BYTE* above = zeros.data();
    for (std::uint32_t y = 0; y < png->header.height; ++y) {
        BYTE* const stored = rows.get() + y * (rowSize + 1);
        if (stored[0] >= FilterCount)
            return Refuse<QImage>(PictureError::Malformed, error, QImage());
        BYTE* const samples = stored + 1;
        if (png->channels == 3)
            Unfilter<6>(RowFilter(stored[0]), samples, above, rowSize);
        else
            Unfilter<2>(RowFilter(stored[0]), samples, above, rowSize);
        above = samples;
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(int(y)));
        for (std::uint32_t x = 0; x < png->header.width; ++x) {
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
    const std::optional<PngFile> png = ReadChunks(bytes);
    if (!png)
        return std::nullopt;
    const std::size_t rowSize = std::size_t(png->header.width) * png->channels;
    const std::size_t inflatedSize = (rowSize + 1) * png->header.height;
    if (inflatedSize > kLargestInflated)
        return std::nullopt;
    const std::unique_ptr<BYTE[]> rows = Inflate(png->pixelData, inflatedSize);
    if (!rows)
        return std::nullopt;
    QImage picture(int(png->header.width), int(png->header.height), QImage::Format_ARGB32);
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
    for (std::uint32_t y = 0; y < png->header.height; ++y) {
        BYTE* const stored = rows.get() + y * (rowSize + 1);
        if (stored[0] >= FilterCount)
            return std::nullopt;
        const RowFilter filter = RowFilter(stored[0]);
        BYTE* const line = pixels + y * pictureRowSize;
        if (png->channels == 4) {
            CopyRgbaRow(stored + 1, reinterpret_cast<QRgb*>(line), png->header.width);
            Unfilter<4>(filter, line, y ? line - pictureRowSize : zeros.data(), rowSize);
        } else {
            Unfilter<3>(filter, stored + 1, aboveStored, rowSize);
            CopyRgbRow(stored + 1, reinterpret_cast<QRgb*>(line), png->header.width);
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
    constexpr std::size_t headerAt = sizeof kSignature;
    if (bytes.size() < headerAt || bytes.size() - headerAt < kChunkHeadSize + kHeaderSize + kChunkCheckSize)
        return Refuse<QSize>(PictureError::Truncated, error);
    // The header's place and length are known before its chunk's end is.
    const std::optional<PngHeader> header =
        BigEndianU32(bytes, headerAt) == kHeaderSize ? ReadHeader(bytes.subspan(headerAt + kChunkHeadSize, kHeaderSize))
                                                     : std::nullopt;
    if (!header || !std::equal(bytes.begin() + headerAt + 4, bytes.begin() + headerAt + 8, "IHDR"))
        return Refuse<QSize>(PictureError::Malformed, error);
    if (header->width == 0 || header->height == 0 || header->width > kLargestChunk || header->height > kLargestChunk)
        return Refuse<QSize>(PictureError::Malformed, error);
    if (header->width > std::uint32_t(kMaxPictureSide) || header->height > std::uint32_t(kMaxPictureSide))
        return Refuse<QSize>(PictureError::TooLarge, error);
    bool pixels = false;
    ChunkWalk walk(bytes, false);
    for (;;) {
        PictureError why;
        const std::optional<Chunk> chunk = walk.Next(why);
        if (!chunk)
            return Refuse<QSize>(why, error);
        if (chunk->Is("IEND"))
            break;
        pixels = pixels || chunk->Is("IDAT");
    }
    if (!pixels)
        return Refuse<QSize>(PictureError::Malformed, error);
    if (error)
        *error = PictureError::None;
    return QSize(int(header->width), int(header->height));
}
