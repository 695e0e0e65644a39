#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

struct NotchedBottomBarOptions {
    QString centerString{};             // white, size 13, under centerWidget
    QWidget* centerWidget = nullptr;    // the bar takes it
    std::function<void()> onMore{};     // the "more" button at the start
    QString moreCaption{};              // under the more button's glyph; none: the glyph alone
    std::function<void()> onHelp{};     // with it, a help button captioned "راهنما" at the end
};

// The bottom bar of the view and import frames: a "more" button at its start (the
// record's row menu), a short text in its middle, an optional help button at its end,
// and a round notch at the top for the circular button that docks there.
class NotchedBottomBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 60;
    static constexpr int kNotchRadius = 32;  // the docked button's radius and a margin of 4

    explicit NotchedBottomBar(const NotchedBottomBarOptions& options, QWidget* parent = nullptr);

    QToolButton* moreButton() const { return more_; }
    QToolButton* helpButton() const { return help_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* more_ = nullptr;
    QToolButton* help_ = nullptr;
};
