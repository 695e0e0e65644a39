#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

// A full-width band filled with one colour whose lower edge dips to the full height in
// the middle and rises to half height at both sides, more steeply near the right edge.
class CurvedShape : public QWidget {
    Q_OBJECT
public:
    CurvedShape(qreal height, const QColor& color, QWidget* parent = nullptr);

    // The filled outline in a box of that size, in absolute coordinates (never mirrored).
    static QPainterPath outline(const QSizeF& size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};
