#pragma once

#include <functional>

#include "data/money/FundMoveSave.h"
#include "kit/Activity.h"
#include "kit/NaviPages.h"

// What tells the deposit page from the withdrawal page.
struct FundMoveKind {
    FundMoveSave saver;
    FundMoveSide own;
    FundMoveSide other;
    QString (*reason)(qint64 id);
    // The role of the record's form: (identifier, fund); an edit takes the fund from the row.
    std::function<QWidget*(qint64 id, qint64 fund)> NaviPages::*form;
    QString title;                              // of the page and of its section
    QString fundLabel;
    QString priceLabel;
    QString dateLabel;
    QString reasonLabel;
    bool boldInfo = false;
    QString what;                               // "واریزی" or "برداشت", in the removal's texts
};

// The page of one deposit or withdrawal, on which ActivityViewDeposit and
// ActivityViewWithdrawal stand: its fund (a tap opens the fund's page), amount, date,
// reason (a tap opens the payment or receipt, the cheque or the other half of a transfer
// it came from) and description, its form and its row menu (FundMoveMenu).
class FundMoveView : public Activity {
    Q_OBJECT
public:
    qint64 id() const { return id_; }
    const FundMove_i& record() const { return move_; }
    // Opens the page of what the live record came from; a cost, a removed record or a
    // record made by hand opens nothing.
    void openOrigin() const;

protected:
    FundMoveView(qint64 id, const FundMoveKind& kind, QWidget* parent);

    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    QWidget* section();

    qint64 id_;
    const FundMoveKind& kind_;
    FundMove_i move_;
    QString reason_;
};
