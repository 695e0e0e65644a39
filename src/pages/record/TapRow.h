#pragma once

#include <QWidget>

#include <functional>

// A list row that a tap anywhere outside its own buttons opens, and whose secondary click
// (the right mouse button) opens its row menu.
class TapRow : public QWidget {
    Q_OBJECT
public:
    explicit TapRow(std::function<void()> onTap, std::function<void()> onMenu = {}, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    std::function<void()> onMenu_;
};
