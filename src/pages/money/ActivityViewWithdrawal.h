#pragma once

#include "pages/money/FundMoveView.h"

// The page of one withdrawal from a fund.
class ActivityViewWithdrawal : public FundMoveView {
    Q_OBJECT
public:
    explicit ActivityViewWithdrawal(qint64 id, QWidget* parent = nullptr);

    // What tells the withdrawal page and menu from their twins.
    static const FundMoveKind& kind();
};
