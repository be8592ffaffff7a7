#include "PicturePrefetch.h"

#include <sched.h>

#include <algorithm>

#include "PictureLoader.h"

namespace {

// One worker per processor the program may run on beside its own thread,
// at least one (the window's thread may be busy with other things than
// pictures) and at most three (beyond that the files' own order keeps the
// workers waiting on each other's pictures less than it saves).
unsigned WorkerCount(std::size_t files)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int processors = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return unsigned(std::min<std::size_t>({std::size_t(std::clamp(processors - 1, 1, 3)), files}));
}

}

PicturePrefetch::PicturePrefetch(std::vector<CString> firstPaint, std::vector<CString> later)
    : m_files(std::move(firstPaint)), m_firstPaint(m_files.size())
{
    m_files.insert(m_files.end(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
    const unsigned workers = WorkerCount(m_files.size());
    for (unsigned i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { Work(); });
}

PicturePrefetch::~PicturePrefetch()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_goOnChanged.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void PicturePrefetch::FinishFirstPaint()
{
    // A file a worker takes meanwhile is decoded once all the same: the
    // later of the two waits for the other's picture.
    for (std::size_t i = m_firstPaint; i-- > 0;)
        LoadPictureFile(m_files[i]);
}

void PicturePrefetch::GoOnInBackground()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_goOn = true;
    }
    m_goOnChanged.notify_all();
}

void PicturePrefetch::Work()
{
    while (!m_stopping) {
        const std::size_t taken = m_taken.fetch_add(1);
        if (taken >= m_files.size())
            return;
        if (taken >= m_firstPaint) {
            std::unique_lock<std::mutex> guard(m_lock);
            m_goOnChanged.wait(guard, [this] { return m_goOn || m_stopping; });
            if (m_stopping)
                return;
        }
        LoadPictureFile(m_files[taken]);
    }
}
