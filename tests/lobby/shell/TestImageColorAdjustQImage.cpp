// The skin re-tint over QImage pictures: the pixels reach the plain passes
// as blue, green, red, alpha bytes whatever format the picture is kept in,
// and the picture keeps its format.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "ImageColorAdjustQImage.h"

namespace {

TEST(AdjustQImageColor, ShiftsHueInEveryFormatAndKeepsTheFormat)
{
    const QImage::Format formats[] = {
        QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_ARGB32_Premultiplied};
    for (QImage::Format format : formats) {
        QImage picture(3, 2, format);
        picture.fill(QColor(255, 0, 0));
        ASSERT_TRUE(AdjustImageColor(picture, 120, 0, 0)) << format;
        EXPECT_EQ(picture.format(), format);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                EXPECT_EQ(picture.pixel(x, y), qRgb(0, 255, 0)) << format << " at " << x << "," << y;
    }
}

TEST(AdjustQImageColor, AlphaIsKept)
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 0, 77));
    ASSERT_TRUE(AdjustImageColor(picture, 0, 0, 100));
    EXPECT_EQ(picture.pixel(1, 1), qRgba(254, 254, 254, 77));
}

TEST(AdjustQImageColor, NullPictureIsRefused)
{
    QImage picture;
    EXPECT_FALSE(AdjustImageColor(picture, 120, 50, 50));
    EXPECT_TRUE(picture.isNull());
}

} // namespace
