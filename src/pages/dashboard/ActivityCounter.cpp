/*
 * Shows the dashboard: the bar, a strip with fiscal year, sync and date, the weekly sales chart
 * and the quick-access entries. load() has the sales computed on a worker and stores them in the
 * static weeks and state_; showFigures() then swaps the chart's box alone where it can. Otherwise
 * frame() makes the body anew around the bar, chart and sync button, which live on. While
 * entriesDue_ is set the entries are left out, to be added by showEntries(). The start-up jobs
 * come last, by a low-priority event posted behind a repaint.
 */
#include "pages/dashboard/ActivityCounter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Account.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/AccountData.h"
#include "data/DBHelper.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/Year.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Pay_Recive.h"
#include "data/sync/Sync.h"
#include "kit/AnimatedIconButton.h"
#include "kit/BareColumn.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/RefreshArea.h"
#include "kit/intents/DashboardKeys.h"
#include "net/Updater.h"
#include "pages/dashboard/AccountSwitcher.h"
#include "pages/dashboard/DashboardEntries.h"
#include "pages/dashboard/DaySummary.h"
#include "pages/dashboard/SalesChart.h"
#include "pages/dashboard/WeeklySales.h"

// Static, so both weeks are shared by the page's instances and outlive them; load() replaces them
// when new figures arrive.
QList<SalesData> ActivityCounter::this_week;
QList<SalesData> ActivityCounter::previos_week;

namespace {

const QString kShowChart = QStringLiteral("_show_chart");
const QString kReading = QStringLiteral("دریافت اطلاعات...");
const QString kNewMessage = QStringLiteral("_have_new_message");
const QString kNewTicket = QStringLiteral("_have_new_tiket");
constexpr int kBadgeSide = 16;
constexpr int kSlotSide = 24;
constexpr int kSyncSwapMs = 360;
constexpr int kChartWidth = 400;
constexpr int kChartHeight = 280;
// A first reading that lasts longer is shown to be under way.
constexpr int kSlowReadingMs = 300;

NaviPages& roles()
{
    return MyNavi::knownPages();
}

bool chartWanted()
{
    // With nothing stored the default "1" shows the chart; askCloseChart() stores "0" and
    // showChart() "1".
    return MyPreferences::getString(Login::userKey(kShowChart), {.def_value = QStringLiteral("1")}) == u"1";
}

qint64 badgeCount(const QString& suffix)
{
    // A count that was never stored reads as 0, for which putBadge() draws nothing.
    return MyPreferences::getPrefrences().getInt(Login::userKey(suffix)).value_or(0);
}

// The red disc with the count, on the top corner of its slot; none for 0 or less.
void putBadge(QWidget* slot, qint64 count)
{
    // The slot outlives the page's redraws, so the badge of the last one is still on it and has to
    // go first. It is found by its object name.
    for (QLabel* old : slot->findChildren<QLabel*>(QStringLiteral("badge"), Qt::FindDirectChildrenOnly))
        delete old;
    if (count <= 0)
        return;
    auto* badge = new QLabel(MyText::faEn(QString::number(count), false), slot);
    badge->setObjectName(QStringLiteral("badge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; font-weight: bold;"
                                        " font-size: 12px; padding: 0 4px; }")
                             .arg(MyColors::red().name(), MyColors::text_always_white().name())
                             .arg(kBadgeSide / 2));
    // Only the width may grow: more digits stretch the disc into a pill, while the height of 16
    // keeps the corner radius of 8 a half circle.
    badge->setMinimumSize(kBadgeSide, kBadgeSide);
    badge->setFixedHeight(kBadgeSide);
    badge->adjustSize();
    badge->move(0, 0);
    badge->show();
}

// The sign goes into the wording: 12 reads as 12% more than yesterday, -12 as 12% less. 0 would
// read as a decrease, so figure() leaves the line out for it.
QString changeLine(double percent)
{
    if (percent > 0)
        return Formater::formaterBold(percent, {.decimal_count = 0}) + QStringLiteral("%") + QStringLiteral(" افزایش نسبت به دیروز");
    return Formater::formaterBold(-percent, {.decimal_count = 0}) + QStringLiteral("%") + QStringLiteral(" کاهش نسبت به دیروز");
}

// Opens the page a role makes, if the role is filled.
template <typename Make, typename... Args>
void openRole(const Make& make, Args&&... args)
{
    if (make)
        Common::openActivity(make(std::forward<Args>(args)...));
}

} // namespace

