// Linked into a copy of a game client program (its own main and libraries)
// in place of the picture prefetch and the decoded-picture cache, for the
// test of the clients' first-picture lists: the prefetch only keeps the
// lists it is given and decodes nothing, not even before the first show,
// and every picture file the program decodes passes the cache's lookup,
// which notes it. Once the first top-level window is shown and its first
// paint is done (no window of it left to paint), the program writes what it
// saw to the file named by JV_FIRST_PICTURES_REPORT and ends:
//   window <title>
//   listed <path>    the prefetch's first-paint list, in its order
//   shown <n>        how many of the decodes below came before the show
//   loaded <path>    each picture decoded up to the end of the first
//                    paint, in order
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
#include "WindowLayer.h"

namespace {

struct Seen {
    std::mutex lock;
    std::vector<std::string> listed;
    std::vector<std::string> loaded;
    std::size_t beforeShow = 0;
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
        std::fprintf(out, "shown %zu\n", seen.beforeShow);
        for (const std::string& path : seen.loaded)
            std::fprintf(out, "loaded %s\n", path.c_str());
        std::fclose(out);
    }
    std::_Exit(report ? 0 : 2);
}

// Below the window layer's paint scan, so that it comes after the paints
// pending when it is posted.
constexpr int kAfterPaintPriority = Qt::LowEventPriority - 1;
constexpr QEvent::Type kLookForPaint = QEvent::Type(QEvent::User + 731);
// Enough rounds for the paints a first paint sets off; a window that
// invalidates itself for ever is reported after them.
constexpr int kMostRounds = 200;

class FirstShowWatch : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!m_window && event->type() == QEvent::Show && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow()) {
            m_window = static_cast<QWidget*>(object);
            Seen& seen = TheSeen();
            std::lock_guard<std::mutex> guard(seen.lock);
            seen.beforeShow = seen.loaded.size();
            QCoreApplication::postEvent(this, new QEvent(kLookForPaint), kAfterPaintPriority);
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != kLookForPaint)
            return QObject::event(event);
        if (WindowLayer::HasPendingPaint() && ++m_rounds < kMostRounds)
            QCoreApplication::postEvent(this, new QEvent(kLookForPaint), kAfterPaintPriority);
        else
            ReportAndEnd(*m_window);
        return true;
    }

private:
    QWidget* m_window = nullptr;
    int m_rounds = 0;
};

void WatchForTheFirstShow()
{
    QCoreApplication::instance()->installEventFilter(new FirstShowWatch);
}
Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstShow)

}

PicturePrefetch::PicturePrefetch(std::vector<CString> firstPaint, std::vector<CString>)
    : m_files(std::move(firstPaint))
{
    Seen& seen = TheSeen();
    std::lock_guard<std::mutex> guard(seen.lock);
    for (const CString& file : m_files)
        seen.listed.push_back(NativePath(file));
}

PicturePrefetch::~PicturePrefetch() = default;

void PicturePrefetch::FinishFirstPaint() {}

void PicturePrefetch::GoOnInBackground() {}

void PicturePrefetch::Work() {}

std::optional<QImage> DecodedPictureCache::Find(const std::string&, const struct stat&)
{
    return std::nullopt;
}

std::optional<QImage> DecodedPictureCache::FindOrBegin(const std::string& path, const struct stat&)
{
    Seen& seen = TheSeen();
    std::lock_guard<std::mutex> guard(seen.lock);
    seen.loaded.push_back(path);
    return std::nullopt;
}

void DecodedPictureCache::Keep(const std::string&, const struct stat&, const QImage&) {}
