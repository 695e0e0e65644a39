#pragma once

#include <QWidget>
#include <functional>

// A list row that opens its record when tapped; its own buttons keep their clicks.
class TapTile : public QWidget {
    Q_OBJECT
public:
    explicit TapTile(std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};
