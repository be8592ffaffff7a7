#include "SmallninePictures.h"

#include <array>
#include <cmath>
#include <string>

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "CardTablePainters.h"
#include "PaintKit.h"
#include "Pictograms.h"

namespace smallnine_skin {

namespace {

using namespace card_table_skin;

// The felt every keyed picture of the table sits on.
constexpr unsigned kMatteFelt = 0x154a6b;
const QColor kFelt{0x15, 0x4a, 0x6b};
const QColor kFeltLight{0x22, 0x6c, 0x94};
const QColor kFeltDark{0x0a, 0x2a, 0x40};

// The table is drawn around the view's centre: the picture is centred in
// the view, so (kCx, kCy) is the view's (cx, cy).
constexpr int kTableWidth = 784;
constexpr int kTableHeight = 738;
constexpr qreal kCx = kTableWidth / 2;
constexpr qreal kCy = kTableHeight / 2;

// The three doors: ShunMen, DaoMen, DuiMen, with their rectangles from the
// centre and colours.
struct DoorLook {
    int left, top, width, height;
    QColor colour;
};
const std::array<DoorLook, 3> kDoorLooks = {{
    {-347, -233, 205, 309, QColor(0xb8, 0x3a, 0x36)},
    {142, -230, 205, 309, QColor(0x2f, 0x9a, 0x5a)},
    {-144, -136, 290, 272, QColor(0x8a, 0x4b, 0xb0)},
}};

// The felt of this table, in the shared card-table painters' terms.
void Felt(QPainter& painter, const QRectF& box) { card_table_skin::Felt(painter, box, {kFeltLight, kFelt, kFeltDark}); }
void CardSheet(QImage& canvas) { card_table_skin::CardSheet(canvas, kFeltDark); }

QRectF At(qreal dx, qreal dy, qreal w, qreal h) { return QRectF(kCx + dx, kCy + dy, w, h); }

void ViewFill(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), kFeltDark.darker(130));
    painter.setPen(QPen(QColor(255, 255, 255, 12), 1));
    for (int i = -canvas.height(); i < canvas.width(); i += 8)
        painter.drawLine(i, 0, i + canvas.height(), canvas.height());
}

// The banker's plate behind the banker's hand.
// Notices at the table's centre (opaque): the shared dark banner on this
// table's felt.
void Banner(QPainter& painter, const QRectF& all) { NoticeBanner(painter, all, kFelt); }
void MeBanker(QImage& canvas) { MeBankerNotice(canvas, kFelt); }
void ChangeBanker(QImage& canvas) { ChangeBankerNotice(canvas, kFelt); }
void NoBanker(QImage& canvas) { NoBankerNotice(canvas, kFelt); }

void KeepUseCard(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    Banner(painter, canvas.rect());
    const QPointF c(canvas.width() / 2.0, canvas.height() / 2.0);
    for (int i = 3; i >= 0; --i) {
        painter.setPen(QPen(QColor(0x33, 0x33, 0x44), 1));
        painter.setBrush(QColor(0x2a, 0x4f, 0x9c));
        painter.drawRoundedRect(QRectF(c.x() - 12 + i * 2, c.y() - 18 - i * 2, 22, 32), 2, 2);
    }
    DrawGlyph(painter, Glyph::Lock, QRectF(c.x() + 30, c.y() - 14, 28, 28), kGold);
    DrawGlyph(painter, Glyph::Check, QRectF(c.x() - 60, c.y() - 14, 28, 28), QColor(0x3c, 0xd0, 0x6e));
}

// --- The table: the banker's corner and the applicant list on top, the three
// doors, the four hands' seats, the chip tray, my panel and the history strip.
void DoorBox(QPainter& painter, const DoorLook& door, Glyph emblem)
{
    const QRectF box = At(door.left + 3, door.top + 3, door.width - 6, door.height - 6);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(door.colour.red(), door.colour.green(), door.colour.blue(), 120));
    const QColor dark = door.colour.darker(170);
    fill.setColorAt(1, QColor(dark.red(), dark.green(), dark.blue(), 150));
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 18, 18);
    painter.setPen(QPen(QColor(255, 255, 255, 45), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(6, 6, -6, -6), 13, 13);
    DrawGlyph(painter, emblem, QRectF(box.center().x() - 45, box.center().y() - 20, 90, 90), QColor(255, 255, 255, 35));
}

