#pragma once

#include <QList>

#include "data/product/InvoiceCost.h"
#include "kit/list/ListPage.h"

class MemoryListModel;

// The live invoice costs with their prices, under a line that tells what they are for: a
// tap opens one's page, the menu button or a right click its row menu, and the add button
// the form of a new one; pulling the list down syncs. Every user sees every invoice cost.
class ActivityListInvoiceCost : public ListPage {
    Q_OBJECT
public:
    explicit ActivityListInvoiceCost(QWidget* parent = nullptr);

    const QList<InvoiceCost_i>& arrayAll() const { return arrayAll_; }
    const QList<InvoiceCost_i>& arrayToShow() const { return shown_; }
    // Applies the search text to the shown list in place and draws it: rows that still
    // match keep their places, newly matching ones go to the end.
    void filter();

protected:
    void load() override;
    QList<QWidget*> header() override;
    bool isEmpty() const override { return shown_.isEmpty(); }

private:
    void select();
    QWidget* rowWidget(int index);

    QList<InvoiceCost_i> arrayAll_;
    QList<InvoiceCost_i> shown_;
    MemoryListModel* model_;
};
