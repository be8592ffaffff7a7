/*
 * Builds small PNG files in memory and checks that ReadSimplePng and LoadPicture agree with Qt's
 * own reader on the same bytes. Written turns a PngCase into a file: Pixels gives repeatable
 * bytes, FilteredRows filters them, Compressed packs them, and a PngWriter lays out the chunks
 * with their checks. Kinds the quick reader takes are compared with Qt's result and with the
 * pixels put in; for the others it must give nothing, and LoadPicture must still answer as Qt
 * does. DeepSamples and DeepPng make the 16-bit files with a transparent colour, whose expected
 * pixels come from Qt's reading of the same file without that colour.
 */
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include "PictureLoader.h"
#include "PictureError.h"
#include "PngReader.h"

namespace {

// A PNG file written chunk by chunk, so that a test can choose each row's
// filter, split the pixel data and add or break chunks.
class PngWriter {
public:
    // Writes length, type, data and check in that order. The length counts the data alone but the
    // check covers type and data together, so those two are joined in one buffer first. With
    // breakCheck the lowest bit of the check is flipped, which leaves a chunk where nothing but
    // the check is wrong.
    void Chunk(const std::string& type, const std::vector<BYTE>& data, bool breakCheck = false)
    {
        std::vector<BYTE> typeAndData(type.begin(), type.end());
        typeAndData.insert(typeAndData.end(), data.begin(), data.end());
        Put32(std::uint32_t(data.size()));
        m_bytes.insert(m_bytes.end(), typeAndData.begin(), typeAndData.end());
        Put32(libdeflate_crc32(0, typeAndData.data(), typeAndData.size()) ^ (breakCheck ? 1u : 0u));
    }

    // Has to be the first chunk put into a new writer, as it belongs right behind the signature.
    // It then takes bytes 8 to 32 of the file: 4 of length, 4 of type, 13 of data, 4 of check.
    // Tests below change bytes at these fixed places.
    void Header(std::uint32_t width, std::uint32_t height, BYTE depth, BYTE colour, BYTE interlace = 0)
    {
        std::vector<BYTE> data;
        Append32(data, width);
        Append32(data, height);
        // The two zeros are the compression and filter methods, for which PNG defines no other
        // value; interlace is the last of the 13 data bytes.
        data.insert(data.end(), {depth, colour, 0, 0, interlace});
        Chunk("IHDR", data);
    }

    const std::vector<BYTE>& Bytes() const { return m_bytes; }

    // PNG stores its numbers high byte first, so 13 becomes 0, 0, 0, 13. It is static so that
    // chunk data can be put together without a writer.
    static void Append32(std::vector<BYTE>& bytes, std::uint32_t value)
    {
        bytes.insert(bytes.end(), {BYTE(value >> 24), BYTE(value >> 16), BYTE(value >> 8), BYTE(value)});
    }

private:
    void Put32(std::uint32_t value) { Append32(m_bytes, value); }

