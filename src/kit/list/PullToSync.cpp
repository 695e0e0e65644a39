#include "kit/list/PullToSync.h"

#include <QPointer>
#include <QWheelEvent>

#include "data/sync/Sync.h"
#include "kit/list/MyList.h"

PullToSync::PullToSync(MyList* list, std::function<void()> onEnd, bool sync)
    : QObject(list)
    , list_(list)
    , onEnd_(std::move(onEnd))
    , sync_(sync)
{
    list->viewport()->installEventFilter(this);
}

void PullToSync::pull()
{
    if (running_)
        return;
    if (!sync_) {
        if (onEnd_)
            onEnd_();
        return;
    }
    running_ = true;
    const QPointer<PullToSync> self(this);
    // A later call may take the finish away; the call's own end still frees the next pull.
    Sync::start(
        list_->window(),
        [self](bool) {
            if (self == nullptr)
                return;
            self->running_ = false;
            if (self->onEnd_)
                self->onEnd_();
        },
        [self] {
            if (self != nullptr)
                self->running_ = false;
        });
}

bool PullToSync::eventFilter(QObject* watched, QEvent* event)
{
    // Only a turn that starts at the top: scrolling up to the top does not sync.
    if (event->type() == QEvent::Wheel && list_->offset() == 0
        && static_cast<QWheelEvent*>(event)->angleDelta().y() > 0) {
        pull();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
