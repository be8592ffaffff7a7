// The start-up benchmark's floor of the same picture work as a game
// client's: a plain Qt program that decodes the given picture files of a
// skin folder on its main thread, in the given order, then shows one window
// of the given size whose first paint draws them all, and waits.
//   startup_pictures_floor <title> <width> <height> <folder> <file>...
#include <vector>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

namespace {

class PicturesWindow : public QWidget {
public:
    explicit PicturesWindow(std::vector<QImage> pictures) : m_pictures(std::move(pictures)) {}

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

}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 5)
        return 2;
    const QString folder = QFile::decodeName(argv[4]);
    std::vector<QImage> pictures;
    for (int i = 5; i < argc; ++i) {
        QImageReader reader(folder + QFile::decodeName(argv[i]));
        QImage picture = reader.read();
        if (picture.isNull())
            return 3;
        pictures.push_back(std::move(picture));
    }
    PicturesWindow window(std::move(pictures));
    window.setWindowTitle(QString::fromUtf8(argv[1]));
    window.resize(QString::fromUtf8(argv[2]).toInt(), QString::fromUtf8(argv[3]).toInt());
    window.show();
    return application.exec();
}
