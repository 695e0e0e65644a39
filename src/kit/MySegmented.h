#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QToolButton;

// One segment: its caption and the value it stands for.
struct MySegment {
    QString text;
    int value = 0;
};

// A row of exclusive choices joined side by side, right to left, the chosen one lit. A tap
// on another segment lights it and reports its value; a tap on the lit one does nothing.
class MySegmented : public QWidget {
    Q_OBJECT
public:
    MySegmented(const QList<MySegment>& segments, int value, std::function<void(int)> onChanged,
                QWidget* parent = nullptr);

    // The five period choices of the statement, document list and reports pages (Period).
    static MySegmented* periods(int value, std::function<void(int)> onChanged);

    int value() const { return value_; }
    // The owner's rebuild with another value; onChanged does not run.
    void setValue(int value);
    // The segment of a value, or nullptr.
    QToolButton* segment(int value) const;

private:
    void choose(int value);
    void paintSegments();

    QList<MySegment> segments_;
    QList<QToolButton*> buttons_;
    int value_;
    std::function<void(int)> onChanged_;
};
