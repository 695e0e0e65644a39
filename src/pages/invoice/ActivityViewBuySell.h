#pragma once

#include <functional>
#include <optional>

#include "data/invoice/Buy_Sell.h"
#include "kit/Activity.h"

// One saved purchase or sale: its parties and totals, its sending state on a sale, the
// profit an administrator sees, its lines, and the invoice's row menu. It reads again after
// commits to the invoice, its lines, payments and cheques, and the persons.
class ActivityViewBuySell : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewBuySell(qint64 buySellId, QWidget* parent = nullptr);

    // The invoice's payments and cheques in a list dialog.
    static void showPaymentDetails(qint64 buySellId);

    const Buy_Sell_i& invoice() const { return invoice_; }
    double chequeSum() const { return chequeSum_; }
    double remaining() const { return remaining_; }
    QString remainingText() const { return remainingText_; }
    std::optional<double> benefit() const { return benefit_; }

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    QWidget* summary();
    QWidget* sendStatus();
    QWidget* bottomCenter();
    void edit();

    const qint64 buySellId_;
    const bool isBuy_;
    Buy_Sell_i invoice_;
    double chequeSum_ = 0;
    double remaining_ = 0;
    QString remainingText_;
    std::optional<double> benefit_;
};