ActivityCounter::ActivityCounter(QWidget* parent)
    : Activity(parent)
{
    // The page holds the keyboard so that F3 to F6 reach it.
    setFocusPolicy(Qt::StrongFocus);
    MyColors::setBackground(this, MyColors::bg_light());
    state_.show_chart = chartWanted();

    // The bar and the scroll area are made once and put into each new page by frame(), so the
    // switcher and the scroll position last.
    bar_ = keep(buildBar());
    area_ = keep(new RefreshArea([this](const std::function<void()>& done) { pullRefresh(done); }));
    area_->setObjectName(QStringLiteral("counterBody"));
    area_->setWidgetResizable(true);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->viewport()->setAutoFillBackground(false);

    syncButton_ = new AnimatedIconButton(MyIcons::cloud_done(MyColors::text_black(), 22),
                                         MyIcons::cloud_sync(MyColors::text_black(), 22), 22,
                                         {.swapMs = kSyncSwapMs, .turns = 0.5}, this);
    syncButton_->setObjectName(QStringLiteral("counterSync"));
    // A sync may already be running when the page is made, so the button starts from the flag
    // instead of waiting for a report.
    syncButton_->setShowsSecond(Sync::SyncProgressExist.load(), false);
    connect(syncButton_, &QAbstractButton::clicked, this, [] { openRole(roles().sync); });
    // It has a parent but no place yet; buildStrip() places and shows it if the sync role is
    // filled.
    syncButton_->hide();
    bindKeys();
    // The figures follow every commit that can move them, and the fiscal year chosen.
    watch({Buy_Sell::TABLE, BackBuySell::TABLE, Pay_Recive::TABLE, Year::TABLE});
    refresh();
}

// New figures and each showEvent() may both come here; jobsStarted_ lets only the first call
// through, so a page starts its jobs no more than once.
void ActivityCounter::startJobsAfterDrawing()
{
    if (jobsStarted_)
        return;
    jobsStarted_ = true;
    postAfterPainting();
}

void ActivityCounter::postAfterPainting()
{
    // At the priority Qt posts a repaint with, after the page's own: the page is painted
    // before what follows takes the thread.
    update();
    QCoreApplication::postEvent(this, new QEvent(afterPaintingEvent()), Qt::LowEventPriority);
}

// registerEventType() gives a new number at each call, so the first is kept in a static: the event
// posted and the one compared in event() must have the same type.
QEvent::Type ActivityCounter::afterPaintingEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Handles the page's own event in one or two turns. If the entries are still due, the first turn
// adds them and posts the event again, so that they are painted before the jobs begin; the next
// turn starts the jobs.
bool ActivityCounter::event(QEvent* event)
{
    if (event->type() != afterPaintingEvent())
        return Activity::event(event);
    if (entriesDue_) {
        showEntries();
        postAfterPainting();
        return true;
    }
    // A window closed before its figures came (its account closed with it) starts none of them.
    if (window()->isVisible())
        startJobs();
    return true;
}

void ActivityCounter::startJobs()
{
    // With the page as the timer's context, no sync is started if the page is destroyed within the
    // 50 ms.
    QTimer::singleShot(50, this, [this] {
        Sync::start(this, guarded([this](bool newData) { synced(newData); }));
    });
    Login::save_img();
    DBHelper::removeDrafts();
    if (roles().checkNewMessage)
        roles().checkNewMessage();
    Updater::checkUpdate(this);
}

