// The skin re-tint over plain pixel buffers. Expected colours were worked
// out by hand from the pass arithmetic (the comments show the key steps), so
// a slip in an operator, a shift or a rounding shows as a wrong byte.
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ImageColorAdjust.h"

namespace {

struct Rgb {
    int red;
    int green;
    int blue;
    bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& colour, std::ostream* out)
{
    *out << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

// A picture of one row, each pixel with its own alpha so that a pass that
// touches alpha shows.
class Picture {
public:
    explicit Picture(const std::vector<Rgb>& colours)
        : m_width(static_cast<int>(colours.size())), m_stride(m_width * 4),
          m_bytes(static_cast<std::size_t>(m_stride), 0xEE)
    {
        for (int x = 0; x < m_width; ++x) {
            BYTE* pixel = m_bytes.data() + x * 4;
            pixel[0] = static_cast<BYTE>(colours[static_cast<std::size_t>(x)].blue);
            pixel[1] = static_cast<BYTE>(colours[static_cast<std::size_t>(x)].green);
            pixel[2] = static_cast<BYTE>(colours[static_cast<std::size_t>(x)].red);
            pixel[3] = static_cast<BYTE>(0x10 + x);
        }
    }

    PixelBuffer Buffer() { return PixelBuffer{m_bytes.data(), m_width, 1, m_stride}; }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

    Rgb At(int x) const
    {
        const BYTE* pixel = m_bytes.data() + x * 4;
        return Rgb{pixel[2], pixel[1], pixel[0]};
    }
    int AlphaAt(int x) const { return m_bytes[static_cast<std::size_t>(x * 4 + 3)]; }

private:
    int m_width;
    int m_stride;
    std::vector<BYTE> m_bytes;
};

struct AdjustCase {
    const char* name;
    Rgb before;
    int hueShift;
    int saturationPercent;
    int lightnessPercent;
    Rgb after;
};

const AdjustCase kAdjustCases[] = {
    // 0 + 255 × 255 >> 8 = 254; 128 + 255 × 127 >> 8 = 128 + 126.
    {"LightnessFullOnBlack", {0, 0, 0}, 0, 0, 100, {254, 254, 254}},
    {"LightnessFullOnMidGrey", {128, 128, 128}, 0, 0, 100, {254, 254, 254}},
    // −127 × v >> 8 rounds toward minus infinity: 200 − 100, 100 − 50, 50 − 25.
    {"LightnessDown", {200, 100, 50}, 0, 0, -50, {100, 50, 25}},
    // Red is sector 2 after 120 degrees with f = 0, so mid = 0.
    {"HueRedToGreen", {255, 0, 0}, 120, 0, 0, {0, 255, 0}},
    // H = 60, odd sector: f = 60, v = 255, m = −255 >> 7 = −2, mid = 253.
    {"HueRedToYellowSector1", {255, 0, 0}, 60, 0, 0, {253, 255, 0}},
    // H = −60 + 360 = 300, sector 5.
    {"HueRedBackwardSector5", {255, 0, 0}, -60, 0, 0, {255, 0, 253}},
    // The ends of the range that one correction each way covers.
    {"HueShiftMinus300", {255, 0, 0}, -300, 0, 0, {253, 255, 0}},
    {"HueShiftPlus419", {255, 0, 0}, 419, 0, 0, {255, 249, 0}},
    // Blue maximum: H = −50 × 60 / 150 + 240 + 30 = 250, sector 4, f = 10;
    // S = 153, v = 43 + 34 = 77, m = −231 >> 7 = −2.
    {"HueBlueSector4", {50, 100, 200}, 30, 0, 0, {75, 50, 200}},
    // A light pixel (L = 200): H = 130, sector 2, S = 185, v = 67,
    // m = (188 × 72 + 64) >> 7 = 106, mid = 173.
    {"HueLightPixelSector2", {240, 200, 160}, 100, 0, 0, {160, 240, 173}},
    // s = 127, S = 153: the byte sum overflows, divisor S, factor 170.
    {"SaturationUpPastByte", {200, 100, 50}, 0, 50, 0, {249, 83, 0}},
    // s = 51, S = 153: divisor 255 − 51 = 204, factor 63.
    {"SaturationUpWithinByte", {200, 100, 50}, 0, 20, 0, {218, 93, 31}},
    // L = 125, factor −255.
    {"SaturationDownFull", {200, 100, 50}, 0, -100, 0, {125, 124, 124}},
    // The saturation step uses L = 127 from before the hue step.
    {"HueThenSaturationDown", {255, 0, 0}, 120, -100, 0, {126, 127, 126}},
    // Rising saturation: lightened to (227, 176, 151) first, then spread.
    {"LightnessBeforeRisingSaturation", {200, 100, 50}, 0, 20, 50, {236, 172, 141}},
    // Falling saturation: pulled to (185, 104, 64) first, then lightened.
    {"LightnessAfterFallingSaturation", {200, 100, 50}, 0, -20, 50, {219, 178, 158}},
    // The palest coloured pixel (S = 1) at saturation +100 %: divisor 1,
    // factor 64770, and the pass goes on.
    {"SaturationFullOnPalestPixel", {127, 127, 128}, 0, 100, 0, {127, 127, 255}},
    // Green maximum, hue and saturation together.
    {"HueAndSaturationGreenMaximum", {10, 200, 90}, -150, 30, 0, {210, 0, 17}},
    {"AllThreeTogether", {90, 10, 200}, 170, -40, -30, {92, 113, 33}},
};

class AdjustImageColorTest : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustImageColorTest, GivesTheWorkedOutColourAndKeepsAlpha)
{
    const AdjustCase& test = GetParam();
    Picture picture({test.before});
    ASSERT_TRUE(AdjustImageColor(picture.Buffer(), test.hueShift, test.saturationPercent, test.lightnessPercent));
    EXPECT_EQ(picture.At(0), test.after);
    EXPECT_EQ(picture.AlphaAt(0), 0x10);
}

INSTANTIATE_TEST_SUITE_P(Pixels, AdjustImageColorTest, ::testing::ValuesIn(kAdjustCases),
                         [](const auto& info) { return std::string(info.param.name); });

const std::vector<Rgb> kMixedColours = {
    {0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {12, 200, 99}, {240, 200, 160}, {1, 0, 0}, {77, 77, 78},
};

TEST(AdjustImageColor, AllSettingsZeroLeaveThePictureAlone)
{
    Picture picture(kMixedColours);
    const std::vector<BYTE> before = picture.Bytes();
    ASSERT_TRUE(AdjustImageColor(picture.Buffer(), 0, 0, 0));
    EXPECT_EQ(picture.Bytes(), before);
}

TEST(AdjustImageColor, GreyStaysGreyUnderHueAndSaturation)
{
    const std::vector<Rgb> greys = {{0, 0, 0}, {1, 1, 1}, {127, 127, 127}, {128, 128, 128}, {255, 255, 255}};
    const std::array<std::array<int, 2>, 5> settings{{{90, 0}, {-180, 50}, {0, 100}, {0, -100}, {419, 100}}};
    for (const auto& [hue, saturation] : settings) {
        Picture picture(greys);
        const std::vector<BYTE> before = picture.Bytes();
        ASSERT_TRUE(AdjustImageColor(picture.Buffer(), hue, saturation, 0));
        EXPECT_EQ(picture.Bytes(), before) << "hue " << hue << ", saturation " << saturation;
    }
}

TEST(AdjustImageColor, GreyWithLightnessChangesOnlyByTheLightnessPass)
{
    const std::vector<Rgb> greys = {{0, 0, 0}, {60, 60, 60}, {128, 128, 128}, {255, 255, 255}};
    for (int lightness : {-70, 40}) {
        Picture adjusted(greys);
        Picture lightened(greys);
        ASSERT_TRUE(AdjustImageColor(adjusted.Buffer(), 45, 80, lightness));
        ASSERT_TRUE(AdjustImageBrightness(lightened.Buffer(), lightness * 255 / 100));
        EXPECT_EQ(adjusted.Bytes(), lightened.Bytes()) << "lightness " << lightness;
    }
}

// The lobby keeps its settings within range; larger values must neither
// wrap nor read outside the colour wheel.
TEST(AdjustImageColor, SettingsBeyondTheRangeActAsTheirLimits)
{
    struct Pair {
        int hue, saturation, lightness;
        int sameHue, sameSaturation, sameLightness;
    };
    const Pair pairs[] = {
        {840, 0, 0, 120, 0, 0},
        {-500, 0, 0, 220, 0, 0},
        {0, 1000, 0, 0, 100, 0},
        {0, -1000, 0, 0, -100, 0},
        {0, 0, 5000, 0, 0, 100},
        {30, 40, -2000000000, 30, 40, -100},
        {2000000000, 2000000000, 0, 2000000000 % 360, 100, 0},
    };
    for (const Pair& pair : pairs) {
        Picture beyond(kMixedColours);
        Picture limit(kMixedColours);
        ASSERT_TRUE(AdjustImageColor(beyond.Buffer(), pair.hue, pair.saturation, pair.lightness));
        ASSERT_TRUE(AdjustImageColor(limit.Buffer(), pair.sameHue, pair.sameSaturation, pair.sameLightness));
        EXPECT_EQ(beyond.Bytes(), limit.Bytes()) << pair.hue << " " << pair.saturation << " " << pair.lightness;
    }
}

TEST(AdjustImageBrightness, MovesBytesTowardWhiteOrBlack)
{
    Picture picture({{0, 128, 255}, {200, 100, 50}});
    ASSERT_TRUE(AdjustImageBrightness(picture.Buffer(), 255));
    EXPECT_EQ(picture.At(0), (Rgb{254, 254, 255}));
    EXPECT_EQ(picture.At(1), (Rgb{254, 254, 254}));

    Picture darker({{0, 128, 255}});
    ASSERT_TRUE(AdjustImageBrightness(darker.Buffer(), -255));
    // The shift rounds toward minus infinity: −255 × 128 >> 8 = −128 and
    // −255 × 255 >> 8 = −255, so every byte reaches black.
    EXPECT_EQ(darker.At(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(darker.AlphaAt(0), 0x10);
}

TEST(PixelBuffer, RowsAreWalkedByStrideAndPaddingIsLeftAlone)
{
    const int width = 2;
    const int height = 3;
    const int stride = width * 4 + 5;
    std::vector<BYTE> bytes(static_cast<std::size_t>(stride * height), 0xEE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = bytes.data() + y * stride + x * 4;
            pixel[0] = 0;
            pixel[1] = 0;
            pixel[2] = 255;
            pixel[3] = 0x80;
        }
    ASSERT_TRUE(AdjustImageColor(PixelBuffer{bytes.data(), width, height, stride}, 120, 0, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const BYTE* pixel = bytes.data() + y * stride + x * 4;
            EXPECT_EQ((Rgb{pixel[2], pixel[1], pixel[0]}), (Rgb{0, 255, 0})) << x << "," << y;
            EXPECT_EQ(pixel[3], 0x80);
        }
        for (int pad = width * 4; pad < stride; ++pad)
            EXPECT_EQ(bytes[static_cast<std::size_t>(y * stride + pad)], 0xEE) << "row " << y;
    }
}

TEST(PixelBuffer, UnusableBuffersAreRefusedUntouched)
{
    std::vector<BYTE> bytes(64, 0x40);
    const std::vector<BYTE> before = bytes;
    const PixelBuffer unusable[] = {
        {nullptr, 2, 2, 8},
        {bytes.data(), 0, 2, 8},
        {bytes.data(), 2, 0, 8},
        {bytes.data(), -1, 2, 8},
        {bytes.data(), 2, 2, 7},
        {bytes.data(), 2, 2, -8},
    };
    for (const PixelBuffer& buffer : unusable) {
        EXPECT_FALSE(IsPixelBufferUsable(buffer));
        EXPECT_FALSE(AdjustImageColor(buffer, 120, 50, 50));
        EXPECT_FALSE(AdjustImageBrightness(buffer, 100));
    }
    EXPECT_EQ(bytes, before);
}

} // namespace
