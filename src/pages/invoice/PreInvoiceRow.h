#pragma once

#include <QFrame>
#include <functional>

class MyText;
class QToolButton;

struct PreInvoiceRowOptions {
    QString title;                    // the party and the total, in markup
    QString subtitle;                 // the date and how long ago it was
    std::function<void()> onTap{};    // the left button
    std::function<void()> onMenu{};   // the more button and the right button
};

// One listed pre-invoice on white: its title and subtitle, and the more button at its end.
class PreInvoiceRow : public QFrame {
    Q_OBJECT
public:
    explicit PreInvoiceRow(const PreInvoiceRowOptions& options, QWidget* parent = nullptr);

    MyText* titleText() const { return title_; }
    MyText* subtitleText() const { return subtitle_; }
    QToolButton* moreButton() const { return more_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    std::function<void()> onMenu_;
    MyText* title_;
    MyText* subtitle_;
    QToolButton* more_;
};
