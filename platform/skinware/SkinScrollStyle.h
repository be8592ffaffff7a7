// The drawing and the geometry of a skinned scroll bar: a style that Qt's
// scroll bars of a skinned window use, laying the bar out as square arrows
// at both ends, the track between them and a thumb as long as the page is a
// part of the range, and drawing each part from the bar's picture. The
// picture and the arrows the program disabled are kept on the bar itself
// (SetBarPicture, SetDisabledArrows), so they go with it.
#pragma once

#include <QImage>
#include <QProxyStyle>

#include "WinTypes.h"

class QScrollBar;

class SkinScrollStyle : public QProxyStyle {
public:
    // The one style every skinned bar shares.
    static SkinScrollStyle* Instance();

    // The bar's picture (ARGB, 4 columns x 9 rows of cells); null for a bar
    // that is not skinned.
    static void SetBarPicture(QScrollBar* bar, const QImage& picture);
    static QImage BarPicture(const QWidget* bar);
    // ESB_DISABLE_LTUP / ESB_DISABLE_RTDN: a disabled arrow is drawn in its
    // disabled state and does not react.
    static void SetDisabledArrows(QScrollBar* bar, UINT arrows);
    static UINT DisabledArrows(const QWidget* bar);

    // The cells of the picture.
    enum Row { UpArrow, DownArrow, LeftArrow, RightArrow, VerticalThumb, HorizontalThumb,
               VerticalTrack, HorizontalTrack, SizeBox, RowCount };
    enum Column { Normal, Hot, Pressed, Disabled, ColumnCount };

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& point, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

private:
    SkinScrollStyle();
};