void TableBack(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF all(0, 0, canvas.width(), canvas.height());
    painter.fillRect(all, kFeltDark);
    const QRectF rim = all.adjusted(2, 2, -2, -2);
    QLinearGradient wood(rim.topLeft(), rim.bottomLeft());
    wood.setColorAt(0, kWoodLight);
    wood.setColorAt(0.5, kWood);
    wood.setColorAt(1, kWoodLight.darker(120));
    painter.setPen(QPen(QColor(0x3a, 0x1c, 0x0a), 2));
    painter.setBrush(wood);
    painter.drawRoundedRect(rim, 40, 40);
    const QRectF felt = all.adjusted(12, 12, -12, -12);
    QPainterPath feltPath;
    feltPath.addRoundedRect(felt, 34, 34);
    painter.save();
    painter.setClipPath(feltPath);
    Felt(painter, felt);
    painter.setPen(QPen(QColor(255, 255, 255, 9), 1));
    for (qreal y = felt.top(); y < felt.bottom(); y += 6)
        painter.drawLine(QPointF(felt.left(), y), QPointF(felt.right(), y));
    painter.restore();
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(felt.adjusted(1, 1, -1, -1), 33, 33);

    // Top: the banker's panel with the clock beside it, the applicant list.
    DarkPanel(painter, At(-300, -338, 150, 92));
    DarkPanel(painter, At(148, -346, 192, 108));
    painter.setPen(QPen(QColor(255, 230, 150, 50), 1));
    painter.drawLine(QPointF(kCx + 154, kCy - 318), QPointF(kCx + 334, kCy - 318));
    Crown(painter, QRectF(kCx - 178, kCy - 334, 22, 14), kGold);

    // The doors: ShunMen on the left, DaoMen on the right, DuiMen between.
    DoorBox(painter, kDoorLooks[0], Glyph::Star);
    DoorBox(painter, kDoorLooks[1], Glyph::Flame);
    DoorBox(painter, kDoorLooks[2], Glyph::Heart);
    // The seats of the four hands and of the key card.
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    const QPointF seats[5] = {{-35, -354}, {-395, -138}, {-35, 42}, {245, -138}, {-30, -138}};
    for (int seat = 0; seat < 5; ++seat) {
        const qreal cards = seat == 4 ? 1 : 2;
        painter.drawRoundedRect(At(seats[seat].x() + 30, seats[seat].y() + 10, 70 + 19 * (cards - 1), 95), 6, 6);
    }

    // The chip tray, my panel on its left and the buttons' leather on its right.
    const QRectF tray = At(-176, 164, 388, 68);
    QLinearGradient trayFill(tray.topLeft(), tray.bottomLeft());
    trayFill.setColorAt(0, kWood.darker(130));
    trayFill.setColorAt(1, kWoodLight);
    painter.setPen(QPen(QColor(0x3a, 0x1c, 0x0a), 1.5));
    painter.setBrush(trayFill);
    painter.drawRoundedRect(tray, 14, 14);
    painter.setPen(QPen(kGold, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(tray.adjusted(3, 3, -3, -3), 11, 11);
    DarkPanel(painter, At(-300, 156, 118, 84));
    DarkPanel(painter, At(204, 110, 168, 124), 10);

    // The history strip: the win rates, then fourteen columns of three cells.
    const QRectF board = At(-318, 240, 690, 106);
    DarkPanel(painter, board, 10);
    painter.setPen(QPen(QColor(255, 230, 150, 35), 1));
    painter.drawLine(QPointF(kCx - 246, kCy + 246), QPointF(kCx - 246, kCy + 340));
    for (int row = 0; row < 3; ++row) {
        const QColor colour = kDoorLooks[std::size_t(row == 0 ? 0 : row == 1 ? 2 : 1)].colour;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(kCx - 314, kCy + 248 + 32 * row, 4, 26), 2, 2);
    }
}

// A glowing frame that lights a door (or all three); transparent inside.
void DoorFrame(QImage& canvas, const QColor& colour)
{
    AreaFrame(canvas, colour);
}
void FrameShunMen(QImage& c) { DoorFrame(c, QColor(0xff, 0xd8, 0x4a)); }
void FrameDaoMen(QImage& c) { DoorFrame(c, QColor(0xff, 0xd8, 0x4a)); }
void FrameDuiMen(QImage& c) { DoorFrame(c, QColor(0xff, 0xd8, 0x4a)); }
void FrameAllLose(QImage& c) { DoorFrame(c, QColor(0xff, 0x40, 0x30)); }

// History cells, in pairs with and without my bet (a gold dot marks the
// bet): won, lost, and the door's lower mark.
void WinFlags(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal cell = canvas.width() / 6.0;
    for (int i = 0; i < 6; ++i) {
        const QPointF c(cell * i + cell / 2, canvas.height() / 2.0);
        const int kind = i / 2;
        const QColor colour = kind == 0 ? QColor(0x3c, 0xd0, 0x6e) : kind == 1 ? QColor(0xe0, 0x4a, 0x3c)
                                                                               : QColor(0xe8, 0xa8, 0x2a);
        painter.setPen(QPen(colour.darker(150), 1));
        painter.setBrush(colour);
        painter.drawEllipse(c, 11, 11);
        const Glyph glyph = kind == 0 ? Glyph::Check : kind == 1 ? Glyph::Cross : Glyph::Minus;
        DrawGlyph(painter, glyph, QRectF(c.x() - 8, c.y() - 8, 16, 16), Qt::white);
        if (i % 2 == 0) {
            painter.setPen(QPen(QColor(0x5a, 0x34, 0x05), 1));
            painter.setBrush(kGold);
            painter.drawEllipse(c + QPointF(10, -9), 3.5, 3.5);
        }
    }
}

// The two tips of the bet-limit bar, one above the other: the room left
// (a chip) and the banker's money (a crown), each a plate long enough to
// hold its figure, which the table draws from 78 pixels into the plate.
void LimitTips(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal half = canvas.height() / 2.0;
    for (int i = 0; i < 2; ++i) {
        const QRectF box(1, half * i + 1, canvas.width() - 2, half - 2);
        PaintPanel(painter, box, box.height() / 2, QColor(0x3a, 0x22, 0x08, 230), QColor(0x14, 0x0a, 0x02, 230), kGold);
        if (i == 0)
            PaintChip(painter, QPointF(box.left() + 16, box.center().y()), box.height() / 2 - 2, kChips[7]);
        else
            Crown(painter, QRectF(box.left() + 6, box.top() + 3, 22, box.height() - 6), kGold);
        // A gold rule between the sign and the figure.
        painter.setPen(QPen(kGoldDark, 1.5));
        painter.drawLine(QPointF(box.left() + 70, box.top() + 4), QPointF(box.left() + 70, box.bottom() - 4));
    }
}

// The bet-limit bar: empty above, filled below, the same size; each bar
// lies in the lower part of its half, clear of the tip above it.
void LimitBar(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal half = canvas.height() / 2.0;
    const qreal top = 7;
    const qreal bar = half - top - 1;
    PaintPanel(painter, QRectF(1, top, canvas.width() - 2, bar), bar / 2, QColor(0x1a, 0x1a, 0x22, 220),
               QColor(0x33, 0x33, 0x40, 220), kGoldDark);
    QLinearGradient fill(0, half + top, 0, half + top + bar);
    fill.setColorAt(0, QColor(0x7c, 0xf2, 0x8a));
    fill.setColorAt(1, QColor(0x1f, 0x9a, 0x3a));
    painter.setPen(QPen(kGoldDark, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(1, half + top, canvas.width() - 2, bar), bar / 2, bar / 2);
}

void LimitNumbers(QImage& canvas) { DigitStrip(canvas, QColor(0xff, 0xff, 0xff), QColor(0x10, 0x10, 0x10)); }

// The logo of the hall's list: a card showing a nine.
void GameLogo(QImage& canvas)
{
    canvas.fill(kFeltDark);
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x44), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(3.5, 1.5, 11, 15), 2, 2);
    DrawStrokeText(painter, "9", QPointF(9, 9), 8, QColor(0xc8, 0x1e, 0x2a), 1.3);
}

