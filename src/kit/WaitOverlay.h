#pragma once

#include <QWidget>

class MyText;
class QFrame;

// The wait overlay itself: a transparent layer over the whole window that takes every tap
// and key, with a small dark box in its centre holding an optional spinning circle and
// the latest message. Its flags are fixed when it is made.
class WaitOverlay : public QWidget {
    Q_OBJECT
public:
    WaitOverlay(bool cancellable, bool showCircleProgress, const QString& text, QWidget* parent = nullptr);

    void setMessage(const QString& text);
    QString message() const;
    bool cancellable() const { return cancellable_; }
    bool hasProgressCircle() const { return circle_ != nullptr; }
    QFrame* box() const { return box_; }

Q_SIGNALS:
    void cancelled();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBox();

    bool cancellable_;
    QFrame* box_;
    QWidget* circle_ = nullptr;
    MyText* text_;
};
