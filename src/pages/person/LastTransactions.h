#pragma once

class QWidget;

// The administrators' panel beside the persons list: the business's five newest sales,
// buys, receipts and payments over all years, each opening its page, receipts and
// payments also their row menu.
class LastTransactions {
public:
    static constexpr int kWidth = 200;
    static constexpr int kRows = 5;

    // The rows' menus open over `context`.
    static QWidget* build(QWidget* context);
};