    // A new writer already holds the eight signature bytes; every call after that only appends.
    std::vector<BYTE> m_bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
};

std::vector<BYTE> Compressed(const std::vector<BYTE>& raw)
{
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    // The bound is room enough for the worst case, so the compression cannot run out of space; the
    // buffer is then cut to the size really used.
    std::vector<BYTE> out(libdeflate_zlib_compress_bound(compressor, raw.size()));
    out.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

// Picks whichever of the three neighbours lies nearest to left + above - aboveLeft. With 3, 5 and
// 1 the estimate is 7, the distances are 4, 2 and 6, and above (5) is taken. Ties go to left, then
// above, and a decoder has to break them in the same order or its pixels drift from these.
BYTE Paeth(int left, int above, int aboveLeft)
{
    const int estimate = left + above - aboveLeft;
    const int toLeft = std::abs(estimate - left), toAbove = std::abs(estimate - above),
              toAboveLeft = std::abs(estimate - aboveLeft);
    return BYTE(toLeft <= toAbove && toLeft <= toAboveLeft ? left : toAbove <= toAboveLeft ? above : aboveLeft);
}

// The rows of `pixels` (`channels` bytes a pixel, as stored), row y filtered
// with filter (y + firstFilter) % 5, each behind its filter byte.
std::vector<BYTE> FilteredRows(const std::vector<BYTE>& pixels, int width, int height, int channels, int firstFilter)
{
    const int rowSize = width * channels;
    std::vector<BYTE> rows;
    for (int y = 0; y < height; ++y) {
        const int filter = (y + firstFilter) % 5;
        rows.push_back(BYTE(filter));
        for (int i = 0; i < rowSize; ++i) {
            // Neighbours are read from the unfiltered pixels, because a decoder predicts from
            // bytes it has already restored. Whatever lies above the first row or left of the
            // first pixel counts as 0.
            const auto at = [&](int row, int column) {
                return row < 0 || column < 0 ? 0 : int(pixels[std::size_t(row * rowSize + column)]);
            };
            // Left means the same byte of the pixel before, hence `channels` bytes back and not
            // one. For 16-bit files the callers pass the bytes of a whole pixel as `channels`.
            const int value = at(y, i), left = at(y, i - channels), above = at(y - 1, i),
                      aboveLeft = at(y - 1, i - channels);
            const int prediction = filter == 1   ? left
                                   : filter == 2 ? above
                                   : filter == 3 ? (left + above) / 2
                                   : filter == 4 ? Paeth(left, above, aboveLeft)
                                                 : 0;
            // The difference wraps modulo 256: value 5 with prediction 10 is stored as 251, and
            // 251 + 10 gives 5 again in a byte.
            rows.push_back(BYTE(value - prediction));
        }
    }
    return rows;
}

// Pixels whose neighbours differ by all amounts, so that every predictor
// takes each of its branches somewhere.
std::vector<BYTE> Pixels(int width, int height, int channels)
{
    std::vector<BYTE> pixels(std::size_t(width * height * channels));
    // The fixed seed makes the bytes repeatable, so a test can call this again with the same sizes
    // and get the pixels it put into the file.
    std::uint32_t state = 12345;
    for (BYTE& byte : pixels) {
        state = state * 1103515245u + 12345u;
        // Taken from the middle of the state, since the low bits of such a generator repeat after
        // few steps.
        byte = BYTE(state >> 16);
    }
    return pixels;
}

// One file to write, with defaults for a plain and complete one, so that a case names only what is
// special about it. The fields are set by designated initializers, which must follow the order of
// declaration.
struct PngCase {
    const char* name;
    int width, height;
    BYTE depth, colour;
    int firstFilter = 0;
    // How many pieces the pixel data is written in.
    int pixelChunks = 1;
    // What else goes into the file, around the pixel data.
    std::function<void(PngWriter&)> before = nullptr;
    // Called before every pixel data chunk but the first, so it does nothing unless pixelChunks is
    // above 1.
    std::function<void(PngWriter&)> between = nullptr;
    std::function<void(PngWriter&)> after = nullptr;
    // Changes the filtered rows before they are compressed. The compressed stream and the chunk
    // check therefore match the changed bytes, and the rows themselves are all that is wrong.
    std::function<void(std::vector<BYTE>&)> changeRows = nullptr;
    bool breakPixelCheck = false;
    bool end = true;
};

// Puts the file together in the order header, before, pixel data with between in its gaps, after,
// end.
std::vector<BYTE> Written(const PngCase& c)
{
    // Samples per pixel for the colour kind: 6 is colour with alpha, 2 colour, 4 grey with alpha,
    // and the rest is taken as grey with one.
    const int channels = c.colour == 6 ? 4 : c.colour == 2 ? 3 : c.colour == 4 ? 2 : 1;
    const int bytesPerChannel = c.depth == 16 ? 2 : 1;
    PngWriter png;
    png.Header(std::uint32_t(c.width), std::uint32_t(c.height), c.depth, c.colour);
    if (c.before)
        c.before(png);
    std::vector<BYTE> rows =
        FilteredRows(Pixels(c.width, c.height, channels * bytesPerChannel), c.width, c.height,
                     channels * bytesPerChannel, c.firstFilter);
    if (c.changeRows)
        c.changeRows(rows);
    const std::vector<BYTE> stream = Compressed(rows);
    // Rounded up, so that no more than pixelChunks pieces result: 100 bytes in 17 pieces gives 116
    // / 17 = 6, which makes 16 pieces of 6 and one of 4. A very short stream can end up in fewer
    // pieces than asked. pixelChunks must be at least 1.
    const std::size_t piece = (stream.size() + std::size_t(c.pixelChunks) - 1) / std::size_t(c.pixelChunks);
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        if (at > 0 && c.between)
            c.between(png);
        const std::size_t end = std::min(stream.size(), at + piece);
        png.Chunk("IDAT", std::vector<BYTE>(stream.begin() + long(at), stream.begin() + long(end)), c.breakPixelCheck);
    }
    if (c.after)
        c.after(png);
    if (c.end)
        png.Chunk("IEND", {});
    return png.Bytes();
}

// What Qt's own reader makes of the bytes, as the loader gives pictures.
QImage ReadByQt(const std::vector<BYTE>& bytes)
{
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    QImage image = reader.read();
    // A picture that could not be read stays null; others are brought to the one format that the
    // loader's pictures are compared in.
    return image.isNull() ? image : std::move(image).convertToFormat(QImage::Format_ARGB32);
}

// The assertion on null leaves this helper only, not the calling test, so a caller's loop goes on
// with its next case. Two null pictures count as the same.
void ExpectSamePicture(const QImage& ours, const QImage& qt, const char* name)
{
    ASSERT_EQ(ours.isNull(), qt.isNull()) << name;
    if (qt.isNull())
        return;
    EXPECT_EQ(ours.format(), QImage::Format_ARGB32) << name;
    EXPECT_EQ(ours, qt) << name;
    // Compared on their own because equality of two QImages is about their pixels and says nothing
    // of the resolution.
    EXPECT_EQ(ours.dotsPerMeterX(), qt.dotsPerMeterX()) << name;
    EXPECT_EQ(ours.dotsPerMeterY(), qt.dotsPerMeterY()) << name;
}

// The nine data bytes of a pHYs chunk: pixels per unit across and down, then the unit, where 1 is
// the metre and 0 leaves it unknown.
std::vector<BYTE> Resolution(std::uint32_t x, std::uint32_t y, BYTE unit)
{
    std::vector<BYTE> data;
    PngWriter::Append32(data, x);
    PngWriter::Append32(data, y);
    data.push_back(unit);
    return data;
}

TEST(PngReader, ReadsSkinPngsAsQtDoesEveryFilterAndLayout)
{
    const auto resolution = [](std::uint32_t x, std::uint32_t y, BYTE unit) {
        return [=](PngWriter& png) { png.Chunk("pHYs", Resolution(x, y, unit)); };
    };
    // Row y gets filter (y + firstFilter) % 5, so 11 rows meet each filter at least twice. A
    // firstFilter of 3 or 4 puts Average or Paeth on the top row, where nothing is above; a width
    // of 1 leaves every pixel without a left neighbour.
    const PngCase cases[] = {
        {.name = "rgba, every filter", .width = 13, .height = 11, .depth = 8, .colour = 6},
        {.name = "rgba, Average first", .width = 5, .height = 9, .depth = 8, .colour = 6, .firstFilter = 3},
        {.name = "rgb, every filter", .width = 13, .height = 11, .depth = 8, .colour = 2},
        {.name = "rgb, Paeth first", .width = 7, .height = 6, .depth = 8, .colour = 2, .firstFilter = 4},
        {.name = "one pixel", .width = 1, .height = 1, .depth = 8, .colour = 6, .firstFilter = 4},
        {.name = "one column", .width = 1, .height = 12, .depth = 8, .colour = 6},
        {.name = "one row", .width = 40, .height = 1, .depth = 8, .colour = 2, .firstFilter = 4},
        {.name = "pixel data in pieces", .width = 9, .height = 9, .depth = 8, .colour = 6, .pixelChunks = 17},
        {.name = "resolution in metres", .width = 8, .height = 4, .depth = 8, .colour = 6,
         .before = resolution(2835, 5670, 1)},
        {.name = "resolution without a unit", .width = 8, .height = 4, .depth = 8, .colour = 6,
         .before = resolution(7, 9, 0)},
    };
    for (const PngCase& c : cases) {
        const std::vector<BYTE> bytes = Written(c);
        const std::optional<QImage> ours = ReadSimplePng(bytes);
        // Has to stop the test here, as the lines below read the optional's picture.
        ASSERT_TRUE(ours) << c.name;
        ASSERT_EQ(ours->size(), QSize(c.width, c.height)) << c.name;
        ExpectSamePicture(*ours, ReadByQt(bytes), c.name);
        // The pixels are those written, whatever the filters.
        const int channels = c.colour == 6 ? 4 : 3;
        // The same sizes as in Written give the same bytes again, which checks the pixels without
        // relying on Qt's reader.
        const std::vector<BYTE> pixels = Pixels(c.width, c.height, channels);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const BYTE* p = &pixels[std::size_t((y * c.width + x) * channels)];
                ASSERT_EQ(ours->pixel(x, y), qRgba(p[0], p[1], p[2], channels == 4 ? p[3] : 255))
                    << c.name << " at " << x << "," << y;
            }
    }
}

