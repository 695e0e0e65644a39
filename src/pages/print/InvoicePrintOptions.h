#pragma once

#include <QByteArray>
#include <QColor>

#include <optional>

#include "kit/MyPaper.h"

// How a document prints: set when its print page opens, changed by the page's controls.
// The yes/no flags carry their account-setting names.
struct InvoicePrintOptions {
    MyPaper paper;
    double margin = 8;  // points
    int theme = 0;      // 0, 1 or 2
    QColor themeColor1 = Qt::white;
    QColor themeColor2 = Qt::white;
    QColor lineColor = Qt::black;
    QColor secondBackground = Qt::white;
    int decimals = 2;
    bool show_product_info = false;
    bool show_product_code = false;
    bool show_product_image = false;
    bool hide_off = false;
    bool hide_melli_not_rasmi = false;
    bool show_invoice_info = false;
    bool show_invoice_payment_details = false;
    bool show_previos_debt = false;
    bool show_last_price_as_word = false;
    bool show_marketer_name = false;
    bool isFaNum = false;
    bool invoice_show_hour = true;
    std::optional<QByteArray> logo;
    std::optional<QByteArray> stamp;
    std::optional<QByteArray> sign;
};
