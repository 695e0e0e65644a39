#include "support/DrawnPlaces.h"

#include <QGlyphRun>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>

#include "support/LabelText.h"

namespace {

QList<DrawnPlace> placesIn(const QLabel* label, const QString& part)
{
    QTextDocument document;
    layOutLike(document, label);
    document.setTextWidth(label->wordWrap() ? label->contentsRect().width() : -1);
    // Laid out on asking its size; its lines exist from then on.
    document.size();

    const qsizetype start = document.toPlainText().indexOf(part);
    if (start < 0 || part.isEmpty())
        return {};
    QList<DrawnPlace> places;
    for (qsizetype i = start; i < start + part.size(); ++i) {
        const QTextBlock block = document.findBlock(int(i));
        const QTextLayout* layout = block.layout();
        const int position = int(i) - block.position();
        const QTextLine line = layout->lineForTextPosition(position);
        if (!line.isValid())
            return {};
        // Where the character's own glyphs stand: a cursor between two runs of different
        // directions stands at either end of them.
        std::optional<qreal> left;
        for (const QGlyphRun& run : layout->glyphRuns(position, 1)) {
            for (const QPointF& glyph : run.positions())
                left = std::min(left.value_or(glyph.x()), glyph.x());
        }
        // A blank where the line breaks draws nothing: where the cursor stands before it.
        places.append({.line = block.firstLineNumber() + line.lineNumber(),
                       .x = layout->position().x() + left.value_or(line.cursorToX(position))});
    }
    return places;
}

} // namespace

QList<DrawnPlace> drawnPlaces(const QWidget* widget, const QString& part)
{
    QList<const QLabel*> labels;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        labels << label;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        labels << label;
    for (const QLabel* label : std::as_const(labels)) {
        if (QList<DrawnPlace> places = placesIn(label, part); !places.isEmpty())
            return places;
    }
    return {};
}
