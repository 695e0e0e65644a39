#pragma once

#include <QElapsedTimer>
#include <functional>

#include "kit/Activity.h"

// The first page: the logo and the application's name while start-up loads the device
// preferences and the logged-in account, then it gives its place to the first working
// page. From its first showing on, closing the window asks first.
class Splash : public Activity {
    Q_OBJECT
public:
    // The least time the page stays up once shown, so it is seen; start-up works meanwhile.
    static constexpr qint64 kLeastShownMs = 700;

    explicit Splash(QWidget* parent = nullptr);

    // Start-up's loading, handing over to the next page (or to the first sync, which
    // hands over when it ends). `context` is the splash page.
    static void load(QWidget* context);
    // Replaces `context` with the first working page.
    static void startNextActivity(QWidget* context);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs next once a shown splash page has been up for its least time (at once otherwise).
    static void whenSeen(QWidget* context, const std::function<void()>& next);
    static void openNextPage(QWidget* context);

    QElapsedTimer shown_;
};