// Takes one of three ways: puts the reading off while the page is hidden after its first showing,
// reads under the wait overlay while it is visible, or reads on a worker without the overlay
// before it first shows.
void ActivityCounter::load()
{
    // A staff member without the administrator right never sees the figures, so none are read.
    if (!state_.show_chart || !Access::isAdmin())
        return;
    // Under another page or tab the reading waits for the page to show again, so that no
    // overlay stands over the page the user works on.
    if (shown_ && !isVisible()) {
        // showEvent() finds this set and calls refresh(), which makes up for the reading skipped
        // here.
        stale_ = true;
        return;
    }
    stale_ = false;
    // showEvent() compares this with the current fiscal year and takes 0 to mean that no reading
    // has begun.
    year_ = G::year();
    // A year of sales is read in about a tenth of a second: off the UI thread.
    const auto compute = [] { return WeeklySales::compute(); };
    const auto apply = [this](WeeklyFigures figures) {
        this_week = std::move(figures.this_week);
        previos_week = std::move(figures.previos_week);
        state_.today_sales = figures.today_sales;
        state_.yesterday_sales = figures.yesterday_sales;
        state_.change_percent = figures.change_percent;
        // buildChartBox() compares this count with chartVersion_ to see whether the chart is out
        // of date, and takes 0 to mean that no figures have been read.
        ++daysVersion_;
        showFigures();
        // Comes after showFigures(), so the painting that the jobs wait for already has the
        // figures in it.
        startJobsAfterDrawing();
    };
    if (shown_) {
        loadUnderWait(compute, apply, kReading);
        return;
    }
    // Before the page first shows, the figures come in a moment as a rule: the wait overlay
    // only when they are slow.
    QTimer::singleShot(kSlowReadingMs, this, [this] { readingSlow(); });
    loadOnWorker(compute, [this, apply](WeeklyFigures figures) {
        // readingSlow() may have put up the overlay in the meantime; it is taken down before the
        // page changes.
        endWait();
        apply(std::move(figures));
    });
}

void ActivityCounter::readingSlow()
{
    // The timer is not stopped when the figures arrive early: it still fires after 300 ms, finds
    // no reading under way and leaves the page as it is.
    if (!loading())
        return;
    startWait(kReading, {.canselable = false});
    // The entries need not wait for the figures behind the overlay.
    if (entriesDue_)
        showEntries();
}

void ActivityCounter::showFigures()
{
    // Only the chart's box shows the figures: it alone is made anew, in its place, unless
    // the page has to be drawn again anyway.
    const QPointer<QWidget> old = chartBox_;
    QWidget* content = old != nullptr ? old->parentWidget() : nullptr;
    auto* column = content != nullptr ? qobject_cast<QBoxLayout*>(content->layout()) : nullptr;
    // Swapping the box is enough only if the rest of the page would come out the same. A missing
    // box, a changed right, another width step or another chart setting calls for a full draw().
    if (column == nullptr || denied() || layoutStep() != layoutStep_ || state_.show_chart != chartWanted()) {
        draw();
        return;
    }
    QWidget* box = buildChartBox();
    // The new box takes the old one's index, so the old one has to stay in the layout until then.
    // It is reached through old, as buildChartBox() has already set chartBox_ to the new box.
    column->insertWidget(column->indexOf(old), box, 0, Qt::AlignHCenter);
    delete old;
    // Shown with the figures, not at the layout's later turn.
    box->show();
}

void ActivityCounter::viewSummury(SalesData& day)
{
    // The right is asked again at the tap, not taken from the time the chart was drawn.
    if (Access::isAdmin())
        DaySummary::show(day);
}

SalesChart* ActivityCounter::chart() const
{
    return chart_;
}

bool ActivityCounter::wide() const
{
    return Common::getScreenWidth(this) > DashboardEntries::kBesideWidth;
}

