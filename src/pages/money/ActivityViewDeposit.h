#pragma once

#include "pages/money/FundMoveView.h"

// The page of one deposit into a fund.
class ActivityViewDeposit : public FundMoveView {
    Q_OBJECT
public:
    explicit ActivityViewDeposit(qint64 id, QWidget* parent = nullptr);

    // What tells the deposit page and menu from their twins.
    static const FundMoveKind& kind();
};
