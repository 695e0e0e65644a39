#pragma once

#include <QList>
#include <QString>

#include "core/Period.h"
#include "data/order/OrderList.h"
#include "kit/list/RowsPage.h"

class MyDateView;

// The orders, newest first: the period, the search (the buyer's name too, though a row
// does not show it), the rows, each opening its order's page, or by its menu button or a
// right click its row menu, and "سفارش جدید" leading to the entry page. Staff at the
// own-rows level of view_order see only the orders they took. A commit to `orderr` (a sync
// too) and a pull's sync run read the list again.
class ActivityOrderList : public RowsPage<OrderRow> {
    Q_OBJECT
public:
    static inline const QString kClassName = QStringLiteral("ActivityOrderList");

    explicit ActivityOrderList(QWidget* parent = nullptr);

    const Period& period() const { return rowsModel()->period(); }
    const QString& periodLabel() const { return label_; }
    MyDateView* fromField() const { return from_; }
    MyDateView* toField() const { return to_; }

    void choosePeriod(int option);
    // The bounds of the chosen period; for the range, its two fields, or the message when
    // they are reversed.
    void calculate_time();

protected:
    bool denied() const override;
    void load() override;
    QList<QWidget*> header() override;
    QWidget* buildRow(const OrderRow& order) override;

private:
    void openMenu(qint64 id);
    void addOrder();
    void pickRange();
    MyDateView* rangeField(const QString& label);

    QString label_;
    MyDateView* from_ = nullptr;
    MyDateView* to_ = nullptr;
};
