#include "kit/excel/PdfText.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include "kit/AppFonts.h"

#include <cmath>

namespace {

// Room on either side, so a wrapped text never touches the borders.
constexpr qreal kInset = 2;

QFont face(QFont::Weight weight)
{
    QFont font(QString::fromLatin1(AppFonts::family()));
    // One pixel is one point on the PDF page; unhinted, so sizes measured here hold there.
    font.setPixelSize(int(PdfText::size));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QTextOption option(Qt::Alignment align)
{
    QTextOption option(align);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

bool installed(const QFont& font, const QString& style)
{
    const QFontInfo info(font);
    return info.family() == QString::fromLatin1(AppFonts::family()) && info.styleName() == style;
}

} // namespace

QFont PdfText::light()
{
    return face(QFont::Light);
}

QFont PdfText::regular()
{
    return face(QFont::Normal);
}

bool PdfText::fontsReady()
{
    return installed(light(), QStringLiteral("Light")) && installed(regular(), QStringLiteral("Regular"));
}

qreal PdfText::width(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return std::ceil(widest) + 2 * kInset;
}

qreal PdfText::lineHeight(const QFont& font)
{
    return std::ceil(QFontMetricsF(font).height());
}

qreal PdfText::height(const QString& text, const QFont& font, qreal width)
{
    const qreal line = lineHeight(font);
    // Most cells hold one short line: no layout needed.
    if (!text.contains(QLatin1Char('\n')) && PdfText::width(text, font) <= width)
        return line;
    qreal total = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option(Qt::AlignCenter));
        layout.beginLayout();
        int lines = 0;
        for (QTextLine textLine = layout.createLine(); textLine.isValid(); textLine = layout.createLine()) {
            textLine.setLineWidth(std::max<qreal>(1, width - 2 * kInset));
            ++lines;
        }
        layout.endLayout();
        total += std::max(1, lines) * line;
    }
    return total;
}

void PdfText::mText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, Qt::Alignment align)
{
    painter.setFont(font);
    painter.drawText(box.adjusted(kInset, 0, -kInset, 0), text, option(align));
}
