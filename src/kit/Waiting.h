#pragma once

#include <QPointer>
#include <QString>

#include "kit/WaitOverlay.h"

struct WaitingOptions {
    bool showCircleProgress = true;
};

// The one wait overlay of the program. Showing it while it is up only replaces its
// message; its flags stay those of its first showing.
class Waiting {
public:
    static Waiting& shared();

    // context: a widget of the window, used when the page stack is not installed.
    void show(QWidget* context, bool canselable, const QString& text, const WaitingOptions& options = {});
    void hide();

    // The overlay now shown, or nullptr.
    WaitOverlay* overlay() const { return controller_; }

private:
    Waiting() = default;
    QPointer<WaitOverlay> controller_;
};
