// One re-tint of a skin picture the size of the main frame (1024 × 720),
// as the frame does for each of its pictures when the player picks a colour
// scheme: a smooth picture with both passes, and noise with both passes,
// with the hue and saturation pass alone and with the lightness pass alone.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ImageColorAdjust.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 720;

// Noise from a fixed linear congruential sequence: every pixel a new colour,
// the worst case for the passes' branches.
std::vector<BYTE> NoisePicture()
{
    std::vector<BYTE> bytes(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::uint32_t state = 12345;
    for (BYTE& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<BYTE>(state >> 16);
    }
    return bytes;
}

// What skin pictures mostly hold: smooth gradients between a few colours.
std::vector<BYTE> GradientPicture()
{
    std::vector<BYTE> bytes(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            BYTE* pixel = bytes.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
            pixel[0] = static_cast<BYTE>(60 + x * 140 / kWidth);
            pixel[1] = static_cast<BYTE>(90 + y * 100 / kHeight);
            pixel[2] = static_cast<BYTE>(180 - (x + y) * 120 / (kWidth + kHeight));
            pixel[3] = 255;
        }
    return bytes;
}

void Retint(benchmark::State& state, const std::vector<BYTE>& original, int hueShift, int saturationPercent,
            int lightnessPercent)
{
    std::vector<BYTE> picture = original;
    for (auto _ : state) {
        state.PauseTiming();
        picture = original;
        state.ResumeTiming();
        AdjustImageColor(PixelBuffer{picture.data(), kWidth, kHeight, kWidth * 4}, hueShift, saturationPercent,
                         lightnessPercent);
        benchmark::DoNotOptimize(picture.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_RetintGradientAllPasses(benchmark::State& state) { Retint(state, GradientPicture(), 40, 30, 20); }
void BM_RetintNoiseAllPasses(benchmark::State& state) { Retint(state, NoisePicture(), 40, 30, 20); }
void BM_RetintNoiseHueOnly(benchmark::State& state) { Retint(state, NoisePicture(), -90, 0, 0); }
void BM_RetintNoiseLightnessOnly(benchmark::State& state) { Retint(state, NoisePicture(), 0, 0, 25); }

BENCHMARK(BM_RetintGradientAllPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetintNoiseAllPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetintNoiseHueOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetintNoiseLightnessOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
