#include "support/DrawnPlaces.h"

#include <QGlyphRun>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>

#include "support/LabelText.h"

QList<DrawnPlace> drawnPlaces(const QLabel* label, const QString& part)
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
        // Where the character's own glyphs stand: a cursor between two runs of different
        // directions stands at either end of them.
        std::optional<qreal> left;
        for (const QGlyphRun& run : layout->glyphRuns(position, 1)) {
            for (const QPointF& glyph : run.positions())
                left = std::min(left.value_or(glyph.x()), glyph.x());
        }
        if (!line.isValid())
            return {};
        // A blank where the line breaks draws nothing: where the cursor stands before it.
        places.append({.line = block.firstLineNumber() + line.lineNumber(),
                       .x = layout->position().x() + left.value_or(line.cursorToX(position))});
    }
    return places;
}
