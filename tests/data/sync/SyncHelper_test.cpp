/*
 * Feeds hand-made download pages to the per-table apply operations and compares the database
 * afterwards with the rules they keep. A page is an object whose "array" holds the rows; applied()
 * gives it a transaction, keep() places local rows that count as already sent, and rowsOf(),
 * rowOf() and flags() read the result. The cases cover which side wins, matching of settings by
 * key, the selected year, the must_update flags on parent records, and pages that are refused. The
 * last two tests walk through the apply order, so that each table's column list is checked against
 * the database itself.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/DBWorker.h"
#include "data/DataEvents.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "data/sync/SyncHelper.h"
#include "data/sync/SyncPage.h"
#include "support/AccountFixture.h"

namespace {

using SyncHelperTest = AccountFixture;
using Operation = SyncApplyResult (*)(const QJsonObject&);

QJsonObject page(const QJsonArray& rows)
{
    return {{"array", rows}};
}

// Applies one page of one table in its own transaction, as the download does.
SyncApplyResult applied(Operation operation, const QJsonArray& rows)
{
    DBTransaction transaction;
    const SyncApplyResult result = operation(page(rows));
    // Committed only when the whole list went in; after an error the transaction leaves its scope
    // without a commit.
    if (result.ok())
        transaction.commit();
    return result;
}

QList<QVariantMap> rowsOf(const QString& table, qint64 id)
{
    // The table name fills both markers, so "cheque" asks for "cheque_id" in "cheque". Returning
    // all the rows with the identifier, not just the first, lets a test notice a duplicate or a
    // missing one.
    return DB::query(QStringLiteral("SELECT * FROM \"%1\" WHERE \"%1_id\" = ? ORDER BY id").arg(table), {id});
}

QVariantMap rowOf(const QString& table, qint64 id)
{
    // QList::value gives an empty map when there is no such row, so a lookup on a missing record
    // yields invalid values instead of reading past the end.
    return rowsOf(table, id).value(0);
}

// Local rows as the sync left them: in step, with a known change time.
void keep(const QString& table, qint64 id, KeyValues values)
{
    // The values are taken by copy so that the identifier can be put in front. The insert's last
    // argument, false, stores the row as already sent; with true it would count as a local change
    // still to go up, and a downloaded row would not replace it.
    values.prepend({table + "_id", id});
    ASSERT_NE(DB::insert(table, values, false), 0) << DB::lastError().toStdString();
}

QList<qint64> flags(const QString& table)
{
    // Ordered by the local row id, so expected lists follow the order in which the rows were
    // placed, not the size of their identifiers.
    QList<qint64> flagged;
    for (const QVariantList& row :
         DB::queryLists(QStringLiteral("SELECT \"%1_id\" FROM \"%1\" WHERE must_update = 1 ORDER BY id").arg(table)))
        flagged << row.first().toLongLong();
    return flagged;
}

// For rows already sent, the change time is tested for equality and not for which is newer: a
// server row of time 200 replaces a local one of time 300, while a server row of time 300 leaves
// it as it is. Each case gives the local row, the server row and what must stand afterwards.
TEST_F(SyncHelperTest, RowRule)
{
    constexpr qint64 id = 9001;
    const QJsonObject server{{"local_id", "9001"},
                             {"name", "سرور"},
                             {"amount", "500"},
                             {"bank_name", "ملی"},
                             {"remove", "0"},
                             {"insert_by_user", "ali"},
                             {"update_by_user", "reza"},
                             {"insert_time_milli", "100"},
                             {"update_time_milli", "200"},
                             {"year", "3"}};
    // Copies the server row and changes some columns. An undefined value takes the key out
    // altogether, which is how a case says "absent" as distinct from null or the text "null".
    const auto with = [&](std::initializer_list<std::pair<QString, QJsonValue>> changes) {
        QJsonObject row = server;
        for (const auto& [key, value] : changes) {
            if (value.isUndefined())
                row.remove(key);
            else
                row.insert(key, value);
        }
        return row;
    };
    // Each value here differs from the server row's, so any column read afterwards shows which
    // side it came from: amount 700 is local and 500 the server's, insert time 50 is local and 100
    // the server's.
    const KeyValues local{{"name", "محلی"},        {"amount", "700"},
                          {"bank_name", "ملت"},    {"insert_time_milli", "50"},
                          {"update_time_milli", "300"}, {"insert_by_user", "me"},
                          {"year", "1"}};
    struct Case {
        const char* what;
        // Without a value the device starts with no such row, which makes the case one of
        // insertion.
        std::optional<KeyValues> local;
        QJsonObject row;
        int rows;  // local rows with the identifier afterwards
        // Just the columns the case is about. It has to stay empty where rows is 0, because each
        // entry is looked up in the first row found.
        QVariantMap expected;
    };
    const Case cases[] = {
        {"equal change time keeps the local row",
         local,
         with({{"update_time_milli", "300"}}),
         1,
         {{"name", "محلی"}, {"send_to_server", 1}, {"update_time_milli", "300"}}},
        {"an older change time replaces",
         local,
         server,
         1,
         {{"name", "سرور"}, {"amount", "500"}, {"update_time_milli", "200"}, {"send_to_server", 1}}},
        {"a removal the device never had is not inserted", std::nullopt, with({{"remove", "1"}}), 0, {}},
        {"a row without a change time the device lacks is skipped", std::nullopt, with({{"update_time_milli", ""}}), 0, {}},
        {"a known removal soft-removes", local, with({{"remove", "1"}}), 1, {{"remove", 1}, {"name", "سرور"}}},
        {"a soft-removed row comes back",
         KeyValues{local + KeyValues{{"remove", 1}}},
         server,
         1,
         {{"remove", 0}, {"name", "سرور"}}},
        {"null, \"null\" and absent blank a local value",
         local,
         with({{"name", QJsonValue::Null}, {"amount", "null"}, {"bank_name", QJsonValue::Undefined}}),
         1,
         {{"name", ""}, {"amount", ""}, {"bank_name", ""}}},
        {"an insert keeps the server's times, users and year",
         std::nullopt,
         server,
         1,
         {{"insert_time_milli", "100"},
          {"update_time_milli", "200"},
          {"insert_by_user", "ali"},
          {"update_by_user", "reza"},
          {"year", 3},
          {"send_to_server", 1}}},
        {"an update keeps the local insert time",
         local,
         server,
         1,
         {{"insert_time_milli", "50"}, {"insert_by_user", "ali"}, {"year", 3}}},
        {"a local row without a change time is updated in place",
         KeyValues{{"name", "محلی"}, {"update_time_milli", ""}},
         server,
         1,
         {{"name", "سرور"}, {"update_time_milli", "200"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, since all of them use the same identifier and the row count is
        // part of what is checked.
        ASSERT_TRUE(DB::exec("DELETE FROM cheque"));
        qint64 localId = 0;
        if (c.local) {
            keep("cheque", id, *c.local);
            localId = rowOf("cheque", id).value("id").toLongLong();
        }
        // Read after the local row is placed, so the comparison covers the apply alone.
        const int changesBefore = Sync::startCount();
        ASSERT_TRUE(applied(SyncHelper::ChequeTableExecute, {c.row}).ok());
        EXPECT_EQ(Sync::startCount(), changesBefore) << "the sync's writes start no run";
        const QList<QVariantMap> after = rowsOf("cheque", id);
        ASSERT_EQ(after.size(), c.rows);
        // Both sides are compared as text, so an expected 1 matches whether the column holds a
        // number or "1".
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(after.first().value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        // Shows that the row was updated in place; a delete followed by an insert could hand out a
        // new id.
        if (c.local && c.rows == 1)
            EXPECT_EQ(after.first().value("id").toLongLong(), localId) << "the local row keeps its own id";
    }
}

// All three rows carry change time 10 against the server's 99, so by time alone each would be
// replaced. What holds the first two back is send_to_server: 0 after a local edit and -1 as set by
// hand below. The third is at 1 and takes the server's name.
TEST_F(SyncHelperTest, UnsentLocalChangesWin)
{
    keep("person", 1, {{"name", "ویرایش‌شده"}, {"update_time_milli", "10"}});
    ASSERT_TRUE(DB::update("person", {{"name", "ویرایش‌شده"}}, {{"person_id", 1}}, true));
    keep("person", 2, {{"name", "دوباره‌ارسال"}, {"update_time_milli", "10"}});
    ASSERT_TRUE(DB::exec("UPDATE person SET send_to_server = -1 WHERE person_id = 2"));
    keep("person", 3, {{"name", "هم‌گام"}, {"update_time_milli", "10"}});
    // The whole row is kept for comparison, so a write to any other column, such as the change
    // time or a flag, would show as well.
    const QVariantMap edited = rowOf("person", 1);

    const auto from = [](const char* id) {
        return QJsonObject{{"local_id", id}, {"name", "سرور"}, {"update_time_milli", "99"}};
    };
    ASSERT_TRUE(applied(SyncHelper::PersonTableExecute, {from("1"), from("2"), from("3")}).ok());
    EXPECT_EQ(rowOf("person", 1), edited);
    EXPECT_EQ(rowOf("person", 2).value("name"), "دوباره‌ارسال");
    EXPECT_EQ(rowOf("person", 2).value("send_to_server").toLongLong(), -1);
    EXPECT_EQ(rowOf("person", 3).value("name"), "سرور");
    EXPECT_EQ(rowOf("person", 3).value("send_to_server").toLongLong(), 1);

    // Stored with the default options, which leave the setting unsent, as the 0 checked below
    // confirms. The same protection thus applies to settings, which are matched by key.
    Settings::setString("color", "آبی");
    ASSERT_TRUE(applied(SyncHelper::Settings_TableExecute,
                        {QJsonObject{{"setting_key", "color"}, {"setting_value", "قرمز"}, {"update_time_milli", "99"}}})
                    .ok());
    EXPECT_EQ(Settings::getString("color", ""), "آبی");
    EXPECT_EQ(DB::value("SELECT send_to_server FROM setting WHERE setting_key = 'color'").toLongLong(), 0);
}

// Settings have a rule of their own: the key decides which row is meant, and the identifier that
// comes with the page is not taken over.
TEST_F(SyncHelperTest, SettingsByKey)
{
    ASSERT_NE(DB::insert("setting", {{"setting_id", 5}, {"setting_key", "k"}, {"setting_value", "a"},
                                     {"update_time_milli", "7"}},
                         false),
              0);
    // All these rows carry the same identifier, 777, so matching by identifier could not tell one
    // key from another.
    const auto setting = [](const char* key, const char* value, const char* remove = "0") {
        return QJsonObject{{"local_id", "777"},       {"setting_id", "777"},   {"setting_key", key},
                           {"setting_value", value},  {"remove", remove},      {"insert_time_milli", "1"},
                           {"update_time_milli", "7"}, {"update_by_user", "ali"}};
    };
    // Three outcomes in one page: k is here and gets the new value, gone is a removal of a key the
    // device never had and adds nothing, new is inserted.
    ASSERT_TRUE(applied(SyncHelper::Settings_TableExecute,
                        {setting("k", "b"), setting("gone", "x", "1"), setting("new", "n")})
                    .ok());
    // The same change time is written all the same; the key, not the identifier, matches.
    EXPECT_EQ(Settings::getString("k", ""), "b");
    EXPECT_EQ(DB::value("SELECT setting_id FROM setting WHERE setting_key = 'k'").toLongLong(), 5);
    EXPECT_FALSE(Settings::has("gone"));
    const QVariantMap inserted = *DB::queryRow("SELECT * FROM setting WHERE setting_key = 'new'");
    EXPECT_NE(inserted.value("setting_id").toLongLong(), 777) << "a new key gets an identifier of this device";
    EXPECT_EQ(inserted.value("insert_time_milli").toString(), "1");
    EXPECT_EQ(inserted.value("send_to_server").toLongLong(), 1);

    // The currency word is read afresh after a downloaded one.
    Settings::setString("currency", "ریال", {.sendServer = false});
    // This read comes before the apply so that a word remembered from it would show up in the
    // second one. The local word was stored with sendServer off, because an unsent setting would
    // win over the downloaded one.
    EXPECT_EQ(G::currency(), "ریال");
    ASSERT_TRUE(applied(SyncHelper::Settings_TableExecute, {setting("currency", "دلار")}).ok());
    EXPECT_EQ(G::currency(), "دلار");
}

// The selection lives in a preference named after the user. Inserting a year empties that
// preference, and G::year() then answers with the new year; a year that was already here leaves
// the preference and the answer alone.
TEST_F(SyncHelperTest, InsertedYearBecomesTheSelectedOne)
{
    const QString selection = "selected_year_" + Login::getLoginUserName();
    G::setYear(0);
    const auto year = [](const char* id, const char* name) {
        return QJsonObject{{"local_id", id}, {"name", name}, {"remove", "0"}, {"update_time_milli", "5"}};
    };
    // An updated year leaves the selection alone.
    ASSERT_TRUE(applied(SyncHelper::Year_TableExecute, {year("0", "اول")}).ok());
    EXPECT_EQ(MyPreferences::getString(selection), "0");
    EXPECT_EQ(G::year(), 0);

    ASSERT_TRUE(applied(SyncHelper::Year_TableExecute, {year("4", "پنجم")}).ok());
    EXPECT_EQ(MyPreferences::getString(selection), "");
    EXPECT_EQ(G::year(), 4);

    // On a worker, as the download runs it: the program's own preferences forget the
    // selection too, so it does not come back with their next write.
    G::setYear(0);
    // The lambda holds locals by reference, so the test stays here until the future is finished.
    // Events are processed in the meantime, because work handed to this thread would stand still
    // if it merely blocked.
    QFuture<bool> done = DBWorker::run([&] { return applied(SyncHelper::Year_TableExecute, {year("6", "هفتم")}).ok(); },
                                       false);
    while (!done.isFinished())
        QCoreApplication::processEvents();
    ASSERT_TRUE(done.result());
    // Once more after the end, for anything the worker posted here shortly before it finished.
    QCoreApplication::processEvents();
    EXPECT_EQ(MyPreferences::getString(selection), "");
    // Drops the remembered year, so the next answer is worked out again from the preference and
    // the table.
    G::yearCacheClear();
    EXPECT_EQ(G::year(), 6);
}

// must_update marks the parent records whose totals have to be made again. The steps follow one
// another on the same database with the flags cleared in between, so each list shows the effect of
// a single page. Records that nothing refers to, such as person 6000 at first, serve as the
// control.
TEST_F(SyncHelperTest, Flags)
{
    keep("person", 5000, {{"update_time_milli", "1"}});
    keep("person", 6000, {{"update_time_milli", "1"}});
    keep("product", 7000, {{"update_time_milli", "1"}});
    keep("product", 7001, {{"update_time_milli", "1"}});
    keep("fund_acc", 11, {{"update_time_milli", "1"}});
    keep("fund_acc", 12, {{"update_time_milli", "1"}});
    keep("withdrawal", 300, {{"fund_acc_id", 11}, {"update_time_milli", "1"}});
    const QString state = "SELECT update_time_milli, send_to_server FROM %1 ORDER BY id";
    // Change time and sync state of both persons before any flag is set; a flag that altered them
    // would send the person up again or upset the comparison of times.
    const QList<QVariantList> personsBefore = DB::queryLists(state.arg("person"));

    // A sale to a customer: the invoice and the customer, never the business (-1).
    ASSERT_TRUE(applied(SyncHelper::BuySellTableExecute,
                        {QJsonObject{{"local_id", "100"}, {"seller_id", "-1"}, {"buyer_id", "5000"},
                                     {"update_time_milli", "2"}}})
                    .ok());
    EXPECT_EQ(flags("buy_sell"), QList<qint64>{100});
    EXPECT_EQ(flags("person"), QList<qint64>{5000});
    EXPECT_EQ(DB::queryLists(state.arg("person")), personsBefore) << "a flag changes neither time nor sync state";
    ASSERT_TRUE(DB::exec("UPDATE buy_sell SET must_update = 0"));
    ASSERT_TRUE(DB::exec("UPDATE person SET must_update = 0"));

    // One invoice's lines: each product, the party and the invoice flagged, each once.
    const auto line = [](const char* id, const char* product, const char* time = "2") {
        return QJsonObject{{"local_id", id},           {"product_id", product}, {"buy_sell_id", "100"},
                           {"person_id", "5000"},      {"back_buy_sell_id", "0"}, {"update_time_milli", time}};
    };
    // Placed with the change time that line() gives by default, so the incoming 503 is equal and
    // is not written. That is why its product, 7001, must stay unflagged.
    keep("in_out", 503, {{"product_id", 7001}, {"update_time_milli", "2"}});
    sqlite3* const conn = DB::db();
    // SQLite counts here the rows changed on this connection since it was opened. The difference
    // reveals a parent flagged twice, which the final state of must_update cannot show.
    const int changesBefore = sqlite3_total_changes(conn);
    ASSERT_TRUE(applied(SyncHelper::INOUT_TableExecute,
                        {line("501", "7000"), line("502", "7000"), line("503", "7001")})
                    .ok());
    // Two lines written, three parents flagged once each; the unchanged line flags nothing.
    EXPECT_EQ(sqlite3_total_changes(conn) - changesBefore, 2 + 3);
    EXPECT_EQ(flags("product"), QList<qint64>{7000});
    EXPECT_EQ(flags("person"), QList<qint64>{5000});
    EXPECT_EQ(flags("buy_sell"), QList<qint64>{100});
    // The lines name back invoice "0", which stands for no parent.
    EXPECT_TRUE(flags("back_buy_sell").isEmpty());

    // A page of sales: every invoice and every party flagged, each once.
    ASSERT_TRUE(DB::exec("UPDATE buy_sell SET must_update = 0"));
    ASSERT_TRUE(DB::exec("UPDATE person SET must_update = 0"));
    const auto sale = [](const char* id, const char* buyer) {
        return QJsonObject{{"local_id", id}, {"seller_id", "-1"}, {"buyer_id", buyer}, {"update_time_milli", "2"}};
    };
    const int salesBefore = sqlite3_total_changes(conn);
    ASSERT_TRUE(applied(SyncHelper::BuySellTableExecute, {sale("101", "5000"), sale("102", "6000"), sale("103", "5000")})
                    .ok());
    // Three invoices written, three invoices flagged and two persons flagged, eight in all: sales
    // 101 and 103 share buyer 5000, who is flagged once, and seller -1 adds nothing.
    EXPECT_EQ(sqlite3_total_changes(conn) - salesBefore, 3 + 3 + 2);
    EXPECT_EQ(flags("buy_sell"), (QList<qint64>{101, 102, 103}));
    EXPECT_EQ(flags("person"), (QList<qint64>{5000, 6000}));

    // A withdrawal moved to another fund account flags both; a new deposit only its own.
    ASSERT_TRUE(applied(SyncHelper::WithdrawalTableExecute,
                        {QJsonObject{{"local_id", "300"}, {"fund_acc_id", "12"}, {"update_time_milli", "2"}}})
                    .ok());
    // The withdrawal stood on account 11 and now names 12. The old account loses the amount and
    // the new one gains it, so both totals are out of date.
    EXPECT_EQ(flags("fund_acc"), (QList<qint64>{11, 12}));
    ASSERT_TRUE(DB::exec("UPDATE fund_acc SET must_update = 0"));
    ASSERT_TRUE(applied(SyncHelper::DepositTableExecute,
                        {QJsonObject{{"local_id", "400"}, {"fund_acc_id", "11"}, {"update_time_milli", "2"}}})
                    .ok());
    EXPECT_EQ(flags("fund_acc"), QList<qint64>{11});
}

// Copied columns are expected as text. The second line carries the number 4 instead of "4", which
// ends the operation there with an error that names the column.
TEST_F(SyncHelperTest, NumberInACopiedColumnStopsAtThatRow)
{
    keep("product", 7000, {{"update_time_milli", "1"}});
    const auto line = [](const char* id, const QJsonValue& input) {
        return QJsonObject{{"local_id", id}, {"product_id", "7000"}, {"input", input}, {"update_time_milli", "2"}};
    };
    // Opened here rather than through applied(), so that the rows written before the error can be
    // looked at while the transaction is still open.
    DBTransaction transaction;
    const SyncApplyResult result =
        SyncHelper::INOUT_TableExecute(page({line("1", "3"), line("2", 4), line("3", "5")}));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains("input")) << result.error.toStdString();
    EXPECT_EQ(rowOf("in_out", 1).value("input"), "3") << "earlier rows stay written in the caller's transaction";
    EXPECT_TRUE(rowsOf("in_out", 2).isEmpty());
    EXPECT_TRUE(rowsOf("in_out", 3).isEmpty());
    EXPECT_TRUE(flags("product").isEmpty()) << "the line flags come after the whole list";
}

// A page with no array, a null one or an empty one simply has nothing to apply and succeeds. An
// array of another type, an entry that is not an object, or a boolean where a text is copied is an
// error.
TEST_F(SyncHelperTest, MalformedPages)
{
    EXPECT_TRUE(SyncHelper::PersonTableExecute({}).ok());
    EXPECT_TRUE(SyncHelper::PersonTableExecute({{"array", QJsonValue::Null}}).ok());
    EXPECT_TRUE(SyncHelper::PersonTableExecute(page({})).ok());
    EXPECT_FALSE(SyncHelper::PersonTableExecute({{"array", "rows"}}).ok());
    EXPECT_FALSE(SyncHelper::PersonTableExecute(page({QJsonValue("row")})).ok());
    EXPECT_FALSE(SyncHelper::Settings_TableExecute(page({QJsonObject{{"setting_key", "k"}, {"setting_value", true}}})).ok());
}

// Each operation writes its rows as the generic writes of the same values would, new ones
// and updates, full rows and rows that leave columns out (those written only when carried
// keep their own value), and tells the same records changed.
TEST_F(SyncHelperTest, AppliedRowsEqualTheGenericWrites)
{
    // Columns that belong to the device and are not filled from a page; the generic side leaves
    // them out as well.
    const QStringList local{"id", "send_to_server", "must_update", "view"};
    const QMap<QString, QStringList> ownValues{
        {"person", {"sell", "buy", "pay", "receive", "back_from_sell", "back_from_buy"}},
        {"fund_acc", {"deposit", "withdrawal"}},
    };
    // When a row lacks one of these, the stored value stays. Any other missing column is written
    // blank, so the generic side has to make the same distinction.
    const QMap<QString, QStringList> whenCarried{{"cheque", {"pay_for"}},
                                                 {"withdrawal", {"cost_id"}},
                                                 {"catalog", {"show_only_available_goods", "order_unavailable_goods"}}};
    // The values rotate by column and row number, so a column does not meet the same one twice:
    // the first gets the Persian text in row 1, null in row 2 and "3.50" in row 4.
    const QList<QJsonValue> values{"12", "نام ۱۲", QJsonValue::Null, "null", "3.50"};
    QMap<QString, QList<qint64>> told;
    // Context of the connection below. It is declared after told and so destroyed before it, which
    // ends the connection while the map that the lambda refers to still exists.
    const QObject listener;
    QObject::connect(&DataEvents::instance(), &DataEvents::tableChanged, &listener,
                     [&](const QString& table, const QList<qint64>& ids) { told[table] += ids; });
    // Rows 1 and 4 are here in step; 2 and 3 are new. Rows 3 and 4 leave every other column out.
    const auto rowsFrom = [&](const QString& table, qint64 first) {
        QList<QJsonObject> rows;
        for (int n = 1; n <= 4; ++n) {
            QJsonObject row;
            const QStringList columns = DB::columnsOf(table);
            for (qsizetype c = 0; c < columns.size(); ++c) {
                // Rows 1 and 2 carry all columns. Row 3 carries those at odd positions and row 4
                // those at even ones, so together the two leave out each column once.
                if (n < 3 || c % 2 == n % 2)
                    row.insert(columns[c], values[(c + n) % values.size()]);
            }
            // Set after the loop, to overwrite what the rotation put in these columns. The times
            // 11 to 14 differ from the 1 of the rows placed beforehand, so rows 1 and 4 are real
            // updates.
            row.insert("local_id", QString::number(first + n));
            row.insert("remove", "0");
            row.insert("update_time_milli", QString::number(10 + n));
            rows << row;
        }
        return rows;
    };
    const auto written = [](const QString& table, qint64 first) {
        QList<QVariantMap> rows;
        for (qint64 id = first + 1; id <= first + 4; ++id) {
            QVariantMap row = rowOf(table, id);
            // The apply flags new totals for the next pass; the generic writes do not.
            for (const QString& own : {QStringLiteral("id"), table + "_id", QStringLiteral("must_update")})
                row.remove(own);
            rows << row;
        }
        return rows;
    };
    for (const SyncPage::Table& operation : SyncPage::applyOrder()) {
        const QString table = operation.name;
        // A setting is found by its key and gets an identifier of this device, so comparing rows
        // by identifier range does not fit it.
        if (table == "setting")
            continue;
        SCOPED_TRACE(table.toStdString());
        const QString idColumn = table + "_id";
        // Two ranges with the same starting position: the rows from 8001 go through the apply and
        // those from 9001 through the generic writes.
        for (const qint64 first : {8000, 9000}) {
            for (const qint64 id : {first + 1, first + 4})
                keep(table, id, {{"update_time_milli", "1"}, {"insert_time_milli", "1"}});
        }
        QJsonArray page;
        for (const QJsonObject& row : rowsFrom(table, 8000))
            page << row;
        told.clear();
        QList<QVariantMap> fast;
        {
            // Read before the commit: the totals of the rows it flags are made again then.
            DBTransaction transaction;
            ASSERT_TRUE(operation.apply({{"array", page}}).ok());
            fast = written(table, 8000);
            ASSERT_TRUE(transaction.commit());
        }
        // Taken after the commit, so that changes announced by the commit itself are counted too.
        const QList<qint64> appliedIds = told.value(table);

        told.clear();
        DBTransaction transaction;
        for (const QJsonObject& row : rowsFrom(table, 9000)) {
            const qint64 id = row.value("local_id").toString().toLongLong();
            const bool present = id == 9001 || id == 9004;
            KeyValues keyValues;
            for (const QString& column : DB::columnsOf(table)) {
                // Leaves out what an apply must not write either: device columns, computed totals,
                // the identifier, which is added separately, the insert time of a row already
                // here, and the optional columns that the row lacks.
                if (local.contains(column) || ownValues.value(table).contains(column) || column == idColumn || (present && column == "insert_time_milli")
                    || (!row.contains(column) && whenCarried.value(table).contains(column)))
                    continue;
                // A column missing from the row still gets here, as an undefined value. Taking out
                // "null" makes that word a blank, as the apply is expected to do.
                keyValues.append({column, SyncHelper::textForm(row.value(column)).replace("null", QString())});
            }
            if (present) {
                ASSERT_TRUE(DB::update(table, keyValues, {{idColumn, id}}, false));
            } else {
                keyValues.append({idColumn, id});
                ASSERT_NE(DB::insert(table, keyValues, false), 0);
            }
        }
        const QList<QVariantMap> generic = written(table, 9000);
        ASSERT_TRUE(transaction.commit());
        QStringList differing;
        for (qsizetype n = 0; n < fast.size(); ++n) {
            for (const QString& column : generic[n].keys()) {
                const QVariant a = fast[n].value(column);
                const QVariant b = generic[n].value(column);
                // QVariant can call an integer and a floating number of the same value equal, so
                // the stored type is compared separately.
                if (a.metaType() != b.metaType() || a != b)
                    differing << QStringLiteral("row %1 %2: %3 / %4").arg(n + 1).arg(column, a.toString(), b.toString());
            }
        }
        EXPECT_TRUE(differing.isEmpty()) << differing.join("; ").toStdString();
        QList<qint64> genericIds = told.value(table);
        // Moves the generic range onto the applied one, 9001 becoming 8001, so the two lists can
        // be compared. Sorting removes the order but keeps repeats, so a record told twice on one
        // side alone still fails.
        for (qint64& id : genericIds)
            id -= 1000;
        std::sort(genericIds.begin(), genericIds.end());
        QList<qint64> sorted = appliedIds;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, genericIds);
    }
}

// Every operation writes every column of its table that a full row carries, under the
// names the table knows, and the columns it may not write keep their own values.
TEST_F(SyncHelperTest, EveryTableTakesAFullRow)
{
    // Local columns; by table, the totals the program computes itself and the identifier
    // a new setting takes on this device.
    const QStringList local{"id", "send_to_server", "must_update", "view"};
    const QMap<QString, QStringList> ownValues{
        {"person", {"sell", "buy", "pay", "receive", "back_from_sell", "back_from_buy"}},
        {"fund_acc", {"deposit", "withdrawal"}},
        {"setting", {"setting_id"}},
    };
    // The operations in the order a download page applies them, one for each synchronised table.
    ASSERT_EQ(SyncPage::applyOrder().size(), DBHelper::tabels().size());
    for (const SyncPage::Table& operation : SyncPage::applyOrder()) {
        const QString table = operation.name;
        SCOPED_TRACE(table.toStdString());
        // Together with the equal sizes above, this shows that the operations stay within the
        // synchronised tables.
        ASSERT_TRUE(DBHelper::tabels().contains(table));
        // The same value goes into all columns, flags included. Even remove is expected back as
        // 8888: the operation is called directly here, without the check of that column that a
        // whole page goes through.
        QJsonObject row{{"local_id", "8888"}};
        for (const QString& column : DB::columnsOf(table))
            row.insert(column, "8888");
        ASSERT_TRUE(applied(operation.apply, {row}).ok());
        // The setting has to be looked up by key, since its identifier is a new one of this
        // device.
        const QVariantMap written = table == "setting" ? *DB::queryRow("SELECT * FROM setting WHERE setting_key = '8888'")
                                                       : rowOf(table, 8888);
        for (const QString& column : DB::columnsOf(table)) {
            // A device column or a computed total that took the server's value would read 8888,
            // which makes a wrong write visible.
            if (local.contains(column) || ownValues.value(table).contains(column))
                EXPECT_NE(written.value(column).toString(), "8888") << column.toStdString();
            else
                EXPECT_EQ(written.value(column).toString(), "8888") << column.toStdString();
        }
    }
}

} // namespace
