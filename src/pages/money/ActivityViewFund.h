#pragma once

#include <functional>

#include "pages/money/FundAccView.h"

// The page of one cash fund.
class ActivityViewFund : public FundAccView {
    Q_OBJECT
public:
    explicit ActivityViewFund(qint64 id, QWidget* parent = nullptr);

    // The fund's row menu wherever the fund is listed; making it the default calls nothing.
    static void openBottomSheet(QWidget* context, const FundAcc_i& fund, std::function<void()> onChange,
                                std::function<void()> onRemoved);
};
