#include "ImageColorAdjust.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;
constexpr int kBytesPerPixel = 4;

// The passes take their amounts from −255 to 255; beyond that the
// saturation divisor turns negative and the products overflow.
constexpr int kLargestAmount = 255;

// Divisions by a pixel's spread or its lightness range dominate the hue and
// saturation pass, so they multiply by a reciprocal instead: with
// m = floor(2^32 / d) + 1, (n × m) >> 32 equals n / d exactly whenever
// n × d < 2^32, which holds for n ≤ 65025 and d ≤ 255 here.
constexpr std::array<std::uint64_t, 256> MakeReciprocals()
{
    std::array<std::uint64_t, 256> reciprocals{};
    for (std::uint64_t d = 1; d < 256; ++d)
        reciprocals[d] = (std::uint64_t(1) << 32) / d + 1;
    return reciprocals;
}
constexpr std::array<std::uint64_t, 256> kReciprocals = MakeReciprocals();

// n / d for 0 ≤ n ≤ 65025 and 1 ≤ d ≤ 255.
int DivideSmall(int n, int d)
{
    return static_cast<int>((static_cast<std::uint64_t>(n) * kReciprocals[static_cast<std::size_t>(d)]) >> 32);
}

// n / d truncating toward zero, for |n| ≤ 65025 and 1 ≤ d ≤ 255.
int DivideSmallSigned(int n, int d)
{
    return n < 0 ? -DivideSmall(-n, d) : DivideSmall(n, d);
}

BYTE ClampByte(int value)
{
    return static_cast<BYTE>(std::clamp(value, 0, 255));
}

// Percent to the passes' amount, truncating toward zero, with the percent
// held to ±100 so the amount stays within ±255.
int AmountOfPercent(int percent)
{
    return std::clamp(percent, -100, 100) * 255 / 100;
}

template <typename PixelStep>
void ForEachPixel(const PixelBuffer& buffer, PixelStep step)
{
    for (int y = 0; y < buffer.height; ++y) {
        BYTE* row = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.stride;
        for (int x = 0; x < buffer.width; ++x)
            step(row + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel);
    }
}

// Each byte's new value depends only on the byte and the amount, so the
// pass looks every byte up in a table made once per call.
void LightnessPass(const PixelBuffer& buffer, int amount)
{
    std::array<BYTE, 256> lighter{};
    for (int v = 0; v < 256; ++v) {
        const int distance = amount < 0 ? v : 255 - v;
        lighter[static_cast<std::size_t>(v)] = ClampByte(v + ((amount * distance) >> 8));
    }
    ForEachPixel(buffer, [&lighter](BYTE* pixel) {
        pixel[kBlue] = lighter[pixel[kBlue]];
        pixel[kGreen] = lighter[pixel[kGreen]];
        pixel[kRed] = lighter[pixel[kRed]];
    });
}

// The factor by which the saturation step spreads a pixel's bytes away from
// (positive) or pulls them toward (negative) the pixel's lightness.
int SaturationFactor(int amount, int saturation)
{
    if (amount < 0)
        return amount;
    // A sum of 256 or more would overflow a byte, which is where the divisor
    // switches from 255 − amount to the pixel's own saturation.
    int divisor = amount + saturation >= 256 ? saturation : 255 - amount;
    // The divisor is 0 only for amount 255 on a pixel of saturation 0. A
    // coloured pixel always has a saturation of at least 1, so this does
    // not arise from the arithmetic above; should it, the pixel gets the
    // largest factor a divisor can give (that of 1), spreading its bytes as
    // far as full saturation does for the palest coloured pixel.
    if (divisor <= 0)
        divisor = 1;
    return 65025 / divisor - 255;
}

