#pragma once

#include <QPointF>
#include <QWidget>

// A picker a pointer drags: a left press the picker takes starts a drag, every move
// while it lasts goes to dragTo, a release ends it.
class DragPicker : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    // Whether a left press at `pointer` starts a drag; it may pick there too.
    virtual bool pressAt(QPointF pointer) = 0;
    virtual void dragTo(QPointF pointer) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
};
