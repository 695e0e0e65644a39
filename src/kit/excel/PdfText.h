#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Every text of the exported PDF: 9 points, right to left, wrapped inside its box. The
// page is laid out and painted in points, so measuring and drawing share these rules.
class PdfText {
public:
    static constexpr qreal size = 9;

    // The shipped light face for data and the regular face for headings.
    static QFont light();
    static QFont regular();
    // False when the shipped faces are not installed: the PDF would silently fall back.
    static bool fontsReady();

    // Widths and heights count a small inset on either side of the text.
    static qreal width(const QString& text, const QFont& font);
    static qreal lineHeight(const QFont& font);
    // Height of the text wrapped to the width (words, then anywhere for a long word).
    static qreal height(const QString& text, const QFont& font, qreal width);
    // Draws one text of the PDF in its box.
    static void mText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                      Qt::Alignment align = Qt::AlignCenter);
};
