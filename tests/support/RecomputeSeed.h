#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <random>

#include "data/DB.h"
#include "data/product/InOut.h"

// An account whose derived totals are all out of step, for the recomputation passes:
// three live stores and a removed one; simple products (one with a sub-unit), products
// with SKUs (one SKU removed), a removed product; persons (one removed, one with a
// removed twin row); invoices, returns and payments in two fiscal years with removed,
// edited, produced and transferred lines, discounts and Persian-digit amounts; funds
// with their movements; stored totals stale, in other text forms, or flagged; stock rows
// stale, doubled, of removed items and without an identifier.
namespace RecomputeSeed {

constexpr qint64 kPersons[] = {5001, 5002, 5003, 5004, 5005, 5006};
constexpr qint64 kRemovedPerson = 5099;
constexpr qint64 kStores[] = {1, 21, 22};
constexpr qint64 kRemovedStore = 29;
constexpr qint64 kFunds[] = {1, 31, 32};
constexpr qint64 kOtherYearInvoice = 60999;

inline void write(const QString& table, const KeyValues& values)
{
    DB::insert(table, values, false);
}

inline QString amountText(std::mt19937& random)
{
    static const QStringList forms{"1200", "99.5", "0.1", "۳۵۰", "1,250", "12.25", "7", "0.3"};
    return forms.at(qsizetype(random() % forms.size()));
}

inline void seed()
{
    std::mt19937 random(20260214);
    const auto pick = [&](auto& list) { return list[random() % std::size(list)]; };
    for (const qint64 store : {21LL, 22LL})
        write("store", {{"store_id", store}, {"name", "انبار"}});
    write("store", {{"store_id", kRemovedStore}, {"name", "حذف"}, {"remove", 1}});
    for (const qint64 fund : {31LL, 32LL})
        write("fund_acc", {{"fund_acc_id", fund}, {"type", 1}, {"name", "صندوق"}});

    QList<qint64> simple;
    QList<std::pair<qint64, qint64>> skuItems;
    for (qint64 p = 7001; p <= 7008; ++p) {
        write("product", {{"product_id", p}, {"name", "کالا"}, {"zarib", p == 7001 ? 12 : 0}});
        simple << p;
    }
    for (qint64 p = 7101; p <= 7103; ++p) {
        write("product", {{"product_id", p}, {"name", "پیراهن"}, {"is_advanced_product", 1}});
        for (qint64 s = 0; s < 3; ++s) {
            const qint64 sku = p * 10 + s;
            write("sku", {{"sku_id", sku}, {"product_id", p}, {"name", "رنگ"}, {"remove", s == 2 && p == 7103 ? 1 : 0}});
            skuItems.append({p, sku});
        }
    }
    write("product", {{"product_id", 7199}, {"name", "حذف"}, {"remove", 1}});

    for (const qint64 person : kPersons)
        write("person", {{"person_id", person}, {"name", "شخص"}, {"sell", "12"}, {"must_update", person % 2}});
    write("person", {{"person_id", kRemovedPerson}, {"name", "حذف"}, {"remove", 1}});
    // A removed twin of a live person: it is written with the person's totals too.
    write("person", {{"person_id", kPersons[0]}, {"name", "تکراری"}, {"remove", 1}, {"buy", "abc"}});

    qint64 movement = 80000;
    for (int i = 0; i < 70; ++i) {
        const qint64 invoice = 60000 + i;
        const int year = i % 5 == 4 ? 1 : 0;
        const qint64 party = pick(kPersons);
        const bool sale = i % 3 != 0;
        KeyValues row{{"buy_sell_id", invoice}, {"buyer_id", sale ? party : -1}, {"seller_id", sale ? -1 : party},
                      {"amount", i % 4 == 0 ? QString() : QStringLiteral("1.0")}, {"pay", "5"},
                      {"must_update", i % 2}, {"year", year}, {"remove", i % 17 == 16 ? 1 : 0}};
        if (i % 7 == 0)
            row.append(KeyValue("off", "150"));
        if (i % 11 == 0)
            row.append(KeyValue("off_percent", "12.5"));
        write("buy_sell", row);
        for (int l = 0; l < 4; ++l) {
            const bool onSku = l == 3;
            const auto [product, sku] = onSku ? pick(skuItems) : std::pair<qint64, qint64>{pick(simple), 0};
            // Decimal quantities: tenths and thousandths, which binary sums drift on, and more decimals than a shop keeps.
            static const QStringList decimals{"2.5", "0.1", "0.2", "0.125", "1.23456"};
            const QString quantity = l == 1 ? decimals.at(i % decimals.size()) : QString::number(1 + random() % 9);
            write("in_out", {{"in_out_id", ++movement}, {"buy_sell_id", invoice}, {"product_id", product},
                             {"sku_id", sku}, {"store_id", pick(kStores)}, {sale ? "output" : "input", quantity},
                             {"price", amountText(random)}, {"is_sub", product == 7001 && l == 2 ? 1 : 0},
                             {"year", year}, {"remove", l == 0 && i % 6 == 5 ? 1 : 0}});
        }
        if (i % 3 == 1)
            write("pay_recive", {{"pay_recive_id", 90000 + i}, {"buy_sell_id", invoice}, {"payer_id", party},
                                 {"receiver_id", -1}, {"amount", amountText(random)}, {"year", year},
                                 {"remove", i % 9 == 7 ? 1 : 0}});
    }
    // A later twin of a live invoice without a discount: the first live row's (none) holds.
    write("buy_sell", {{"buy_sell_id", 60001}, {"buyer_id", -1}, {"seller_id", kPersons[2]}, {"off", "40"},
                       {"must_update", 1}, {"year", 0}});
    // An invoice whose identifier and buyer are stored as Persian-digit texts, which SQL's
    // `= n` never matches: its seller still counts its own amount.
    write("buy_sell", {{"buy_sell_id", "۶۰۰۹۸"}, {"buyer_id", "۵۰۰۴"}, {"seller_id", kPersons[3]}, {"amount", "12"},
                       {"year", 0}});
    // An invoice of the other year out of step: no pass of this year reaches it.
    write("buy_sell", {{"buy_sell_id", kOtherYearInvoice}, {"buyer_id", kPersons[1]}, {"seller_id", -1},
                       {"amount", "999"}, {"must_update", 1}, {"year", 1}});
    write("in_out", {{"in_out_id", ++movement}, {"buy_sell_id", kOtherYearInvoice}, {"product_id", 7002},
                     {"store_id", 1}, {"output", "1"}, {"price", "10"}, {"year", 1}});
    // A line of a year-0 invoice written in year 1 still counts for its invoice.
    write("in_out", {{"in_out_id", ++movement}, {"buy_sell_id", 60001}, {"product_id", 7003}, {"store_id", 21},
                     {"output", "3"}, {"price", "4"}, {"year", 1}});
    // Production at the moment of sale, transfers between stores, a removed store.
    write("in_out", {{"in_out_id", ++movement}, {"buy_sell_id", 60002}, {"product_id", 7004}, {"store_id", 1},
                     {"output", "2"}, {"price", "50"}, {"production_inout_id", InOut::PRODUCTION_HEADER}, {"year", 0}});
    write("in_out", {{"in_out_id", ++movement}, {"product_id", 7005}, {"store_id", 1}, {"output", "4"},
                     {"production_inout_id", movement - 1}, {"year", 0}});
    write("in_out", {{"in_out_id", ++movement}, {"product_id", 7005}, {"store_id", 22}, {"from_store_id", 1},
                     {"input", "5"}, {"year", 0}});
    write("in_out", {{"in_out_id", ++movement}, {"product_id", 7101}, {"sku_id", 71011}, {"store_id", 21},
                     {"from_store_id", 22}, {"input", "2"}, {"output", "1"}, {"year", 0}});
    write("in_out", {{"in_out_id", ++movement}, {"product_id", 7006}, {"store_id", kRemovedStore}, {"input", "9"},
                     {"year", 0}});

    for (int i = 0; i < 12; ++i) {
        const qint64 back = 61000 + i;
        const qint64 party = pick(kPersons);
        const int year = i % 4 == 3 ? 1 : 0;
        write("back_buy_sell", {{"back_buy_sell_id", back}, {"buyer_id", i % 2 ? party : -1},
                                {"seller_id", i % 2 ? -1 : party}, {"amount", "3"}, {"must_update", 1}, {"year", year},
                                {"remove", i == 5 ? 1 : 0}});
        write("in_out", {{"in_out_id", ++movement}, {"back_buy_sell_id", back}, {"product_id", pick(simple)},
                         {"store_id", pick(kStores)}, {i % 2 ? "input" : "output", "2"}, {"fee", amountText(random)},
                         {"year", year}});
    }
    // Payments between persons, from and to the business, in both years.
    for (int i = 0; i < 16; ++i) {
        const qint64 payer = i % 4 == 0 ? -1 : pick(kPersons);
        const qint64 receiver = i % 4 == 1 ? -1 : pick(kPersons);
        write("pay_recive", {{"pay_recive_id", 91000 + i}, {"payer_id", payer}, {"receiver_id", receiver},
                             {"amount", amountText(random)}, {"year", i % 5 == 4 ? 1 : 0}, {"remove", i == 7 ? 1 : 0}});
    }
    for (int i = 0; i < 14; ++i) {
        const QString table = i % 2 ? QStringLiteral("withdrawal") : QStringLiteral("deposit");
        write(table, {{table + "_id", 95000 + i}, {"fund_acc_id", pick(kFunds)}, {"price", amountText(random)},
                      {"year", i % 5 == 4 ? 1 : 0}, {"remove", i == 9 ? 1 : 0}});
    }
    DB::exec("UPDATE fund_acc SET deposit = '1', must_update = 1 WHERE fund_acc_id = 31");

    // Stock rows out of step: stale, doubled, of a removed product, without an identifier.
    DB::exec("INSERT INTO inventory (product_id, sku_id, store_id, input, output, sub_input, sub_output) "
             "VALUES (7002, 0, 1, 5, 1, 0, 0), (7002, 0, 1, 5, 1, 0, 0), (7199, 0, 1, 3, 0, 0, 0), "
             "(NULL, 0, 1, 1, 1, 1, 1), (7003, 0, 22, 0, 0, 0, 0), (7003, 0, 1, 1, 0, 0, 0), "
             "(7101, 71010, 1, 1, 0, NULL, NULL)");
}

// Every row of the account's tables, each cell with its stored kind; the local key of
// stock rows left out (a rebuild may renumber them), their order within a product kept.
inline QStringList dump(const QStringList& tables)
{
    QStringList lines;
    for (const QString& table : tables) {
        const bool stock = table == u"inventory";
        const QString sql = stock ? QStringLiteral("SELECT product_id, sku_id, store_id, input, output, sub_input, "
                                                   "sub_output, inventory_id, must_update FROM inventory ORDER BY "
                                                   "product_id, id")
                                  : QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table);
        for (const QVariantList& row : DB::queryLists(sql)) {
            QStringList cells;
            for (const QVariant& cell : row) {
                const QString value = !cell.isValid() ? QStringLiteral("NULL")
                    : cell.typeId() == QMetaType::Double ? QString::number(cell.toDouble(), 'g', 17)
                                                          : cell.toString();
                cells << QString::fromLatin1(cell.isValid() ? cell.typeName() : "null") + u':' + value;
            }
            lines << table + u'|' + cells.join(u'|');
        }
    }
    return lines;
}

// The account's database file, kept aside and put back.
class FileCopy {
public:
    explicit FileCopy(const QString& path)
        : path_(path)
    {
        DB::dispose();
        QFile::remove(path_ + ".copy");
        QFile::copy(path_, path_ + ".copy");
    }
    void restore() const
    {
        DB::dispose();
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path_ + suffix);
        QFile::copy(path_ + ".copy", path_);
    }

private:
    QString path_;
};

} // namespace RecomputeSeed
