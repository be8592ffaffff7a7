/*
 * Builds a QFont from a LOGFONT in steps that depend on each other: the family comes from the
 * substitution table, then style and size are set, and the width is applied last because it is
 * measured against the finished size. DefaultLogFont supplies a record for the same path, and
 * rotation is returned separately because a QFont holds none.
 */
#include "FontMapping.h"

#include <algorithm>

#include <QFontMetrics>

#include "CString.h"

namespace {

const char16_t* const kChineseFamily = u"WenQuanYi Micro Hei";
const char16_t* const kLatinFamily = u"DejaVu Sans";

struct Substitution {
    const char16_t* face;
    const char16_t* family;
};

// Faces of the code and the installed family drawn for each. The Chinese
// faces and the dialog faces take the Chinese family, which also has Latin
// letters; Arial takes DejaVu Sans. Any other face takes the Chinese family.
const Substitution kSubstitutions[] = {
    {u"宋体", kChineseFamily},
    {u"新宋体", kChineseFamily},
    {u"黑体", kChineseFamily},
    {u"楷体", kChineseFamily},
    {u"楷体_GB2312", kChineseFamily},
    {u"MS Shell Dlg", kChineseFamily},
    {u"MS Shell Dlg 2", kChineseFamily},
    {u"System", kChineseFamily},
    {u"", kChineseFamily},
    {u"Arial", kLatinFamily},
};

constexpr int kDefaultCharacterHeight = 12;

}

QString SubstituteFontFamily(std::u16string_view faceName)
{
    // The comparison ignores case, so "arial" finds Arial's entry. The first match wins.
    for (const Substitution& substitution : kSubstitutions) {
        if (WideCompareNoCase(faceName, substitution.face) == 0)
            return QString::fromUtf16(substitution.family);
    }
    return QString::fromUtf16(kChineseFamily);
}

QFont FontFromLogFont(const LOGFONT& logFont)
{
    // The search stops at LF_FACESIZE, so a name that fills the array without a terminator is not
    // read past its end.
    std::u16string_view face(logFont.lfFaceName, std::find(logFont.lfFaceName, logFont.lfFaceName + LF_FACESIZE, u'\0') - logFont.lfFaceName);
    QFont font(SubstituteFontFamily(face));
    font.setStyleStrategy(logFont.lfQuality == NONANTIALIASED_QUALITY ? QFont::NoAntialias : QFont::PreferDefault);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Zero or less means no preference and becomes normal; other values are clamped, so 950
    // becomes 900.
    int weight = logFont.lfWeight <= 0 ? FW_NORMAL : std::clamp(int(logFont.lfWeight), 100, 900);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    font.setKerning(false);

    LONG height = logFont.lfHeight;
    if (height == 0)
        height = -kDefaultCharacterHeight;
    if (height < 0) {
        font.setPixelSize(std::max(1, int(-height)));
    } else {
        // A cell height: the largest pixel size whose ascent plus descent
        // fits in it.
        int size = std::max(1, int(height));
        font.setPixelSize(size);
        // Goes down one pixel at a time from the cell height and stops at 1 even if that does not
        // fit.
        while (size > 1) {
            QFontMetrics metrics(font);
            if (metrics.ascent() + metrics.descent() <= height)
                break;
            font.setPixelSize(--size);
        }
    }
    if (logFont.lfWidth > 0) {
        QFontMetrics metrics(font);
        int average = std::max(1, metrics.averageCharWidth());
        // Stretch is a percentage of the natural width: lfWidth 9 against an average of 6 gives
        // 150.
        font.setStretch(std::clamp(int(logFont.lfWidth * 100 / average), 1, 4000));
    }
    return font;
}

double FontRotationDegrees(const LOGFONT& logFont)
{
    // An escapement of 900 gives -90, a quarter turn counter-clockwise.
    return -double(logFont.lfEscapement) / 10.0;
}

LOGFONT DefaultLogFont()
{
    LOGFONT logFont{};
    logFont.lfHeight = -kDefaultCharacterHeight;
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    WideCopy(logFont.lfFaceName, LF_FACESIZE, u"MS Shell Dlg");
    return logFont;
}