TEST(PngReader, LeavesOtherAndBrokenFilesToQtsReader)
{
    const auto chunk = [](const char* type, std::vector<BYTE> data) {
        return [=](PngWriter& png) { png.Chunk(type, data); };
    };
    const std::vector<BYTE> time = {7, 0xEA, 1, 2, 3, 4, 5};
    // The sizes in the row changes follow from 6 x 5 pixels of 4 bytes: a row is 1 + 6 * 4 = 25
    // bytes, and the whole data 125. Cutting 25 leaves four full rows. Filters run from 0 to 4, so
    // a 5 in the first byte names none.
    const PngCase cases[] = {
        // Kinds Qt's reader reads and this one leaves to it.
        {.name = "grey", .width = 6, .height = 5, .depth = 8, .colour = 0},
        {.name = "grey with alpha", .width = 6, .height = 5, .depth = 8, .colour = 4},
        {.name = "16 bits a channel", .width = 6, .height = 5, .depth = 16, .colour = 6},
        {.name = "a transparent colour", .width = 6, .height = 5, .depth = 8, .colour = 2,
         .before = chunk("tRNS", {0, 1, 0, 2, 0, 3})},
        {.name = "a text", .width = 6, .height = 5, .depth = 8, .colour = 6,
         .before = chunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'})},
        {.name = "a gamma", .width = 6, .height = 5, .depth = 8, .colour = 6, .before = chunk("gAMA", {0, 0, 0xB1, 0x8F})},
        {.name = "a chunk after the pixel data", .width = 6, .height = 5, .depth = 8, .colour = 6,
         .after = chunk("tIME", time)},
        {.name = "pixel data split by a chunk", .width = 6, .height = 5, .depth = 8, .colour = 6, .pixelChunks = 2,
         .between = chunk("tIME", time)},
        {.name = "resolution after the pixel data", .width = 6, .height = 5, .depth = 8, .colour = 6,
         .after = chunk("pHYs", Resolution(2835, 2835, 1))},
        // Broken files: Qt's reader has the last word.
        {.name = "a pixel data check that fails", .width = 6, .height = 5, .depth = 8, .colour = 6,
         .breakPixelCheck = true},
        {.name = "a row filter that does not exist", .width = 6, .height = 5, .depth = 8, .colour = 6,
         .changeRows = [](std::vector<BYTE>& rows) { rows[0] = 5; }},
        {.name = "pixel data a row short", .width = 6, .height = 5, .depth = 8, .colour = 6,
         .changeRows = [](std::vector<BYTE>& rows) { rows.resize(rows.size() - 25); }},
        {.name = "pixel data a byte long", .width = 6, .height = 5, .depth = 8, .colour = 6,
         .changeRows = [](std::vector<BYTE>& rows) { rows.push_back(0); }},
        {.name = "no end", .width = 6, .height = 5, .depth = 8, .colour = 6, .end = false},
    };
    for (const PngCase& c : cases) {
        const std::vector<BYTE> bytes = Written(c);
        EXPECT_FALSE(ReadSimplePng(bytes)) << c.name;
        PictureError error = PictureError::None;
        const QImage loaded = LoadPicture(bytes, &error);
        // The table does not say whether a case loads, as that is left to Qt's reader. What is
        // fixed is that the loader gives the same picture, or none, and reports an error exactly
        // when it gives none.
        ExpectSamePicture(loaded, ReadByQt(bytes), c.name);
        EXPECT_EQ(loaded.isNull(), error != PictureError::None) << c.name;
    }
}

TEST(PngReader, RefusesUnsoundChunksWithoutReadingPastTheFile)
{
    // Must be readable as it stands; otherwise the refusals below would prove nothing.
    const std::vector<BYTE> good = Written({.name = "good", .width = 4, .height = 4, .depth = 8, .colour = 6});
    ASSERT_TRUE(ReadSimplePng(good));
    // The file cut short anywhere, and its header claiming more than the
    // file holds.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(ReadSimplePng(std::span<const BYTE>(good.data(), size))) << size;
    std::vector<BYTE> overlong = good;
    // The top byte of the header chunk's length, which turns 13 into 0x7F00000D, far more than the
    // file has.
    overlong[8] = 0x7F;
    EXPECT_FALSE(ReadSimplePng(overlong));
    // Wider than the loader takes.
    PngWriter wide;
    wide.Header(std::uint32_t(kMaxPictureSide) + 1, 1, 8, 6);
    // One row of the right size, a filter byte and four bytes a pixel, so that the width is the
    // only thing to refuse.
    wide.Chunk("IDAT", Compressed(std::vector<BYTE>(std::size_t(kMaxPictureSide + 1) * 4 + 1)));
    wide.Chunk("IEND", {});
    EXPECT_FALSE(ReadSimplePng(wide.Bytes()));
    EXPECT_TRUE(LoadPicture(wide.Bytes()).isNull());
}

// The samples of a 16-bit grey or colour picture, big-endian as stored,
// every third pixel of them the key colour.
std::vector<BYTE> DeepSamples(int width, int height, int channels, const std::vector<std::uint16_t>& key)
{
    std::vector<BYTE> samples = Pixels(width, height, channels * 2);
    // Starts at pixel 0, so 13 x 11 = 143 pixels hold the key 48 times. The key needs one value
    // per channel.
    for (int pixel = 0; pixel < width * height; pixel += 3)
        for (int channel = 0; channel < channels; ++channel) {
            const std::size_t at = std::size_t((pixel * channels + channel) * 2);
            samples[at] = BYTE(key[std::size_t(channel)] >> 8);
            samples[at + 1] = BYTE(key[std::size_t(channel)]);
        }
    return samples;
}

// Writes a 16-bit file, grey or colour, with the extra chunks and the transparent colour ahead of
// the pixel data. A null `transparent` leaves that chunk out, which gives the opaque twin of a
// file. Every extra chunk carries the same six bytes.
std::vector<BYTE> DeepPng(int width, int height, BYTE colour, const std::vector<BYTE>& samples,
                          const std::vector<BYTE>* transparent, const std::vector<std::string>& extraChunks = {})
{
    // Bytes in a pixel: three channels of two bytes for colour, one channel for grey.
    const int pixelSize = colour == 2 ? 6 : 2;
    PngWriter png;
    png.Header(std::uint32_t(width), std::uint32_t(height), 16, colour);
    for (const std::string& type : extraChunks)
        png.Chunk(type, {1, 2, 3, 4, 5, 6});
    if (transparent)
        png.Chunk("tRNS", *transparent);
    png.Chunk("IDAT", Compressed(FilteredRows(samples, width, height, pixelSize, 0)));
    png.Chunk("IEND", {});
    return png.Bytes();
}

TEST(PngReader, SixteenBitFilesWithATransparentColourReadWithThatColourClear)
{
    struct DeepCase {
        const char* name;
        BYTE colour;
        std::vector<std::uint16_t> key;
        std::vector<std::string> extraChunks;
    };
    const DeepCase cases[] = {
        {"colour", 2, {0x1234, 0xABCD, 0x00FF}, {}},
        {"grey", 0, {0x8081}, {}},
        // As the picture suites' files have them: a background colour and a
        // text beside the transparent colour.
        {"colour with a background and a text", 2, {0xFFFF, 0, 0x7F80}, {"bKGD", "tEXt"}},
    };
    for (const DeepCase& c : cases) {
        const int width = 13, height = 11, channels = c.colour == 2 ? 3 : 1;
        const std::vector<BYTE> samples = DeepSamples(width, height, channels, c.key);
        std::vector<BYTE> transparent;
        for (std::uint16_t value : c.key)
            transparent.insert(transparent.end(), {BYTE(value >> 8), BYTE(value)});
        // The same file without its transparent colour is one Qt's reader
        // reads well: each pixel's colour is what it gives.
        const QImage opaque = ReadByQt(DeepPng(width, height, c.colour, samples, nullptr, c.extraChunks));
        ASSERT_EQ(opaque.size(), QSize(width, height)) << c.name;
        // Starts as an error, so the loader has to set None itself for the check below to pass.
        PictureError error = PictureError::Malformed;
        const QImage loaded = LoadPicture(DeepPng(width, height, c.colour, samples, &transparent, c.extraChunks), &error);
        ASSERT_EQ(error, PictureError::None) << c.name;
        ASSERT_EQ(loaded.format(), QImage::Format_ARGB32) << c.name;
        ASSERT_EQ(loaded.size(), QSize(width, height)) << c.name;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int pixel = y * width + x;
                // Compares all 16 bits of every channel, as the key is stored high byte first just
                // like the samples. A pixel that matches the key in its high bytes alone is not
                // keyed.
                const bool keyed = std::equal(samples.begin() + pixel * channels * 2,
                                              samples.begin() + (pixel + 1) * channels * 2, transparent.begin());
                const QRgb colour = opaque.pixel(x, y);
                // A keyed pixel loses its alpha but keeps its colour, which ARGB32 can hold
                // because it is not premultiplied.
                ASSERT_EQ(loaded.pixel(x, y), qRgba(qRed(colour), qGreen(colour), qBlue(colour), keyed ? 0 : 255))
                    << c.name << " at " << x << "," << y;
            }
    }
}

