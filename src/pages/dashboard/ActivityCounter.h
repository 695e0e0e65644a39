#pragma once

#include <QLineSeries>
#include <QList>
#include <QPointer>

#include <functional>

#include "kit/Activity.h"
#include "pages/dashboard/SalesData.h"

class AccountSwitcher;
class AnimatedIconButton;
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
// empty is not shown. The page redraws from its state on every sync status report and
// when the window crosses a breakpoint of the blocks.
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
    ~ActivityCounter() override;

    const MState& state() const { return state_; }

    // Both weeks and the three figures anew, read on a worker under the wait overlay;
    // `then` runs on the UI thread once they are in. Nothing is read while the chart is
    // off or for a user who may not see it (then `then` runs at once).
    void calculateChart(std::function<void()> then = {});
    // The series read their lists again and draw anew; nothing while the chart is off.
    void updateChart();
    // The day's summary dialog; nothing for a user who may not see the chart.
    void viewSummury(SalesData& day);
    void redraw();

    // The parts a user reaches.
    AccountSwitcher* accountSwitcher() const { return switcher_; }
    SalesChart* chart() const;
    RefreshArea* body() const { return body_; }
    QWidget* chartBox() const { return chartBox_; }
    QWidget* listsBlock() const { return lists_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startJobs();
    QWidget* buildBar();
    void redrawBar();
    QWidget* buildContent();
    QWidget* buildStrip();
    QWidget* buildChartBox();
    QWidget* figure(const QString& caption, double amount, bool withChange) const;
    void placeSide();

    void onAccountChosen(const QString& value);
    void onSideMenuChanged();
    void pullRefresh(const std::function<void()>& done);
    void askCloseChart();
    void showChart();
    void bindKeys();
    bool wide() const;
    // Which of the blocks' breakpoints the window has passed.
    int layoutStep() const;

    MState state_;
    // calculateChart() bumps it; the chart is made again when it shows older days.
    int daysVersion_ = 0;
    // Readings asked for and the latest one taken in: an older reading that ends late is dropped.
    int readsAsked_ = 0;
    int readTaken_ = 0;
    int readsRunning_ = 0;
    int chartVersion_ = -1;
    int layoutStep_ = -1;

    // Kept through redraws: the bar, the scrolling body, the sync button and the chart.
    AccountSwitcher* switcher_ = nullptr;
    QHBoxLayout* barRow_ = nullptr;
    QPointer<QWidget> picture_;
    QWidget* ticketSlot_ = nullptr;
    QToolButton* bell_ = nullptr;
    RefreshArea* body_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    AnimatedIconButton* syncButton_ = nullptr;
    QPointer<SalesChart> chart_;
    // Made at each redraw.
    QPointer<QWidget> chartBox_;
    QPointer<QWidget> lists_;         // below the tiles or beside the body
    QPointer<QWidget> side_;
};
