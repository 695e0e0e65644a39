#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class MyBtn;
class QHBoxLayout;

// A row of segments of which one is lit, such as a choice of calendar. A tap lights its
// segment and reports the segment's value; the first segment stands at the start.
class SegmentSwitch : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QString caption;
        int value = 0;
    };

    SegmentSwitch(QList<Segment> segments, int value, std::function<void(int)> onChanged, QWidget* parent = nullptr);

    int value() const { return value_; }
    // The segment showing a value, or nullptr.
    MyBtn* segment(int value) const;

private:
    void draw();
    void choose(int value);

    QList<Segment> segments_;
    int value_;
    std::function<void(int)> onChanged_;
    QHBoxLayout* row_;
    QList<MyBtn*> buttons_;
};