// Counts the breakpoints passed, from 0 to 3. Each term can only go from 0 to 1 as the window
// widens, so two widths with the same count lie on the same side of every breakpoint and need no
// new layout.
int ActivityCounter::layoutStep() const
{
    const int width = Common::getScreenWidth(this);
    return int(width > DashboardEntries::kBesideWidth) + int(width >= DashboardEntries::kTwoColumnsWidth)
        + int(width > DashboardEntries::kFourTilesWidth);
}

void ActivityCounter::showEvent(QShowEvent* event)
{
    Activity::showEvent(event);
    shown_ = true;
    // Makes up for a reading that load() put off, and for a fiscal year that was changed while the
    // page was out of sight. If this starts a reading, the jobs wait for its figures instead of
    // starting below.
    if (stale_ || (year_ != 0 && year_ != G::year()))
        refresh();
    // With no figures to wait for, the jobs follow the first painting.
    if (!loading())
        startJobsAfterDrawing();
}

// frame() records the step it draws for, so dragging the window's edge redraws the page only when
// a breakpoint is crossed, not at each pixel.
void ActivityCounter::resizeEvent(QResizeEvent* event)
{
    Activity::resizeEvent(event);
    // The blocks follow the window across their breakpoints.
    if (layoutStep() != layoutStep_)
        draw();
}

// Returns a new page widget around the lasting parts. The order matters: those parts are taken out
// of the old body first, then the body is replaced, then the scroll position is put back.
QWidget* ActivityCounter::frame()
{
    // Only the first figures are waited for, and only while they are read.
    entriesDue_ = entriesDue_ && loading();
    state_.show_chart = chartWanted();
    layoutStep_ = layoutStep();
    // Status reports arrive many times a run and change only the sync button: drawing the
    // page anew at each would move the bar from under a press on its menu button.
    Sync::setStatusReceiver(this, guarded([this](const QString&) { QTimer::singleShot(0, this, [this] { showSyncState(); }); }));

    redrawBar();
    // The chart and the sync button live on; the rest of the body is made anew.
    if (chart_ != nullptr)
        chart_->setParent(this);
    // setWidget() below deletes the old body with its children, so the button, like the chart, has
    // to belong to the page by then.
    syncButton_->setParent(this);
    syncButton_->hide();
    // The lists beside the body go too, so the area alone keeps the page's scroll position.
    delete side_;
    // Read before the content is replaced and set after adjustSize(): the scroll bar's range
    // follows the content's height, and a value beyond the range would be cut.
    const int scrolled = area_->verticalScrollBar()->value();
    QWidget* content = buildContent();
    area_->setWidget(content);
    content->adjustSize();
    area_->verticalScrollBar()->setValue(scrolled);

    auto* page = new QWidget;
    QVBoxLayout* column = BareColumn::fill(page);
    column->addWidget(bar_);
    auto* row = new QHBoxLayout;
    // Kept so that showEntries() can add the lists beside the body without a full draw().
    bodyRow_ = row;
    row->setSpacing(0);
    row->addWidget(area_, 1);
    // While the entries are due, an empty widget holds the place of the lists, so the body does
    // not change its width when they come.
    side_ = entriesDue_ ? sideReserve() : buildSide();
    if (side_ != nullptr)
        row->addWidget(side_);
    column->addLayout(row, 1);
    return page;
}

