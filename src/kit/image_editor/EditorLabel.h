#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// A text placed on the picture by the text and emoji tools, centred on a point.
struct EditorLabel {
    QString text{};
    QFont font{};
    QColor colour{Qt::white};
    bool background = false;                   // a rounded box behind the text
    Qt::Alignment align = Qt::AlignHCenter;   // of its lines
    QPointF centre{};

    QRectF bounds() const;
    void paint(QPainter& painter) const;
};
