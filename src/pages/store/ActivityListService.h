#pragma once

#include <QList>

#include "data/product/Service.h"
#include "kit/list/ListPage.h"

class MemoryListModel;

// The live services with their prices, searched by score: a tap opens a service's page,
// the menu button or a right click its row menu, and the add button the form of a new
// service; pulling the list down syncs. Staff at the own-rows level of view_service see
// only the services they added.
class ActivityListService : public ListPage {
    Q_OBJECT
public:
    explicit ActivityListService(QWidget* parent = nullptr);

    const QList<Service_i>& arrayAll() const { return arrayAll_; }
    const QList<Service_i>& arrayToShow() const { return shown_; }
    // Applies the search text to the loaded services and draws them.
    void filter();

protected:
    bool denied() const override;
    void load() override;
    bool isEmpty() const override { return shown_.isEmpty(); }

private:
    void select();
    QWidget* rowWidget(int index);

    // Read once, when the page opens.
    const int level_;
    QList<Service_i> arrayAll_;
    QList<Service_i> shown_;
    MemoryListModel* model_;
};
