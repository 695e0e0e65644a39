#pragma once

#include <QColor>
#include <QList>
#include <functional>

#include "kit/color_picker/DragPicker.h"

// A gradient track with a ring thumb, 40 high. Only a drag changes the value: at each
// move the pointer's place over the full width gives the ratio, and onChanged receives
// min + ratio × (max − min), limited to min…max. The slider holds no value of its own:
// its owner passes the new one back through setValue.
class SliderPicker : public DragPicker {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr int kTrackHeight = 28;
    static constexpr int kThumbInset = 14;

    SliderPicker(double value, std::function<void(double)> onChanged, double min, double max,
                 const QList<QColor>& colors, QWidget* parent = nullptr);

    void setValue(double value);
    void setColors(const QList<QColor>& colors);
    double value() const { return value_; }
    double max() const { return max_; }

    // (value − min) / (max − min), limited to 0…1.
    double getRatio() const;
    void setRatio(double ratio);
    // Centre of the ring: 14 in from each end, on the middle line.
    QPointF thumbCentre() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Only a drag changes the value, not the press that starts it.
    bool pressAt(QPointF) override { return true; }
    void dragTo(QPointF pointer) override;

private:
    double value_;
    std::function<void(double)> onChanged_;
    double min_;
    double max_;
    QList<QColor> colors_;
};
