#pragma once

#include "kit/Activity.h"

class PageViews;

// The start page, alone on the stack while no account is logged in: the ways to log in
// and to make an account. Drawn while an account is logged in, it gives its place to
// the main page.
class ActivityMustLogin : public Activity {
    Q_OBJECT
public:
    explicit ActivityMustLogin(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void draw();
    QWidget* choices();

    PageViews* views_;
};
