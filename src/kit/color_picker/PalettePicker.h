#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPointF>
#include <functional>

#include "kit/color_picker/DragPicker.h"

// A two-way gradient with a ring thumb: x runs from leftValue at the left edge to
// rightValue at the right, y from topValue at the top to bottomValue at the bottom.
// A press and every drag move pick, limited to the edges; the palette holds no value
// of its own: its owner passes the new position back through setPosition. The palette
// fills the contents rectangle; the margins leave the thumb room at the edges.
class PalettePicker : public DragPicker {
    Q_OBJECT
public:
    PalettePicker(QPointF position, std::function<void(QPointF)> onChanged, double leftValue, double rightValue,
                  const QList<QColor>& leftRightColors, double topValue, double bottomValue,
                  const QList<QColor>& topBottomColors, QWidget* parent = nullptr);

    void setPosition(QPointF position);
    void setLeftRightColors(const QList<QColor>& colors);

    // The thumb's place as ratios of the width and height, each limited to 0…1.
    QPointF positionToRatio() const;
    // The values at a pointer position, limited to the edges.
    QPointF ratioToPosition(QPointF pointer) const;
    QPointF thumbCentre() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool pressAt(QPointF pointer) override;
    void dragTo(QPointF pointer) override;

private:
    QLinearGradient buildLeftRightColors() const;
    QLinearGradient buildTopBottomColors() const;
    void pick(QPointF pointer);

    QPointF position_;
    std::function<void(QPointF)> onChanged_;
    double leftValue_;
    double rightValue_;
    QList<QColor> leftRightColors_;
    double topValue_;
    double bottomValue_;
    QList<QColor> topBottomColors_;
};
