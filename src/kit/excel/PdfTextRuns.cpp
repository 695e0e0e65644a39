#include "kit/excel/PdfTextRuns.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "kit/SignedNumbers.h"
#include "kit/excel/PdfText.h"

namespace {

// Enough for the distinct texts of several pages; past it the runs start afresh.
constexpr qsizetype kMaxRuns = 4096;

} // namespace

// The text laid out in its box as QPainter::drawText lays it out: lines of the box's
// width, each centred, the block centred in the box's height.
struct PdfTextRuns::Run {
    struct Line {
        qreal offset = 0;           // its left, from the box's left
        QList<QGlyphRun> glyphs;    // placed from the block's top left
    };
    qreal width = 0;                // the widest line
    qreal height = 0;               // of the lines laid out
    QList<Line> lines;
};

QList<QGlyphRun> PdfTextRuns::inked(const QList<QGlyphRun>& runs)
{
    QList<QGlyphRun> kept;
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        auto known = std::find_if(blanks_.begin(), blanks_.end(), [&font](const Blanks& b) { return b.font == font; });
        if (known == blanks_.end())
            known = blanks_.insert(blanks_.end(), Blanks{font, {}});
        QHash<quint32, bool>& blank = known->glyphs;
        const QList<quint32> glyphs = run.glyphIndexes();
        const bool inks = std::any_of(glyphs.cbegin(), glyphs.cend(), [&](quint32 glyph) {
            auto found = blank.constFind(glyph);
            if (found == blank.cend())
                found = blank.insert(glyph, font.pathForGlyph(glyph).isEmpty());
            return !*found;
        });
        if (inks)
            kept.append(run);
    }
    return kept;
}

qsizetype PdfTextRuns::face(const QFont& font)
{
    const qsizetype known = faces_.indexOf(font);
    if (known >= 0)
        return known;
    faces_.append(font);
    return faces_.size() - 1;
}

std::unique_ptr<PdfTextRuns::Run> PdfTextRuns::shape(const QString& text, const QFont& font, QSizeF box)
{
    QString lines = SignedNumbers::leftToRight(text);
    for (QChar& c : lines) {
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    auto run = std::make_unique<Run>();
    QTextLayout layout;
    layout.setText(lines);
    layout.setFont(font);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // The glyphs shaped for the lines are read back from them.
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
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        run->lines.append({(box.width() - line.horizontalAdvance()) / 2, inked(line.glyphRuns())});
    }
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
    for (const Run::Line& line : run.lines) {
        for (const QGlyphRun& glyphs : line.glyphs)
            painter.drawGlyphRun(QPointF(r.x() + line.offset, top), glyphs);
    }
}
