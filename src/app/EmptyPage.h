#pragma once

#include "kit/Activity.h"

// A page frame with its title bar and nothing below it: stands in for a page that is not
// built yet.
class EmptyPage : public Activity {
    Q_OBJECT
public:
    explicit EmptyPage(const QString& title, QWidget* parent = nullptr);
    QString title() const { return title_; }

private:
    QString title_;
};
