#pragma once

#include <QTimer>
#include <QWidget>

// An endless spinning arc (line width 2, attention colour); it turns while events run.
class ProgressCircle : public QWidget {
    Q_OBJECT
public:
    explicit ProgressCircle(int side = 36, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    int angle_ = 0;
};