// Runs once, from the constructor, so a menu or messages role that is unfilled at that moment
// leaves its button out for the life of the page. What changes later is renewed by redrawBar().
QWidget* ActivityCounter::buildBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("counterBar"));
    MyColors::setBackground(bar, MyColors::color_primary());
    bar->setFixedHeight(MyAppBar::kHeight);
    barRow_ = new QHBoxLayout(bar);
    barRow_->setContentsMargins(8, 0, 8, 0);
    barRow_->setSpacing(6);
    if (roles().sideMenu) {
        auto* menu = new MyIconButtonSmall(
            [this] {
                if (roles().sideMenu)
                    roles().sideMenu(guarded([this] { onSideMenuChanged(); }));
            },
            MyIcons::menu(MyColors::text_always_white(), 24));
        menu->setObjectName(QStringLiteral("appBarMenu"));
        menu->setIconSize(QSize(24, 24));
        barRow_->addWidget(menu);
    }
    switcher_ = new AccountSwitcher([this](const QString& value) { onAccountChosen(value); });
    switcher_->setObjectName(QStringLiteral("counterSwitcher"));
    barRow_->addWidget(switcher_);
    barRow_->addStretch(1);

    // Carries nothing but the ticket badge; the fixed size keeps its place in the bar when there
    // is no count.
    ticketSlot_ = new QWidget;
    ticketSlot_->setObjectName(QStringLiteral("counterTickets"));
    ticketSlot_->setFixedSize(kSlotSide, kSlotSide);
    barRow_->addWidget(ticketSlot_);
    barRow_->addSpacing(12);
    if (roles().messages) {
        // The messages page stores what it read: its closing draws the badge again.
        bell_ = new MyIconButtonSmall(
            [this] {
                if (roles().messages)
                    Common::openActivity(roles().messages(), guarded([this] { draw(); }));
            },
            MyIcons::notifications(MyColors::text_always_white(), 24));
        bell_->setObjectName(QStringLiteral("counterMessages"));
        bell_->setIconSize(QSize(24, 24));
        bell_->setToolTip(QStringLiteral("پیامها"));
        barRow_->addWidget(bell_);
        barRow_->addSpacing(12);
    }
    return bar;
}

// Renews the parts of the bar that can change between draws: picture, accounts and badges. The
// picture goes to index 1 behind the menu button, or to 0 without one, so it stands before the
// switcher either way.
void ActivityCounter::redrawBar()
{
    // The picture follows the profile file, which the start-up fetch may have replaced.
    const int at = roles().sideMenu ? 1 : 0;
    delete picture_;
    picture_ = Tables::getCircleImage(QStringLiteral("person"), -1);
    picture_->setObjectName(QStringLiteral("counterPicture"));
    if (roles().viewAccount) {
        picture_->setCursor(Qt::PointingHandCursor);
        // eventFilter() turns a mouse release on the picture into opening the account page.
        picture_->installEventFilter(this);
    }
    barRow_->insertWidget(at, picture_);
    // Without a startLogin role no switch is possible, so only the logged-in account and the add
    // entry are listed.
    switcher_->fill(Login::getAccountsArray(), bool(roles().startLogin));
    putBadge(ticketSlot_, badgeCount(kNewTicket));
    if (bell_ != nullptr)
        putBadge(bell_, badgeCount(kNewMessage));
}

bool ActivityCounter::eventFilter(QObject* watched, QEvent* event)
{
    // The release of any mouse button counts, and the event goes no further than here.
    if (event->type() == QEvent::MouseButtonRelease && watched == picture_) {
        openRole(roles().viewAccount);
        return true;
    }
    return Activity::eventFilter(watched, event);
}

QWidget* ActivityCounter::buildContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 8, 8, 0);
    column->setSpacing(0);
    column->addWidget(buildStrip());
    column->addSpacing(10);
    if (state_.show_chart && Access::isAdmin())
        column->addWidget(buildChartBox(), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    if (!entriesDue_)
        addEntries(column, column->count());
    // showEntries() counts on exactly two items after the entries, this gap and the stretch. An
    // item added behind them would shift the place where it inserts.
    column->addSpacing(50);
    column->addStretch(1);
    return content;
}

int ActivityCounter::addEntries(QBoxLayout* column, int at)
{
    column->insertWidget(at++, new MyText(QStringLiteral("منوی دسترسی سریع"), {.bold = true}));
    column->insertSpacing(at++, 8);
    const int width = Common::getScreenWidth(this);
    if (QWidget* tiles = DashboardEntries::getIcons(width))
        column->insertWidget(at++, tiles, 0, Qt::AlignHCenter);
    if (!wide()) {
        lists_ = DashboardEntries::getList(width);
        if (lists_ != nullptr) {
            column->insertSpacing(at++, 8);
            column->insertWidget(at++, DashboardEntries::separator(Qt::Horizontal));
            column->insertWidget(at++, lists_);
        }
    }
    return at;
}

