#include "ColourKeyMask.h"

#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "KeyedRegion.h"

namespace {

// Enough for every keyed picture a screen shows at once; older masks are
// dropped first and remade when their picture is drawn again.
constexpr std::size_t kCachedMasks = 64;

struct MaskCache {
    using Key = std::pair<qint64, COLORREF>;
    std::mutex lock;
    std::map<Key, std::shared_ptr<const ColourKeyMask>> masks;
    std::deque<Key> order;  // least recently added first
};

MaskCache& Cache()
{
    static MaskCache cache;
    return cache;
}

}

ColourKeyMask::ColourKeyMask(const QImage& picture, COLORREF key)
{
    QImage pixels = picture;
    if (pixels.format() != QImage::Format_ARGB32 && pixels.format() != QImage::Format_RGB32)
        pixels = picture.convertToFormat(QImage::Format_ARGB32);
    m_width = pixels.width();
    m_height = pixels.height();
    m_drawn.resize(std::size_t(m_width) * std::size_t(m_height));
    const std::uint32_t keyPixel = KeyPixel(key);
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        std::uint8_t* out = m_drawn.data() + std::size_t(y) * std::size_t(m_width);
        for (int x = 0; x < m_width; ++x)
            out[x] = (row[x] & 0x00FFFFFFu) != keyPixel;
    }
}

std::shared_ptr<const ColourKeyMask> ColourKeyMaskFor(const QImage& picture, COLORREF key)
{
    MaskCache& cache = Cache();
    MaskCache::Key cacheKey{picture.cacheKey(), key & 0x00FFFFFFu};
    {
        std::lock_guard guard(cache.lock);
        auto it = cache.masks.find(cacheKey);
        if (it != cache.masks.end())
            return it->second;
    }
    // Computed outside the lock so that other pictures are not held up; two
    // threads making the same mask at once both get a correct one.
    auto mask = std::make_shared<const ColourKeyMask>(picture, key);
    std::lock_guard guard(cache.lock);
    auto [it, added] = cache.masks.emplace(cacheKey, mask);
    if (added) {
        cache.order.push_back(cacheKey);
        while (cache.order.size() > kCachedMasks) {
            cache.masks.erase(cache.order.front());
            cache.order.pop_front();
        }
    }
    return it->second;
}
