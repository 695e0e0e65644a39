#pragma once

#include "data/money/FundAcc.h"
#include "pages/record/RecordEditor.h"

// The entry page of one cash fund or bank account (FundAcc::TYPE_FUND or TYPE_ACC), on
// which ActivityAddOrEditFund and ActivityAddOrEditAcc stand: 0 adds one, whose opening
// balance becomes its first deposit; an edit rewrites the texts only. Its fields are named
// as the form keeps them: "edtName", "edtOwner", "edtAccNumber", "edtCardNumber",
// "edtShaba", "edtBranch" (accounts), "edtFirstBalance" (new only) and "edtInfo".
class FundAccEditor : public RecordEditor {
    Q_OBJECT
public:
    void save() override;

protected:
    FundAccEditor(qint64 id, qint64 type, QWidget* parent);

    bool denied() const override;
    QWidget* frame() override;

private:
    bool isAccount() const { return type_ == FundAcc::TYPE_ACC; }
    FundAcc_i record() const;

    qint64 type_;
    QList<QWidget*> fields_;  // top to bottom
};
