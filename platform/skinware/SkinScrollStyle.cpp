/*
 * Lays out and paints scroll bars from a picture that is stored, like the set of disabled arrows,
 * as a dynamic property on the bar. The shared style object holds no state of its own for a bar,
 * and a widget without the picture property falls through to QProxyStyle. LayOut turns the style
 * option into rectangles, and both subControlRect and drawComplexControl use it, so what is
 * painted and what reacts to the mouse stay in the same place. Hit testing goes through
 * subControlRect for the same reason.
 */
#include "SkinScrollStyle.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include "ScrollState.h"

namespace {

const char* const kPictureProperty = "jv-skin-scroll-picture";
const char* const kDisabledArrowsProperty = "jv-skin-scroll-disabled-arrows";

// The thumb's ends keep their size when it is stretched.
constexpr int kThumbEnd = 4;
// Used both by LayOut and as the answer to PM_ScrollBarSliderMin, so that Qt and this layout agree
// on the shortest thumb.
constexpr int kThumbLeast = 8;

// Tests only that the property is present; SetBarPicture keeps that equal to having a non-null
// picture.
bool IsSkinned(const QWidget* widget)
{
    return widget && widget->property(kPictureProperty).isValid();
}

struct BarLayout {
    QRect lowArrow, highArrow, track, thumb;
};

// Works along the bar in one dimension and lets span turn each stretch into a rectangle. For a
// vertical bar 17 wide and 200 high, each arrow is 17 and the track 166. With a range of 0 to 300
// and a page of 100, the whole is 400 and the thumb 166 * 100 / 400 = 41. At position 300 it
// starts at 17 + 125 = 142 and ends where the high arrow begins, at 183.
BarLayout LayOut(const QStyleOptionSlider& bar)
{
    const bool vertical = bar.orientation == Qt::Vertical;
    const QRect all = bar.rect;
    const int length = vertical ? all.height() : all.width();
    const int thickness = vertical ? all.width() : all.height();
    // Arrows shrink on a bar too short for two square ones.
    const int arrow = std::max(0, std::min(thickness, length / 2));
    // Becomes 0 when the arrows take the whole bar: 20 long and 17 thick gives two arrows of 10
    // and no track.
    const int trackLength = std::max(0, length - 2 * arrow);
    auto span = [&](int start, int size) {
        return vertical ? QRect(all.left(), all.top() + start, all.width(), size)
                        : QRect(all.left() + start, all.top(), size, all.height());
    };
    BarLayout layout;
    layout.lowArrow = span(0, arrow);
    layout.highArrow = span(length - arrow, arrow);
    layout.track = span(arrow, trackLength);
    // The range in Qt's terms ends at the greatest position, so the whole
    // range the page is a part of is (maximum - minimum) + page.
    const long long whole = (long long)bar.maximum - bar.minimum + std::max(bar.pageStep, 0);
    // Without a page step there is no proportion to work out, so the thumb fills the track.
    int thumb = trackLength;
    if (whole > 0 && bar.pageStep > 0)
        thumb = int(std::min<long long>(trackLength, trackLength * (long long)bar.pageStep / whole));
    // The least length is itself capped by the track, so on a track of 5 the thumb is 5 and not 8.
    thumb = std::min(trackLength, std::max(thumb, std::min(kThumbLeast, trackLength)));
    // The thumb can travel only over what it leaves free of the track, which is why that
    // difference is the span and not the track length. The arrow's length is added since the
    // result counts from the start of the track.
    const int start = arrow + QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                              trackLength - thumb, bar.upsideDown);
    layout.thumb = span(start, thumb);
    return layout;
}

// Integer division drops the remainder, so spare pixels at the right and bottom edges belong to no
// cell. A picture 70 wide has columns of 17, and column 2 starts at 34.
QRect Cell(const QImage& picture, int row, int column)
{
    const int width = picture.width() / SkinScrollStyle::ColumnCount;
    const int height = picture.height() / SkinScrollStyle::RowCount;
    return QRect(column * width, row * height, width, height);
}

