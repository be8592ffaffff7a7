// The digits the skin draws, read back from the drawn pictures at the size
// the programs draw them: every strip of ten digit cells and every chip face
// that carries its value in figures. Each glyph must be one shape (a one
// made of two short bars reads as a colon), with the holes of its digit, the
// bars of its digit where a reader looks for them, and enough pixels apart
// from every other digit of its picture.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "GeneratedSkin.h"

namespace {

// A glyph's ink, cropped to its bounding box.
struct Glyph {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && ink[std::size_t(y * width + x)];
    }
};

// The ink of `area` that `isInk` picks, cropped; empty when there is none.
template <typename IsInk>
Glyph CropInk(const QImage& image, const QRect& area, const IsInk& isInk)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image.pixel(x, y), x, y))
                box |= QRect(x, y, 1, 1);
    Glyph glyph;
    if (box.isEmpty())
        return glyph;
    glyph.width = box.width();
    glyph.height = box.height();
    glyph.ink.resize(std::size_t(glyph.width * glyph.height));
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.ink[std::size_t(y * glyph.width + x)] = isInk(image.pixel(box.x() + x, box.y() + y), box.x() + x, box.y() + y);
    return glyph;
}

// Regions of equal pixels (ink or not) by flood fill, counted over the glyph
// framed by one row and column of background: ink regions join across
// corners, background regions only along edges.
int CountRegions(const Glyph& glyph, bool ofInk)
{
    const int w = glyph.width + 2, h = glyph.height + 2;
    std::vector<int> seen(std::size_t(w * h), 0);
    auto value = [&](int x, int y) { return glyph.at(x - 1, y - 1); };
    int regions = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (value(x0, y0) != ofInk || seen[std::size_t(y0 * w + x0)])
                continue;
            ++regions;
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            seen[std::size_t(y0 * w + x0)] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if ((dx == 0 && dy == 0) || (!ofInk && dx != 0 && dy != 0))
                            continue;
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[std::size_t(ny * w + nx)]
                            || value(nx, ny) != ofInk)
                            continue;
                        seen[std::size_t(ny * w + nx)] = 1;
                        stack.push_back({nx, ny});
                    }
            }
        }
    return regions;
}

int Holes(const Glyph& glyph) { return CountRegions(glyph, false) - 1; }

bool InkInColumn(const Glyph& glyph, int x, int fromRow, int toRow)
{
    for (int y = fromRow; y <= toRow; ++y)
        if (glyph.at(x, y))
            return true;
    return false;
}

// The seven bars of a digit, where a reader finds them: across the middle
// column at the top, middle and bottom; down the outer columns a quarter and
// three quarters of the way down.
struct Bars {
    bool top, upperRight, lowerRight, bottom, lowerLeft, upperLeft, middle;
    bool operator==(const Bars&) const = default;
};

Bars BarsOf(const Glyph& g)
{
    const int mid = g.width / 2, h = g.height;
    return {InkInColumn(g, mid, 0, h / 6),
            g.at(g.width - 1, h / 4),
            g.at(g.width - 1, 3 * h / 4),
            InkInColumn(g, mid, h - 1 - h / 6, h - 1),
            g.at(0, 3 * h / 4),
            g.at(0, h / 4),
            InkInColumn(g, mid, h / 3, 2 * h / 3)};
}

struct DigitShape {
    Bars bars;
    int holes;
};
// The one is checked as a stem of its own; its row here is not read.
constexpr std::array<DigitShape, 10> kShapes = {{
    {{true, true, true, true, true, true, false}, 1},
    {{false, false, false, false, false, false, false}, 0},
    {{true, true, false, true, true, false, true}, 0},
    {{true, true, true, true, false, false, true}, 0},
    {{false, true, true, false, false, true, true}, 0},
    {{true, false, true, true, false, true, true}, 0},
    {{true, false, true, true, true, true, true}, 1},
    {{true, true, true, false, false, false, false}, 0},
    {{true, true, true, true, true, true, true}, 2},
    {{true, true, true, true, false, true, true}, 1},
}};

