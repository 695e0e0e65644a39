#include "kit/Activity.h"

#include <QTimer>

#include "core/Common.h"
#include "data/DataEvents.h"

Activity::Activity(QWidget* parent)
    : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
}

void Activity::refresh()
{
    if (!denied())
        load();
    draw();
}

void Activity::draw()
{
    // Before the frame is built: building it moves the kept field that has the keyboard.
    body()->noteFocus();
    if (QWidget* drawing = denied() ? deniedView() : frame())
        body()->show(drawing);
}

void Activity::watch(const QStringList& tables)
{
    watched_ << tables;
    if (reload_ != nullptr)
        return;
    reload_ = new QTimer(this);
    reload_->setSingleShot(true);
    reload_->setInterval(reloadDelayMs);
    connect(reload_, &QTimer::timeout, this, &Activity::refresh);
    connect(&DataEvents::instance(), &DataEvents::tableChanged, this, [this](const QString& table) {
        if (watched_.contains(table))
            reload_->start();
    });
}

QWidget* Activity::deniedView() const
{
    return Common::noPermissionUi();
}

PageBody* Activity::body()
{
    if (body_ == nullptr)
        body_ = new PageBody(this);
    return body_;
}