// Tiles a cell along the bar, stretched across it.
void DrawTiled(QPainter& painter, const QImage& picture, QRect cell, QRect target, bool vertical)
{
    if (target.isEmpty() || cell.isEmpty())
        return;
    if (vertical) {
        // The step is the cell's length scaled by the same factor as its width, so tiles keep
        // their proportions: a 16 by 16 cell on a track 24 wide repeats every 24 pixels. It is at
        // least 1, or the loop would not advance.
        const int step = std::max(1, cell.height() * target.width() / std::max(1, cell.width()));
        for (int y = target.top(); y <= target.bottom(); y += step) {
            QRect piece(target.left(), y, target.width(), std::min(step, target.bottom() + 1 - y));
            // The last tile may be cut short, and its source is cut in the same proportion so that
            // it isn't squeezed. On a track of 50 with steps of 24, the last piece is 2 long and
            // takes 16 * 2 / 24 = 1 source row.
            QRect from(cell.left(), cell.top(), cell.width(), std::max(1, cell.height() * piece.height() / step));
            painter.drawImage(piece, picture, from);
        }
    } else {
        const int step = std::max(1, cell.width() * target.height() / std::max(1, cell.height()));
        for (int x = target.left(); x <= target.right(); x += step) {
            QRect piece(x, target.top(), std::min(step, target.right() + 1 - x), target.height());
            QRect from(cell.left(), cell.top(), std::max(1, cell.width() * piece.width() / step), cell.height());
            painter.drawImage(piece, picture, from);
        }
    }
}

// Stretches a thumb cell along the bar keeping its two ends.
void DrawThumb(QPainter& painter, const QImage& picture, QRect cell, QRect target, bool vertical)
{
    if (target.isEmpty() || cell.isEmpty())
        return;
    const int cellLength = vertical ? cell.height() : cell.width();
    const int targetLength = vertical ? target.height() : target.width();
    // Halving both lengths keeps the two ends from overlapping on a short cell or a short thumb.
    // With a cell of 17 and a thumb of 41, the ends are 4 each and the middle 9 source pixels
    // stretch to 33.
    const int end = std::min({kThumbEnd, cellLength / 2, targetLength / 2});
    auto part = [&](const QRect& rect, int start, int size) {
        return vertical ? QRect(rect.left(), rect.top() + start, rect.width(), size)
                        : QRect(rect.left() + start, rect.top(), size, rect.height());
    };
    painter.drawImage(part(target, 0, end), picture, part(cell, 0, end));
    painter.drawImage(part(target, end, targetLength - 2 * end), picture, part(cell, end, cellLength - 2 * end));
    painter.drawImage(part(target, targetLength - end, end), picture, part(cell, cellLength - end, end));
}

}

SkinScrollStyle::SkinScrollStyle() = default;

SkinScrollStyle* SkinScrollStyle::Instance()
{
    // Owned by the application, so it goes before the application does.
    static QPointer<SkinScrollStyle> instance;
    if (!instance) {
        instance = new SkinScrollStyle;
        instance->setParent(QCoreApplication::instance());
    }
    return instance;
}

void SkinScrollStyle::SetBarPicture(QScrollBar* bar, const QImage& picture)
{
    // An invalid QVariant removes a dynamic property, so a null picture makes the bar unskinned
    // again. The bar must not be null here, while the getter accepts null.
    bar->setProperty(kPictureProperty, picture.isNull() ? QVariant() : QVariant(picture));
}

QImage SkinScrollStyle::BarPicture(const QWidget* bar)
{
    return bar ? bar->property(kPictureProperty).value<QImage>() : QImage();
}

void SkinScrollStyle::SetDisabledArrows(QScrollBar* bar, UINT arrows)
{
    bar->setProperty(kDisabledArrowsProperty, arrows);
}

UINT SkinScrollStyle::DisabledArrows(const QWidget* bar)
{
    // A bar whose property was never set yields 0, meaning that both arrows are enabled.
    return bar ? bar->property(kDisabledArrowsProperty).toUInt() : 0;
}

int SkinScrollStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (IsSkinned(widget)) {
        if (metric == PM_ScrollBarExtent) {
            QImage picture = BarPicture(widget);
            // The thickness is one cell's width, for horizontal bars too, so the arrows are drawn
            // unscaled across the bar when it gets this extent.
            return picture.width() / ColumnCount;
        }
        if (metric == PM_ScrollBarSliderMin)
            return kThumbLeast;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int SkinScrollStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    if (IsSkinned(widget)) {
        // Answering 0 keeps the bar from being a fading overlay, keeps a left click on the track
        // from jumping straight to that position, and turns off Qt's context menu.
        switch (hint) {
        case SH_ScrollBar_Transient:
        case SH_ScrollBar_LeftClickAbsolutePosition:
        case SH_ScrollBar_ContextMenu:
            return 0;
        default:
            break;
        }
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect SkinScrollStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                      const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || !IsSkinned(widget))
        return QProxyStyle::subControlRect(control, option, part, widget);
    const BarLayout layout = LayOut(*bar);
    const bool vertical = bar->orientation == Qt::Vertical;
    switch (part) {
    case SC_ScrollBarSubLine: return layout.lowArrow;
    case SC_ScrollBarAddLine: return layout.highArrow;
    case SC_ScrollBarGroove: return layout.track;
    case SC_ScrollBarSlider: return layout.thumb;
    // The page areas are what the thumb leaves of the track on either side. QRect's corner points
    // are inclusive, hence the - 1 and + 1; with the thumb at the track's start this rectangle is
    // empty and contains no point.
    case SC_ScrollBarSubPage:
        return vertical ? QRect(layout.track.topLeft(), QPoint(layout.track.right(), layout.thumb.top() - 1))
                        : QRect(layout.track.topLeft(), QPoint(layout.thumb.left() - 1, layout.track.bottom()));
    case SC_ScrollBarAddPage:
        return vertical ? QRect(QPoint(layout.track.left(), layout.thumb.bottom() + 1), layout.track.bottomRight())
                        : QRect(QPoint(layout.thumb.right() + 1, layout.track.top()), layout.track.bottomRight());
    default:
        return QRect();
    }
}

QStyle::SubControl SkinScrollStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                          const QPoint& point, const QWidget* widget) const
{
    if (control != CC_ScrollBar || !IsSkinned(widget))
        return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    const UINT disabled = DisabledArrows(widget);
    // A disabled arrow answers SC_None at once, so a press on it is not taken for another part.
    if (subControlRect(control, option, SC_ScrollBarSubLine, widget).contains(point))
        return (disabled & ESB_DISABLE_LTUP) ? SC_None : SC_ScrollBarSubLine;
    if (subControlRect(control, option, SC_ScrollBarAddLine, widget).contains(point))
        return (disabled & ESB_DISABLE_RTDN) ? SC_None : SC_ScrollBarAddLine;
    for (SubControl part : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
        if (subControlRect(control, option, part, widget).contains(point))
            return part;
    }
    return SC_None;
}

void SkinScrollStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const QImage picture = BarPicture(widget);
    if (control != CC_ScrollBar || !bar || picture.isNull()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const bool vertical = bar->orientation == Qt::Vertical;
    const bool enabled = (bar->state & State_Enabled) != 0;
    const UINT disabledArrows = DisabledArrows(widget);
    // Being disabled, as a whole bar or as one part, outranks the mouse states. Pressed and hot
    // apply only to the part in activeSubControls, so pressing the thumb leaves the arrows in
    // their normal column.
    auto columnOf = [&](SubControl part, bool partEnabled) {
        if (!enabled || !partEnabled)
            return int(Disabled);
        if (bar->activeSubControls & part)
            return (bar->state & State_Sunken) ? int(Pressed) : (bar->state & State_MouseOver) ? int(Hot) : int(Normal);
        return int(Normal);
    };
    const BarLayout layout = LayOut(*bar);
    painter->save();
    const int trackColumn = enabled ? int(Normal) : int(Disabled);
    // The track goes first because the thumb is painted over it.
    DrawTiled(*painter, picture, Cell(picture, vertical ? VerticalTrack : HorizontalTrack, trackColumn),
              layout.track, vertical);
    // A bar that cannot scroll shows no thumb.
    if (bar->maximum > bar->minimum && enabled)
        DrawThumb(*painter, picture, Cell(picture, vertical ? VerticalThumb : HorizontalThumb,
                                          columnOf(SC_ScrollBarSlider, true)),
                  layout.thumb, vertical);
    const int lowColumn = columnOf(SC_ScrollBarSubLine, !(disabledArrows & ESB_DISABLE_LTUP));
    const int highColumn = columnOf(SC_ScrollBarAddLine, !(disabledArrows & ESB_DISABLE_RTDN));
    painter->drawImage(layout.lowArrow, picture, Cell(picture, vertical ? UpArrow : LeftArrow, lowColumn));
    painter->drawImage(layout.highArrow, picture, Cell(picture, vertical ? DownArrow : RightArrow, highColumn));
    painter->restore();
}
