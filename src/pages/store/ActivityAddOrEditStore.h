#pragma once

#include "pages/record/RecordEditor.h"

// The form of one store: its name, phone, address and information; 0 adds a store, which
// is then confirmed with a way to its page. Any user may add and edit stores.
class ActivityAddOrEditStore : public RecordEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditStore(qint64 storeId, QWidget* parent = nullptr);

    void save() override;

protected:
    QWidget* frame() override;
};