void ActivityCounter::showEntries()
{
    // Cleared first: a draw() from here would otherwise leave the entries out again while the
    // figures are still being read.
    entriesDue_ = false;
    QWidget* content = area_->widget();
    auto* column = content != nullptr ? qobject_cast<QBoxLayout*>(content->layout()) : nullptr;
    if (column == nullptr || bodyRow_ == nullptr) {
        draw();
        return;
    }
    // Before the closing gap and stretch, shown at once rather than at the layout's later turn.
    const int from = column->count() - 2;
    // With the chart on the page the column holds six items (strip, gap, chart box, gap, closing
    // gap, stretch), so from is 6 - 2 = 4.
    const int to = addEntries(column, from);
    for (int i = from; i < to; ++i) {
        // Gaps are layout items without a widget, for which widget() gives null.
        if (QWidget* entry = column->itemAt(i)->widget())
            entry->show();
    }
    // The empty reserve that frame() put here makes room for the real lists.
    delete side_;
    side_ = buildSide();
    if (side_ != nullptr) {
        bodyRow_->addWidget(side_);
        side_->show();
    }
}

QWidget* ActivityCounter::buildStrip()
{
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    auto* buttons = new QWidget;
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    if (roles().fiscalYears) {
        auto* year = new MyBtn([] { openRole(roles().fiscalYears); },
                               QStringLiteral("دوره مالی: ") + Test::bold(Year::getCurrentYearName()),
                               {.icon = MyIcons::calendar(MyColors::text_black(), 18), .key = QStringLiteral("counterYear"), .text_size = 12});
        line->addWidget(year);
    }
    if (roles().sync) {
        showSyncState();
        line->addWidget(syncButton_);
        syncButton_->show();
    }
    // The chart's way back, for those who may see it.
    if (!state_.show_chart && Access::isAdmin()) {
        auto* show = new MyIconButtonSmall([this] { showChart(); }, MyIcons::show_chart(MyColors::text_black(), 22));
        show->setObjectName(QStringLiteral("counterShowChart"));
        show->setIconSize(QSize(22, 22));
        show->setToolTip(QStringLiteral("نمایش نمودار"));
        line->addWidget(show);
    }
    line->addStretch(1);
    // In a narrow window the buttons scroll sideways while the date beside them stays in view. The
    // height is fixed to that of the buttons plus 4, as a scroll area would not shrink to its
    // content by itself.
    auto* scroll = new QScrollArea;
    scroll->setWidget(buttons);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setFixedHeight(buttons->sizeHint().height() + 4);
    row->addWidget(scroll, 1);

    auto* date = new MyText(MyDate::currentDateForShow(), {.align = Qt::AlignCenter, .size = 11});
    date->setObjectName(QStringLiteral("counterDate"));
    row->addWidget(date);
    return strip;
}

void ActivityCounter::showSyncState()
{
    // Read from the flag, not from the text of a report, so a late or repeated report still leads
    // to the present state.
    const bool running = Sync::SyncProgressExist.load();
    syncButton_->setShowsSecond(running);
    syncButton_->setToolTip(running ? QStringLiteral("درحال همگام سازی") : QStringLiteral("همگام سازی"));
}

