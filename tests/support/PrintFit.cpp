#include "support/PrintFit.h"

#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

#include "kit/excel/PdfText.h"

namespace {

// Room a text needs beside a line, and the rounding a sum of points carries.
constexpr qreal kRoom = 1;
constexpr qreal kEpsilon = 0.01;

// The widest line of the text set in the width as the painter sets it, and the lines.
std::pair<qreal, int> setLines(const QString& text, const QFont& font, qreal width, bool wrap)
{
    qreal widest = 0;
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            widest = std::max(widest, line.naturalTextWidth());
            ++lines;
        }
        layout.endLayout();
    }
    return {widest, lines};
}

// Where the set text stands across its rect, by its alignment.
std::pair<qreal, qreal> across(const PrintItem& item, qreal wide)
{
    const QRectF& r = item.rect;
    if (item.style.align & Qt::AlignHCenter)
        return {r.center().x() - wide / 2, r.center().x() + wide / 2};
    if (item.style.align & Qt::AlignLeft)
        return {r.left(), r.left() + wide};
    return {r.right() - wide, r.right()};
}

// The vertical lines a frame draws (each as its inner and outer x) beside the text's
// middle, and the rules between cells.
QList<std::pair<qreal, qreal>> sides(const PrintPage& page, qreal middle)
{
    QList<std::pair<qreal, qreal>> found;
    for (const PrintItem& item : page.items) {
        const QRectF& r = item.rect;
        if (middle < std::min(r.top(), r.bottom()) || middle > std::max(r.top(), r.bottom()))
            continue;
        if (item.kind == PrintItem::Kind::Frame && item.lineWidth > 0) {
            if (item.edges & Qt::LeftEdge)
                found.append({r.left(), r.left() + item.lineWidth});
            if (item.edges & Qt::RightEdge)
                found.append({r.right() - item.lineWidth, r.right()});
        } else if (item.kind == PrintItem::Kind::Line && qAbs(r.left() - r.right()) < kEpsilon) {
            found.append({r.left() - item.lineWidth / 2, r.left() + item.lineWidth / 2});
        }
    }
    return found;
}

QString fault(const PrintItem& item, const QString& how)
{
    return QStringLiteral("page %1 \"%2\": %3").arg(item.page).arg(item.text.simplified(), how);
}

QStringList textCut(const PrintPage& page, const PrintItem& item)
{
    const QFont font = PdfText::face(item.style.size, item.style.weight);
    const QRectF& r = item.rect;
    QStringList faults;
    qreal longestWord = 0;
    for (const QString& word : item.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, PdfText::width(word, font, {.inset = 0}));
    const auto [wide, lines] = setLines(item.text, font, r.width(), item.style.wrap);
    if (!item.style.wrap && wide > r.width() + kEpsilon)
        faults << fault(item, QStringLiteral("%1 wide in %2").arg(wide).arg(r.width()));
    else if (longestWord > r.width() + kEpsilon)
        faults << fault(item, QStringLiteral("a word %1 wide in %2").arg(longestWord).arg(r.width()));
    if (lines * PdfText::lineHeight(font) > r.height() + kEpsilon)
        faults << fault(item, QStringLiteral("%1 lines in %2 points").arg(lines).arg(r.height()));
    const auto [left, right] = across(item, std::min(wide, item.style.wrap ? r.width() : wide));
    if (left < -kEpsilon || right > page.size.width() + kEpsilon)
        faults << fault(item, QStringLiteral("off the page (%1 to %2)").arg(left).arg(right));
    for (const auto& [from, to] : sides(page, r.center().y())) {
        // A line is beside the text when it stands within the text's stretch or a point out.
        if (to <= left - kRoom + kEpsilon || from >= right + kRoom - kEpsilon)
            continue;
        faults << fault(item, QStringLiteral("its %1 to %2 meets a line at %3 to %4").arg(left).arg(right).arg(from).arg(to));
    }
    return faults;
}

} // namespace

QStringList PrintFit::cut(const PrintPages& pages)
{
    QStringList faults;
    for (const PrintPage& page : pages.pages) {
        for (const PrintItem& item : page.items) {
            if (item.kind == PrintItem::Kind::Text && !item.text.trimmed().isEmpty())
                faults << textCut(page, item);
        }
    }
    return faults;
}
