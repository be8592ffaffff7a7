// What the skin tests share: the headless application, pictures written
// into a private folder, a memory context to draw into, and a parent window
// with a known background that records its controls' commands.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "CDC.h"
#include "CString.h"
#include "CWnd.h"
#include "GdiObjects.h"
#include "WindowTesting.h"

class HeadlessEnvironment : public ::testing::Environment {
public:
    void SetUp() override { WindowTesting::HeadlessApplication(); }
};

inline QRgb QtPixel(COLORREF colour)
{
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A folder of pictures that goes with the fixture.
class PictureFolder {
public:
    CString Save(const QImage& picture, const QString& name)
    {
        QString path = QDir(m_folder.path()).filePath(name);
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
        return CString(path.toStdU16String().c_str());
    }
    CString SaveBytes(const QByteArray& bytes, const QString& name)
    {
        QString path = QDir(m_folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
            << path.toStdString();
        return CString(path.toStdU16String().c_str());
    }
    QString Path(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

private:
    QTemporaryDir m_folder;
};

// A PNG file of `picture` whose header and chunks are whole but whose
// compressed pixels are garbled: it names a picture of its size and does
// not decode.
inline QByteArray GarbledPng(const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "png"));
    const qsizetype pixels = png.indexOf("IDAT");
    const qsizetype end = png.indexOf("IEND");
    EXPECT_GT(pixels, 0);
    EXPECT_GT(end, pixels + 8);
    // The chunk's data, between its type and its check before IEND's length.
    for (qsizetype at = pixels + 4; at < end - 8; ++at)
        png[at] = char(png[at] ^ 0x5A);
    return png;
}

// A picture of `cells` solid cells side by side, each `width` x `height`,
// with its top-left pixel magenta (the key) in every cell.
inline QImage CellStrip(const std::vector<COLORREF>& colours, int width, int height)
{
    QImage strip(width * int(colours.size()), height, QImage::Format_RGB32);
    for (std::size_t cell = 0; cell < colours.size(); ++cell) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                strip.setPixel(int(cell) * width + x, y, QtPixel(colours[cell]));
        strip.setPixel(int(cell) * width, 0, QtPixel(kMagenta));
    }
    return strip;
}

// A memory context over a 32-bit bitmap filled with `background`.
class Canvas {
public:
    Canvas(int width, int height, COLORREF background)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        previous = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, background);
    }
    ~Canvas() { dc.SelectObject(previous); }

    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
};

struct Command {
    UINT id;
    UINT code;
};

// A pop-up painted all in `background`, recording WM_COMMAND from controls.
class ParentWindow : public CWnd {
public:
    static constexpr COLORREF background = RGB(0, 128, 0);
    std::vector<Command> commands;

    BOOL Make()
    {
        return CreateEx(0, u"SkinTestParent", u"parent", WS_POPUP | WS_VISIBLE, 20, 20, 400, 300, nullptr, 0);
    }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override
    {
        RECT client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, background);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam)
            commands.push_back({LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam))});
        return CWnd::OnCommand(wParam, lParam);
    }
};
