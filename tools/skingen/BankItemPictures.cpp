/*
 * Paints the room's bank, item and loudspeaker pictures in code and lists them with their path,
 * size, format and transparency. Pictures() starts from a fixed table, then addItems and addGifts
 * append the numbered kinds. An entry carries its painter, which is given just the canvas, so a
 * colour, glyph or kind id has to be fixed beforehand by a small wrapper or a template argument.
 * Outer edges follow the canvas size, but title bands, the tab column and slots sit at fixed
 * pixels and belong to the sizes in that table.
 */
#include "BankItemPictures.h"

#include <array>
#include <string>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "ButtonPainters.h"
#include "PaintKit.h"
#include "Palette.h"
#include "Pictograms.h"

namespace bank_items_skin {

namespace {

const QColor kBankBlue {0x2f, 0x6f, 0xb0};
const QColor kPaper {0xee, 0xf4, 0xfb};
const QColor kFrame {0x55, 0x84, 0xae};
const QColor kGold {0xe8, 0xb0, 0x30};

// ---------------------------------------------------------------- bank

void BankBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), Qt::transparent);
    QPainterPath outline;
    // The half-pixel inset puts the one-pixel border on pixel centres: at 480 by 320 the outline
    // runs from 0.5 to 479.5 and from 0.5 to 319.5, so the pen fills the outermost pixels and is
    // not cut off at the canvas edge.
    outline.addRoundedRect(QRectF(0.5, 0.5, canvas.width() - 1, canvas.height() - 1), 10, 10);
    painter.setPen(QPen(kFrame.darker(130), 1));
    painter.setBrush(kPaper);
    painter.drawPath(outline);
    // The title band and the tab column.
    painter.save();
    // The two bands are plain rectangles, so the clip cuts them to the rounded corners; restore()
    // lifts it again before the glyph and the coins.
    painter.setClipPath(outline);
    FillGradient(painter, QRectF(0, 0, canvas.width(), 34), kBankBlue.lighter(130), kBankBlue);
    // Starts where the 34-pixel title ends. It takes 178 of the 480 pixels, which leaves 302 to
    // its right, enough for the 291-pixel-wide page picture.
    FillGradient(painter, QRectF(0, 34, 178, canvas.height() - 34), QColor(0xd8, 0xe6, 0xf4), QColor(0xbc, 0xd2, 0xea));
    painter.restore();
    DrawGlyph(painter, Glyph::Bank, QRectF(10, 4, 26, 26), QColor(0xff, 0xf4, 0xd0));
    // A coin stack under the tabs.
    for (int i = 0; i < 4; ++i) {
        // Goes from the bottom coin up, because each coin has to cover part of the one below: at
        // height 320 the tops lie at 280, 273, 266 and 259, so coins 18 high overlap by 11.
        const QRectF coin(60, canvas.height() - 40 - 7 * i, 56, 18);
        painter.setPen(QPen(kGold.darker(150), 1));
        // Alternating shades keep the overlapping coins apart to the eye.
        painter.setBrush(i % 2 ? kGold : kGold.lighter(115));
        painter.drawEllipse(coin);
    }
}

void BankPage(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), QColor(0xfb, 0xfd, 0xff));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xfb, 0xfd, 0xff));
    painter.drawRect(QRectF(1, 1, canvas.width() - 2, canvas.height() - 2));
    // The second colour is the page's own fill; change both together, or the shade at the top ends
    // in a visible edge.
    FillGradient(painter, QRectF(1, 1, canvas.width() - 2, 6), QColor(0xd4, 0xe4, 0xf4), QColor(0xfb, 0xfd, 0xff));
}

void TabStrip(QImage& canvas)
{
    // The five tab files share this painter and differ in name alone. The one-pixel inset gives a
    // 75 by 21 cell a body of 73 by 19, which keeps neighbouring looks two pixels apart.
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        PaintButtonBody(painter, cell.adjusted(1, 1, -1, -1), state, kBankBlue, 4);
    });
}

