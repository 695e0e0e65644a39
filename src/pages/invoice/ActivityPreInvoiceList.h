#pragma once

#include "kit/Activity.h"

class CircularButton;
class LazyQueryModel;
class MyList;
class QStackedWidget;

// The saved pre-invoices, of every person or of one, newest first: a tap opens one for
// editing, its menu turns it into a sale, edits or removes it, and the plus button starts a
// new one (for the listed person). The party names come joined in the list's query.
class ActivityPreInvoiceList : public Activity {
    Q_OBJECT
public:
    // personId 0: of every person.
    explicit ActivityPreInvoiceList(qint64 personId = 0, QWidget* parent = nullptr);

    void loadData();
    // The actions sheet of one listed pre-invoice.
    void openBottomSheet(qint64 preInvoiceId);
    void onResume() override;

    MyList* list() const { return list_; }
    LazyQueryModel* model() const { return model_; }
    CircularButton* addButton() const { return add_; }
    // The list is shown; false: the empty-list view.
    bool showsList() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildRow(int index);
    void showBody();
    void openEntry(qint64 preInvoiceId, qint64 personId);
    void convertToSale(qint64 preInvoiceId);
    void askRemove(qint64 preInvoiceId);

    const qint64 personId_;
    LazyQueryModel* model_;
    MyList* list_;
    QStackedWidget* body_;
    QWidget* empty_;
    CircularButton* add_;
};
