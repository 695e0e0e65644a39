/*
 * Checks that Tables::rowById returns the same row, column by column, as a select written out by
 * hand for each listed table. A list pairs a table with its SQL and one of its text columns. The
 * first test seeds two rows with the same record id wherever the table has an "id" column, reads
 * the record both ways and compares the results. The second test looks at back_buy_sell, whose
 * select here also filters on the year, with and without that filter.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/G.h"
#include "data/Tables.h"
#include "support/AccountFixture.h"

namespace {

// The select-by-id that each record reader once wrote by hand, with the column that the
// seeded row gets a text in.
struct Reader {
    // Also the stem of the record's id column, which the test builds as this name plus "_id", so
    // "cheque" is looked up by cheque_id.
    const char* table;
    const char* handWritten;
    // Has to be a column that rowById returns, because the seeded text is read back from its
    // result under this name.
    const char* textColumn;
};

const QList<Reader>& readers()
{
    // Some selects name their columns and others take all of them, and some add ORDER BY id. Only
    // the one for back_buy_sell has a second placeholder, for the year, so a new entry with
    // further placeholders also needs its parameters added in the test.
    static const QList<Reader> list = {
        {"cheque", "SELECT cheque_id, fund_acc_id, buy_sell_id, cheque_number, name, bank_name, payer_id, receiver_id, "
                   "transfer_to_id, pay_for, amount, transfer_date_time, due_date, is_passed, info, date_time, "
                   "insert_time_milli FROM cheque WHERE cheque_id = ? LIMIT 1", "name"},
        {"cheque_draft", "SELECT cheque_draft_id, fund_acc_id, buy_sell_id, cheque_number, name, bank_name, payer_id, "
                         "receiver_id, transfer_to_id, pay_for, amount, transfer_date_time, due_date, is_passed, info, "
                         "date_time, insert_time_milli FROM cheque_draft WHERE cheque_draft_id = ? LIMIT 1", "name"},
        {"pay_recive_draft", "SELECT pay_recive_draft_id, buy_sell_id, fund_acc_id, payer_id, receiver_id, amount, "
                             "method, info, date_time, update_time_milli, insert_time_milli FROM pay_recive_draft "
                             "WHERE pay_recive_draft_id = ? LIMIT 1", "info"},
        {"cost", "SELECT cost_id, name, cost_group_id, price, from_date, to_date, pay_from_id, info, date_time, "
                 "insert_time_milli FROM cost WHERE cost_id = ? LIMIT 1", "name"},
        {"fund_acc", "SELECT * FROM fund_acc WHERE fund_acc_id = ? ORDER BY id LIMIT 1", "name"},
        {"deposit", "SELECT * FROM deposit WHERE deposit_id = ? ORDER BY id LIMIT 1", "info"},
        {"withdrawal", "SELECT * FROM withdrawal WHERE withdrawal_id = ? ORDER BY id LIMIT 1", "info"},
        {"person", "SELECT person_id, name, sell, buy, pay, receive, back_from_sell, back_from_buy, phone, address, "
                   "postal_code, person_group, birthday, code_shenase_meli, code_eghtesadi, location, link, info, "
                   "update_time_milli FROM person WHERE person_id = ? ORDER BY id LIMIT 1", "name"},
        {"person_group", "SELECT person_group_id, name, emoji, type FROM person_group WHERE person_group_id = ? "
                         "ORDER BY id LIMIT 1", "name"},
        {"pay_recive", "SELECT * FROM pay_recive WHERE pay_recive_id = ? ORDER BY id LIMIT 1", "info"},
        {"buy_sell", "SELECT * FROM buy_sell WHERE buy_sell_id = ? LIMIT 1", "info"},
        {"pre_invoice", "SELECT pre_invoice_id, content, sum, have_tax, person_id, name, phone, address, info, date_time "
                        "FROM pre_invoice WHERE pre_invoice_id = ? LIMIT 1", "name"},
        {"back_buy_sell", "SELECT * FROM back_buy_sell WHERE back_buy_sell_id = ? AND year = ? LIMIT 1", "info"},
        {"year", "SELECT year_id, name, info, date_time FROM year WHERE year_id = ? LIMIT 1", "name"},
        {"catalog", "SELECT catalog_id, title, content, date_time, is_online, price_id, show_only_available_goods, "
                    "order_unavailable_goods, info FROM catalog WHERE catalog_id = ? LIMIT 1", "title"},
        {"orderr", "SELECT orderr_id, person_id, title, content, date_time, mobile, note, address, info FROM orderr "
                   "WHERE orderr_id = ? LIMIT 1", "title"},
        {"invoice_cost", "SELECT invoice_cost_id, name, price, unit, invoice_info, info FROM invoice_cost "
                         "WHERE invoice_cost_id = ? LIMIT 1", "name"},
        {"product", "SELECT * FROM product WHERE product_id = ? LIMIT 1", "name"},
        {"service", "SELECT service_id, name, fix_price, price, tax, unit, invoice_info, info FROM service "
                    "WHERE service_id = ? LIMIT 1", "name"},
        {"in_out", "SELECT * FROM in_out WHERE in_out_id = ? LIMIT 1", "info"},
        {"store", "SELECT store_id, name, phone, address, info FROM store WHERE store_id = ? LIMIT 1", "name"},
        {"sku", "SELECT * FROM sku WHERE sku_id = ? LIMIT 1", "name"},
        {"cost_group", "SELECT * FROM cost_group WHERE cost_group_id = ? LIMIT 1", "name"},
    };
    return list;
}

} // namespace

using TablesRowByIdTest = AccountFixture;

TEST_F(TablesRowByIdTest, EqualsTheHandWrittenSelectOfEveryTable)
{
    for (const Reader& reader : readers()) {
        const QString table = QString::fromLatin1(reader.table);
        // The table's name is part of the text, so a row read from the wrong table would show up
        // in the comparison.
        const QString text = QStringLiteral("ردیف ") + table;
        const qint64 id = DB::insert(table, {{QString::fromLatin1(reader.textColumn), text}}, true);
        // Without an id the lookups below mean nothing, so the first failed insert ends the test
        // and names its table.
        ASSERT_GT(id, 0) << reader.table;
        // A second live row of the same record (as a repeated download leaves) must not win.
        if (DB::isColumnKnown(table, QStringLiteral("id")))
            DB::insert(table, {{table + QStringLiteral("_id"), id}, {QString::fromLatin1(reader.textColumn), QStringLiteral("دوم")}}, false);

        // Values are bound in placeholder order: the id first, then the year for the one select
        // that asks for it.
        QVariantList params{id};
        if (table == u"back_buy_sell")
            params << G::year();
        const auto old = DB::queryRow(QString::fromLatin1(reader.handWritten), params);
        // The option follows the same condition as the extra parameter, so both reads filter on
        // the year or neither does.
        const auto now = Tables::rowById(table, id, {.selectedYear = table == u"back_buy_sell"});
        // Both results are dereferenced below, so an empty one has to stop the test here.
        ASSERT_TRUE(old && now) << reader.table;
        // Comparing the two reads with each other is not enough: if both picked the second row
        // they would still agree. This pins the first row's text.
        EXPECT_EQ(now->value(QString::fromLatin1(reader.textColumn)).toString(), text) << reader.table;
        // Walks the columns of the handwritten select, so rowById may return further columns
        // without failing. A column it lacks reads as a null value and differs from any stored
        // one.
        for (auto it = old->cbegin(); it != old->cend(); ++it)
            EXPECT_EQ(now->value(it.key()), it.value()) << reader.table << " " << it.key().toStdString();
        // No row carries the shifted id, and the result then has to be empty rather than a row of
        // blank values.
        EXPECT_FALSE(Tables::rowById(table, id + 1000000000000)) << reader.table;
    }
}

TEST_F(TablesRowByIdTest, AReturnOfAnotherYearIsNotFoundByTheSelectedYear)
{
    // The row's year is one above the selected one, so the same id is found when the year is
    // ignored and not found when selectedYear adds it to the condition.
    const qint64 id = DB::insert(QStringLiteral("back_buy_sell"), {{QStringLiteral("year"), G::year() + 1}}, true);
    EXPECT_TRUE(Tables::rowById(QStringLiteral("back_buy_sell"), id));
    EXPECT_FALSE(Tables::rowById(QStringLiteral("back_buy_sell"), id, {.selectedYear = true}));
}
