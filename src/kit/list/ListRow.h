#pragma once

#include <QFrame>

#include <functional>

// A row of a long list on white with a thin rule under it: a left click is its tap, a
// right click opens its menu (as its more button does). The row lays out its own content.
class ListRow : public QFrame {
    Q_OBJECT
public:
    ListRow(std::function<void()> onTap, std::function<void()> onMenu, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    std::function<void()> onMenu_;
};
