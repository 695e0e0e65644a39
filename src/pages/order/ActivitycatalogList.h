#pragma once

#include <QList>

#include "data/order/Catalog.h"
#include "kit/list/RowsPage.h"

// The catalogues, newest first, with their item counts and online state: a tap opens a
// catalogue's page, the menu button or a right click its row menu, and "کاتالوگ جدید" its
// editor. Staff at the own-rows level of view_order see only the catalogues they added.
// The search narrows the loaded rows; a commit to `catalog` (a sync too) reads them again.
class ActivitycatalogList : public RowsPage<Catalog_i> {
    Q_OBJECT
public:
    static inline const QString kClassName = QStringLiteral("ActivitycatalogList");

    explicit ActivitycatalogList(QWidget* parent = nullptr);


protected:
    bool denied() const override;
    void load() override;
    QList<QWidget*> header() override;
    QWidget* buildRow(const Catalog_i& catalog) override;

private:
    void openMenu(qint64 id);
};
