#pragma once

#include <functional>

#include "kit/list/ListRow.h"

class MyText;
class QToolButton;

struct PreInvoiceRowOptions {
    QString title;                    // the party and the total, in markup
    QString subtitle;                 // the date and how long ago it was
    std::function<void()> onTap{};    // the left button
    std::function<void()> onMenu{};   // the more button and the right button
};

// One listed pre-invoice on white: its title and subtitle, and the more button at its end.
class PreInvoiceRow : public ListRow {
    Q_OBJECT
public:
    explicit PreInvoiceRow(const PreInvoiceRowOptions& options, QWidget* parent = nullptr);

    MyText* titleText() const { return title_; }
    MyText* subtitleText() const { return subtitle_; }
    QToolButton* moreButton() const { return more_; }

private:
    MyText* title_;
    MyText* subtitle_;
    QToolButton* more_;
};
