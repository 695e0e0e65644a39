#pragma once

#include <functional>

#include "data/product/Store.h"
#include "kit/Activity.h"

// The page of one store: its name, phone, address and information, and the way to its
// stock statement; its row menu makes it the default store.
class ActivityViewStore : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewStore(qint64 storeId, QWidget* parent = nullptr);

    qint64 storeId() const { return storeId_; }

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    qint64 storeId_;
    Store_i store_;
};
