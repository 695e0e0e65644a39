#pragma once

#include <QList>
#include <QString>

#include "kit/list/RowsPage.h"

// One archived product or SKU as the archive lists it.
struct ArchiveItem {
    qint64 product_id{};  // a SKU's: its product's
    qint64 sku_id{};      // 0 for a product
    QString name{};
    int type{};           // 0 raw material, 1 made product; SKUs read as 0
    bool variants{};      // a product with variants
};

// The archived products and SKUs: listed, searched by name, opened, taken out of the
// archive one by one, and more archived through the product picker.
class ActivityArchiveProduct : public RowsPage<ArchiveItem> {
    Q_OBJECT
public:
    explicit ActivityArchiveProduct(QWidget* parent = nullptr);

    // The archived items the user may see: products, then SKUs, in the shared sort.
    static QList<ArchiveItem> loadItems(int sort, int level, const QString& user);
    // Moves the items of these product keys into (true) or out of the archive as the
    // user's change; an item whose product the user may not edit is skipped with the
    // no-permission message. The number written.
    static int setArchive(const QStringList& keys, bool archive);

    void archiveMore();
    void askUnarchive(const ArchiveItem& item);

    using Activity::loading;
    const QList<ArchiveItem>& loaded() const { return arrayAll(); }
    const QList<ArchiveItem>& shown() const { return arrayToShow(); }

protected:
    bool denied() const override { return level_ == 0; }
    // The bar stays above the no-permission view.
    QWidget* deniedView() const override;
    // Reads the archived items on a worker; the page fills when they are back.
    void load() override;
    QList<QWidget*> header() override;
    QWidget* buildRow(const ArchiveItem& item) override;

private:
    void open(const ArchiveItem& item);

    int level_;
};
