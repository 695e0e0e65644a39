#pragma once

#include <functional>

#include "data/product/Service.h"
#include "kit/Activity.h"

// The page of one service: its data, and how much of it was received and given over
// every fiscal year; its row menu opens the statement, the form and the removal.
class ActivityViewService : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewService(qint64 serviceId, QWidget* parent = nullptr);

    qint64 serviceId() const { return serviceId_; }
    const ServiceTotals& totals() const { return totals_; }

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    QWidget* infoSection() const;
    QWidget* loadSummary() const;

    qint64 serviceId_;
    Service_i service_;
    ServiceTotals totals_;
};
