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

PicturePrefetch::PicturePrefetch(std::vector<CString> files) : m_files(std::move(files))
{
    const unsigned workers = WorkerCount(m_files.size());
    for (unsigned i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { Work(); });
}

PicturePrefetch::~PicturePrefetch()
{
    m_stopping = true;
    for (std::thread& worker : m_workers)
        worker.join();
}

void PicturePrefetch::Work()
{
    while (!m_stopping) {
        const std::size_t taken = m_taken.fetch_add(1);
        if (taken >= m_files.size())
            return;
        LoadPictureFile(m_files[m_files.size() - 1 - taken]);
    }
}
