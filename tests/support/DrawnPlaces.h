#pragma once

#include <QList>
#include <QString>

class QWidget;

// Where each character of `part` is drawn in the first label within `widget` (or `widget`
// itself) that shows it: the left of its glyphs in the label's text (a blank where the line
// breaks: the cursor's place before it), and the line it is on, in the order of `part`'s
// characters. Empty when no label shows `part`.
struct DrawnPlace {
    int line = 0;
    qreal x = 0;
};
QList<DrawnPlace> drawnPlaces(const QWidget* widget, const QString& part);
