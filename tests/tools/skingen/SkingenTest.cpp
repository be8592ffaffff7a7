// Checks every picture of the generator's list: present, readable, of the
// listed size, and with its transparent parts stored as the list says (exact
// magenta for keyed pictures, with no near-magenta fringe beside it).
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include "GemsPictures.h"
#include "GeneratedSkin.h"
#include "SkinTable.h"

namespace {

namespace fs = std::filesystem;

constexpr QRgb kMagenta = 0xFFFF00FF;

// A pixel close to magenta without being it: the mark of an antialiased
// edge blended into the key.
bool nearMagenta(QRgb pixel)
{
    if ((pixel | 0xFF000000u) == kMagenta)
        return false;
    return qRed(pixel) > 200 && qBlue(pixel) > 200 && qGreen(pixel) < 80;
}

int bmpBitsPerPixel(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[30] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    return file ? header[28] | header[29] << 8 : -1;
}

using SkingenOutput = GeneratedSkin;

TEST_F(SkingenOutput, GeneratorSucceeds)
{
    EXPECT_EQ(s_exitCode, 0);
}

TEST_F(SkingenOutput, EveryPictureLoadsAtItsListedSize)
{
    for (const SkinPicture& picture : SkinPictures()) {
        SCOPED_TRACE(std::string(picture.path));
        const fs::path path = pathOf(picture);
        ASSERT_TRUE(fs::exists(path));
        const QImage image(QString::fromStdString(path.string()));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), picture.width);
        EXPECT_EQ(image.height(), picture.height);
        if (picture.format == PictureFormat::Bmp24) {
            EXPECT_EQ(bmpBitsPerPixel(path), 24);
        }
        if (picture.format == PictureFormat::Bmp8) {
            EXPECT_EQ(bmpBitsPerPixel(path), 8);
        }
        if (picture.format == PictureFormat::Icon) {
            QImageReader reader(QString::fromStdString(path.string()));
            EXPECT_EQ(reader.imageCount(), 2);
        }
    }
}

TEST_F(SkingenOutput, TransparentPartsAreStoredAsListed)
{
    for (const SkinPicture& picture : SkinPictures()) {
        SCOPED_TRACE(std::string(picture.path));
        const QImage image =
            QImage(QString::fromStdString(pathOf(picture).string())).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        int keyPixels = 0;
        int fringePixels = 0;
        int wrongOutside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                keyPixels += pixel == kMagenta;
                fringePixels += nearMagenta(pixel);
                switch (picture.transparency) {
                case Transparency::Opaque:
                    wrongOutside += qAlpha(pixel) != 255;
                    break;
                case Transparency::MagentaKey:
                    wrongOutside += qAlpha(pixel) != 255;
                    break;
                case Transparency::Alpha:
                    wrongOutside += qAlpha(pixel) == 0 && (pixel & 0xFFFFFF) != 0xFF00FF;
                    break;
                case Transparency::BlackOutside:
                    wrongOutside += qAlpha(pixel) == 0 ? (pixel & 0xFFFFFF) != 0 : (pixel & 0xFFFFFF) == 0;
                    break;
                }
            }
        }
        EXPECT_EQ(wrongOutside, 0);
        if (picture.transparency == Transparency::MagentaKey) {
            EXPECT_GT(keyPixels, 0) << "a keyed picture has transparent parts";
            EXPECT_EQ(fringePixels, 0);
        }
        if (picture.transparency == Transparency::Opaque) {
            EXPECT_EQ(keyPixels, 0);
        }
    }
}

TEST_F(SkingenOutput, ColourKeysThatTheCodeReadsFromPixels)
{
    // The slider thumb takes its key from its top-left pixel; the message box
    // keys out white, so its background holds none.
    for (const SkinPicture& picture : SkinPictures()) {
        const QImage image(QString::fromStdString(pathOf(picture).string()));
        if (picture.path == "jolvogame/bitmap_327.bmp") {
            EXPECT_EQ(image.pixel(0, 0), kMagenta);
        }
        if (picture.path == "Skin/Hall/msgbox_bg.png") {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ASSERT_NE(image.pixel(x, y) | 0xFF000000u, 0xFFFFFFFFu) << x << "," << y;
        }
    }
}

