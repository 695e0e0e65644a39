#include "kit/excel/PdfTextRuns.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

#include "kit/excel/PdfText.h"

namespace {

// Enough for the distinct texts of several pages; past it the runs start afresh.
constexpr qsizetype kMaxRuns = 4096;

} // namespace

// The text laid out in its box as QPainter::drawText lays it out: lines of the box's
// width, each centred, the block centred in the box's height.
struct PdfTextRuns::Run {
    QTextLayout layout;
    qreal width = 0;                // the widest line
    qreal height = 0;               // of the lines laid out
    QList<qreal> lineOffsets;       // each line's left, from the box's left
};

qsizetype PdfTextRuns::face(const QFont& font)
{
    const qsizetype known = faces_.indexOf(font);
    if (known >= 0)
        return known;
    faces_.append(font);
    return faces_.size() - 1;
}

std::unique_ptr<PdfTextRuns::Run> PdfTextRuns::shape(const QString& text, const QFont& font, QSizeF box) const
{
    QString lines = text;
    for (QChar& c : lines) {
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    auto run = std::make_unique<Run>();
    QTextLayout& layout = run->layout;
    layout.setText(lines);
    layout.setFont(font);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(0, box.width()));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        run->width = std::max(run->width, line.naturalTextWidth());
        if (height >= box.height())
            break;
    }
    layout.endLayout();
    run->height = height;
    for (int i = 0; i < layout.lineCount(); ++i)
        run->lineOffsets.append((box.width() - layout.lineAt(i).horizontalAdvance()) / 2);
    return run;
}

void PdfTextRuns::drawCentred(QPainter& painter, const QRectF& box, const QString& text, const QFont& font)
{
    painter.setFont(font);
    const PdfTextOptions options;
    // Texts with length variants, and texts QPainter draws nothing of, go its own way.
    if (text.isEmpty() || text.contains(QChar(0x9c)) || painter.pen().style() == Qt::NoPen) {
        PdfText::mText(painter, box, text, font);
        return;
    }
    const QRectF r = box.adjusted(options.inset, 0, -options.inset, 0);
    Key key{text, face(painter.font()), r.width(), r.height()};
    auto known = runs_.constFind(key);
    if (known == runs_.cend()) {
        if (runs_.size() >= kMaxRuns)
            runs_.clear();
        known = runs_.insert(std::move(key), shape(text, painter.font(), r.size()));
    }
    const Run& run = **known;
    const qreal top = r.y() + (r.height() - run.height) / 2;
    const QRectF bounds(r.x() + (r.width() - run.width) / 2, top, run.width, run.height);
    // An overflowing text is clipped to its box; QPainter does that in its own order.
    if (!r.contains(bounds)) {
        PdfText::mText(painter, box, text, font);
        return;
    }
    for (int i = 0; i < run.layout.lineCount(); ++i)
        run.layout.lineAt(i).draw(&painter, QPointF(r.x() + run.lineOffsets.at(i), top));
}
