#include "kit/Activity.h"

#include <QTimer>

#include <utility>

#include "core/Common.h"
#include "data/DataEvents.h"
#include "kit/WaitOverlay.h"

Activity::Activity(QWidget* parent)
    : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
}

Activity::~Activity()
{
    // Work still running leaves no overlay over the page that follows.
    endWait();
}

void Activity::startWait(const QString& text, const WaitOptions& options)
{
    waits_ = true;
    Common::wait(this, text, options);
    // An overlay the user cancelled is no longer this page's to take down. The shown one is
    // looked up in the window, as the one who shows it knows the page stack above the pages.
    for (WaitOverlay* overlay : window()->findChildren<WaitOverlay*>())
        if (!overlay->isHidden())
            connect(overlay, &WaitOverlay::cancelled, this, [this] { waits_ = false; });
}

void Activity::endWait()
{
    if (!waits_)
        return;
    waits_ = false;
    Common::dismissWait();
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
    connect(reload_, &QTimer::timeout, this, [this] {
        QHash<QString, QList<qint64>> written;
        for (auto at = written_.cbegin(); at != written_.cend(); ++at)
            written.insert(at.key(), at.value().values());
        written_.clear();
        // A load under way may have read before the burst: only a later one is sure to see it.
        if (std::exchange(anyRow_, false) || loading() || !takeRows(written))
            refresh();
    });
    connect(&DataEvents::instance(), &DataEvents::tableChanged, this, [this](const QString& table, const QList<qint64>& ids) {
        if (!watched_.contains(table))
            return;
        if (ids.isEmpty())
            anyRow_ = true;
        else
            written_[table].unite(QSet<qint64>(ids.cbegin(), ids.cend()));
        reload_->start();
    });
}

bool Activity::takeRows(const QHash<QString, QList<qint64>>&)
{
    return false;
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