void BankButton(QImage& canvas, const QColor& base)
{
    // The colour is the one thing that differs between the plain dialog buttons, so the one-line
    // wrappers pass it in and the lambda carries its own copy into the strip.
    PaintButtonStrip(canvas, [base](QPainter& painter, const QRectF& cell, ButtonState state) {
        PaintButtonBody(painter, cell.adjusted(1, 1, -1, -1), state, base, 5);
    });
}

void OkButton(QImage& canvas) { BankButton(canvas, QColor(0x3a, 0x8f, 0x4a)); }
// Serves the loudspeaker dialog's cancel button too, where the cells are 70 by 24 instead of 75 by
// 25; a fixed size in here would break one of them.
void CancelButton(QImage& canvas) { BankButton(canvas, QColor(0x8a, 0x96, 0xa4)); }
void ReceiptButton(QImage& canvas) { BankButton(canvas, kBankBlue); }

void Receipt(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), Qt::transparent);
    QPainterPath paper;
    paper.addRoundedRect(QRectF(1, 1, canvas.width() - 2, canvas.height() - 2), 8, 8);
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(QColor(0xff, 0xfd, 0xf4));
    painter.drawPath(paper);
    painter.save();
    painter.setClipPath(paper);
    FillGradient(painter, QRectF(0, 0, canvas.width(), 34), kGold.lighter(120), kGold);
    painter.restore();
    DrawGlyph(painter, Glyph::Check, QRectF(10, 5, 24, 24), Qt::white);
    painter.setPen(QPen(QColor(0xd8, 0xcf, 0xb0), 1, Qt::DashLine));
    // Writing lines run from below the title to 50 pixels above the bottom: at height 225 the
    // limit is 175, which gives y = 66, 88, 110, 132 and 154, while 176 is already out.
    for (int y = 66; y < canvas.height() - 50; y += 22)
        painter.drawLine(QPointF(24, y), QPointF(canvas.width() - 24, y));
}

// ---------------------------------------------------------------- items

// Each kind gets a glyph and a colour of its own, from its id.
constexpr Glyph kKindGlyphs[] = {Glyph::Star, Glyph::Heart, Glyph::Flame, Glyph::Key, Glyph::Dice, Glyph::Cards,
                                 Glyph::Gamepad, Glyph::Globe, Glyph::Lock, Glyph::Camera, Glyph::Person};

QColor kindColour(int kind)
{
    // 47 shares no factor with 360, so a hue comes back only for kinds 360 apart: 101 gives 4747 %
    // 360 = 67, and 102 gives 114. The kind must not be negative, as the remainder would then be
    // negative too and no valid hue.
    return QColor::fromHsv((kind * 47) % 360, 150, 215);
}

// The fixed cases have to come before the turn: 104 % 11 is 5, which would give the cards.
Glyph kindGlyph(int kind)
{
    // The loudspeakers carry the megaphone-like flame, the rest by turn.
    if (kind == 104 || kind == 123)
        return Glyph::Flame;
    // With eleven glyphs, kinds eleven apart share one and are told apart by colour: 101 and 112
    // both leave 2, the flame, with hues 67 and 224. Adding a glyph changes the divisor and so the
    // glyphs of existing kinds.
    return kKindGlyphs[size_t(kind) % std::size(kKindGlyphs)];
}

// The one drawing behind the small pictures, the large ones and the bar buttons, so it takes its
// measures from the box. A gift is round and has the heart whatever its id, which leaves colour as
// the only sign of which gift it is; an item is a rounded square with its kind's glyph.
void paintKind(QPainter& painter, const QRectF& box, int kind, bool gift)
{
    painter.setPen(QPen(kindColour(kind).darker(150), 1.2));
    painter.setBrush(kindColour(kind));
    if (gift)
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    else
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
    // A fifth off each side leaves the glyph 60 percent of the box: in a 35-pixel picture it runs
    // from 7 to 28.
    DrawGlyph(painter, gift ? Glyph::Heart : kindGlyph(kind), box.adjusted(box.width() * 0.2, box.height() * 0.2,
                                                                          -box.width() * 0.2, -box.height() * 0.2),
              Qt::white);
}

// A small picture on magenta (the bag draws it keyed).
template <int Kind, bool Gift>
void SmallKind(QImage& canvas)
{
    // Kind and Gift are template arguments because the painter receives nothing but the canvas;
    // each instantiation is a function for one picture.
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), Qt::transparent);
    paintKind(painter, QRectF(canvas.rect()), Kind, Gift);
}

