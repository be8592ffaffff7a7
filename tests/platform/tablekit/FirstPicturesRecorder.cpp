// Linked into a copy of a game client program (its own main and libraries)
// in place of the picture prefetch and the decoded-picture cache, for the
// test of the clients' first-picture lists: the prefetch only keeps the
// list it is given, and every picture file the program decodes passes the
// cache's lookup, which notes it. When the first top-level window is about
// to be shown, the program writes what it saw to the file named by
// JV_FIRST_PICTURES_REPORT and ends:
//   window <title>
//   listed <path>    the prefetch's list, in its order
//   loaded <path>    each picture decoded before the show, in order
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "DecodedPictureCache.h"
#include "FilePaths.h"
#include "PicturePrefetch.h"

namespace {

struct Seen {
    std::mutex lock;
    std::vector<std::string> listed;
    std::vector<std::string> loaded;
};

Seen& TheSeen()
{
    static Seen seen;
    return seen;
}

void ReportAndEnd(const QWidget& window)
{
    Seen& seen = TheSeen();
    std::lock_guard<std::mutex> guard(seen.lock);
    const char* report = std::getenv("JV_FIRST_PICTURES_REPORT");
    if (std::FILE* out = report ? std::fopen(report, "w") : nullptr) {
        std::fprintf(out, "window %s\n", window.windowTitle().toStdString().c_str());
        for (const std::string& path : seen.listed)
            std::fprintf(out, "listed %s\n", path.c_str());
        for (const std::string& path : seen.loaded)
            std::fprintf(out, "loaded %s\n", path.c_str());
        std::fclose(out);
    }
    std::_Exit(report ? 0 : 2);
}

class FirstShowWatch : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
            ReportAndEnd(*static_cast<QWidget*>(object));
        return false;
    }
};

void WatchForTheFirstShow()
{
    QCoreApplication::instance()->installEventFilter(new FirstShowWatch);
}
Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstShow)

}

PicturePrefetch::PicturePrefetch(std::vector<CString> files) : m_files(std::move(files))
{
    Seen& seen = TheSeen();
    std::lock_guard<std::mutex> guard(seen.lock);
    for (const CString& file : m_files)
        seen.listed.push_back(NativePath(file));
}

PicturePrefetch::~PicturePrefetch() = default;

void PicturePrefetch::Work() {}

std::optional<QImage> DecodedPictureCache::FindOrBegin(const std::string& path, const struct stat&)
{
    Seen& seen = TheSeen();
    std::lock_guard<std::mutex> guard(seen.lock);
    seen.loaded.push_back(path);
    return std::nullopt;
}

void DecodedPictureCache::Keep(const std::string&, const struct stat&, const QImage&) {}
