#pragma once

#include "data/money/Cost.h"
#include "kit/Activity.h"

// The page of one cost: its title, amount, group, period, registration date and paying
// fund, under "view_cost". An identifier without a row shows empty values.
class ActivityViewCost : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewCost(qint64 costId, QWidget* parent = nullptr);

    qint64 costId() const { return costId_; }

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    qint64 costId_;
    Cost_i cost_;
};