// A large picture on black (the buy dialog draws it with black keyed).
template <int Kind, bool Gift>
void LargeKind(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The outline cannot be taken for the black key: its brightness of 215 is darkened by 150
    // percent to about 143.
    painter.fillRect(canvas.rect(), Qt::black);
    paintKind(painter, QRectF(canvas.rect()).adjusted(4, 4, -4, -4), Kind, Gift);
}

// The item bar's kind button: a strip of four looks of the small picture.
template <int Kind>
void KindButton(QImage& canvas)
{
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        // The normal look has no body, just the picture. In the other looks the body must go
        // first, or it would cover the picture.
        if (state != ButtonState::Normal)
            PaintButtonBody(painter, cell, state, QColor(0x4a, 0x6a, 0x8a), 4);
        // A 30-pixel cell leaves a box of 24, from which paintKind takes one more pixel per side.
        // The press offset moves the picture alone, so it shifts against the body.
        paintKind(painter, cell.adjusted(3, 3, -3, -3).translated(PressOffset(state)), Kind, false);
    });
}

void EmptySlot(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), Qt::transparent);
    painter.setPen(QPen(QColor(0x8a, 0x9a, 0xaa), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // Has the 35-pixel size of the small kind pictures; the inset leaves a dashed square of 31.
    painter.drawRoundedRect(QRectF(canvas.rect()).adjusted(2, 2, -2, -2), 5, 5);
}

void BagBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    PaintPanel(painter, QRectF(0.5, 0.5, canvas.width() - 1, canvas.height() - 1), 6, QColor(0x3a, 0x52, 0x6c),
               QColor(0x24, 0x36, 0x4a), QColor(0x6a, 0x8a, 0xaa));
    painter.setPen(QPen(QColor(0x6a, 0x8a, 0xaa), 1));
    // Splits the bag's 111 pixels of height into two rows of about 55.
    painter.drawLine(QPointF(4, 55), QPointF(canvas.width() - 4, 55));
}

template <Glyph G>
void ArrowButton(QImage& canvas)
{
    PaintSolidButtons(canvas, QColor(0x4a, 0x6a, 0x8a), G, 0.7);
}

void SlotButton(QImage& canvas)
{
    // One painter for the five files f1 to f5; a change here alters them all.
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        PaintButtonBody(painter, cell.adjusted(1, 1, -1, -1), state, QColor(0x2a, 0x40, 0x58), 4);
    });
}

// In the table these three belong to g2, g1 and g3, in the order they stand here.
void ShopButton(QImage& canvas) { PaintSolidButtons(canvas, QColor(0xb0, 0x7a, 0x20), Glyph::Pay); }
void InfoButton(QImage& canvas) { PaintSolidButtons(canvas, QColor(0x4a, 0x6a, 0x8a), Glyph::Help); }
void StarButton(QImage& canvas) { PaintSolidButtons(canvas, QColor(0x4a, 0x6a, 0x8a), Glyph::Star); }

void BuyBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), kPaper);
    FillGradient(painter, QRectF(0, 0, canvas.width(), 28), kBankBlue.lighter(130), kBankBlue);
    DrawGlyph(painter, Glyph::Pay, QRectF(8, 4, 20, 20), Qt::white);
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(Qt::white);
    // The 74-pixel frame is ten larger than a large kind picture of 64, a margin of 5 on each side
    // when centred.
    painter.drawRoundedRect(QRectF(30, 53, 74, 74), 6, 6);
}

void SpeakerBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), QColor(0xb7, 0xdc, 0xfb));
    FillGradient(painter, QRectF(0, 0, canvas.width(), 30), QColor(0x21, 0x81, 0xda).lighter(115),
                 QColor(0x21, 0x81, 0xda));
    DrawGlyph(painter, Glyph::Flame, QRectF(6, 4, 22, 22), Qt::white);
    painter.setPen(QPen(kFrame, 1));
    // The border comes last, over the title band, so it must not fill: a brush still set here
    // would cover the whole dialog.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, canvas.width() - 1, canvas.height() - 1));
}

