#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

// The centred texts of a PDF table shaped once and drawn wherever they recur: a list
// repeats its amounts and dates, and the heading row is on every page. Each draw gives
// what PdfText::mText gives with the same box, text and font (its default options);
// a text that would overflow its box is drawn by PdfText::mText itself.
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

    qsizetype face(const QFont& font);
    std::unique_ptr<Run> shape(const QString& text, const QFont& font, QSizeF box) const;

    QList<QFont> faces_;
    QHash<Key, std::shared_ptr<const Run>> runs_;
};
