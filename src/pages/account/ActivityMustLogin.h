#pragma once

#include "kit/Activity.h"

// The start page, alone on the stack while no account is logged in: the ways to log in
// and to make an account. Drawn while an account is logged in, it gives its place to
// the main page.
class ActivityMustLogin : public Activity {
    Q_OBJECT
public:
    explicit ActivityMustLogin(QWidget* parent = nullptr);

protected:
    // Drawn each time it shows; while an account is logged in, it gives its place away.
    void showEvent(QShowEvent* event) override;
    QWidget* frame() override;

private:
    QWidget* choices();
};
