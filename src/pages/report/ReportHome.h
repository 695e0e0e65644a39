#pragma once

#include "kit/Activity.h"
#include "kit/NaviPages.h"

class MyDateView;
struct ReportSelection;
struct WaitOptions;

// The fifth tab of the main page, "گزارشات": a section and a period, the persons, products,
// services or cost groups that count, and the compute button; then the totals of the
// section, each row with a named report that opens as a list, a ranking or an export.
// The totals are computed on a worker over an in-memory copy of the account's data, after
// the flagged balances are brought up to date; a named report builds its rows on a worker
// over the account's file. The UI thread's connection is never touched.
class ReportHome : public Activity {
    Q_OBJECT
public:
    explicit ReportHome(const MainTabContext& context = {}, QWidget* parent = nullptr);

    int section() const { return section_; }
    int period() const { return period_; }
    const QString& periodLabel() const { return periodLabel_; }
    bool showResult() const { return showResult_; }
    bool isCalculating() const { return isCalculating_; }
    MyDateView* edtFrom() const { return edtFrom_; }
    MyDateView* edtTo() const { return edtTo_; }

    void setSection(int section);
    void setPeriod(int period);
    // The period's bounds into Report::period() and its label; a range ending before it
    // starts shows the message and gives false, every bound 0.
    bool calculate_time();
    // The compute button: the bounds, then the section's passes under the wait overlay.
    void calculate();
    // Builds the rows of the named report `key` and opens them as a list, or, with
    // isExcel, hands them to the export dialog; a ranking key opens its page.
    void execute(const QString& key, bool isExcel);
    void exportExcel(const QString& fileName);

protected:
    bool denied() const override;
    QWidget* deniedView() const override;
    QWidget* frame() override;

private:
    QWidget* controls();
    QWidget* getChk();
    QWidget* pickerButton(const QString& text, qsizetype count, std::function<void()> open);
    QWidget* getContent();
    void getReportData();
    void openSideMenu();
    void pickPersons();
    void pickProducts();
    void pickRecords(const QString& kind, QList<qint64> ReportSelection::* list);
    // The wait overlay over the page while work runs on a worker; done takes it away.
    void busy(const QString& text, const WaitOptions& options);
    void done();

    MainTabContext context_;
    int section_ = 0;
    int period_ = 0;
    QString periodLabel_;
    bool showResult_ = false;
    bool isCalculating_ = false;
    bool waiting_ = false;
    MyDateView* edtFrom_;
    MyDateView* edtTo_;
};
