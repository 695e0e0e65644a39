#include "kit/excel/PdfText.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include "kit/AppFonts.h"
#include "kit/SignedNumbers.h"

#include <cmath>

namespace {

// Wide enough for any one line; a line gets its natural width only once it has a width.
constexpr qreal kUnbroken = 1e6;

QTextOption option(Qt::Alignment align, bool wrap)
{
    QTextOption option(align);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // A blank at the end of a line counts in its width: right to left it stands at the
    // line's left, and left out it would push the glyphs past the box by its width.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    return option;
}

bool installed(const QFont& font, const QString& style)
{
    const QFontInfo info(font);
    return info.family() == QString::fromLatin1(AppFonts::family()) && info.styleName() == style;
}

} // namespace

QFont PdfText::face(int size, QFont::Weight weight)
{
    QFont font(QString::fromLatin1(AppFonts::family()));
    // One pixel is one point on the PDF page; unhinted, so sizes measured here hold there.
    font.setPixelSize(size);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont PdfText::light()
{
    return face(int(size), QFont::Light);
}

QFont PdfText::regular()
{
    return face(int(size), QFont::Normal);
}

bool PdfText::fontsReady()
{
    return installed(light(), QStringLiteral("Light")) && installed(regular(), QStringLiteral("Regular"));
}

qreal PdfText::width(const QString& text, const QFont& font, const PdfTextOptions& options)
{
    // Set right to left as mText sets it: the font's plain advance can fall a point short
    // of the shaped line, which then breaks in a box measured by it.
    qreal widest = 0;
    for (const QString& line : SignedNumbers::leftToRight(text).split(QLatin1Char('\n'))) {
        QTextLayout layout(line, font);
        layout.setTextOption(option(Qt::AlignCenter, false));
        layout.beginLayout();
        QTextLine set = layout.createLine();
        if (set.isValid()) {
            set.setLineWidth(kUnbroken);
            widest = std::max(widest, set.naturalTextWidth());
        }
        layout.endLayout();
    }
    return std::ceil(widest) + 2 * options.inset;
}

qreal PdfText::lineHeight(const QFont& font)
{
    return std::ceil(QFontMetricsF(font).height());
}

qreal PdfText::height(const QString& text, const QFont& font, qreal width, const PdfTextOptions& options)
{
    const qreal line = lineHeight(font);
    // Most cells hold one short line: no layout needed.
    if (!text.contains(QLatin1Char('\n')) && (!options.wrap || PdfText::width(text, font, options) <= width))
        return line;
    if (!options.wrap)
        return line * (text.count(QLatin1Char('\n')) + 1);
    qreal total = 0;
    for (const QString& paragraph : SignedNumbers::leftToRight(text).split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option(Qt::AlignCenter, true));
        layout.beginLayout();
        int lines = 0;
        for (QTextLine textLine = layout.createLine(); textLine.isValid(); textLine = layout.createLine()) {
            textLine.setLineWidth(std::max<qreal>(1, width - 2 * options.inset));
            ++lines;
        }
        layout.endLayout();
        total += std::max(1, lines) * line;
    }
    return total;
}

void PdfText::mText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, Qt::Alignment align,
                    const PdfTextOptions& options)
{
    painter.setFont(font);
    if (options.colour.isValid())
        painter.setPen(options.colour);
    painter.drawText(box.adjusted(options.inset, 0, -options.inset, 0), SignedNumbers::leftToRight(text),
                     option(align, options.wrap));
}
