#pragma once

#include "kit/list/ListPage.h"

class LazyQueryModel;
struct InOut_i;

// The transfers between stores of a product, or of one SKU of it, of every fiscal year,
// newest first; the store names come joined in the list's query, which reads again by
// itself after a commit to its tables. A tap opens a transfer's page, the menu button or a
// right click its row menu, and the add button the form of a new transfer. Staff at the
// own-rows level of view_input see only the transfers they inserted.
class ActivityTransferList : public ListPage {
    Q_OBJECT
public:
    // skuId 0: the transfers of every SKU of the product.
    ActivityTransferList(qint64 productId, qint64 skuId, QWidget* parent = nullptr);

    LazyQueryModel* model() const { return model_; }
    // The lines a listed transfer shows.
    QString rowText(int index) const;

protected:
    bool denied() const override;
    void load() override;

private:
    InOut_i rowAt(int index) const;
    QWidget* buildRow(int index);

    const qint64 productId_;
    const qint64 skuId_;
    const QString unit_;
    const QString subUnit_;
    LazyQueryModel* model_;
};
