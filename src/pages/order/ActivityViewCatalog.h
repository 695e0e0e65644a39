#pragma once

#include <QStringList>

#include "data/order/Catalog.h"
#include "kit/list/ListPage.h"

class MemoryListModel;

// The page of one catalogue: its title, its sell price and its items in order, each
// opening its product or SKU page, and the button to its editor. Every drawing reads the
// catalogue again, and so does a commit to the catalogues.
class ActivityViewCatalog : public ListPage {
    Q_OBJECT
public:
    explicit ActivityViewCatalog(qint64 catalogId, QWidget* parent = nullptr);

    qint64 catalogId() const { return catalogId_; }
    const QStringList& keys() const { return keys_; }


protected:
    bool denied() const override;
    void load() override;
    QList<QWidget*> header() override;

private:
    const qint64 catalogId_;
    Catalog_i catalog_;
    QStringList keys_;
    MemoryListModel* model_;
};
