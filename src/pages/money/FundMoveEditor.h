#pragma once

#include "data/money/FundMoveSave.h"
#include "pages/record/RecordEditor.h"

class MyDateView;
class MyEditText;

// What tells the deposit form from the withdrawal form.
struct FundMoveTexts {
    QString table;       // the record's table, for the confirmation
    QString imagePrefix;
    QString addTitle;
    QString editTitle;
    QString ownLabel;    // the record's own fund
    QString priceLabel;  // followed by the currency
    QString pairLabel;   // the fund of the other half
    QString dateLabel;
};

// The entry page of one deposit or withdrawal, on which ActivityAddOrEditDeposit and
// ActivityAddOrEditWithdrawal stand: 0 adds one to the fund given, an edit takes the fund
// from the row. Choosing a second fund makes the record one half of a transfer between
// the two (FundMoveSave); a chosen fund is never cleared here.
class FundMoveEditor : public RecordEditor {
    Q_OBJECT
public:
    qint64 fund() const { return fund_; }
    qint64 pairFund() const { return pairFund_; }
    // The picker of the other half's fund, which never offers the record's own fund.
    void pickPairFund();
    void save() override;

protected:
    FundMoveEditor(qint64 id, qint64 fund, const FundMoveSave& saver, FundMoveTexts texts, QWidget* parent);

    bool denied() const override;
    QWidget* frame() override;

private:
    FundMove_i record() const;

    qint64 fund_;
    qint64 pairFund_ = 0;
    FundMoveSave saver_;
    FundMoveTexts texts_;
    MyEditText* own_;
    MyEditText* price_;
    MyEditText* pair_;
    MyDateView* date_;
    MyEditText* info_;
};
