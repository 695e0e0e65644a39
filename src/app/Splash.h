#pragma once

#include "kit/Activity.h"

// The first page: the logo and the application's name while start-up loads the device
// preferences and the logged-in account, then it gives its place to the first working
// page as soon as loading ends. From its first showing on, closing the window asks first.
class Splash : public Activity {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);

    // Start-up's loading, handing over to the next page (or to the first sync, which
    // hands over when it ends). `context` is the splash page.
    static void load(QWidget* context);
    // Replaces `context` with the first working page.
    static void startNextActivity(QWidget* context);

Q_SIGNALS:
    // Its first showing: from then on, closing the window asks first.
    void started();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool started_ = false;
};
