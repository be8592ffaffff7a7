// The skin re-tint over arbitrary pictures and settings. The input is a
// 15-byte header (width byte, height byte, row padding byte, then hue shift,
// saturation percent and lightness percent as little-endian 32-bit signed
// numbers) followed by the pixels' bytes, zero-filled when short. Whatever
// the settings, alpha bytes and row padding stay untouched, and with no
// lightness change a grey pixel stays as it was; the sanitizers catch
// overflow and reads off the colour wheel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ImageColorAdjust.h"

#include "ByteOrder.h"

namespace {

constexpr std::size_t kHeaderSize = 15;
constexpr BYTE kPaddingByte = 0xA5;

bool IsGrey(const BYTE* pixel)
{
    return pixel[0] == pixel[1] && pixel[1] == pixel[2];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeaderSize)
        return 0;
    const int width = data[0] % 32 + 1;
    const int height = data[1] % 8 + 1;
    const int stride = width * 4 + data[2] % 8;
    const int hueShift = static_cast<int>(static_cast<LONG>(ReadU32(data, 3)));
    const int saturation = static_cast<int>(static_cast<LONG>(ReadU32(data, 7)));
    const int lightness = static_cast<int>(static_cast<LONG>(ReadU32(data, 11)));

    const std::size_t total = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    std::vector<BYTE> bytes(total, kPaddingByte);
    const BYTE* pixels = data + kHeaderSize;
    const std::size_t available = size - kHeaderSize;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 4; ++x) {
            const std::size_t from = static_cast<std::size_t>(y * width * 4 + x);
            bytes[static_cast<std::size_t>(y * stride + x)] = from < available ? pixels[from] : 0;
        }
    const std::vector<BYTE> before = bytes;

    if (!AdjustImageColor(PixelBuffer{bytes.data(), width, height, stride}, hueShift, saturation, lightness))
        std::abort();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < stride; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * stride + x);
            const bool padding = x >= width * 4;
            const bool alpha = x % 4 == 3;
            if ((padding || alpha) && bytes[at] != before[at])
                std::abort();
        }
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * stride + x * 4);
            if (lightness == 0 && IsGrey(&before[at]) && std::memcmp(&bytes[at], &before[at], 4) != 0)
                std::abort();
        }
    }

    if (!AdjustImageBrightness(PixelBuffer{bytes.data(), width, height, stride}, lightness))
        std::abort();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < stride; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * stride + x);
            if ((x >= width * 4 || x % 4 == 3) && bytes[at] != before[at])
                std::abort();
        }
    return 0;
}
