#pragma once

#include <QList>

#include "data/order/Catalog.h"
#include "kit/list/ListPage.h"

class MemoryListModel;

// The catalogues, newest first, with their item counts and online state: a tap opens a
// catalogue's page, the menu button or a right click its row menu, and "کاتالوگ جدید" its
// editor. Staff at the own-rows level of view_order see only the catalogues they added.
// The search narrows the loaded rows; a commit to `catalog` (a sync too) reads them again.
class ActivitycatalogList : public ListPage {
    Q_OBJECT
public:
    static inline const QString kClassName = QStringLiteral("ActivitycatalogList");

    explicit ActivitycatalogList(QWidget* parent = nullptr);

    const QList<Catalog_i>& arrayAll() const { return all_; }
    const QList<Catalog_i>& arrayToShow() const { return shown_; }
    void filter();

protected:
    bool denied() const override;
    void load() override;
    QList<QWidget*> header() override;
    bool isEmpty() const override { return shown_.isEmpty(); }

private:
    QWidget* row(int index);
    void openMenu(qint64 id);
    void showRows();

    QList<Catalog_i> all_;
    QList<Catalog_i> shown_;
    MemoryListModel* model_;
};
