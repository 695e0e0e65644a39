#pragma once

#include <QLineSeries>
#include <QList>
#include <QPointer>

#include <functional>

#include "kit/Activity.h"
#include "pages/dashboard/SalesData.h"

class AccountSwitcher;
class AnimatedIconButton;
class QBoxLayout;
class QHBoxLayout;

class QToolButton;
class RefreshArea;
class SalesChart;

// The home page, first tab of the main page: a bar with the side menu, the account
// picture and switcher and the messages button; a strip with the fiscal year, the sync
// state and today's date; the weekly sales chart with today's and yesterday's sales; the
// quick entries and the lists block (DashboardEntries), the block under the tiles up to
// 700 wide and beside the body from there. F3 to F6 start a sale, a buy, a receipt and a
// payment. Every page it opens is a role of MyNavi::knownPages(); a control whose role is
// empty is not shown. The sync button follows every sync status report; the page draws
// again from its state when the window crosses a breakpoint of the blocks; it reads its figures again after a
// sync that brought data, an account switch, a change from the side menu, a commit of a
// sale, return or payment and a change of the fiscal year.
class ActivityCounter : public Activity {
    Q_OBJECT
public:
    struct MState {
        double today_sales = 0;
        double yesterday_sales = 0;
        double change_percent = 0;
        QPointer<QLineSeries> this_week_series;
        QPointer<QLineSeries> previos_week_series;
        bool show_chart = true;
    };

    // The chart's days; they outlive every dashboard and each computation refills them.
    static QList<SalesData> this_week;
    static QList<SalesData> previos_week;

    explicit ActivityCounter(QWidget* parent = nullptr);

    const MState& state() const { return state_; }

    // The day's summary dialog; nothing for a user who may not see the chart.
    void viewSummury(SalesData& day);

    // The parts a user reaches.
    AccountSwitcher* accountSwitcher() const { return switcher_; }
    SalesChart* chart() const;
    RefreshArea* refreshArea() const { return area_; }
    QWidget* chartBox() const { return chartBox_; }
    QWidget* listsBlock() const { return lists_; }

protected:
    // Both weeks and the three figures anew, read on a worker under the wait overlay;
    // nothing is read while the chart is off or for a user who may not see it.
    void load() override;
    QWidget* frame() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The start-up's server calls, drafts and sync wait for the first figures: nothing that
    // they do not need runs before them on this thread. While the first figures are read,
    // the page is drawn without its entries, which follow the figures' painting (or come
    // with the wait overlay when the figures are slow); the jobs follow the entries'.
    void startJobsAfterDrawing();
    void postAfterPainting();
    static QEvent::Type afterPaintingEvent();
    void startJobs();
    void readingSlow();
    void showFigures();
    QWidget* buildBar();
    void redrawBar();
    QWidget* buildContent();
    // The heading, the quick entries and, up to 700 wide, the lists, into the body's column
    // from `at` on; the index past them.
    int addEntries(QBoxLayout* column, int at);
    void showEntries();
    QWidget* buildStrip();
    // The sync button's icon and tip follow whether a run is under way.
    void showSyncState();
    QWidget* buildChartBox();
    QWidget* figure(const QString& caption, double amount, bool withChange) const;
    QWidget* buildSide();
    // An empty place as wide as the lists beside the body, while they are not made yet.
    QWidget* sideReserve() const;

    void onAccountChosen(const QString& value);
    void onSideMenuChanged();
    // A sync run ended: what it brought is read, else the page draws its state again.
    void synced(bool newData);
    void pullRefresh(const std::function<void()>& done);
    void askCloseChart();
    void showChart();
    void bindKeys();
    bool wide() const;
    // Which of the blocks' breakpoints the window has passed.
    int layoutStep() const;

    MState state_;
    // Each reading bumps it; the chart is made again when it shows older days.
    int daysVersion_ = 0;
    int chartVersion_ = -1;
    int layoutStep_ = -1;
    // A commit came while the page was hidden; the fiscal year the figures were read in.
    bool shown_ = false;
    bool stale_ = false;
    int year_ = 0;
    bool jobsStarted_ = false;
    bool entriesDue_ = true;

    // Kept through the drawings: the bar and the scrolling body; the sync button and the
    // chart live on in the body's content made anew at each drawing.
    QWidget* bar_ = nullptr;
    AccountSwitcher* switcher_ = nullptr;
    QHBoxLayout* barRow_ = nullptr;
    QPointer<QWidget> picture_;
    QWidget* ticketSlot_ = nullptr;
    QToolButton* bell_ = nullptr;
    RefreshArea* area_ = nullptr;
    QPointer<QHBoxLayout> bodyRow_;   // the body and the lists beside it
    AnimatedIconButton* syncButton_ = nullptr;
    QPointer<SalesChart> chart_;
    // Made at each drawing.
    QPointer<QWidget> chartBox_;
    QPointer<QWidget> lists_;         // below the tiles or beside the body
    QPointer<QWidget> side_;
};