void SpeakerOk(QImage& canvas) { BankButton(canvas, QColor(0x21, 0x81, 0xda)); }
void SpeakerClose(QImage& canvas) { PaintGhostButtons(canvas, Qt::white, QColor(255, 255, 255, 60), Glyph::Cross); }

// The kinds the room peer and the server tables use: item kinds 101 to
// 122, gifts 1 to 15, each as a small and a large picture, the item kinds
// also as bar buttons.
template <int... Ids>
void addItems(std::vector<SkinPicture>& out, std::integer_sequence<int, Ids...>)
{
    // Ids run from 0 and serve both as array index and as offset from 101, so the sequence must
    // start at 0 without gaps: 0 gives P101, 21 gives P122. The arrays are static so that the
    // names outlive this call, should an entry refer to them.
    static const std::array<std::string, sizeof...(Ids)> small = {("Skin/Hall/parcel/P" + std::to_string(101 + Ids) + ".bmp")...};
    static const std::array<std::string, sizeof...(Ids)> large = {("Skin/Hall/parcel/PP" + std::to_string(101 + Ids) + ".bmp")...};
    static const std::array<std::string, sizeof...(Ids)> button = {("Skin/Hall/P" + std::to_string(101 + Ids) + ".bmp")...};
    // The comma folds run left to right, so the list gets all small pictures, then all large ones,
    // then all buttons. Small pictures and buttons share file names such as P101.bmp and are kept
    // apart by the folder alone.
    constexpr OutputRoot root = OutputRoot::ProgramFolder;
    (out.push_back({root, small[Ids], 35, 35, PictureFormat::Bmp24, Transparency::MagentaKey, 0x2a3a4c,
                    SmallKind<101 + Ids, false>}),
     ...);
    (out.push_back({root, large[Ids], 64, 64, PictureFormat::Bmp24, Transparency::Opaque, 0, LargeKind<101 + Ids, false>}),
     ...);
    (out.push_back({root, button[Ids], 4 * 30, 30, PictureFormat::Bmp24, Transparency::Opaque, 0x2a3a4c,
                    KindButton<101 + Ids>}),
     ...);
}

template <int... Ids>
void addGifts(std::vector<SkinPicture>& out, std::integer_sequence<int, Ids...>)
{
    // Pads to two digits: 1 becomes "01", while 15 stays as it is.
    auto two = [](int id) { return (id < 10 ? "0" : "") + std::to_string(id); };
    static const std::array<std::string, sizeof...(Ids)> small = {("Skin/Hall/parcel/G" + two(1 + Ids) + ".bmp")...};
    static const std::array<std::string, sizeof...(Ids)> large = {("Skin/Hall/parcel/PG" + two(1 + Ids) + ".bmp")...};
    constexpr OutputRoot root = OutputRoot::ProgramFolder;
    (out.push_back({root, small[Ids], 35, 35, PictureFormat::Bmp24, Transparency::MagentaKey, 0x2a3a4c,
                    SmallKind<1 + Ids, true>}),
     ...);
    (out.push_back({root, large[Ids], 64, 64, PictureFormat::Bmp24, Transparency::Opaque, 0, LargeKind<1 + Ids, true>}),
     ...);
}

} // namespace

