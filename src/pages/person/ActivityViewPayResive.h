#pragma once

#include "data/person/Pay_Recive.h"
#include "kit/Activity.h"

// One payment or receipt: its parties, amount, fund, method, date, invoice and
// description, with its row menu (PayReciveMenu). Read again whenever payments change.
class ActivityViewPayResive : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewPayResive(qint64 id, QWidget* parent = nullptr);

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    void removeItem();

    qint64 id_;
    Pay_Recive_i record_;
};
