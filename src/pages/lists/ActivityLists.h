#pragma once

#include <QTimer>

#include "core/Period.h"
#include "data/lists/DocumentList.h"
#include "kit/list/RowsPage.h"

class MyDateView;

// The sales, buys, returns to suppliers, returns from customers, payments or receipts of
// the selected fiscal year, newest first: the period, the search, for sales the send-status
// boxes, and the rows, each opening its document's page or, by its more button or a right
// click, its menu. Read on a worker, again after commits to its table (also those made
// from a document's page or menu) and after a pull's sync run.
class ActivityLists : public RowsPage<DocumentRow> {
    Q_OBJECT
public:
    // `kind`: "sells", "buyes", "back_buy", "back_sell", "payes" or "recives".
    explicit ActivityLists(const QString& kind, QWidget* parent = nullptr);

    using Activity::loading;
    const DocumentKind& kind() const { return kind_; }
    const DocumentTexts& texts() const { return texts_; }
    const Period& period() const { return period_; }
    DocumentList::StatusFilter& statuses() { return statuses_; }

    void choosePeriod(int option);
    // Option 4: the two date fields as the bounds, or the message when they are reversed.
    void calculate_time();
    void filter();

    // The model's parts over the texts of a read and the send-status boxes, as the page holds them.
    static RowsModel<DocumentRow>::Parts parts(const DocumentTexts& texts, const DocumentList::StatusFilter& statuses);

protected:
    bool denied() const override;
    void load() override;
    QList<QWidget*> header() override;
    QWidget* buildRow(const DocumentRow& row) override;

private:
    ActivityLists(const DocumentKind& kind, QWidget* parent);

    QWidget* statusBoxes();
    void openRow(const DocumentRow& row);
    void openMenu(const DocumentRow& row);

    DocumentKind kind_;
    QString currency_;
    Period period_;
    DocumentList::StatusFilter statuses_;
    // Those of the rows the model holds, replaced with them at each read.
    DocumentTexts texts_;
    // Made when the range is first shown, holding today's date from then on.
    MyDateView* from_ = nullptr;
    MyDateView* to_ = nullptr;
    // The search runs once typing pauses.
    QTimer searchPause_;
};
