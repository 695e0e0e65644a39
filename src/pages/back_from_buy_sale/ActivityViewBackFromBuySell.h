#pragma once

#include "data/invoice/BackBuySell.h"
#include "kit/Activity.h"

// Shows one saved return: its parties, date and texts, the table of its lines and the
// document panel. Each read recomputes the return's amount from its live lines; the page
// reads again whenever returns or their lines change.
class ActivityViewBackFromBuySell : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewBackFromBuySell(qint64 backBuySellId, QWidget* parent = nullptr);

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    QWidget* content(const BackBuySell_i& record);
    void removeItem();

    const qint64 id_;
    BackBuySell_i record_;
};
