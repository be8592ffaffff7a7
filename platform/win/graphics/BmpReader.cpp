/*
 * Decodes BMP files, headerless DIBs and icon bitmaps from a byte span into 32-bit ARGB images.
 * The entry points choose where the header and pixels start, then a decoder turns the header into
 * a checked layout, and that layout drives either the fixed-stride row decoder or the run-length
 * decoder. Reading the layout must come first, because the later steps rely on its limits on size,
 * depth, compression and masks. Failures inside travel as a thrown Failure, which the entry points
 * turn into a null or empty result and an optional error code.
 */
#include "BmpReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "ByteOrder.h"

namespace {

// Byte offsets of the file head.
constexpr std::size_t kFileHeadSize = 14;
// Counted from the start of the file, not from the information header.
constexpr std::size_t kFilePixelOffsetAt = 10;

// Byte offsets of the information header (and of the older 12-byte core
// header, whose width and height are 16 bits).
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kWidthAt = 4;
constexpr std::size_t kHeightAt = 8;
constexpr std::size_t kBitCountAt = 14;
constexpr std::size_t kCoreWidthAt = 4;
constexpr std::size_t kCoreHeightAt = 6;
constexpr std::size_t kCoreBitCountAt = 10;
constexpr std::size_t kCompressionAt = 16;
constexpr std::size_t kImageSizeAt = 20;
// The fields up to here lie within 40 bytes, so every accepted header other than the core one
// contains them.
constexpr std::size_t kColoursUsedAt = 32;
// Headers of 52 bytes and more hold the bit-field masks themselves.
constexpr std::size_t kMasksAt = 40;

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
constexpr DWORD BI_ALPHABITFIELDS = 6;

constexpr QRgb kOpaque = 0xFF000000u;

// Thrown by the decoder and caught within this file, so callers see a PictureError instead of an
// exception.
struct Failure {
    PictureError reason;
};

// One colour channel described by a bit mask.
struct Channel {
    DWORD mask = 0;
    int shift = 0;
    int bits = 0;

    // Splits a mask into shift and width: 0x7C00 gives shift 10 and 5 bits. A zero mask is a valid
    // channel of no bits, which readLayout accepts for alpha but not for a colour.
    static std::optional<Channel> of(DWORD mask)
    {
        Channel channel;
        channel.mask = mask;
        if (mask == 0)
            return channel;
        channel.shift = std::countr_zero(mask);
        // Adjacent bits shifted down have the form 2^n - 1, so adding 1 shares no bit with them:
        // 0x1F & 0x20 is 0. The mask 0x0A becomes 5, and 5 & 6 is 4, so it is refused.
        DWORD bits = mask >> channel.shift;
        // Only masks of adjacent bits describe a channel.
        if ((bits & (bits + 1)) != 0)
            return std::nullopt;
        channel.bits = std::popcount(bits);
        return channel;
    }

    // The channel's value widened to 8 bits by repeating its bits, so the
    // largest value becomes 255 and 0 stays 0.
    unsigned extract(DWORD pixel) const
    {
        if (bits == 0)
            return 0;
        DWORD value = (pixel & mask) >> shift;
        // Wider channels keep their top 8 bits: a 10-bit 1023 becomes 255.
        if (bits >= 8)
            return value >> (bits - 8);
        unsigned wide = 0;
        // With 5 bits the positions are 3 and -2, so the value 16 becomes 128 | 4 = 132 and 31
        // becomes 248 | 7 = 255. A 1-bit channel fills all eight positions.
        for (int position = 8 - bits; position > -bits; position -= bits)
            wide |= position >= 0 ? value << position : value >> -position;
        return wide & 0xFF;
    }
};

// The checked result of readLayout. Width and height are positive and at most kMaxPictureSide, and
// the row direction is held in topDown instead of the sign of the height. Whether the pixels fit
// in the data is not yet known; checkPixelsFit answers that.
struct Layout {
    std::size_t headerSize = 0;
    bool core = false;
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    DWORD compression = BI_RGB;
    // Used for run-length data, where 0 means that the runs may extend to the end of the bytes.
    DWORD imageSize = 0;
    // Opaque colours for depths up to 8 bits; empty for deeper bitmaps. It may hold fewer than
    // 2^bitCount entries, so an index must be tested before use.
    std::vector<QRgb> palette;
    Channel red, green, blue, alpha;
    std::size_t pixelsAt = 0;
};

class DibDecoder {
public:
    DibDecoder(std::span<const BYTE> bytes) : m_bytes(bytes) {}

