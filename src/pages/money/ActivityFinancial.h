#pragma once

#include <QList>
#include <QString>

#include <memory>

#include "data/money/FinanceCells.h"
#include "data/money/FinanceList.h"
#include "kit/NaviPages.h"
#include "kit/list/RowsPage.h"

class FinanceFilterButton;

// The finance tab of the main page: one of four segments (costs, cheques, cash funds,
// bank accounts) at a time, each under its own right, sorted by its stored sort, searched
// and, for costs and cheques, filtered by cost groups or cheque kinds; the totals, the
// cheque summary and the button that adds a record of the segment.
class ActivityFinancial : public RowsPage<FinanceRow> {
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

    const QList<qint64>& selectedCostGroup() const { return groups_; }
    const QList<qint64>& selectedChequeKinds() const { return kinds_; }
    const QString& totals() const { return totals_; }
    // The texts of the rows of the latest read.
    const FinanceCells& cells() const { return *cells_; }
    QAbstractButton* groupFilterButton() const;
    using Activity::loading;

protected:
    void load() override;
    QList<QWidget*> header() override;
    QWidget* rowsView() override;
    bool isEmpty() const override;
    QWidget* buildRow(const FinanceRow& record) override;

private:
    ActivityFinancial(const MainTabContext& context, FinanceFilterButton* filterButton, QWidget* parent);

    int right() const;
    QWidget* tags();
    // The totals of the rows shown, and the page drawn again.
    void showTotals();
    void openRecord(const FinanceRow& record);
    void openMenu(const FinanceRow& record);
    void openSideMenu();
    void removeChoice(qint64 value);

    MainTabContext context_;
    FinanceSegment segment_ = FinanceSegment::Costs;
    QList<qint64> groups_;
    QList<qint64> kinds_;
    QString totals_;
    std::shared_ptr<const FinanceCells> cells_ = std::make_shared<FinanceCells>();
    qint64 defaultFund_ = 1;
    QString currency_;
    FinanceFilterButton* filter_;
};
