#pragma once

#include "pages/money/FundAccView.h"

// The page of one bank account.
class ActivityViewAcc : public FundAccView {
    Q_OBJECT
public:
    explicit ActivityViewAcc(qint64 id, QWidget* parent = nullptr);
};