    // Reads the header at `headerAt`; the pixels start at `pixelsAt` when
    // given (a file says where), else right after the colour table.
    Layout readLayout(std::size_t headerAt, std::optional<std::size_t> pixelsAt) const;
    // Refuses a layout whose pixels the data cannot hold, as decode would
    // before it decodes a row.
    void checkPixelsFit(const Layout& layout) const;
    QImage decode(const Layout& layout) const;

private:
    // Subtracts instead of adding, so a huge count cannot wrap around. With 100 bytes, at 90 and
    // count 20, it compares 20 with 10 and refuses.
    bool has(std::size_t at, std::uint64_t count) const { return at <= m_bytes.size() && count <= m_bytes.size() - at; }
    // The readers get no length to check against, so has() must have covered the position first.
    DWORD u32(std::size_t at) const { return ReadU32(m_bytes.data(), at); }
    WORD u16(std::size_t at) const { return ReadU16(m_bytes.data(), at); }

    QImage decodeRows(const Layout& layout) const;
    QImage decodeRunLength(const Layout& layout) const;

    // A view, not a copy: the caller's bytes must outlive the decoder.
    std::span<const BYTE> m_bytes;
};

Layout DibDecoder::readLayout(std::size_t headerAt, std::optional<std::size_t> pixelsAt) const
{
    Layout layout;
    if (!has(headerAt, 4))
        throw Failure{PictureError::Truncated};
    layout.headerSize = u32(headerAt);
    switch (layout.headerSize) {
    case 12: case 40: case 52: case 56: case 108: case 124:
        break;
    default:
        throw Failure{PictureError::Unsupported};
    }
    // Covers every header field read below, which is why those reads have no checks of their own.
    if (!has(headerAt, layout.headerSize))
        throw Failure{PictureError::Truncated};

    // Held in 64 bits so that the most negative 32-bit height can be negated without overflow.
    std::int64_t height = 0;
    std::size_t paletteEntrySize = 4;
    std::uint64_t coloursUsed = 0;
    if (layout.headerSize == kCoreHeaderSize) {
        // A core header has no compression or colour count, so these stay BI_RGB and 0. Its sizes
        // are unsigned, so it is never top-down, and its colour entries take 3 bytes instead of 4.
        layout.core = true;
        layout.width = u16(headerAt + kCoreWidthAt);
        height = u16(headerAt + kCoreHeightAt);
        layout.bitCount = u16(headerAt + kCoreBitCountAt);
        paletteEntrySize = 3;
    } else {
        // Read as signed, so a width with the top bit set turns negative and is refused below.
        layout.width = LONG(u32(headerAt + kWidthAt));
        height = LONG(u32(headerAt + kHeightAt));
        layout.bitCount = u16(headerAt + kBitCountAt);
        layout.compression = u32(headerAt + kCompressionAt);
        layout.imageSize = u32(headerAt + kImageSizeAt);
        coloursUsed = u32(headerAt + kColoursUsedAt);
    }
    layout.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (layout.width <= 0 || height == 0)
        throw Failure{PictureError::Malformed};
    if (layout.width > kMaxPictureSide || height > kMaxPictureSide)
        throw Failure{PictureError::TooLarge};
    layout.height = int(height);

    switch (layout.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        break;
    default:
        throw Failure{PictureError::Unsupported};
    }
    const DWORD c = layout.compression;
    bool bitFields = c == BI_BITFIELDS || c == BI_ALPHABITFIELDS;
    if (c != BI_RGB && c != BI_RLE8 && c != BI_RLE4 && !bitFields)
        throw Failure{PictureError::Unsupported};
    bool depthFits = c == BI_RLE8 ? layout.bitCount == 8
        : c == BI_RLE4            ? layout.bitCount == 4
        : bitFields               ? layout.bitCount == 16 || layout.bitCount == 32
                                  : true;
    if (!depthFits)
        throw Failure{PictureError::Malformed};
    // The run-length decoder counts its rows from the bottom, so it has no top-down form.
    if (layout.topDown && (c == BI_RLE8 || c == BI_RLE4))
        throw Failure{PictureError::Malformed};

    std::size_t afterHeader = headerAt + layout.headerSize;
    DWORD masks[4] = {0, 0, 0, 0};
    if (bitFields) {
        int maskCount = c == BI_ALPHABITFIELDS ? 4 : 3;
        std::size_t masksAt = afterHeader;
        // Larger headers contain the masks. After a 40-byte header they follow as extra data, and
        // the colour table then starts 12 or 16 bytes later.
        if (layout.headerSize >= 52) {
            masksAt = headerAt + kMasksAt;
            // A 52-byte header holds the three colour masks, larger ones the
            // alpha mask too.
            maskCount = layout.headerSize >= 56 ? 4 : 3;
        } else {
            if (!has(afterHeader, 4u * maskCount))
                throw Failure{PictureError::Truncated};
            afterHeader += 4u * maskCount;
        }
        for (int i = 0; i < maskCount; ++i)
            masks[i] = u32(masksAt + 4u * i);
    } else if (layout.bitCount == 16) {
        // The default 16-bit pixel has 5 bits for each colour and leaves the top bit unused.
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (layout.bitCount == 32) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
    }
    // 24-bit pixels are read byte by byte and indexed ones through the table, so masks matter at
    // 16 and 32 bits.
    if (layout.bitCount >= 16 && layout.bitCount != 24) {
        auto red = Channel::of(masks[0]), green = Channel::of(masks[1]), blue = Channel::of(masks[2]),
             alpha = Channel::of(masks[3]);
        // A 16-bit pixel has no upper half, so a mask reaching into it is refused.
        DWORD outside = layout.bitCount == 16 ? 0xFFFF0000u : 0;
        if (!red || !green || !blue || !alpha || masks[0] == 0 || masks[1] == 0 || masks[2] == 0
            || ((masks[0] | masks[1] | masks[2] | masks[3]) & outside) != 0)
            throw Failure{PictureError::Malformed};
        layout.red = *red;
        layout.green = *green;
        layout.blue = *blue;
        layout.alpha = *alpha;
    }

    // The colour table: the entries the header counts (all 2^bits when it
    // says 0) for indexed bitmaps; deeper bitmaps may carry an optional
    // table, which is only stepped over.
    std::uint64_t entries = 0;
    if (layout.bitCount <= 8) {
        std::uint64_t full = std::uint64_t(1) << layout.bitCount;
        // A count above what the index can address is cut down: a 4-bit bitmap claiming 300
        // colours gets 16.
        entries = coloursUsed == 0 || coloursUsed > full ? full : coloursUsed;
    } else {
        entries = coloursUsed;
    }
    // The product is formed in 64 bits, where even the largest 32-bit count times 4 cannot
    // overflow.
    if (!has(afterHeader, entries * paletteEntrySize))
        throw Failure{PictureError::Truncated};
    if (layout.bitCount <= 8) {
        layout.palette.reserve(std::size_t(entries));
        for (std::uint64_t i = 0; i < entries; ++i) {
            std::size_t at = afterHeader + std::size_t(i) * paletteEntrySize;
            // Entries are stored blue, green, red. A fourth byte, where there is one, is ignored
            // and the colour made opaque.
            layout.palette.push_back(kOpaque | (QRgb(m_bytes[at + 2]) << 16) | (QRgb(m_bytes[at + 1]) << 8)
                                     | m_bytes[at]);
        }
    }
    std::size_t afterPalette = afterHeader + std::size_t(entries) * paletteEntrySize;
    if (pixelsAt) {
        // An offset pointing into the headers is refused. Its upper end is left to checkPixelsFit,
        // which must run before any pixel is read.
        if (*pixelsAt < headerAt + layout.headerSize)
            throw Failure{PictureError::Malformed};
        layout.pixelsAt = *pixelsAt;
    } else {
        layout.pixelsAt = afterPalette;
    }
    return layout;
}

QImage DibDecoder::decode(const Layout& layout) const
{
    if (layout.compression == BI_RLE8 || layout.compression == BI_RLE4)
        return decodeRunLength(layout);
    return decodeRows(layout);
}

void DibDecoder::checkPixelsFit(const Layout& layout) const
{
    if (layout.compression == BI_RLE8 || layout.compression == BI_RLE4) {
        // The size of run-length data cannot be worked out from the dimensions, so just the start
        // and the stated size are tested here. decodeRunLength checks each step as it reads.
        if (layout.pixelsAt > m_bytes.size() || (layout.imageSize != 0 && !has(layout.pixelsAt, layout.imageSize)))
            throw Failure{PictureError::Truncated};
        return;
    }
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which gives a stride of 16
    // bytes. The 64-bit arithmetic keeps the product with the height from wrapping.
    const std::uint64_t stride = ((std::uint64_t(layout.width) * layout.bitCount + 31) / 32) * 4;
    if (!has(layout.pixelsAt, stride * std::uint64_t(layout.height)))
        throw Failure{PictureError::Truncated};
}

QImage DibDecoder::decodeRows(const Layout& layout) const
{
    // This one check covers every row read below; the loop has no bounds tests on the data.
    checkPixelsFit(layout);
    const std::uint64_t stride = ((std::uint64_t(layout.width) * layout.bitCount + 31) / 32) * 4;
    QImage image(layout.width, layout.height, QImage::Format_ARGB32);
    if (image.isNull())
        throw Failure{PictureError::TooLarge};

    // Plain 32-bit bitmaps do not declare whether the fourth byte is alpha, so it is taken as
    // alpha for now and anyAlpha notes whether it was ever used.
    const bool alphaFromFourthByte = layout.bitCount == 32 && layout.alpha.bits == 0 && layout.compression == BI_RGB;
    bool anyAlpha = false;
    auto indexed = [&](unsigned index) {
        // An index beyond a short table becomes opaque black instead of reading past its end.
        return index < layout.palette.size() ? layout.palette[index] : kOpaque;
    };
    for (int y = 0; y < layout.height; ++y) {
        // Bottom-up storage puts the last picture row first: with a height of 10, output row 0
        // comes from stored row 9.
        int stored = layout.topDown ? y : layout.height - 1 - y;
        const BYTE* row = m_bytes.data() + layout.pixelsAt + std::size_t(stored) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < layout.width; ++x) {
            switch (layout.bitCount) {
            case 1:
                // The leftmost pixel is the highest bit, so x = 10 reads bit 5 of byte 1.
                out[x] = indexed((row[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                // The left pixel of each pair is in the high four bits.
                out[x] = indexed((x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
                break;
            case 8:
                out[x] = indexed(row[x]);
                break;
            case 24:
                out[x] = kOpaque | (QRgb(row[3 * x + 2]) << 16) | (QRgb(row[3 * x + 1]) << 8) | row[3 * x];
                break;
            default: {
                DWORD pixel = layout.bitCount == 16 ? ReadU16(row, 2 * std::size_t(x)) : ReadU32(row, 4 * std::size_t(x));
                unsigned alpha = 255;
                if (alphaFromFourthByte) {
                    alpha = pixel >> 24;
                    anyAlpha = anyAlpha || alpha != 0;
                } else if (layout.alpha.bits != 0) {
                    alpha = layout.alpha.extract(pixel);
                }
                out[x] = (QRgb(alpha) << 24) | (layout.red.extract(pixel) << 16) | (layout.green.extract(pixel) << 8)
                    | layout.blue.extract(pixel);
            }
            }
        }
    }
    // A fourth byte that is zero everywhere is padding, not transparency.
    if (alphaFromFourthByte && !anyAlpha) {
        // This can be decided only after the last pixel, hence the second pass. A single non-zero
        // fourth byte anywhere keeps all the alpha values as stored.
        for (int y = 0; y < layout.height; ++y) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < layout.width; ++x)
                out[x] |= kOpaque;
        }
    }
    return image;
}

QImage DibDecoder::decodeRunLength(const Layout& layout) const
{
    checkPixelsFit(layout);
    // checkPixelsFit has confirmed that a stated size lies within the data, so end never passes
    // the last byte.
    const std::size_t end = layout.imageSize != 0 ? layout.pixelsAt + layout.imageSize : m_bytes.size();
    QImage image(layout.width, layout.height, QImage::Format_ARGB32);
    if (image.isNull())
        throw Failure{PictureError::TooLarge};
    // Pixels a run skips keep the first colour of the table.
    const QRgb background = layout.palette.empty() ? kOpaque : layout.palette.front();
    image.fill(background);

    const bool fourBits = layout.compression == BI_RLE4;
    int x = 0;
    int row = 0;  // counted from the bottom, as the runs are stored
    auto put = [&](unsigned index) {
        // Pixels outside the picture are dropped but x still advances, so faulty runs cannot write
        // beyond the image.
        if (x < layout.width && row < layout.height) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(layout.height - 1 - row));
            out[x] = index < layout.palette.size() ? layout.palette[index] : kOpaque;
        }
        ++x;
    };
    std::size_t at = layout.pixelsAt;
    // Data that stops without an end-of-bitmap mark is not an error: the picture is returned as
    // far as it was decoded. A row moved past the top also ends the loop.
    while (at + 2 <= end && row < layout.height) {
        unsigned count = m_bytes[at];
        unsigned value = m_bytes[at + 1];
        at += 2;
        if (count > 0) {
            // A run repeats one byte. With 4 bits its two halves alternate, so count 5 and value
            // 0x12 give 1, 2, 1, 2, 1. A run stops at the right edge and does not wrap to the next
            // row.
            for (unsigned i = 0; i < count && x < layout.width; ++i)
                put(fourBits ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // move right and up
            if (at + 2 > end)
                throw Failure{PictureError::Truncated};
            x += m_bytes[at];
            row += m_bytes[at + 1];
            at += 2;
        } else {  // `value` pixels stored as they are, padded to 16 bits
            // Five 4-bit pixels take 3 bytes and are padded to 4. The padding must be skipped too,
            // or the next pair would be read from the wrong byte.
            std::size_t length = fourBits ? (value + 1) / 2 : value;
            std::size_t padded = (length + 1) & ~std::size_t(1);
            if (at + padded > end)
                throw Failure{PictureError::Truncated};
            // Pixels past the right edge are left to put to drop, as the length stepped over
            // depends on the stored count, not on what fits.
            for (unsigned i = 0; i < value; ++i) {
                BYTE byte = m_bytes[at + (fourBits ? i / 2 : i)];
                put(fourBits ? ((i % 2 == 0) ? byte >> 4 : byte & 0x0F) : byte);
            }
            at += padded;
        }
        // Keeps x from growing without limit over many moves and runs. At the edge, further pixels
        // are dropped until an end of line resets x.
        x = std::min(x, layout.width);
    }
    return image;
}

QImage Decode(std::span<const BYTE> bytes, std::size_t headerAt, std::optional<std::size_t> pixelsAt,
              PictureError* error)
{
    // Only Failure is turned into an error code; any other exception, such as a failed allocation,
    // passes to the caller.
    try {
        DibDecoder decoder(bytes);
        QImage image = decoder.decode(decoder.readLayout(headerAt, pixelsAt));
        if (error)
            *error = PictureError::None;
        return image;
    } catch (const Failure& failure) {
        if (error)
            *error = failure.reason;
        return QImage();
    }
}

}

QImage ReadBmpFile(std::span<const BYTE> bytes, PictureError* error)
{
    // The length is tested first, so the two signature bytes are read only when they exist.
    if (bytes.size() < kFileHeadSize || bytes[0] != 'B' || bytes[1] != 'M') {
        if (error)
            *error = bytes.size() < kFileHeadSize ? PictureError::Truncated : PictureError::Unsupported;
        return QImage();
    }
    // The span starts at the file head, so the stored offset can be used as it is.
    return Decode(bytes, kFileHeadSize, ReadU32(bytes.data(), kFilePixelOffsetAt), error);
}

std::optional<QSize> ReadBmpFileSize(std::span<const BYTE> bytes, PictureError* error)
{
    if (bytes.size() < kFileHeadSize || bytes[0] != 'B' || bytes[1] != 'M') {
        if (error)
            *error = bytes.size() < kFileHeadSize ? PictureError::Truncated : PictureError::Unsupported;
        return std::nullopt;
    }
    try {
        DibDecoder decoder(bytes);
        const Layout layout = decoder.readLayout(kFileHeadSize, ReadU32(bytes.data(), kFilePixelOffsetAt));
        // Applies the same checks as a full read without decoding. A run-length file can pass here
        // and still fail in ReadBmpFile, when a run turns out to be cut short.
        decoder.checkPixelsFit(layout);
        if (error)
            *error = PictureError::None;
        return QSize(layout.width, layout.height);
    } catch (const Failure& failure) {
        if (error)
            *error = failure.reason;
        return std::nullopt;
    }
}

QImage ReadDib(std::span<const BYTE> bytes, PictureError* error)
{
    // With no file head to state an offset, the pixels are taken to follow the colour table
    // directly.
    return Decode(bytes, 0, std::nullopt, error);
}

QImage ReadIconBitmap(std::span<const BYTE> bytes, PictureError* error)
{
    try {
        DibDecoder decoder(bytes);
        Layout layout = decoder.readLayout(0, std::nullopt);
        // The mask's position is computed from a fixed row size, which run-length data does not
        // have.
        if (layout.compression == BI_RLE8 || layout.compression == BI_RLE4)
            throw Failure{PictureError::Unsupported};
        // The header's height counts the colour rows and the mask rows together, so a 32 by 32
        // icon states 64 and an odd height cannot be split.
        if (layout.height % 2 != 0)
            throw Failure{PictureError::Malformed};
        // Halved before decoding, so that the fit check and the decoder cover the colour rows
        // alone.
        layout.height /= 2;
        QImage image = decoder.decode(layout);
        const std::size_t stride = ((std::size_t(layout.width) * std::size_t(layout.bitCount) + 31) / 32) * 4;
        // For 32 by 32 at 4 bits the stride is 16, so the mask starts 512 bytes after the pixels.
        const std::size_t maskAt = layout.pixelsAt + stride * std::size_t(layout.height);
        // A picture with alpha of its own needs no mask. The decode has read
        // every pixel, so the rows are in the data.
        bool ownAlpha = layout.alpha.bits != 0;
        // Looks for a non-zero fourth byte, the same test decodeRows uses. If all are zero, the
        // decoder has made the picture opaque and the mask must cut out its shape. Rows of 32-bit
        // pixels have no padding, so steps of 4 run straight across them.
        if (layout.bitCount == 32 && layout.compression == BI_RGB)
            for (std::size_t at = layout.pixelsAt + 3; at < maskAt && !ownAlpha; at += 4)
                ownAlpha = bytes[at] != 0;
        if (!ownAlpha) {
            // Mask rows hold one bit for each pixel, padded to 4 bytes like the colour rows.
            const std::size_t maskStride = ((std::size_t(layout.width) + 31) / 32) * 4;
            // Tested only when the mask is needed, so a picture with its own alpha is accepted
            // even if its mask is missing.
            if (maskAt > bytes.size() || maskStride * std::size_t(layout.height) > bytes.size() - maskAt)
                throw Failure{PictureError::Truncated};
            for (int y = 0; y < layout.height; ++y) {
                const int stored = layout.topDown ? y : layout.height - 1 - y;
                const BYTE* mask = bytes.data() + maskAt + std::size_t(stored) * maskStride;
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                // A set bit marks a transparent pixel, which loses its colour as well as its
                // alpha. The highest bit is the leftmost pixel.
                for (int x = 0; x < layout.width; ++x)
                    if (mask[x / 8] & (0x80 >> (x % 8)))
                        row[x] = 0;
            }
        }
        if (error)
            *error = PictureError::None;
        return image;
    } catch (const Failure& failure) {
        if (error)
            *error = failure.reason;
        return QImage();
    }
}
