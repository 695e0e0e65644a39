#pragma once

#include <QList>
#include <QString>

#include "kit/list/RowsPage.h"

struct HttpReply;

// A sale of the online shop as the server records it.
struct OnlineSale {
    qint64 buy_sell_id = 0;
    double amount = 0;
    QString pay_code;  // empty: not paid online
    QString date;      // Jalali, as shown
    QString info;
    int at = 0;        // its place in the server's list
};

// The sales of the online shop as the server records them: amount, whether it was paid
// online, the server's description and the date; a row tied to a local sale opens it.
// Read when the page opens and when the list is pulled down; nothing is kept on the
// device. No right of its own guards it.
class ActivityOnlineSellList : public RowsPage<OnlineSale> {
    Q_OBJECT
public:
    using Sale = OnlineSale;

    explicit ActivityOnlineSellList(QWidget* parent = nullptr);

    bool loaded() const { return loaded_; }
    const QList<Sale>& sales() const { return arrayAll(); }
    // The rows shown, as indexes of sales(), in the order shown.
    QList<int> shown() const;

    // The amount as the search reads it: a decimal text that always has its point (1500.0).
    static QString decimalText(double amount);

protected:
    void load() override;
    QWidget* frame() override;
    // The nothing-found view only when the server listed nothing.
    bool isEmpty() const override { return arrayAll().isEmpty(); }
    QWidget* buildRow(const Sale& sale) override;

private:
    void onSales(const HttpReply& reply);

    bool loaded_ = false;
};
