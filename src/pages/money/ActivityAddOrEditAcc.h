#pragma once

#include "pages/money/FundAccEditor.h"

// The entry page of one bank account: 0 adds one.
class ActivityAddOrEditAcc : public FundAccEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditAcc(qint64 id, QWidget* parent = nullptr);
};
