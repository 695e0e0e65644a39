#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

// The centred texts of a PDF table shaped once and drawn wherever they recur: a list
// repeats its amounts and dates, and the heading row is on every page. Each draw paints
// what PdfText::mText paints with the same box, text and font (its default options), as
// the glyph runs its lines were shaped into, less the runs of blanks alone: the padding
// around a cell's text would otherwise cost the PDF a text object on either side. A text
// that would overflow its box is drawn by PdfText::mText itself.
class PdfTextRuns {
public:
    void drawCentred(QPainter& painter, const QRectF& box, const QString& text, const QFont& font);

private:
    struct Key {
        QString text;
        qsizetype face;     // in faces_
        qreal width;
        qreal height;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.face, key.width, key.height);
        }
    };
    struct Run;
    // Which glyphs of a font draw nothing, found once each.
    struct Blanks {
        QRawFont font;
        QHash<quint32, bool> glyphs;
    };

    qsizetype face(const QFont& font);
    std::unique_ptr<Run> shape(const QString& text, const QFont& font, QSizeF box);
    // The runs of a line that leave a mark, each as QTextLine::draw hands it to the painter.
    QList<QGlyphRun> inked(const QList<QGlyphRun>& runs);

    QList<QFont> faces_;
    QList<Blanks> blanks_;
    QHash<Key, std::shared_ptr<const Run>> runs_;
};
