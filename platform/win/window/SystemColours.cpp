/*
 * Answers colour queries from one fixed table, so the colours do not follow the desktop's theme.
 * Brushes for the same indices are made on first request and kept in a shared array for the rest
 * of the program.
 */
#include "SystemColours.h"

#include <array>
#include <cstdint>
#include <mutex>

#include "GdiObjects.h"

namespace {

constexpr int kColourCount = 31;

// The classic light scheme.
constexpr std::array<COLORREF, kColourCount> kColours = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240),
};

}

COLORREF GetSysColor(int index)
{
    if (index < 0 || index >= kColourCount)
        return 0;
    return kColours[size_t(index)];
}

HBRUSH GetSysColorBrush(int index)
{
    // Both statics are shared by all callers; the lock keeps two threads from creating the same
    // brush twice.
    static std::array<HBRUSH, kColourCount> brushes{};
    static std::mutex lock;
    if (index < 0 || index >= kColourCount)
        return nullptr;
    std::lock_guard guard(lock);
    HBRUSH& brush = brushes[size_t(index)];
    if (!brush) {
        brush = CreateSolidBrush(kColours[size_t(index)]);
        brush->stock = true;
    }
    return brush;
}

bool IsSystemColourBrushIndex(HBRUSH brush)
{
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // A brush argument may carry a colour index plus one instead of a pointer: index 0 arrives as
    // 1, index 30 as 31.
    return value >= 1 && value <= std::uintptr_t(kColourCount);
}
