#include "pages/sync/ActivitySync.h"

#include <QDateTime>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/sync/Sync.h"
#include "kit/BareColumn.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyScaffold.h"
#include "kit/ProgressCircle.h"
#include "kit/table/MyTableRow.h"

namespace {

QWidget* space(int height)
{
    auto* gap = new QWidget;
    gap->setFixedHeight(height);
    return gap;
}

// The last download's server date in the Jalali calendar, time first, and how long ago it was.
QString lastSyncText()
{
    const QString date = Sync::getLastSync().replace(u'/', u'-');
    const QDateTime local = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const qint64 milli = local.isValid() ? local.toMSecsSinceEpoch() : 0;
    return MyDate::convertToShamsi(date, {.reverse = true})
        + Test::bold(Test::small(QStringLiteral(" (") + Common::timeDifferent(milli) + u')'));
}

} // namespace

ActivitySync::ActivitySync(QWidget* parent)
    : Activity(parent)
    , table_(keep(new QWidget))
    , button_(keep(new MyBtn([this] { syncAgain(); }, QStringLiteral("همگام سازی مجدد"),
                             {.icon = MyIcons::sync(MyColors::text_black(), 20), .key = QStringLiteral("syncAgain")})))
{
    BareColumn::fill(table_);
    refresh();
}

void ActivitySync::load()
{
    ping_ = 0;
    Common::serverPing(this, [this](qint64 milliseconds) {
        // A reply quicker than a millisecond is still a reply, not a measurement under way.
        ping_ = milliseconds < 0 ? -1 : std::max<qint64>(milliseconds, 1);
        showState();
    });
}

QWidget* ActivitySync::frame()
{
    showState();
    auto* section = new MyExpandLayout({table_, space(20), Common::centred(button_)}, title, {.single_view_in_row = true});
    // The frame's pull starts a run for this page; the rows follow the run's status texts.
    return MyScaffold::getViewUi({}, {section}, this, title);
}

void ActivitySync::showState()
{
    Sync::setStatusReceiver(this, [this](const QString& text) { onStatus(text); });
    // Only the rows change: the frame, and a pull under way in it, stay.
    QLayout* rows = table_->layout();
    while (QLayoutItem* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* table = MyTableRow::myTable(this->rows());
    table->setObjectName(QStringLiteral("syncState"));
    rows->addWidget(table);
}

QList<MyTableRow> ActivitySync::rows() const
{
    const SyncCounters& counters = Sync::counters();
    MyTableRow delay{.title = Test::bold(QStringLiteral("تاخیر اتصال به سرور"))};
    if (ping_ == -1) {
        delay.value = Test::red(QStringLiteral("عدم اتصال به سرور"));
    } else if (ping_ == 0) {
        auto* measuring = new ProgressCircle(8, nullptr, {.color = MyColors::color_primary_dark(), .stroke = 2});
        measuring->setObjectName(QStringLiteral("pingProgress"));
        delay.valueView = Common::centred(measuring);
    } else {
        delay.value = Test::bold(QString::number(ping_)) + Test::small(QStringLiteral(" میلی ثانیه ")) + u' '
                    + Common::serverPingAsString(ping_);
    }
    return {
        {.title = Test::bold(QStringLiteral("آخرین همگام سازی")), .value = lastSyncText()},
        {.title = Test::bold(QStringLiteral("ردیف های در انتظار همگام سازی")),
         .value = Formater::formater_int(counters.unsendCount - counters.sentCount)},
        {.title = Test::bold(QStringLiteral("وضعیت همگام سازی")), .value = status_},
        delay,
    };
}

void ActivitySync::onStatus(const QString& text)
{
    // An empty text only asks for a redraw, which counts the waiting rows again.
    if (!text.isEmpty())
        status_ = text;
    showState();
}

void ActivitySync::syncAgain()
{
    refresh();
    Sync::start(this, guarded([this](bool) { showState(); }));
}
