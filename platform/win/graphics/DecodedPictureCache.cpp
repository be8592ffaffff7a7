/*
 * Keeps decoded pictures by path in one process-wide table, beside a set of paths whose decode is
 * under way, both guarded by one mutex. FindOrBegin returns a matching picture or marks the path
 * as being decoded; Keep clears the mark, stores the result and wakes the waiters. The lock is not
 * held between the two calls, so decodes of different files can overlap.
 */
#include "DecodedPictureCache.h"

#include <condition_variable>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr qsizetype kMaxCachedBytes = qsizetype(64) << 20;

struct Entry {
    dev_t device;
    ino_t inode;
    off_t size;
    struct timespec changed;
    struct timespec modified;
    QImage picture;

    // Seconds and nanoseconds both count, so a rewrite within the same second that leaves the size
    // alone can still be told apart.
    bool Matches(const struct stat& file) const
    {
        return device == file.st_dev && inode == file.st_ino && size == file.st_size &&
               changed.tv_sec == file.st_ctim.tv_sec && changed.tv_nsec == file.st_ctim.tv_nsec &&
               modified.tv_sec == file.st_mtim.tv_sec && modified.tv_nsec == file.st_mtim.tv_nsec;
    }
};

struct Cache {
    std::mutex lock;
    std::condition_variable decoded;
    std::unordered_map<std::string, Entry> entries;
    // The paths some thread is decoding now.
    std::unordered_set<std::string> decoding;
    qsizetype bytes = 0;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

}

std::optional<QImage> DecodedPictureCache::Find(const std::string& path, const struct stat& file)
{
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    auto found = cache.entries.find(path);
    if (found != cache.entries.end() && found->second.Matches(file))
        return found->second.picture;
    return std::nullopt;
}

std::optional<QImage> DecodedPictureCache::FindOrBegin(const std::string& path, const struct stat& file)
{
    Cache& cache = TheCache();
    std::unique_lock<std::mutex> guard(cache.lock);
    // The wait is for this path alone. After a decode that kept nothing, one waiter finds no entry
    // and marks the path itself; the others wait again.
    cache.decoded.wait(guard, [&] { return cache.decoding.count(path) == 0; });
    auto found = cache.entries.find(path);
    if (found != cache.entries.end() && found->second.Matches(file))
        return found->second.picture;
    cache.decoding.insert(path);
    return std::nullopt;
}

void DecodedPictureCache::Keep(const std::string& path, const struct stat& file, const QImage& picture)
{
    Cache& cache = TheCache();
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        // Unmarked before the picture is tested, since a null or oversized one must release the
        // waiters too.
        cache.decoding.erase(path);
        if (!picture.isNull() && picture.sizeInBytes() <= kMaxCachedBytes) {
            if (auto old = cache.entries.find(path); old != cache.entries.end()) {
                cache.bytes -= old->second.picture.sizeInBytes();
                cache.entries.erase(old);
            }
            // A replaced entry's bytes are already off the sum here. With 60 MiB held, a new 10
            // MiB picture empties the table and leaves 10.
            if (cache.bytes + picture.sizeInBytes() > kMaxCachedBytes) {
                cache.entries.clear();
                cache.bytes = 0;
            }
            cache.entries.emplace(path,
                                  Entry{file.st_dev, file.st_ino, file.st_size, file.st_ctim, file.st_mtim, picture});
            cache.bytes += picture.sizeInBytes();
        }
    }
    cache.decoded.notify_all();
}
