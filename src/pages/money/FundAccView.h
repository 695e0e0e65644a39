#pragma once

#include "data/money/FundAcc.h"
#include "kit/Activity.h"

// The page of one cash fund or bank account (FundAcc::TYPE_FUND or TYPE_ACC), on which
// ActivityViewFund and ActivityViewAcc stand: its details, its totals of the selected
// year (recomputed as the page opens) with the balance, the way to its statement, its
// form and its row menu.
class FundAccView : public Activity {
    Q_OBJECT
public:
    qint64 id() const { return id_; }
    const FundAcc_i& record() const { return fund_; }

protected:
    FundAccView(qint64 id, qint64 type, QWidget* parent);

    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    bool isAccount() const { return type_ == FundAcc::TYPE_ACC; }
    QWidget* details() const;
    QWidget* totals() const;

    qint64 id_;
    qint64 type_;
    FundAcc_i fund_;
};
