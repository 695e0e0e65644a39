#pragma once

#include "data/money/Cost.h"
#include "pages/record/RecordEditor.h"

class MyDateView;
class MyEditText;

// The entry page of one cost: 0 adds one, paid from the default fund unless another is
// chosen. Paying is a withdrawal from the fund (CostSave); a fund holding less than the
// cost is asked about once, and the user may save anyway.
class ActivityAddOrEditCost : public RecordEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditCost(qint64 id, QWidget* parent = nullptr);

    qint64 group() const { return group_; }
    qint64 fund() const { return fund_; }
    void pickGroup();
    void pickFund();
    void save() override;

protected:
    bool denied() const override;
    QWidget* frame() override;

private:
    Cost_i record() const;

    qint64 group_ = 0;
    qint64 fund_ = 0;
    // Cleared once the user chose to save whatever the fund holds.
    bool askBalance_ = true;
    MyEditText* name_;
    MyEditText* groupField_;
    MyEditText* price_;
    MyEditText* fundField_;
    MyDateView* from_;
    MyDateView* to_;
    MyDateView* date_;
    MyEditText* info_;
};