TEST(PngReader, SixteenBitFilesWithATransparentColourThatCannotBeReadHereAreRefused)
{
    const std::vector<BYTE> samples = DeepSamples(4, 4, 3, {1, 2, 3});
    const std::vector<BYTE> transparent{0, 1, 0, 2, 0, 3};
    std::vector<BYTE> interlaced = DeepPng(4, 4, 2, samples, &transparent);
    // The interlace byte: 8 of signature, 8 of length and type, then the last of the 13 header
    // bytes, which is offset 28.
    interlaced[8 + 8 + 12] = 1;
    // The header's check, made again over the changed byte.
    const std::uint32_t check = libdeflate_crc32(0, interlaced.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        interlaced[29 + std::size_t(i)] = BYTE(check >> (24 - 8 * i));
    // Two bytes, the key of a grey picture, where a colour picture needs six.
    const std::vector<BYTE> greyKeyOnColour{0, 1};
    struct RefusedCase {
        const char* name;
        std::vector<BYTE> bytes;
        PictureError error;
    };
    // ZZZZ counts as critical because its first letter is a capital: a reader that does not know
    // such a chunk may not skip it, unlike bKGD and tEXt above.
    const RefusedCase cases[] = {
        {"interlaced", interlaced, PictureError::Unsupported},
        {"a grey key on a colour picture", DeepPng(4, 4, 2, samples, &greyKeyOnColour), PictureError::Malformed},
        {"an unknown critical chunk", DeepPng(4, 4, 2, samples, &transparent, {"ZZZZ"}), PictureError::Unsupported},
    };
    for (const RefusedCase& c : cases) {
        PictureError error = PictureError::None;
        EXPECT_TRUE(LoadPicture(c.bytes, &error).isNull()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

// One limit for every format: a picture as wide and high as the loader
// takes loads, in the quick reader's kinds and in those Qt's reader reads.
TEST(PngReader, PicturesUpToTheSideLimitLoadWhateverTheirKind)
{
    struct LargeCase {
        const char* name;
        int width, height;
        BYTE depth, colour;
        int pixelSize;
    };
    // The second case holds 4200 * 4200 * 6 bytes of samples, about 106 million, yet the zeros
    // compress to a small file.
    const LargeCase cases[] = {
        {"8-bit colour and alpha at the limit", kMaxPictureSide, kMaxPictureSide, 8, 6, 4},
        {"16-bit colour", 4200, 4200, 16, 2, 6},
    };
    for (const LargeCase& c : cases) {
        // Rows of zeros, each behind its filter byte.
        const std::vector<BYTE> rows(std::size_t(c.height) * (std::size_t(c.width) * std::size_t(c.pixelSize) + 1));
        PngWriter png;
        png.Header(std::uint32_t(c.width), std::uint32_t(c.height), c.depth, c.colour);
        png.Chunk("IDAT", Compressed(rows));
        png.Chunk("IEND", {});
        PictureError error = PictureError::Malformed;
        const QImage loaded = LoadPicture(png.Bytes(), &error);
        EXPECT_EQ(error, PictureError::None) << c.name;
        EXPECT_EQ(loaded.size(), QSize(c.width, c.height)) << c.name;
        // The last pixel shows that the picture was filled to its end. Zero samples give a clear
        // pixel where the file has alpha and opaque black where it has none.
        if (!loaded.isNull())
            EXPECT_EQ(loaded.pixel(c.width - 1, c.height - 1), qRgba(0, 0, 0, c.colour == 6 ? 0 : 255)) << c.name;
    }
}

} // namespace