// The longest unbroken run of ink down any one column.
int LongestStem(const Glyph& g)
{
    int longest = 0;
    for (int x = 0; x < g.width; ++x)
        for (int y = 0, run = 0; y < g.height; ++y) {
            run = g.at(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

int PixelsApart(const Glyph& a, const Glyph& b)
{
    int apart = 0;
    for (int y = 0; y < std::max(a.height, b.height); ++y)
        for (int x = 0; x < std::max(a.width, b.width); ++x)
            apart += a.at(x, y) != b.at(x, y);
    return apart;
}

// Checks each glyph against the digit it stands for, and every two glyphs
// against each other. Every digit stands as high as the tallest.
void ExpectDigitsRead(const std::vector<Glyph>& glyphs, const std::string& digits)
{
    ASSERT_EQ(glyphs.size(), digits.size()) << "glyphs found";
    int fullHeight = 0;
    for (const Glyph& glyph : glyphs)
        fullHeight = std::max(fullHeight, glyph.height);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        const int digit = digits[i] - '0';
        SCOPED_TRACE("digit " + std::to_string(digit) + " at " + std::to_string(i));
        ASSERT_GT(glyph.width, 0) << "no ink";
        EXPECT_EQ(glyph.height, fullHeight) << "stands shorter than the others";
        EXPECT_EQ(CountRegions(glyph, true), 1) << "falls apart into pieces";
        EXPECT_EQ(Holes(glyph), kShapes[std::size_t(digit)].holes);
        if (digit == 1) {
            EXPECT_EQ(LongestStem(glyph), glyph.height) << "has no stem from top to bottom";
            EXPECT_GE(glyph.width, 3) << "is a bare bar";
        } else {
            const Bars bars = BarsOf(glyph);
            const Bars want = kShapes[std::size_t(digit)].bars;
            EXPECT_EQ(bars, want) << "bars top " << bars.top << " upper right " << bars.upperRight << " lower right "
                                  << bars.lowerRight << " bottom " << bars.bottom << " lower left " << bars.lowerLeft
                                  << " upper left " << bars.upperLeft << " middle " << bars.middle;
        }
    }
    // Apart by at least a third of the height: a bar's worth at every size.
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            if (digits[i] != digits[j]) {
                EXPECT_GE(PixelsApart(glyphs[i], glyphs[j]), std::max(2, fullHeight / 3))
                    << digits[i] << " and " << digits[j] << " are too alike";
            }
        }
}

struct DigitStrip {
    const char* name;
    const char* path;
    int cells; // ten digits, then any sign cells
};

// Every strip of digit cells the tables draw numbers with.
const DigitStrip kStrips[] = {
    {"BullHandAreaTotals", "Skin/torvane10/SCORE_NUMBER.PNG", 10},
    {"BullHandOwnBets", "Skin/torvane10/ME_SCORE_NUMBER.PNG", 10},
    {"SmallNineAreaTotals", "Skin/smallnine10/SCORE_NUMBER.PNG", 10},
    {"SmallNineOwnBets", "Skin/smallnine10/ME_SCORE_NUMBER.PNG", 10},
    {"SmallNineLimits", "Skin/smallnine10/SCORE_R.PNG", 10},
    {"CarEmblemOwnFigures", "Skin/carrowel10/SCORE_NUMBER1.PNG", 10},
    {"CarEmblemAreaFigures", "Skin/carrowel10/SCORE_NUMBER2.PNG", 11},
    {"GemSymbolTableFigures", "Skin/pellucine10/SCORE_NUMBER.PNG", 10},
    {"GemSymbolAreaFigures", "Skin/pellucine10/ME_SCORE_NUMBER.PNG", 10},
};

void PrintTo(const DigitStrip& strip, std::ostream* out) { *out << strip.path; }

class DigitStrips : public GeneratedSkin, public ::testing::WithParamInterface<DigitStrip> {};

// A strip's digits are light on a dark plate, magenta or nothing.
bool LightInk(QRgb pixel, int, int)
{
    return qAlpha(pixel) > 128 && (pixel | 0xFF000000u) != 0xFFFF00FFu && qGray(pixel) > 128;
}

TEST_P(DigitStrips, EveryDigitReadsAsItself)
{
    const QImage strip = QImage(QString::fromStdString(hallPath(GetParam().path).string())).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(strip.isNull());
    const int cell = strip.width() / GetParam().cells;
    std::vector<Glyph> glyphs;
    for (int digit = 0; digit < 10; ++digit)
        glyphs.push_back(CropInk(strip, QRect(cell * digit, 0, cell, strip.height()), LightInk));
    ExpectDigitsRead(glyphs, "0123456789");
}

INSTANTIATE_TEST_SUITE_P(Skin, DigitStrips, ::testing::ValuesIn(kStrips),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChipFace {
    const char* name;
    const char* path;
    const char* digits;
};

// The gem table's chips that say their values in figures (the larger ones
// say them in 万 with the stroke letters).
const ChipFace kChipFaces[] = {
    {"Ten", "Skin/pellucine10/BT_JETTON_1.bmp", "10"},
    {"Hundred", "Skin/pellucine10/BT_JETTON_2.bmp", "100"},
    {"FiveHundred", "Skin/pellucine10/BT_JETTON_3.bmp", "500"},
    {"Thousand", "Skin/pellucine10/BT_JETTON_4.bmp", "1000"},
    {"FiveThousand", "Skin/pellucine10/BT_JETTON_5.bmp", "5000"},
};

void PrintTo(const ChipFace& face, std::ostream* out) { *out << face.path; }

class GemChipFigures : public GeneratedSkin, public ::testing::WithParamInterface<ChipFace> {};

// Each of the four states of the button: the figures are dark on the chip's
// light inner disc, and the glyphs stand apart by columns without ink.
TEST_P(GemChipFigures, EveryStateSaysItsValue)
{
    const QImage buttons = QImage(QString::fromStdString(hallPath(GetParam().path).string())).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(buttons.isNull());
    const int side = buttons.height();
    for (int state = 0; state < 4; ++state) {
        SCOPED_TRACE("state " + std::to_string(state));
        // The disc is where the cell is lightest; a pressed button draws it a
        // little lower and to the right.
        QPointF sum;
        int light = 0;
        for (int y = 0; y < side; ++y)
            for (int x = state * side; x < (state + 1) * side; ++x)
                if (qGray(buttons.pixel(x, y)) > 225) {
                    sum += QPointF(x + 0.5, y + 0.5);
                    ++light;
                }
        ASSERT_GT(light, 0) << "no light disc";
        const QPointF centre = sum / light;
        const qreal disc = side * 0.62 / 2 - 2;
        auto darkOnDisc = [&](QRgb pixel, int x, int y) {
            return std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) < disc && qGray(pixel) < 170;
        };
        const QRect face = QRectF(centre.x() - disc, centre.y() - disc, 2 * disc, 2 * disc).toAlignedRect();
        std::vector<Glyph> glyphs;
        for (int x = face.left(); x <= face.right();) {
            auto columnHasInk = [&](int column) {
                for (int y = face.top(); y <= face.bottom(); ++y)
                    if (darkOnDisc(buttons.pixel(column, y), column, y))
                        return true;
                return false;
            };
            if (!columnHasInk(x)) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 <= face.right() && columnHasInk(end + 1))
                ++end;
            glyphs.push_back(CropInk(buttons, QRect(x, face.top(), end - x + 1, face.height()), darkOnDisc));
            x = end + 1;
        }
        ExpectDigitsRead(glyphs, GetParam().digits);
    }
}

INSTANTIATE_TEST_SUITE_P(Skin, GemChipFigures, ::testing::ValuesIn(kChipFaces),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
