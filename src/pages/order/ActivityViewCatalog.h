#pragma once

#include <QStringList>

#include <functional>

#include "data/order/Catalog.h"
#include "kit/list/ListPage.h"

class MemoryListModel;

// The page of one catalogue: its title, its sell price and its items in order, each
// opening its product or SKU page, and the button to its editor. Every drawing reads the
// catalogue again. Also the catalogue's row menu and its online link.
class ActivityViewCatalog : public ListPage {
    Q_OBJECT
public:
    explicit ActivityViewCatalog(qint64 catalogId, QWidget* parent = nullptr);

    qint64 catalogId() const { return catalogId_; }
    const QStringList& keys() const { return keys_; }

    // The row menu of a catalogue: online link, the online switch, view, edit, remove.
    // onChange runs after a page opened from it closes and after the switch; onRemoved
    // after a removal.
    static void openBottomSheet(QWidget* context, const Catalog_i& catalog, std::function<void()> onChange,
                                std::function<void()> onRemoved);
    static void getCatalogLink(QWidget* context, qint64 catalogId);

protected:
    bool denied() const override;
    void load() override;
    QList<QWidget*> header() override;

private:
    void edit();
    static void switchOnline(QWidget* context, const Catalog_i& catalog, std::function<void()> onChange,
                             std::function<void()> onRemoved);
    static void askRemove(const Catalog_i& catalog, std::function<void()> onRemoved);

    const qint64 catalogId_;
    Catalog_i catalog_;
    QStringList keys_;
    MemoryListModel* model_;
};
