#pragma once

#include <QString>

#include "data/DB.h"

// Invoices and their lines written the way the invoice pages write them, with a small
// catalogue of one item of each kind that a line can name.
namespace InvoiceSeed {

constexpr qint64 kCustomer = 5000;
constexpr qint64 kSupplier = 6000;

inline qint64 sale(KeyValues values = {})
{
    values.prepend({"buyer_id", kCustomer});
    values.prepend({"seller_id", -1});
    return DB::insert("buy_sell", values, true);
}

inline qint64 purchase(KeyValues values = {})
{
    values.prepend({"buyer_id", -1});
    values.prepend({"seller_id", kSupplier});
    return DB::insert("buy_sell", values, true);
}

inline qint64 line(qint64 invoice, KeyValues values)
{
    values.prepend({"buy_sell_id", invoice});
    return DB::insert("in_out", values, true);
}

inline qint64 payment(qint64 invoice, const QString& amount, KeyValues extra = {})
{
    extra.prepend({"amount", amount});
    extra.prepend({"buy_sell_id", invoice});
    return DB::insert("pay_recive", extra, true);
}

// Product 7000 (with a sub-unit), its SKU 7100, service 7200 and invoice cost 7300.
inline bool addCatalogue()
{
    return DB::insert("product", {{"product_id", 7000}, {"name", "پیراهن"}, {"unit", "عدد"}, {"unit_sub", "بسته"}}, true)
        && DB::insert("sku", {{"sku_id", 7100}, {"product_id", 7000}, {"name", "آبی"}}, true)
        && DB::insert("service", {{"service_id", 7200}, {"name", "نصب"}, {"unit", "ساعت"}}, true)
        && DB::insert("invoice_cost", {{"invoice_cost_id", 7300}, {"name", "حمل"}, {"unit", "بار"}}, true);
}

// One line of each kind on the catalogue, given out of order to show the line order,
// and a removed one; `quantity` is "input" or "output".
inline void addLineOfEachKind(qint64 id, const QString& quantity)
{
    line(id, {{"invoice_row_id", 2}, {"product_id", 7000}, {"sku_id", 7100}, {quantity, 3}, {"price", "1500"}});
    line(id, {{"invoice_row_id", 1}, {"product_id", 7000}, {"is_sub", 1}, {quantity, 2}, {"price", "100"}});
    line(id, {{"invoice_row_id", 3}, {"service_id", 7200}, {quantity, 1}, {"price", "50"}});
    line(id, {{"invoice_row_id", 4}, {"invoice_cost_id", 7300}, {"is_sub", 1}, {quantity, 1}, {"price", "20"}});
    line(id, {{"invoice_row_id", 5}, {"name", "بسته‌بندی"}, {"unit", "جعبه"}, {quantity, 4}, {"price", "5"}});
    line(id, {{"invoice_row_id", 6}, {"name", "حذف‌شده"}, {quantity, 4}, {"price", "5"}, {"remove", 1}});
}

} // namespace InvoiceSeed
