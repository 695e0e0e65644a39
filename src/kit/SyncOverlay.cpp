/*
 * Connects the sync engine to the shared wait overlay and the message dialog by handing it three
 * callbacks.
 */
#include "kit/SyncOverlay.h"

#include <QWidget>

#include "core/Common.h"
#include "data/sync/Sync.h"
#include "kit/MyPopup.h"

void SyncOverlay::install()
{
    Sync::setScreen({
        .showProgress =
            [](QObject* context, const QString& text, bool cancellable) {
                // A context that is null or not a widget gives a null cast, and no progress is
                // shown.
                if (auto* page = qobject_cast<QWidget*>(context))
                    Common::wait(page, text, {.canselable = cancellable});
            },
        .hideProgress = [] { Common::dismissWait(); },
        .message = [](const QString& title, const QString& text) { MyPopup::message(title, {.desc = text}); },
    });
}
