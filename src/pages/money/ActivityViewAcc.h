#pragma once

#include <functional>

#include "pages/money/FundAccView.h"

// The page of one bank account.
class ActivityViewAcc : public FundAccView {
    Q_OBJECT
public:
    explicit ActivityViewAcc(qint64 id, QWidget* parent = nullptr);

    // The account's row menu wherever the account is listed; making it the default calls onChange.
    static void openBottomSheet(const FundAcc_i& account, QWidget* context, std::function<void()> onChange,
                                std::function<void()> onRemoved);
};
