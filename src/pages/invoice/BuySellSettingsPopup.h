#pragma once

#include <QString>

#include <functional>

struct BuySellSettingsOptions {
    bool buy = false;
    int screenWidth = 0;                 // the page's width: the quick-panel switch needs 700
    std::function<void()> onPanelChanged{};  // the page redraws with or without its panel
};

// The settings dialogs of the buy/sell page, purchase or sale: per-user device
// preferences for the next invoices (catalogue prices after saving, the default buyer and
// sell price of a sale) and the device's quick-panel switch.
class BuySellSettingsPopup {
public:
    static void open(const BuySellSettingsOptions& options);

    // The preference names, each the logged-in user name followed by its suffix.
    static QString updatePricePref(bool buy);
    static QString defBuyerPref();
    static QString defSellPricePref();
    // One switch for the whole device: "1" shows the quick panel.
    static inline const QString SPEED_PANEL_PREF = QStringLiteral("showSpeedPanell");
    static bool speedPanelOn();
    static void setSpeedPanel(bool on);
};