// The hue step's colour for a pixel, as (R, G, B), from its extremes, its
// hue and its lightness and saturation.
void ShiftHue(BYTE* pixel, int maximum, int minimum, int delta, int lightness, int saturation, int hueShift)
{
    const int red = pixel[kRed];
    const int green = pixel[kGreen];
    const int blue = pixel[kBlue];
    int base = 240;
    int t = red - green;
    if (maximum == red) {
        base = 0;
        t = green - blue;
    } else if (maximum == green) {
        base = 120;
        t = blue - red;
    }
    // The shift arrives reduced below 360 in size, so the sum stays within
    // −419 to 659 and one wrap brings it to 0 to 359 for any shift.
    int hue = DivideSmallSigned(t * 60, delta) + base + hueShift;
    hue %= 360;
    if (hue < 0)
        hue += 360;

    const int sector = hue / 60;
    int fraction = hue % 60;
    if (sector % 2 == 1)
        fraction = 60 - fraction;

    int v = (fraction * 255 + 30) / 60;
    v -= ((v - 128) * (255 - saturation)) >> 8;
    const int k = lightness - 128;
    const int w = k < 0 ? v : 255 - v;
    int m = w * k;
    if (m >= 0)
        m += 64;
    m >>= 7;
    const BYTE mid = ClampByte(v + m);
    // Which of the maximum, the middle value and the minimum each of R, G
    // and B takes in each of the six sectors of the colour wheel.
    enum Role { kHigh, kMid, kLow };
    static constexpr std::array<std::array<Role, 3>, 6> kRolesBySector{{
        {kHigh, kMid, kLow},
        {kMid, kHigh, kLow},
        {kLow, kHigh, kMid},
        {kLow, kMid, kHigh},
        {kMid, kLow, kHigh},
        {kHigh, kLow, kMid},
    }};
    const std::array<BYTE, 3> values{static_cast<BYTE>(maximum), mid, static_cast<BYTE>(minimum)};
    const auto& roles = kRolesBySector[static_cast<std::size_t>(sector)];
    pixel[kRed] = values[roles[0]];
    pixel[kGreen] = values[roles[1]];
    pixel[kBlue] = values[roles[2]];
}

// The saturation factor for each pixel saturation 0 to 255, for one amount.
using SaturationFactors = std::array<int, 256>;

void AdjustPixelHueSaturation(BYTE* pixel, int hueShift, bool shiftHue, int amount, const SaturationFactors& factors)
{
    const int red = pixel[kRed];
    const int green = pixel[kGreen];
    const int blue = pixel[kBlue];
    const int maximum = std::max({red, green, blue});
    const int minimum = std::min({red, green, blue});
    const int delta = maximum - minimum;
    if (delta == 0)
        return;

    // For a coloured pixel q is at least δ (max + min ≥ max − min, and
    // 255 − min ≥ max − min) and at most 255, so it is never 0 here and the
    // saturation stays within 1 to 255.
    const int sum = maximum + minimum;
    const int lightness = sum / 2;
    const int q = lightness < 128 ? sum : 510 - sum;
    const int saturation = DivideSmall(delta * 255, q);

    if (shiftHue)
        ShiftHue(pixel, maximum, minimum, delta, lightness, saturation, hueShift);
    if (amount == 0)
        return;

    const int factor = factors[static_cast<std::size_t>(saturation)];
    for (int channel : {kBlue, kGreen, kRed}) {
        const int v = pixel[channel];
        pixel[channel] = ClampByte(v + (((v - lightness) * factor) >> 8));
    }
}

void HueSaturationPass(const PixelBuffer& buffer, int hueShift, int amount)
{
    // Whether the hue step runs depends on the shift as given; a shift of a
    // whole turn still recomputes every coloured pixel.
    const bool shiftHue = hueShift != 0;
    const int reducedShift = hueShift % 360;
    SaturationFactors factors{};
    for (int saturation = 0; saturation < 256; ++saturation)
        factors[static_cast<std::size_t>(saturation)] = SaturationFactor(amount, saturation);
    ForEachPixel(buffer, [&](BYTE* pixel) { AdjustPixelHueSaturation(pixel, reducedShift, shiftHue, amount, factors); });
}

} // namespace

bool IsPixelBufferUsable(const PixelBuffer& buffer)
{
    return buffer.pixels != nullptr && buffer.width > 0 && buffer.height > 0
        && static_cast<std::int64_t>(buffer.stride) >= static_cast<std::int64_t>(buffer.width) * kBytesPerPixel;
}

bool AdjustImageColor(const PixelBuffer& buffer, int hueShift, int saturationPercent, int lightnessPercent)
{
    if (!IsPixelBufferUsable(buffer))
        return false;
    const int saturation = AmountOfPercent(saturationPercent);
    const int lightness = AmountOfPercent(lightnessPercent);
    // Rising saturation works on the lightened picture; falling saturation
    // is lightened afterwards.
    if (lightness != 0 && saturation > 0)
        LightnessPass(buffer, lightness);
    if (hueShift != 0 || saturation != 0)
        HueSaturationPass(buffer, hueShift, saturation);
    if (lightness != 0 && saturation <= 0)
        LightnessPass(buffer, lightness);
    return true;
}

bool AdjustImageBrightness(const PixelBuffer& buffer, int amount)
{
    if (!IsPixelBufferUsable(buffer))
        return false;
    LightnessPass(buffer, std::clamp(amount, -kLargestAmount, kLargestAmount));
    return true;
}
