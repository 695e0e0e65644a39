#pragma once

#include <functional>

#include "data/money/Withdrawal.h"
#include "pages/money/FundMoveView.h"

// The page of one withdrawal from a fund.
class ActivityViewWithdrawal : public FundMoveView {
    Q_OBJECT
public:
    explicit ActivityViewWithdrawal(qint64 id, QWidget* parent = nullptr);

    // The withdrawal's row menu wherever withdrawals are listed: onChange runs when its
    // form closes, onRemoved once it was removed (with its transfer half).
    static void openBottomSheet(QWidget* context, std::function<void()> onChange, std::function<void()> onRemoved,
                                const Withdrawal_i& withdrawal);
};
