#pragma once

#include "pages/money/FundAccView.h"

// The page of one cash fund.
class ActivityViewFund : public FundAccView {
    Q_OBJECT
public:
    explicit ActivityViewFund(qint64 id, QWidget* parent = nullptr);
};
