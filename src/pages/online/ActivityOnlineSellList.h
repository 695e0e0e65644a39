#pragma once

#include <QList>
#include <QString>

#include "kit/list/ListPage.h"

class MemoryListModel;
struct HttpReply;

// The sales of the online shop as the server records them: amount, whether it was paid
// online, the server's description and the date; a row tied to a local sale opens it.
// Read when the page opens and when the list is pulled down; nothing is kept on the
// device. No right of its own guards it.
class ActivityOnlineSellList : public ListPage {
    Q_OBJECT
public:
    struct Sale {
        qint64 buy_sell_id = 0;
        double amount = 0;
        QString pay_code;  // empty: not paid online
        QString date;      // Jalali, as shown
        QString info;
    };

    explicit ActivityOnlineSellList(QWidget* parent = nullptr);

    bool loaded() const { return loaded_; }
    const QList<Sale>& sales() const { return rows_; }
    // The rows shown, as indexes of sales(), in the order shown.
    const QList<int>& shown() const { return shown_; }

    // The amount as the search reads it: a decimal text that always has its point (1500.0).
    static QString decimalText(double amount);
    // Keeps the rows shown that hold the search text, appending newly matching ones.
    void filter();
    // Opens the sale of a shown row when it has one.
    void open(int index);

protected:
    void load() override;
    QWidget* frame() override;
    // The nothing-found view only when the server listed nothing.
    bool isEmpty() const override { return rows_.isEmpty(); }

private:
    QWidget* row(int index);
    void onSales(const HttpReply& reply);

    bool loaded_ = false;
    QList<Sale> rows_;
    QList<int> shown_;
    MemoryListModel* model_;
};
