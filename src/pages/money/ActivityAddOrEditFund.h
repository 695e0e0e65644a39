#pragma once

#include "pages/money/FundAccEditor.h"

// The entry page of one cash fund: 0 adds one.
class ActivityAddOrEditFund : public FundAccEditor {
    Q_OBJECT
public:
    explicit ActivityAddOrEditFund(qint64 id, QWidget* parent = nullptr);
};
