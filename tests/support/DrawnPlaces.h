#pragma once

#include <QList>
#include <QString>

class QLabel;

// Where each character of `part` is drawn in the label that shows it: the left of its glyphs
// in the label's text (a blank where the line breaks: the cursor's place before it), and the
// line it is on, in the order of `part`'s characters. Empty when the label's text does not
// hold `part`.
struct DrawnPlace {
    int line = 0;
    qreal x = 0;
};
QList<DrawnPlace> drawnPlaces(const QLabel* label, const QString& part);
