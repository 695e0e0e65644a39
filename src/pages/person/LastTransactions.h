#pragma once

#include <functional>

class QWidget;

// The administrators' panel beside the persons list: the business's five newest sales,
// buys, receipts and payments over all years, each opening its page, receipts and
// payments also their row menu.
class LastTransactions {
public:
    static constexpr int kWidth = 200;
    static constexpr int kRows = 5;

    // `reload` is the list's own: run after an invoice page closes or a row menu acts.
    static QWidget* build(QWidget* context, std::function<void()> reload);
};
