#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The text of a text or emoji layer, drawn around the origin (its layer places it).
struct EditorLabel {
    QString text{};
    QFont font{};
    QColor colour{Qt::white};
    bool background = false;                   // a rounded box behind the text
    Qt::Alignment align = Qt::AlignHCenter;   // of its lines

    QRectF bounds() const;
    void paint(QPainter& painter) const;
};
