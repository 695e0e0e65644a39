#pragma once

#include <functional>

class QWidget;

// The dashboard's quick-entry keys.
struct DashboardKeyActions {
    std::function<void()> newSale;     // F3
    std::function<void()> newBuy;      // F4
    std::function<void()> newReceipt;  // F5
    std::function<void()> newPayment;  // F6
};

// Binds F3 to F6 on the dashboard page, active while the page or a child has the focus;
// a key held down fires once.
class DashboardKeys {
public:
    static void bind(QWidget* page, const DashboardKeyActions& actions);
};
