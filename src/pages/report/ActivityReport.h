#pragma once

#include <QPointer>
#include <QScrollArea>

#include "data/report/StatementReport.h"
#include "kit/list/ListPage.h"

class MemoryListModel;
class MyDateView;

// The running statement of one person, staff member, product, SKU, service, store, fund or
// bank account: the period, the kind boxes, the table of the shown rows (each opening its
// document) and the menu with the summary, the settings and the goods summaries; the floating
// button exports the rows. The statement is read on a worker and again after a commit to a
// table it lists.
class ActivityReport : public ListPage {
    Q_OBJECT
public:
    explicit ActivityReport(const StatementParams& params, QWidget* parent = nullptr);

    using Activity::loading;
    const StatementReport& report() const { return report_; }
    // The line under the period control: the period's start, " تا " and its end.
    QString periodText() const;
    // The table's header line; nullptr while the empty state shows.
    QWidget* headerRow() const { return headerRow_; }
    QScrollArea* table() const { return table_; }

    void morePopup();
    void showSummury();
    void settingPopup();
    void generateArray();
    void showProductSummury(bool sold);

protected:
    bool denied() const override;
    void load() override;
    QList<QWidget*> header() override;
    QWidget* rowsView() override;
    bool isEmpty() const override;
    QWidget* emptyView() override;

private:
    void choosePeriod(int index);
    void calculate();
    QWidget* checkBoxes();
    QWidget* buildRow(int index);
    void openRow(const StatementReport::Struct& row);
    void openMenu(const StatementReport::Struct& row);
    void flipOrder();
    void shown();

    StatementReport report_;
    QString title_;
    QString toDateText_;
    MemoryListModel* model_;
    MyDateView* edtFrom_;
    MyDateView* edtTo_;
    QPointer<QWidget> headerRow_;
    QPointer<QScrollArea> table_;
};
