#pragma once

#include <QList>

#include "data/product/Store.h"
#include "kit/list/RowsPage.h"

// The live stores, the default one marked: a tap opens a store's page, the menu button or
// a right click its row menu, and the add button the form of a new store. Staff at the
// own-rows level of view_store see only the stores they added.
class ActivityStoreList : public RowsPage<Store_i> {
    Q_OBJECT
public:
    static inline const QString kDefaultMark = QStringLiteral(" (انبار پیش فرض) ");

    explicit ActivityStoreList(QWidget* parent = nullptr);

    // The title a store's row shows.
    QString rowTitle(const Store_i& store) const;

protected:
    bool denied() const override;
    void load() override;
    QWidget* buildRow(const Store_i& store) override;

private:
    qint64 defStore_ = 0;
};
