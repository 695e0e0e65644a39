#include "support/PrintFit.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

#include "kit/excel/PdfText.h"
#include "kit/print/PrintPainter.h"

namespace {

// Room a text needs beside a line, and the rounding a sum of points carries.
constexpr qreal kRoom = 1;
constexpr qreal kEpsilon = 0.01;

// The text set in its rect as the painter sets it: its widest line, its lines, and whether
// a line ends inside a word.
struct Set {
    qreal widest = 0;
    int lines = 0;
    bool brokenWord = false;
};

Set setLines(const QString& text, const QFont& font, qreal width, bool wrap)
{
    Set set;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            set.widest = std::max(set.widest, line.naturalTextWidth());
            ++set.lines;
            const qsizetype end = line.textStart() + line.textLength();
            if (end < paragraph.size() && !paragraph.at(end - 1).isSpace() && !paragraph.at(end).isSpace())
                set.brokenWord = true;
        }
        layout.endLayout();
    }
    return set;
}

// Where the painter puts the text's ink across the page, found on a picture of the item
// alone: its lines stand where the painter places them, which blanks at a break can shift.
std::pair<qreal, qreal> inkAcross(const PrintItem& item)
{
    constexpr qreal kAround = 60;  // points of room either side for ink past the rect
    constexpr int kScale = 4;
    const QRectF area = item.rect.adjusted(-kAround, 0, kAround, 0);
    QImage picture((area.size() * kScale).toSize(), QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    PrintItem alone = item;
    alone.rect.translate(-area.topLeft());
    alone.colour = Qt::black;
    {
        QPainter painter(&picture);
        painter.scale(kScale, kScale);
        PrintPainter::paint(painter, {area.size(), {alone}});
    }
    int first = picture.width();
    int last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (row[x] < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    if (last < 0)
        return {item.rect.center().x(), item.rect.center().x()};
    return {area.left() + qreal(first) / kScale, area.left() + qreal(last + 1) / kScale};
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
    const auto [wide, lines, brokenWord] = setLines(item.text, font, r.width(), item.style.wrap);
    if (!item.style.wrap && wide > r.width() + kEpsilon)
        faults << fault(item, QStringLiteral("%1 wide in %2").arg(wide).arg(r.width()));
    else if (brokenWord)
        faults << fault(item, QStringLiteral("a word broken across lines in %1").arg(r.width()));
    if (lines * PdfText::lineHeight(font) > r.height() + kEpsilon)
        faults << fault(item, QStringLiteral("%1 lines in %2 points").arg(lines).arg(r.height()));
    const auto [left, right] = inkAcross(item);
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
