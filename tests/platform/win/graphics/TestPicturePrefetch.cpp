#include <sys/stat.h>

#include <barrier>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include "DecodedPictureCache.h"
#include "FilePaths.h"
#include "PictureLoader.h"
#include "PicturePrefetch.h"

namespace {

class PictureFolder {
public:
    PictureFolder()
    {
        char pattern[] = "/tmp/graphics-prefetch-XXXXXX";
        if (mkdtemp(pattern))
            m_folder = pattern;
    }
    ~PictureFolder() { std::filesystem::remove_all(m_folder); }

    CString Write(const std::string& name, const std::vector<BYTE>& bytes) const
    {
        std::ofstream out(m_folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return Path(name);
    }
    CString Path(const std::string& name) const { return CString::FromUtf8((m_folder / name).string()); }

private:
    std::filesystem::path m_folder;
};

std::vector<BYTE> Png(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    // Rows that differ, so that the file takes a while to inflate.
    for (int y = 0; y < height; y += 2)
        picture.setPixel(y % width, y, qRgba(y % 256, 7, 9, 255));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return std::vector<BYTE>(data.begin(), data.end());
}

TEST(PicturePrefetch, ThreadsAskingForOneFileAtOnceShareOneDecode)
{
    PictureFolder folder;
    const CString path = folder.Write("table.png", Png(1024, 768, 0xFF204060));
    constexpr int kThreads = 8;
    std::barrier start(kThreads);
    std::vector<QImage> loaded(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            loaded[i] = LoadPictureFile(path);
        });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_FALSE(loaded[0].isNull());
    EXPECT_EQ(loaded[0].pixel(1, 0), 0xFF204060u);
    for (const QImage& picture : loaded)
        EXPECT_EQ(picture.cacheKey(), loaded[0].cacheKey());
}

// The window loads its pictures in its own order while the workers decode
// the same list: every load gives what a load without workers gives, a file
// that is missing or cannot be decoded included (and none of them leaves a
// load waiting).
TEST(PicturePrefetch, TheWindowsLoadsGiveWhatTheyGiveWithoutIt)
{
    PictureFolder folder;
    const std::vector<BYTE> png = Png(300, 200, 0xFF336699);
    struct Case {
        std::string name;
        std::vector<BYTE> bytes;  // none: the file is not there
        PictureError error;
        QRgb pixel;
    } cases[] = {
        {"back.png", Png(1024, 738, 0xFF102030), PictureError::None, 0xFF102030},
        {"missing.png", {}, PictureError::Missing, 0},
        {"cut.png", std::vector<BYTE>(png.begin(), png.begin() + 60), PictureError::Malformed, 0},
        {"button.png", png, PictureError::None, 0xFF336699},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, PictureError::Unsupported, 0},
        {"chip.png", Png(88, 88, 0x80FF00FF), PictureError::None, 0x80FF00FF},
    };
    std::vector<CString> paths;
    for (const Case& c : cases)
        paths.push_back(c.bytes.empty() ? folder.Path(c.name) : folder.Write(c.name, c.bytes));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "decoded now" : "decoded before");
        PicturePrefetch prefetch(std::vector<CString>(paths.begin(), paths.begin() + 3),
                                 std::vector<CString>(paths.begin() + 3, paths.end()));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            PictureError error = PictureError::Truncated;
            const QImage picture = LoadPictureFile(folder.Path(c.name), &error);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(picture.isNull(), c.error != PictureError::None);
            if (!picture.isNull())
                EXPECT_EQ(picture.pixel(1, 0), c.pixel);
        }
    }
}

// The picture of a file as it is now, when one was decoded (asked without
// waiting or decoding).
bool IsDecoded(const CString& path)
{
    const std::string native = NativePath(path);
    struct stat file {};
    return ::stat(native.c_str(), &file) == 0 && DecodedPictureCache::Find(native, file).has_value();
}

// When FinishFirstPaint returns every picture of the first paint is decoded,
// and the workers go on with the rest in the background once let.
TEST(PicturePrefetch, TheFirstPaintIsDecodedWhenItFinishesAndTheRestAfter)
{
    PictureFolder folder;
    std::vector<CString> firstPaint, later;
    for (int i = 0; i < 6; ++i) {
        firstPaint.push_back(folder.Write("first" + std::to_string(i) + ".png", Png(800, 600, 0xFF102030 + i)));
        later.push_back(folder.Write("later" + std::to_string(i) + ".png", Png(800, 600, 0xFF302010 + i)));
    }
    PicturePrefetch prefetch(firstPaint, later);
    prefetch.FinishFirstPaint();
    for (const CString& path : firstPaint)
        EXPECT_TRUE(IsDecoded(path)) << path.ToUtf8();
    prefetch.GoOnInBackground();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (const CString& path : later) {
        while (!IsDecoded(path) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(IsDecoded(path)) << path.ToUtf8();
    }
}

}
