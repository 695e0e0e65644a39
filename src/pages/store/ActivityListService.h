#pragma once

#include <QList>

#include "data/product/Service.h"
#include "kit/list/RowsPage.h"

// The live services with their prices, searched by score: a tap opens a service's page,
// the menu button or a right click its row menu, and the add button the form of a new
// service; pulling the list down syncs. Staff at the own-rows level of view_service see
// only the services they added.
class ActivityListService : public RowsPage<Service_i> {
    Q_OBJECT
public:
    explicit ActivityListService(QWidget* parent = nullptr);

protected:
    bool denied() const override;
    void load() override;
    QWidget* buildRow(const Service_i& service) override;

private:
    // Read once, when the page opens.
    const int level_;
};
