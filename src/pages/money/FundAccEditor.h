#pragma once

#include "data/money/FundAcc.h"
#include "kit/Activity.h"
#include "kit/PageForm.h"

class MyImageView;

// The entry page of one cash fund or bank account (FundAcc::TYPE_FUND or TYPE_ACC), on
// which ActivityAddOrEditFund and ActivityAddOrEditAcc stand: 0 adds one, whose opening
// balance becomes its first deposit; an edit rewrites the texts only. Its fields are named
// as the form keeps them: "edtName", "edtOwner", "edtAccNumber", "edtCardNumber",
// "edtShaba", "edtBranch" (accounts), "edtFirstBalance" (new only) and "edtInfo".
class FundAccEditor : public Activity {
    Q_OBJECT
public:
    qint64 id() const { return id_; }
    void save();

protected:
    FundAccEditor(qint64 id, qint64 type, QWidget* parent);

    bool denied() const override;
    QWidget* frame() override;

private:
    bool isAccount() const { return type_ == FundAcc::TYPE_ACC; }
    FundAcc_i record() const;
    void close();

    qint64 id_;
    qint64 type_;
    bool edit_;
    PageForm form_;
    QList<QWidget*> fields_;  // top to bottom
    MyImageView* img_;
};
