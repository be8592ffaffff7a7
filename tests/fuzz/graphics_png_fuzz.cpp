// Any bytes as the rows of a PNG file whose chunks are all sound: the first
// bytes choose the size, the colour kind, whether the rows are cut or padded
// and how the pixel data is split; the rest are the filtered rows as stored
// (filter bytes among them), deflated and wrapped in chunks with their
// checks. Whatever the quick PNG reader makes of the file is what Qt's
// reader makes of it, pixel for pixel, and it never reads past the file.
// A 16-bit grey or colour file with a transparent colour is the keyed
// reader's whatever its rows: a picture of the header's size when they are
// whole, none otherwise, and never a read past the file.
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "PngReader.h"
#include "QtPictureReading.h"

namespace {

void Append32(std::vector<BYTE>& bytes, std::uint32_t value)
{
    bytes.insert(bytes.end(), {BYTE(value >> 24), BYTE(value >> 16), BYTE(value >> 8), BYTE(value)});
}

void AppendChunk(std::vector<BYTE>& file, const char* type, std::span<const BYTE> data)
{
    Append32(file, std::uint32_t(data.size()));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    Append32(file, libdeflate_crc32(0, file.data() + typeAt, file.size() - typeAt));
}

std::vector<BYTE> Compressed(std::span<const BYTE> raw)
{
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    std::vector<BYTE> out(libdeflate_zlib_compress_bound(compressor, raw.size()));
    out.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Width, height, kind, size change, pixel-data pieces, resolution.
    constexpr std::size_t kChoices = 6;
    if (size < kChoices)
        return 0;
    EnsureOffscreenApplication();
    const std::uint32_t width = 1 + data[0] % 48, height = 1 + data[1] % 48;
    const bool keyedDeep = data[2] & 2;
    const BYTE colour = keyedDeep ? (data[2] & 1 ? 2 : 0) : (data[2] & 1 ? 6 : 2);
    const std::size_t channels = keyedDeep ? (colour == 2 ? 6 : 2) : colour == 6 ? 4 : 3;
    const std::size_t exact = height * (1 + width * channels);
    std::vector<BYTE> rows(data + kChoices, data + size);
    // Mostly the exact length; now and then a little short or long.
    const int change = int(data[3] % 16) - 13;
    rows.resize(change <= 0 ? exact : exact + std::size_t(change) - 2);

    std::vector<BYTE> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<BYTE> header;
    Append32(header, width);
    Append32(header, height);
    header.insert(header.end(), {BYTE(keyedDeep ? 16 : 8), colour, 0, 0, 0});
    AppendChunk(file, "IHDR", header);
    if (keyedDeep) {
        // The transparent colour: the first row's first samples, so some
        // pixels have it.
        std::vector<BYTE> key(colour == 2 ? 6 : 2);
        for (std::size_t i = 0; i < key.size(); ++i)
            key[i] = 1 + i < rows.size() ? rows[1 + i] : 0;
        AppendChunk(file, "tRNS", key);
    }
    if (data[5] & 1) {
        std::vector<BYTE> resolution;
        Append32(resolution, 1000u + data[5]);
        Append32(resolution, 2000u + data[4]);
        resolution.push_back(data[5] >> 1 & 1);
        AppendChunk(file, "pHYs", resolution);
    }
    const std::vector<BYTE> stream = Compressed(rows);
    const std::size_t pieces = 1 + data[4] % 4, piece = (stream.size() + pieces - 1) / pieces;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        AppendChunk(file, "IDAT", std::span<const BYTE>(stream).subspan(at, std::min(piece, stream.size() - at)));
    AppendChunk(file, "IEND", {});

    // A file of the exact length with only known filters is the reader's own.
    bool knownFilters = rows.size() == exact;
    for (std::size_t y = 0; knownFilters && y < height; ++y)
        knownFilters = rows[y * (1 + width * channels)] < 5;
    if (keyedDeep) {
        const std::optional<QImage> keyed = ReadKeyedDeepPng(file);
        if (!keyed || keyed->isNull() == knownFilters ||
            (!keyed->isNull() && keyed->size() != QSize(int(width), int(height))))
            std::abort();
        return 0;
    }
    const std::optional<QImage> simple = ReadSimplePng(file);
    const QImage byQt = ReadPngByQt(file.data(), file.size());
    if (simple && (*simple != byQt || simple->dotsPerMeterX() != byQt.dotsPerMeterX() ||
                   simple->dotsPerMeterY() != byQt.dotsPerMeterY()))
        std::abort();
    if (knownFilters && !simple)
        std::abort();
    return 0;
}
