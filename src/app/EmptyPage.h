#pragma once

#include <functional>

#include "kit/Activity.h"

// A page frame with its title bar and nothing below it: stands in for a page that is not
// built yet. Its bar's back arrow closes it; with openMenu (a tab of the main page) the
// bar is the search bar whose menu button runs it instead.
class EmptyPage : public Activity {
    Q_OBJECT
public:
    explicit EmptyPage(const QString& title, std::function<void()> openMenu = {}, QWidget* parent = nullptr);
    QString title() const { return title_; }

protected:
    QWidget* frame() override;

private:
    QString title_;
    std::function<void()> openMenu_;
};
