#pragma once

#include "core/KeyValue.h"
#include "support/StockSeed.h"

// The goods the line popups are tried on: shoes (8001), socks sold by the dozen (8002), a
// shirt with variants (8003) and its blue one (8021), and a cap (8004). `socks` and
// `blueShirt` set more of those rows' columns.
namespace LineGoods {

inline void seed(const KeyValues& socks = {}, const KeyValues& blueShirt = {})
{
    using StockSeed::added;
    added(DB::insert("product", {{"product_id", 8001}, {"name", "کفش"}, {"unit", "جفت"}, {"sell_price", 2000},
                                 {"sell_price2", 2100}, {"buy_price", 1500}}, true));
    added(DB::insert("product", KeyValues{{"product_id", 8002}, {"name", "جوراب"}, {"unit", "عدد"}, {"unit_sub", "بسته"},
                                          {"zarib", 12}, {"sell_price", 1200}, {"sell_price_sub", 100}} + socks, true));
    added(DB::insert("product", {{"product_id", 8003}, {"name", "پیراهن"}, {"is_advanced_product", 1}}, true));
    added(DB::insert("product", {{"product_id", 8004}, {"name", "کلاه"}, {"sell_price", 700}}, true));
    added(DB::insert("sku", KeyValues{{"sku_id", 8021}, {"product_id", 8003}, {"name", "آبی"}, {"sell_price", 900}} + blueShirt,
                     true));
}

} // namespace LineGoods
