#pragma once

#include <QList>

#include "data/product/Store.h"
#include "kit/list/ListPage.h"

class MemoryListModel;

// The live stores, the default one marked: a tap opens a store's page, the menu button or
// a right click its row menu, and the add button the form of a new store. Staff at the
// own-rows level of view_store see only the stores they added.
class ActivityStoreList : public ListPage {
    Q_OBJECT
public:
    static inline const QString kDefaultMark = QStringLiteral(" (انبار پیش فرض) ");

    explicit ActivityStoreList(QWidget* parent = nullptr);

    const QList<Store_i>& arrayAll() const { return arrayAll_; }
    // The title a store's row shows.
    QString rowTitle(const Store_i& store) const;

protected:
    bool denied() const override;
    void load() override;

private:
    QWidget* rowWidget(int index);

    QList<Store_i> arrayAll_;
    qint64 defStore_ = 0;
    MemoryListModel* model_;
};