// Makes a new frame at each call but keeps chart_ as long as the figures are the ones it was built
// from. On a plain redraw the same chart moves into the new frame.
QWidget* ActivityCounter::buildChartBox()
{
    auto* box = new QFrame;
    chartBox_ = box;
    box->setObjectName(QStringLiteral("chartBox"));
    box->setMaximumSize(kChartWidth, kChartHeight);
    // Equal to the maximum height, so the box is 280 high at any width, while its width may shrink
    // below 400.
    box->setMinimumHeight(kChartHeight);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setStyleSheet(QStringLiteral("QFrame#chartBox { background: %1; border-radius: 12px; }").arg(MyColors::bg_white().name()));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(4);

    auto* head = new QHBoxLayout;
    auto* close = new MyIconButtonSmall([this] { askCloseChart(); }, MyIcons::close(MyColors::text_black(), 18));
    close->setObjectName(QStringLiteral("chartClose"));
    close->setToolTip(QStringLiteral("بستن نمودار"));
    head->addWidget(close);
    head->addWidget(new MyText(QStringLiteral("نمودار فروش هفتگی"), {.bold = true, .size = 13}));
    head->addStretch(1);
    column->addLayout(head);
    // Until the first figures are read the box stands empty in its place, as wide as with them.
    if (daysVersion_ == 0) {
        column->addSpacerItem(new QSpacerItem(kChartWidth, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
        return box;
    }

    if (chart_ == nullptr || chartVersion_ != daysVersion_) {
        delete chart_;
        chart_ = new SalesChart(this_week, previos_week, [this](QList<SalesData>& days, int index) { viewSummury(days[index]); });
        chart_->setObjectName(QStringLiteral("salesChart"));
        chartVersion_ = daysVersion_;
        // Taken again with each new chart, so that state_ refers to the series of the chart now in
        // use.
        state_.this_week_series = chart_->thisWeekSeries();
        state_.previos_week_series = chart_->previousWeekSeries();
    }
    column->addWidget(chart_, 1);
    // setParent() in frame() hides a widget as it moves it, so a chart that is used again has to
    // be shown explicitly.
    chart_->show();
    column->addWidget(DashboardEntries::separator(Qt::Horizontal));

    auto* figures = new QHBoxLayout;
    figures->addWidget(figure(QStringLiteral("فروش امروز"), state_.today_sales, true));
    figures->addStretch(1);
    figures->addWidget(figure(QStringLiteral("فروش دیروز"), state_.yesterday_sales, false));
    column->addLayout(figures);
    return box;
}

QWidget* ActivityCounter::figure(const QString& caption, double amount, bool withChange) const
{
    auto* figure = new QWidget;
    auto* column = new QVBoxLayout(figure);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyText(caption, {.height = 1.2, .size = 10}));
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    for (MyText* text : {new MyText(Formater::formaterBold(amount), {.bold = true, .height = 1.2, .size = 19}),
                         new MyText(G::currency(), {.bold = true, .height = 1.2, .size = 10})}) {
        // Without wrapping, a long amount stays on one line with its currency.
        text->setWordWrap(false);
        line->addWidget(text, 0, Qt::AlignVCenter);
    }
    line->addStretch(1);
    column->addLayout(line);
    if (withChange && state_.change_percent != 0) {
        auto* change = new MyText(changeLine(state_.change_percent),
                                  {.color = state_.change_percent > 0 ? MyColors::green() : MyColors::red(), .height = 1.2, .size = 8});
        change->setObjectName(QStringLiteral("counterChange"));
        column->addWidget(change);
    }
    return figure;
}

QWidget* ActivityCounter::sideReserve() const
{
    // The body keeps the width it has once the lists stand beside it.
    const int width = DashboardEntries::besideWidth(Common::getScreenWidth(this));
    if (width == 0)
        return nullptr;
    auto* reserve = new QWidget;
    // The line and the lists together, which is the width buildSide() takes up, as it lays them
    // out without margins or spacing.
    reserve->setFixedWidth(DashboardEntries::kLineWidth + width);
    return reserve;
}

QWidget* ActivityCounter::buildSide()
{
    // In a narrow window addEntries() puts the lists under the tiles instead, so they stand in one
    // place only.
    if (!wide())
        return nullptr;
    lists_ = DashboardEntries::getList(Common::getScreenWidth(this));
    if (lists_ == nullptr)
        return nullptr;
    // Beside the body the lists stay put while the body scrolls.
    auto* side = new QWidget;
    auto* row = new QHBoxLayout(side);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(DashboardEntries::separator(Qt::Vertical));
    row->addWidget(lists_);
    return side;
}

void ActivityCounter::onAccountChosen(const QString& value)
{
    if (value == AccountSwitcher::kAddValue) {
        MyPopup::login();
        return;
    }
    // A switch is refused while a sync runs. Nothing has to be undone, as the switcher went back
    // to the logged-in account before it called this.
    if (Sync::SyncProgressExist.load()) {
        MyPopup::message(S::attention(), {.desc = S::system_doing_sync_prosecc()});
        return;
    }
    // Read again at the choice, so an account that is no longer saved is passed over, even if the
    // list still offers it.
    const QList<Account> accounts = Login::getAccountsArray();
    const auto chosen = std::find_if(accounts.cbegin(), accounts.cend(), [&value](const Account& a) { return a.userName == value; });
    if (chosen == accounts.cend() || !roles().startLogin)
        return;
    if (!roles().startLogin(*chosen))
        qWarning() << "ActivityCounter: the database of the account switched to could not be prepared";
    Tables::mustUpdateAll();
    refresh();
}

void ActivityCounter::onSideMenuChanged()
{
    // The theme or the account changed: the database opens again before anything reads it.
    AccountData::open();
    Tables::mustUpdateAll();
    refresh();
}

// New data calls for a new reading of the figures. Without it a redraw is enough to renew the bar,
// with its picture and badges, and the strip.
void ActivityCounter::synced(bool newData)
{
    if (newData)
        refresh();
    else
        draw();
}

void ActivityCounter::pullRefresh(const std::function<void()>& done)
{
    const auto after = guarded([this](bool newData) { synced(newData); });
    Sync::start(
        this,
        [done, after](bool newData) {
            // The pull is ended before synced() reads or draws the page again. The same done is
            // also given alone as the last argument of Sync::start(), with no redraw after it.
            done();
            after(newData);
        },
        done);
}

void ActivityCounter::askCloseChart()
{
    MyPopup::dialogAlert(QStringLiteral("نمودار"), {.desc = QStringLiteral("آیا برای بستن نمودار مطمئن هستید؟"),
                                                   .no = QStringLiteral("لغو"),
                                                   .no_work = [] {},
                                                   .title_icon = MyIcons::close(MyColors::text_always_white()),
                                                   .yes = S::yes(),
                                                   .yes_work = guarded([this] {
                                                       state_.show_chart = false;
                                                       // frame() takes show_chart from the stored setting
                                                       // at each draw, so the setting has to be written
                                                       // before draw(), or the chart would come back.
                                                       MyPreferences::setString(Login::userKey(kShowChart), QStringLiteral("0"));
                                                       draw();
                                                   })});
}

void ActivityCounter::showChart()
{
    MyPreferences::setString(Login::userKey(kShowChart), QStringLiteral("1"));
    // Has to be set before refresh(), as load() returns at once while it is false. A plain draw()
    // would not do: nothing was read while the chart was closed, so the figures may be old or
    // missing.
    state_.show_chart = true;
    refresh();
}

void ActivityCounter::bindKeys()
{
    // Binds the two ids now but looks the role up at the key press, so a role filled after the
    // page was made still works.
    const auto buySell = [](qint64 buyer, qint64 seller) {
        return [buyer, seller] { openRole(roles().addOrEditBuySell, BuySellPageArgs{.buyer_id = buyer, .seller_id = seller}); };
    };
    const auto payRecive = [](qint64 payer, qint64 receiver) {
        return [payer, receiver] {
            openRole(roles().addOrEditPayRecive, PayRecivePageArgs{.payer_id = payer, .receiver_id = receiver});
        };
    };
    // The two ids swap places within each pair: a sale has -1 as the seller and a purchase has it
    // as the buyer; a receipt has -1 as the receiver and a payment has it as the payer.
    DashboardKeys::bind(this, {.newSale = buySell(0, -1),
                               .newBuy = buySell(-1, 0),
                               .newReceipt = payRecive(0, -1),
                               .newPayment = payRecive(-1, 0)});
}
