#include "ColourKeyMask.h"

#include <algorithm>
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
    if (pixels.format() != QImage::Format_ARGB32 && pixels.format() != QImage::Format_RGB32
        && pixels.format() != QImage::Format_ARGB32_Premultiplied)
        pixels = picture.convertToFormat(QImage::Format_ARGB32);
    m_width = pixels.width();
    m_height = pixels.height();
    m_rowStarts.reserve(std::size_t(m_height) + 1);
    m_rowStarts.push_back(0);
    const std::uint32_t keyPixel = KeyPixel(key);
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 0;
        while (x < m_width) {
            while (x < m_width && (row[x] & 0x00FFFFFFu) == keyPixel)
                ++x;
            if (x == m_width)
                break;
            const int start = x;
            while (x < m_width && (row[x] & 0x00FFFFFFu) != keyPixel)
                ++x;
            m_runs.push_back({start, x});
        }
        m_rowStarts.push_back(std::uint32_t(m_runs.size()));
    }
    m_runs.shrink_to_fit();
}

bool ColourKeyMask::drawn(int x, int y) const
{
    const MaskRun* end = rowEnd(y);
    const MaskRun* run = std::upper_bound(rowBegin(y), end, x, [](int at, const MaskRun& r) { return at < r.end; });
    return run != end && run->start <= x;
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
