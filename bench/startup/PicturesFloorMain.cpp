// The start-up benchmark's floor of the same picture work as a game
// client's: a plain Qt program that decodes the given picture files of a
// skin folder, then shows one window of the given size whose first paint
// draws them all, and waits.
//   startup_pictures_floor <title> <width> <height> <folder> <file>...
// The pictures are decoded as a client decodes its first paint's: worker
// threads (one per processor beside the main thread's, one to three), made
// right after the application object, take them from the start of the
// list while the main thread makes the window; before the show the main
// thread decodes those no worker has taken, from the end of the list, and
// waits for the rest.
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <sched.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

namespace {

class PicturesWindow : public QWidget {
public:
    void SetPictures(std::vector<QImage> pictures) { m_pictures = std::move(pictures); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (const QImage& picture : m_pictures)
            painter.drawImage(0, 0, picture);
    }

private:
    std::vector<QImage> m_pictures;
};

unsigned WorkerCount(std::size_t files)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int processors = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return unsigned(std::min<std::size_t>({std::size_t(std::clamp(processors - 1, 1, 3)), files}));
}

// Each file is decoded once, by whichever thread claims it first.
class PictureDecoders {
public:
    explicit PictureDecoders(std::vector<QString> paths)
        : m_paths(std::move(paths)), m_pictures(m_paths.size()), m_claimed(new std::atomic<bool>[m_paths.size()]{})
    {
        for (unsigned i = WorkerCount(m_paths.size()); i > 0; --i)
            m_workers.emplace_back([this] {
                for (std::size_t next = m_next.fetch_add(1); next < m_paths.size(); next = m_next.fetch_add(1))
                    Decode(next);
            });
    }

    // Every picture, once all are decoded; an empty list when one could not be.
    std::vector<QImage> Finish()
    {
        for (std::size_t i = m_paths.size(); i-- > 0;)
            Decode(i);
        for (std::thread& worker : m_workers)
            worker.join();
        m_workers.clear();
        for (const QImage& picture : m_pictures)
            if (picture.isNull())
                return {};
        return std::move(m_pictures);
    }

    ~PictureDecoders()
    {
        for (std::thread& worker : m_workers)
            worker.join();
    }

private:
    void Decode(std::size_t index)
    {
        if (!m_claimed[index].exchange(true))
            m_pictures[index] = QImageReader(m_paths[index]).read();
    }

    std::vector<QString> m_paths;
    std::vector<QImage> m_pictures;
    std::unique_ptr<std::atomic<bool>[]> m_claimed;
    std::atomic<std::size_t> m_next{0};
    std::vector<std::thread> m_workers;
};

}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 5)
        return 2;
    const QString folder = QFile::decodeName(argv[4]);
    std::vector<QString> paths;
    for (int i = 5; i < argc; ++i)
        paths.push_back(folder + QFile::decodeName(argv[i]));
    PictureDecoders decoders(std::move(paths));
    PicturesWindow window;
    window.setWindowTitle(QString::fromUtf8(argv[1]));
    window.resize(QString::fromUtf8(argv[2]).toInt(), QString::fromUtf8(argv[3]).toInt());
    std::vector<QImage> pictures = decoders.Finish();
    if (pictures.empty() && argc > 5)
        return 3;
    window.SetPictures(std::move(pictures));
    window.show();
    return application.exec();
}
