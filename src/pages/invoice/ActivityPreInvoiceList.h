#pragma once

#include "kit/list/ListPage.h"

class LazyQueryModel;

// The saved pre-invoices, of every person or of one, newest first: a tap opens one for
// editing, its menu turns it into a sale, prints, edits or removes it, and the plus button
// starts a new one (for the listed person). The party names come joined in the list's query,
// which reads again by itself after a commit to its tables.
class ActivityPreInvoiceList : public ListPage {
    Q_OBJECT
public:
    // personId 0: of every person.
    explicit ActivityPreInvoiceList(qint64 personId = 0, QWidget* parent = nullptr);

    LazyQueryModel* model() const { return model_; }
    // The list is shown; false: the empty-list view.
    bool showsList() const;

protected:
    void load() override;
    QList<QWidget*> header() override;

private:
    QWidget* buildRow(int index);

    const qint64 personId_;
    LazyQueryModel* model_;
};
