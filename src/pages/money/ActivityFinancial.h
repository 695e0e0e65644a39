#pragma once

#include <QList>
#include <QString>

#include "data/money/FinanceList.h"
#include "kit/NaviPages.h"
#include "kit/list/ListPage.h"

class FinanceFilterButton;
class MemoryListModel;

// The finance tab of the main page: one of four segments (costs, cheques, cash funds,
// bank accounts) at a time, each under its own right, sorted by its stored sort, searched
// and, for costs and cheques, filtered by cost groups or cheque kinds; the totals, the
// cheque summary and the button that adds a record of the segment.
class ActivityFinancial : public ListPage {
    Q_OBJECT
public:
    static inline const QString kClassName = QStringLiteral("ActivityFinancial");

    explicit ActivityFinancial(const MainTabContext& context, QWidget* parent = nullptr);

    FinanceSegment segment() const { return segment_; }
    void selectSegment(FinanceSegment segment);
    void filter();
    void openSortDialog();
    void openFilter();
    void addRecord();
    void viewChequeSummury();

    const QList<FinanceRow>& arrayAll() const { return all_; }
    const QList<FinanceRow>& arrayToShow() const { return shown_; }
    const QList<qint64>& selectedCostGroup() const { return groups_; }
    const QList<qint64>& selectedChequeKinds() const { return kinds_; }
    const QString& totals() const { return totals_; }
    QAbstractButton* groupFilterButton() const;
    using Activity::loading;

protected:
    void load() override;
    QList<QWidget*> header() override;
    QWidget* rowsView() override;
    bool isEmpty() const override;

private:
    ActivityFinancial(const MainTabContext& context, FinanceFilterButton* filterButton, QWidget* parent);

    int right() const;
    QWidget* tags();
    QWidget* row(int index);
    void openRecord(const FinanceRow& record);
    void openMenu(const FinanceRow& record);
    void openSideMenu();
    void removeChoice(qint64 value);

    MainTabContext context_;
    FinanceSegment segment_ = FinanceSegment::Costs;
    QList<FinanceRow> all_;
    QList<FinanceRow> shown_;
    QList<qint64> groups_;
    QList<qint64> kinds_;
    QString totals_;
    qint64 defaultFund_ = 1;
    QString currency_;
    MemoryListModel* model_;
    FinanceFilterButton* filter_;
};