constexpr OutputRoot kFolder = OutputRoot::ProgramFolder;
constexpr OutputRoot kResource = OutputRoot::Resources;
constexpr PictureFormat kPng = PictureFormat::Png;
constexpr PictureFormat kBmp = PictureFormat::Bmp24;
constexpr PictureFormat kIco = PictureFormat::Icon;
constexpr Transparency kOpaque = Transparency::Opaque;
constexpr Transparency kKey = Transparency::MagentaKey;
constexpr Transparency kAlpha = Transparency::Alpha;
constexpr int strip(int cell) { return 4 * cell; }

} // namespace

// Paths under the game's skin folder "Skin/smallnine10/", its sounds under
// "Sound/smallnine10/"; the cursors, the icon and the logo are resources of
// twocard10.
std::vector<SkinPicture> Pictures()
{
    return {
        // The table and its layers.
        {kFolder, "Skin/smallnine10/VIEW_FILL.PNG", 256, 256, kPng, kOpaque, kMatteFelt, ViewFill},
        {kFolder, "Skin/smallnine10/VIEW_BACK.PNG", kTableWidth, kTableHeight, kPng, kOpaque, kMatteFelt, TableBack},
        {kFolder, "Skin/smallnine10/WIN_FLAGS.bmp", 6 * 33, 30, kBmp, kKey, 0x0a241a, WinFlags},
        {kFolder, "Skin/smallnine10/JETTOM_VIEW.PNG", 13 * 30, 30, kPng, kKey, kMatteFelt, ChipSprites},
        {kFolder, "Skin/smallnine10/SCORE_NUMBER.PNG", 10 * 13, 20, kPng, kOpaque, kMatteFelt, ScoreNumbers},
        {kFolder, "Skin/smallnine10/ME_SCORE_NUMBER.PNG", 10 * 11, 16, kPng, kOpaque, kMatteFelt, MyScoreNumbers},
        {kFolder, "Skin/smallnine10/SCORE_R.PNG", 10 * 10, 12, kPng, kAlpha, 0, LimitNumbers},
        {kFolder, "Skin/smallnine10/TimerBack.png", 40, 40, kPng, kKey, kMatteFelt, TimerBack},
        {kFolder, "Skin/smallnine10/ShunMen.PNG", 205, 309, kPng, kAlpha, 0, FrameShunMen},
        {kFolder, "Skin/smallnine10/DaoMen.PNG", 205, 309, kPng, kAlpha, 0, FrameDaoMen},
        {kFolder, "Skin/smallnine10/DuiMen.PNG", 290, 272, kPng, kAlpha, 0, FrameDuiMen},
        {kFolder, "Skin/smallnine10/AllLoseFrame.PNG", 694, 369, kPng, kAlpha, 0, FrameAllLose},
        {kFolder, "Skin/smallnine10/ScoreInfo.png", 260, 48, kPng, kAlpha, 0, LimitBar},
        {kFolder, "Skin/smallnine10/Scoretip.png", 230, 48, kPng, kAlpha, 0, LimitTips},
        {kFolder, "Skin/smallnine10/ME_BANKER.PNG", 270, 60, kPng, kOpaque, kMatteFelt, MeBanker},
        {kFolder, "Skin/smallnine10/CHANGE_BANKER.PNG", 270, 60, kPng, kOpaque, kMatteFelt, ChangeBanker},
        {kFolder, "Skin/smallnine10/NO_BANKER.PNG", 270, 60, kPng, kOpaque, kMatteFelt, NoBanker},
        {kFolder, "Skin/smallnine10/KeepUseCard.PNG", 270, 60, kPng, kOpaque, kMatteFelt, KeepUseCard},
        {kFolder, "Skin/smallnine10/GAME_END.PNG", 200, 116, kPng, kKey, kMatteFelt, ScoreBoard},
        {kFolder, "Skin/smallnine10/GAME_CARD.png", 13 * kCardWidth, 5 * kCardHeight, kPng, kOpaque, kMatteFelt, CardSheet},
        {kFolder, "Skin/smallnine10/Hand.PNG", 150, 130, kPng, kKey, kMatteFelt, HandPicture},
        {kFolder, "Skin/smallnine10/GameStatusTip.png", 4 * 270, 30, kPng, kOpaque, kMatteFelt, StatusTips},
        // Chip buttons (their faces follow the room's chip values).
        {kFolder, "Skin/smallnine10/5.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<0>},
        {kFolder, "Skin/smallnine10/10.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<1>},
        {kFolder, "Skin/smallnine10/50.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<2>},
        {kFolder, "Skin/smallnine10/100.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<3>},
        {kFolder, "Skin/smallnine10/500.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<4>},
        {kFolder, "Skin/smallnine10/1000.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<5>},
        {kFolder, "Skin/smallnine10/5000.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<6>},
        {kFolder, "Skin/smallnine10/1W.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<7>},
        {kFolder, "Skin/smallnine10/10W.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<8>},
        {kFolder, "Skin/smallnine10/50W.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<9>},
        {kFolder, "Skin/smallnine10/100W.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<10>},
        {kFolder, "Skin/smallnine10/500W.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<11>},
        {kFolder, "Skin/smallnine10/1000W.bmp", strip(48), 48, kBmp, kKey, kMatteFelt, ChipButton<12>},
        // The table's buttons.
        {kFolder, "Skin/smallnine10/BT_APPLY_BANKER.PNG", strip(72), 30, kPng, kAlpha, 0, ApplyBanker},
        {kFolder, "Skin/smallnine10/BT_CANCEL_APPLY.PNG", strip(72), 30, kPng, kAlpha, 0, CancelApply},
        {kFolder, "Skin/smallnine10/BT_CANCEL_BANKER.PNG", strip(72), 30, kPng, kAlpha, 0, CancelBanker},
        {kFolder, "Skin/smallnine10/BT_SCORE_MOVE_L.bmp", strip(22), 96, kBmp, kKey, 0x0a241a, HistoryLeft},
        {kFolder, "Skin/smallnine10/BT_SCORE_MOVE_R.bmp", strip(22), 96, kBmp, kKey, 0x0a241a, HistoryRight},
        {kFolder, "Skin/smallnine10/AutoShowCard.bmp", strip(72), 30, kBmp, kKey, 0x0a241a, AutoReveal},
        {kFolder, "Skin/smallnine10/ManualShowCard.bmp", strip(72), 30, kBmp, kKey, 0x0a241a, ManualReveal},
        {kFolder, "Skin/smallnine10/BT_BANK.bmp", strip(72), 30, kBmp, kKey, 0x0a241a, BankButton},
        {kFolder, "Skin/smallnine10/BtListUp.bmp", strip(22), 20, kBmp, kKey, 0x0a241a, ListUp},
        {kFolder, "Skin/smallnine10/BtListDown.bmp", strip(22), 20, kBmp, kKey, 0x0a241a, ListDown},
        {kFolder, "Skin/smallnine10/BackSoundC.PNG", strip(34), 34, kPng, kAlpha, 0, SoundButton<true>},
        {kFolder, "Skin/smallnine10/BackSoundO.PNG", strip(34), 34, kPng, kAlpha, 0, SoundButton<false>},
        // The shared bank and settings dialogs in the game's folder.
        {kFolder, "Skin/smallnine10/BANK_DLG_BACK.PNG", 369, 244, kPng, kKey, 0xe9d3a0, BankDialogBack},
        {kFolder, "Skin/smallnine10/GameSet.png", 279, 154, kPng, kKey, 0xe9d3a0, SettingsDialogBack},
        {kFolder, "Skin/smallnine10/btn_ok.PNG", strip(64), 26, kPng, kAlpha, 0, OkButton},
        {kFolder, "Skin/smallnine10/btn_cancel.PNG", strip(64), 26, kPng, kAlpha, 0, CancelButton},
        {kFolder, "Skin/smallnine10/btn_close.PNG", strip(20), 20, kPng, kAlpha, 0, CloseButton},
        // Program resources of twocard10: the icon, the logo and the thirteen chip cursors.
        {kResource, "twocard10/icon_128.ico", 32, 32, kIco, kAlpha, 0, ProgramIcon},
        {kResource, "twocard10/game_logo.bmp", 18, 18, kBmp, kOpaque, kMatteFelt, GameLogo},
        {kResource, "twocard10/cursor_219.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<0>},
        {kResource, "twocard10/cursor_164.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<1>},
        {kResource, "twocard10/cursor_226.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<2>},
        {kResource, "twocard10/cursor_168.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<3>},
        {kResource, "twocard10/cursor_227.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<4>},
        {kResource, "twocard10/cursor_167.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<5>},
        {kResource, "twocard10/cursor_228.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<6>},
        {kResource, "twocard10/cursor_166.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<7>},
        {kResource, "twocard10/cursor_165.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<8>},
        {kResource, "twocard10/cursor_189.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<9>},
        {kResource, "twocard10/cursor_188.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<10>},
        {kResource, "twocard10/cursor_187.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<11>},
        {kResource, "twocard10/cursor_218.ico", 32, 32, kIco, kAlpha, 0, ChipCursor<12>},
    };
}

} // namespace smallnine_skin
