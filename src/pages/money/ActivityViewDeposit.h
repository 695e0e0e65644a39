#pragma once

#include <functional>

#include "data/money/Deposit.h"
#include "pages/money/FundMoveView.h"

// The page of one deposit into a fund.
class ActivityViewDeposit : public FundMoveView {
    Q_OBJECT
public:
    explicit ActivityViewDeposit(qint64 id, QWidget* parent = nullptr);

    // The deposit's row menu wherever deposits are listed: onChange runs when its form
    // closes, onRemoved once it was removed (with its transfer half).
    static void openBottomSheet(QWidget* context, const Deposit_i& deposit, std::function<void()> onChange,
                                std::function<void()> onRemoved);
};