// Every car-emblem chip face, on the buttons (first cell of the strip) and
// on the table (the six cells of the sprite sheet), has its value written
// on a light inner disc: dark ink on light, and no two faces alike.
TEST_F(SkingenOutput, CarEmblemChipsShowTheirValues)
{
    const fs::path folder = s_root / "hall" / "Skin" / "carrowel10";
    std::vector<QImage> faces;
    for (int i = 1; i <= 6; ++i) {
        const QImage strip(QString::fromStdString((folder / ("BT_JETTON_" + std::to_string(i) + ".bmp")).string()));
        ASSERT_FALSE(strip.isNull());
        faces.push_back(strip.copy(0, 0, strip.height(), strip.height()));
    }
    const QImage sheet(QString::fromStdString((folder / "JETTOM_VIEW.bmp").string()));
    ASSERT_FALSE(sheet.isNull());
    const int cell = sheet.width() / 6;
    for (int i = 0; i < 6; ++i)
        faces.push_back(sheet.copy(cell * i, 0, cell, sheet.height()));
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const QImage& face = faces[f];
        // The middle of the face: half its width, a third of its height.
        const QRect middle(face.width() / 4, face.height() / 3, face.width() / 2, face.height() / 3);
        int light = 0, ink = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x) {
                const int grey = qGray(face.pixel(x, y));
                light += grey > 215;
                ink += grey < 150;
            }
        const int area = middle.width() * middle.height();
        EXPECT_GT(light, area / 4) << "face " << f << " has no light disc";
        EXPECT_GT(ink, area / 20) << "face " << f << " carries no value";
        for (std::size_t other = (f < 6 ? 0 : 6); other < f; ++other)
            EXPECT_NE(faces[other], face) << "faces " << other << " and " << f;
    }
}

// The gem table's chip faces say their values in at most four characters,
// the most the face's disc holds readably: tens of thousands in 万.
TEST(GemChipFaces, SayTheirValuesInAtMostFourCharacters)
{
    const struct {
        int value;
        const char* label;
    } faces[] = {{10, "10"}, {100, "100"}, {500, "500"}, {1000, "1000"}, {5000, "5000"},
                 {10000, "1W"}, {50000, "5W"}, {100000, "10W"}};
    for (const auto& face : faces) {
        EXPECT_EQ(gems_skin::ChipFaceLabel(face.value), face.label);
        EXPECT_LE(std::strlen(face.label), 4u);
    }
}

// The car-emblem figures on the areas stand on plates of their own, so
// they read over the chips laid there, and the end panel names its rows
// and columns: light words above the figure boxes and left of them.
TEST_F(SkingenOutput, CarEmblemFiguresStandOnPlatesAndTheEndPanelNamesThem)
{
    const fs::path folder = s_root / "hall" / "Skin" / "carrowel10";
    for (const char* name : {"SCORE_NUMBER1.PNG", "SCORE_NUMBER2.PNG"}) {
        const QImage strip = QImage(QString::fromStdString((folder / name).string())).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(strip.isNull()) << name;
        int keyed = 0;
        for (int y = 1; y < strip.height() - 1; ++y)
            for (int x = 0; x < strip.width(); ++x)
                keyed += strip.pixel(x, y) == kMagenta;
        EXPECT_EQ(keyed, 0) << name << ": the digits' plate has holes";
    }
    const QImage panel(QString::fromStdString((folder / "gameend.png").string()));
    ASSERT_FALSE(panel.isNull());
    auto words = [&](const QRect& box) {
        int light = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                light += qGray(panel.pixel(x, y)) > 150;
        return light;
    };
    for (const QRect& box : {QRect(120, 44, 120, 22), QRect(255, 44, 120, 22), QRect(14, 104, 100, 25)})
        EXPECT_GT(words(box), 40) << "no words at " << box.x() << "," << box.y();
}

// The switch-account choice's two buttons say in words what they do: each
// state holds its glyph and, right of it, the lines of a caption, light on
// the button's body.
TEST_F(SkingenOutput, TheSwitchAccountButtonsCarryTheirCaptions)
{
    for (const char* name : {"Skin/Hall/choose_switch.png", "Skin/Hall/choose_exit.png"}) {
        const QImage image(QString::fromStdString((s_root / "hall" / name).string()));
        ASSERT_FALSE(image.isNull()) << name;
        const int cell = image.width() / 4;
        for (int state = 0; state < 3; ++state) {
            // Light pixels per column, in the cell's right half, where a
            // glyph alone in the middle never reaches.
            int captionColumns = 0;
            for (int x = cell / 2 + 4; x < cell - 4; ++x) {
                int light = 0;
                for (int y = 0; y < image.height(); ++y) {
                    const QColor colour = image.pixelColor(state * cell + x, y);
                    light += colour.alpha() > 200 && colour.lightness() > 200 ? 1 : 0;
                }
                captionColumns += light > 0 ? 1 : 0;
            }
            EXPECT_GT(captionColumns, cell / 5) << name << " state " << state;
        }
    }
}

TEST(SkinList, ResourcePicturesMatchTheBuildList)
{
    std::set<std::string> listed;
    std::stringstream names(JV_SKIN_RESOURCE_LIST);
    for (std::string name; std::getline(names, name, ',');)
        listed.insert(name);
    std::set<std::string> drawn;
    std::set<std::string> all;
    for (const SkinPicture& picture : SkinPictures()) {
        EXPECT_TRUE(all.insert(std::string(picture.path)).second) << "listed twice: " << picture.path;
        if (picture.root == OutputRoot::Resources)
            drawn.insert(std::string(picture.path));
    }
    EXPECT_EQ(drawn, listed);
}

} // namespace
