#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

// One line of the label/value table: runs its action on a tap and copies its value, when it
// has one, on a double tap. A tap waits out the double-tap time, so that a double tap is
// never also a tap.
class MyTableLine : public QWidget {
    Q_OBJECT
public:
    MyTableLine(std::function<void()> onTap, std::optional<QString> copyValue, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    std::optional<QString> copyValue_;
    QTimer tapTimer_;
    bool doubleTapped_ = false;  // the release that ends a double tap is no tap
};
