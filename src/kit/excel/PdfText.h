#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

struct PdfTextOptions {
    qreal inset = 2;      // room on either side, so a wrapped text never touches the borders
    bool wrap = true;     // false: one line per '\n', never broken
    QColor colour;        // invalid: the painter's pen
};

// Every text of a written PDF: right to left, wrapped inside its box; 9 points in the
// exported lists. Pages are laid out and painted in points, so measuring and drawing
// share these rules.
class PdfText {
public:
    static constexpr qreal size = 9;

    // The shipped face at a size of whole points.
    static QFont face(int size, QFont::Weight weight);
    // The shipped light face for data and the regular face for headings, at 9 points.
    static QFont light();
    static QFont regular();
    // False when the shipped faces are not installed: the PDF would silently fall back.
    static bool fontsReady();

    // Widths and heights count the inset on either side of the text.
    static qreal width(const QString& text, const QFont& font, const PdfTextOptions& options = {});
    static qreal lineHeight(const QFont& font);
    // Height of the text wrapped to the width (words, then anywhere for a long word).
    static qreal height(const QString& text, const QFont& font, qreal width, const PdfTextOptions& options = {});
    // Draws one text of the PDF in its box.
    static void mText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                      Qt::Alignment align = Qt::AlignCenter, const PdfTextOptions& options = {});
};