std::vector<SkinPicture> Pictures()
{
    constexpr OutputRoot root = OutputRoot::ProgramFolder;
    // The fixed table has 28 entries. Painters may repeat, paths must not, as two entries with one
    // path would name the same file.
    std::vector<SkinPicture> pictures = {
        {root, "Skin/Hall/banker/bank_bg.png", 480, 320, PictureFormat::Png, Transparency::BlackOutside, 0, BankBack},
        {root, "Skin/Hall/banker/bank_Page_bg.png", 291, 267, PictureFormat::Png, Transparency::Opaque, 0, BankPage},
        {root, "Skin/Hall/banker/bank_1.png", 4 * 75, 21, PictureFormat::Png, Transparency::Alpha, 0, TabStrip},
        {root, "Skin/Hall/banker/bank_2.png", 4 * 75, 21, PictureFormat::Png, Transparency::Alpha, 0, TabStrip},
        {root, "Skin/Hall/banker/bank_3.png", 4 * 75, 21, PictureFormat::Png, Transparency::Alpha, 0, TabStrip},
        {root, "Skin/Hall/banker/bank_4.png", 4 * 75, 21, PictureFormat::Png, Transparency::Alpha, 0, TabStrip},
        {root, "Skin/Hall/banker/bank_5.png", 4 * 75, 21, PictureFormat::Png, Transparency::Alpha, 0, TabStrip},
        {root, "Skin/Hall/banker/bankok.png", 4 * 75, 25, PictureFormat::Png, Transparency::Alpha, 0, OkButton},
        {root, "Skin/Hall/banker/bankclose.png", 4 * 75, 25, PictureFormat::Png, Transparency::Alpha, 0, CancelButton},
        {root, "Images/Hall/banker/result.png", 315, 225, PictureFormat::Png, Transparency::MagentaKey, 0xffffff, Receipt},
        {root, "Images/Hall/banker/btBankerresult.png", 4 * 75, 24, PictureFormat::Png, Transparency::Alpha, 0,
         ReceiptButton},
        {root, "Skin/Hall/Item.bmp", 230, 111, PictureFormat::Bmp24, Transparency::Opaque, 0, BagBack},
        {root, "Skin/Hall/parcel/0.BMP", 35, 35, PictureFormat::Bmp24, Transparency::MagentaKey, 0x2a3a4c, EmptySlot},
        {root, "Skin/Hall/L.png", 4 * 14, 30, PictureFormat::Png, Transparency::Alpha, 0, ArrowButton<Glyph::TriangleLeft>},
        {root, "Skin/Hall/R.png", 4 * 14, 30, PictureFormat::Png, Transparency::Alpha, 0, ArrowButton<Glyph::TriangleRight>},
        {root, "Skin/Hall/f1.BMP", 4 * 30, 30, PictureFormat::Bmp24, Transparency::Opaque, 0, SlotButton},
        {root, "Skin/Hall/f2.BMP", 4 * 30, 30, PictureFormat::Bmp24, Transparency::Opaque, 0, SlotButton},
        {root, "Skin/Hall/f3.BMP", 4 * 30, 30, PictureFormat::Bmp24, Transparency::Opaque, 0, SlotButton},
        {root, "Skin/Hall/f4.BMP", 4 * 30, 30, PictureFormat::Bmp24, Transparency::Opaque, 0, SlotButton},
        {root, "Skin/Hall/f5.BMP", 4 * 30, 30, PictureFormat::Bmp24, Transparency::Opaque, 0, SlotButton},
        {root, "Skin/Hall/g1.BMP", 4 * 30, 30, PictureFormat::Bmp24, Transparency::Opaque, 0x2a3a4c, InfoButton},
        {root, "Skin/Hall/g2.BMP", 4 * 30, 30, PictureFormat::Bmp24, Transparency::Opaque, 0x2a3a4c, ShopButton},
        {root, "Skin/Hall/g3.BMP", 4 * 30, 30, PictureFormat::Bmp24, Transparency::Opaque, 0x2a3a4c, StarButton},
        {root, "Skin/Hall/Property.PNG", 300, 220, PictureFormat::Png, Transparency::Opaque, 0, BuyBack},
        {root, "Skin/Hall/speaker.png", 294, 264, PictureFormat::Png, Transparency::Opaque, 0, SpeakerBack},
        {root, "Skin/Hall/esc_ok11.png", 4 * 70, 24, PictureFormat::Png, Transparency::Alpha, 0, SpeakerOk},
        {root, "Skin/Hall/esc_cancle.png", 4 * 70, 24, PictureFormat::Png, Transparency::Alpha, 0, CancelButton},
        {root, "Skin/Hall/esc_colse.png", 4 * 20, 20, PictureFormat::Png, Transparency::Alpha, 0, SpeakerClose},
    };
    // The counts set the id ranges: 22 gives items 101 to 122 with three pictures each, and 15
    // gives gifts 1 to 15 with two, so 28 + 66 + 30 = 124 entries in all.
    addItems(pictures, std::make_integer_sequence<int, 22>());
    addGifts(pictures, std::make_integer_sequence<int, 15>());
    return pictures;
}

} // namespace bank_items_skin
