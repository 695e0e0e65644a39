#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

struct NotchedBottomBarOptions {
    QString centerString{};             // white, size 13, under centerWidget
    QWidget* centerWidget = nullptr;    // the bar takes it
    std::function<void()> onMore{};     // the "more" button at the start
};

// The bottom bar of the view frame: the record's row menu behind a "more" button at its
// start, a short text in its middle, and a round notch at the top for the circular
// button that docks there.
class NotchedBottomBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 60;
    static constexpr int kNotchRadius = 32;  // the docked button's radius and a margin of 4

    explicit NotchedBottomBar(const NotchedBottomBarOptions& options, QWidget* parent = nullptr);

    QToolButton* moreButton() const { return more_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* more_ = nullptr;
};
