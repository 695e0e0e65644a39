/*
 * Writes downloaded rows into the local database, steered by one SyncTable description per table
 * that names the columns to copy and what follows a write. The public functions hand their
 * description to apply(), which takes the rows one by one: applyRow() looks up the local row and
 * decides, RowWriter writes through a prepared statement, and afterWrite() notes the records whose
 * totals now need recomputing. Those notes become flags after the last row. Settings take a
 * shorter path because they are matched by key. The first failure ends the table, and rows written
 * before it stay unless the caller's transaction undoes them.
 */
#include "data/sync/SyncHelper.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Test.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/PreparedWrite.h"
#include "data/Tables.h"

namespace {

// What a table does once one of its rows is written. The records it flags for
// recomputation are flagged once the whole page is written.
enum class Step {
    Nothing,
    Invoice,   // the invoice itself, then its party
    Party,     // the party of a return or a payment
    FundMove,  // the fund account the row left and the one it joined
    YearReset, // after an insert only
    NewTotals, // a new row's own totals: the server does not carry them
    Lines,     // the parents of every written line
};

// One synchronised table as the download writes it.
struct SyncTable {
    // Also gives the identifier column: buy_sell is matched on buy_sell_id.
    QString table;
    // The table's own columns written from a downloaded row, before the bookkeeping ones.
    QStringList copy;
    // When set, the year column is copied too; a downloaded row that lacks it gets the empty text
    // there, like any other copied column.
    bool year = false;
    // Written only when the downloaded row carries them, so a server that never sends
    // them blanks nothing.
    QStringList whenCarried{};
    Step step = Step::Nothing;
    // The party columns of Invoice and Party: the larger identifier is the other party.
    QStringList partyColumns{};
};

const QString kArray = QStringLiteral("array");
const QString kLocalId = QStringLiteral("local_id");
const QString kFundAccId = QStringLiteral("fund_acc_id");
// Copied for settings as well. The change time must be among them: applyRow() compares it at the
// next download and skips a row that has not changed since. The insert time is left out because
// only a new row takes it.
const QStringList kBookkeeping{Tables::REMOVE, Tables::INSERT_BY_USER, Tables::UPDATE_BY_USER,
                               Tables::UPDATE_TIME_MILLI};

// The descriptions are filled by position: table, copied columns, year, columns written when
// carried, step, party columns. One that stops after the copied columns has no year, no such
// optional columns and flags nothing.
const SyncTable kPerson{"person",
                        {"name", "phone", "address", "postal_code", "code_eghtesadi", "code_shenase_meli", "location",
                         "birthday", "person_group", "link", "info"}};
const SyncTable kPersonGroup{"person_group", {"name", "emoji", "parent", "type", "info"}};
const SyncTable kProduct{"product",
                         {"product_code", "is_advanced_product", "name", "main_group", "sub_group", "tags", "unit",
                          "unit_sub", "buy_price", "sell_price", "sell_price2", "buy_price_sub", "sell_price_sub",
                          "sell_price_sub2", "zarib", "invoice_info", "variables", "bar_code", "min_expire",
                          "min_inventory", "weight", "height", "width", "length", "is_online", "online_off",
                          "online_info", "online_key_value", "tax", "type", "formula", "archive", "info"}};
const SyncTable kService{"service", {"name", "unit", "price", "fix_price", "invoice_info", "tax", "info"}};
const SyncTable kInvoiceCost{"invoice_cost", {"name", "unit", "price", "invoice_info", "info"}};
// The year stands in the column list itself here, so the year flag stays off; with both, the
// column would be written twice in one statement.
const SyncTable kCost{"cost",
                      {"name", "price", "to_date", "from_date", "cost_group_id", "pay_from_id", "year", "date_time",
                       "info"}};
const SyncTable kCostGroup{"cost_group", {"name", "info"}};
// Rows with pay_for and rows without it get statements of their own, so a row that leaves it out
// keeps the local value.
const SyncTable kCheque{"cheque",
                        {"name", "amount", "fund_acc_id", "payer_id", "receiver_id", "buy_sell_id", "due_date",
                         "bank_name", "cheque_number", "transfer_to_id", "transfer_date_time", "is_passed",
                         "date_time", "info"},
                        true,
                        {"pay_for"}};
// FundMove makes RowWriter read the old fund_acc_id before it is overwritten; without it the
// account the money left would keep its former total.
const SyncTable kDeposit{"deposit",
                         {"fund_acc_id", "price", "person_id", "pay_recive_id", "cheque_id", "withdrawal_id",
                          "date_time", "info"},
                         true,
                         {},
                         Step::FundMove};
const SyncTable kWithdrawal{"withdrawal",
                            {"fund_acc_id", "price", "person_id", "pay_recive_id", "cheque_id", "deposit_id",
                             "date_time", "info"},
                            true,
                            {"cost_id"},
                            Step::FundMove};
const SyncTable kSku{"sku",
                     {"product_id", "name", "sku_code", "attributes", "buy_price", "sell_price", "sell_price2",
                      "invoice_info", "bar_code", "min_inventory", "min_expire", "weight", "height", "width",
                      "length", "is_online", "online_off", "type", "formula", "online_info", "online_key_value",
                      "archive", "info"}};
const SyncTable kSkuAttribute{"sku_attribute", {"name", "type", "info"}};
const SyncTable kSkuValue{"sku_value", {"sku_attribute_id", "name", "color_code", "info"}};
const SyncTable kStore{"store", {"name", "phone", "address", "info"}};
// One of the two parties may be the business itself, -1. A payment from person 57 to the business
// has payer_id 57 and receiver_id -1, and 57 is the record flagged.
const SyncTable kPayRecive{"pay_recive",
                           {"buy_sell_id", "fund_acc_id", "payer_id", "receiver_id", "amount", "off", "method", "info",
                            "is_marketer", "date_time"},
                           true,
                           {},
                           Step::Party,
                           {"payer_id", "receiver_id"}};
const SyncTable kBuySell{"buy_sell",
                         {"buyer_id", "seller_id", "amount", "name", "pay", "off", "off_percent", "have_tax",
                          "invoice_number", "invoice_info", "send_status", "tracking_code", "date_time", "info"},
                         true,
                         {},
                         Step::Invoice,
                         {"seller_id", "buyer_id"}};
const SyncTable kProductCategory{"product_category", {"name", "type", "parent", "emoji", "info"}};
const SyncTable kPreInvoice{"pre_invoice",
                            {"content", "sum", "have_tax", "person_id", "name", "phone", "address", "date_time",
                             "info"}};
const SyncTable kBackBuySell{"back_buy_sell",
                             {"buyer_id", "seller_id", "amount", "invoice_info", "date_time", "info"},
                             true,
                             {},
                             Step::Party,
                             {"buyer_id", "seller_id"}};
const SyncTable kFundAcc{"fund_acc",
                         {"type", "bank_id", "name", "owner_name", "account_number", "card_number", "shaba_number",
                          "bank_branch", "info"},
                         false,
                         {},
                         Step::NewTotals};
const SyncTable kOrder{"orderr", {"title", "person_id", "content", "mobile", "note", "address", "info", "date_time"}};
const SyncTable kYear{"year", {"name", "info", "date_time"}, false, {}, Step::YearReset};
// Two optional columns give up to four statements for new rows and four for present ones, as a row
// may carry either, both or neither.
const SyncTable kCatalog{"catalog",
                         {"title", "content", "is_online", "price_id", "info", "date_time"},
                         false,
                         {"show_only_available_goods", "order_unavailable_goods"}};
// Its rows are the lines that totals are made of, so one written line can flag a product, a
// person, an invoice and a return.
const SyncTable kInOut{"in_out",
                       {"product_id", "sku_id", "store_id", "from_store_id", "buy_sell_id", "person_id", "name",
                        "invoice_row_id", "input", "output", "fee", "price", "off", "off_percent", "tax", "is_sub",
                        "is_finish", "no_benefit", "expiry_date", "invoice_info", "unit", "expiry_date_type",
                        "service_id", "service_fix_price", "invoice_cost_id", "back_buy_sell_id", "back_attach_id",
                        "production_inout_id", "date_time", "info"},
                       true,
                       {},
                       Step::Lines};

SyncApplyResult failure(const QString& message)
{
    return {.error = message};
}

SyncApplyResult dbFailure(const QString& table)
{
    // Reads the last error of the connection, so it has to be called straight after the statement
    // that failed, before another one runs.
    return failure(QStringLiteral("%1: %2").arg(table, DB::lastError()));
}

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

qint64 intOf(const QJsonObject& row, const QString& column)
{
    // Going through textForm() makes the number 12 and the text "12" read alike. This is looser
    // than copiedValue(), which takes text only.
    return Test::tInt(SyncHelper::textForm(row.value(column)));
}

// A copied column's value: absent, null and "null" are the empty text; nullopt for a
// value that is neither text nor null.
std::optional<QString> copiedValue(const QJsonObject& row, const QString& column)
{
    // A copied column missing from the row is written as empty text, which blanks the local value;
    // columns a server may leave out belong in whenCarried. A JSON number is not converted: "12"
    // is copied, while a bare 12 gives nullopt and stops the table.
    const QJsonValue value = row.value(column);
    if (value.isUndefined() || value.isNull())
        return QString();
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    return text == u"null" ? QString() : text;
}

QString notTextNorNull(const QString& table, const QString& column)
{
    return QStringLiteral("%1: the value of %2 is neither text nor null").arg(table, column);
}

// The values of the columns `columns`, or the reason one of them cannot be written.
std::optional<QString> appendCopied(const QString& table, const QJsonObject& row, const QStringList& columns,
                                    KeyValues& values)
{
    // Here nullopt means success and a text is the reason of the failure. On failure `values` may
    // already hold the columns before the bad one, so the caller must drop it.
    for (const QString& column : columns) {
        const std::optional<QString> value = copiedValue(row, column);
        if (!value)
            return notTextNorNull(table, column);
        values.append({column, *value});
    }
    return std::nullopt;
}

// The columns written from `row`, but for the insert time of a new row.
QStringList copiedColumns(const SyncTable& t, const QJsonObject& row)
{
    // The order matters: RowWriter builds its SQL from this list once and then binds later rows by
    // position. Rows that carry the same optional columns therefore have to give the same list.
    QStringList columns = t.copy;
    for (const QString& column : t.whenCarried) {
        if (row.contains(column))
            columns << column;
    }
    columns << kBookkeeping;
    if (t.year)
        columns << Tables::YEAR;
    return columns;
}

std::optional<QString> rowValues(const SyncTable& t, const QJsonObject& row, KeyValues& values)
{
    return appendCopied(t.table, row, copiedColumns(t, row), values);
}

// The records a page's rows flag for recomputation, each once, flagged after the whole
// page in one statement per table. Identifiers below 1 are no record (0 none, -1 the
// business itself).
class PageFlags {
public:
    void add(const QString& table, qint64 id)
    {
        if (id < 1)
            return;
        // A linear search is enough, as a page's rows flag records of a few tables. The set
        // answers whether an identifier is known and the list keeps the order: 7, 3, 7 is flagged
        // as 7, 3.
        auto it = std::find_if(tables_.begin(), tables_.end(), [&table](const Ids& ids) { return ids.table == table; });
        if (it == tables_.end())
            it = tables_.insert(tables_.end(), Ids{table});
        if (!it->seen.contains(id)) {
            it->seen.insert(id);
            it->order.append(id);
        }
    }
    bool flagAll() const
    {
        // Stops at the first statement that fails. With nothing noted, all_of is true on the empty
        // list, so a page without flags succeeds without touching the database.
        return std::all_of(tables_.begin(), tables_.end(),
                           [](const Ids& ids) { return Tables::mustUpdate(ids.table, ids.order); });
    }

private:
    // Identifiers in the order first met, each once.
    struct Ids {
        QString table;
        QSet<qint64> seen{};
        QList<qint64> order{};
    };
    std::vector<Ids> tables_;
};

// The local row a downloaded row is matched with.
struct LocalRow {
    qint64 updateTime = 0;
    // True for send_to_server 1 alone; 0 and -1 both mean a local change still waits for its
    // upload.
    bool inStep = true;
    // The account before the write, read for deposits and withdrawals and 0 for the other tables.
    qint64 fundAccId = 0;
};

qint64 largerParty(const SyncTable& t, const QJsonObject& row)
{
    // Starting from 0 keeps -1 from winning: parties -1 and 57 give 57, while -1 and 0 give 0,
    // which PageFlags::add() ignores.
    qint64 party = 0;
    for (const QString& column : t.partyColumns)
        party = std::max(party, intOf(row, column));
    return party;
}

void afterWrite(const SyncTable& t, const QJsonObject& row, const std::optional<LocalRow>& local, PageFlags& flags)
{
    // Runs after a successful write, but `local` still describes the row as it was before it. That
    // is how a move between accounts and a fresh insert are recognised here.
    switch (t.step) {
    case Step::Nothing:
        return;
    case Step::Invoice:
        flags.add(QStringLiteral("buy_sell"), intOf(row, kLocalId));
        flags.add(QStringLiteral("person"), largerParty(t, row));
        return;
    case Step::Party:
        flags.add(QStringLiteral("person"), largerParty(t, row));
        return;
    case Step::FundMove:
        // A deposit moved from account 4 to account 9 flags both. A new one has no old account and
        // passes 0, which is ignored; an unchanged account is noted once, since PageFlags drops
        // the repeat.
        flags.add(QStringLiteral("fund_acc"), local ? local->fundAccId : 0);
        flags.add(QStringLiteral("fund_acc"), intOf(row, kFundAccId));
        return;
    case Step::YearReset:
        // A change to a year already held leaves the current year alone. After an insert the old
        // one is disposed of first and then asked for again.
        if (!local) {
            G::year_dispose();
            G::year();
        }
        return;
    case Step::NewTotals:
        // Its moves may have come in an earlier page, before it was here to be marked.
        if (!local)
            flags.add(t.table, intOf(row, kLocalId));
        return;
    case Step::Lines:
        // A line need not belong to all four; a parent it does not name comes as an identifier
        // below 1 and is dropped by add().
        flags.add(QStringLiteral("product"), intOf(row, QStringLiteral("product_id")));
        flags.add(QStringLiteral("person"), intOf(row, QStringLiteral("person_id")));
        flags.add(QStringLiteral("buy_sell"), intOf(row, QStringLiteral("buy_sell_id")));
        flags.add(QStringLiteral("back_buy_sell"), intOf(row, QStringLiteral("back_buy_sell_id")));
        return;
    }
}

// Writes a downloaded row in sync mode: over the local rows that `match` finds when it
// is present, else as a new row with `match` and the server's insert time.
SyncApplyResult writeRow(const QString& table, const QJsonObject& row, KeyValues values, bool present,
                         const KeyValue& match)
{
    // An update leaves the insert time out, so the local row keeps the one it has.
    if (present)
        return DB::update(table, values, {match}, false) ? SyncApplyResult{} : dbFailure(table);
    if (const std::optional<QString> refused = appendCopied(table, row, {Tables::INSERT_TIME_MILLI}, values))
        return failure(*refused);
    // A new row must also be given the column it is matched on, or the next download would not
    // find it and would insert it again.
    values.append(match);
    return DB::insert(table, values, false) != 0 ? SyncApplyResult{} : dbFailure(table);
}

// The writes of one table's rows of a page: each statement is prepared once for all the
// rows that carry the same columns, and each value is bound as the text the server sent.
class RowWriter {
public:
    // The old fund account is read only for FundMove tables, since the other tables may have no
    // such column. Should several local rows share an identifier, the one with the lowest id
    // decides, though an update then writes all of them.
    explicit RowWriter(const SyncTable& t)
        : t_(t)
        , idColumn_(t.table + QStringLiteral("_id"))
        , findSql_(QStringLiteral("SELECT update_time_milli, send_to_server%1 FROM %2 WHERE %3 = ? ORDER BY id LIMIT 1")
                       .arg(t.step == Step::FundMove ? QStringLiteral(", fund_acc_id") : QString(), quoted(t.table),
                            quoted(idColumn_)))
    {
    }

    std::optional<LocalRow> findLocal(qint64 id) const
    {
        // value(0) of an empty result is an empty list, so no match needs no separate test before
        // it.
        const QVariantList found = DB::queryLists(findSql_, {id}).value(0);
        if (found.isEmpty())
            return std::nullopt;
        return LocalRow{.updateTime = Test::tInt(found.value(0).toString()),
                        .inStep = Test::tInt(found.value(1).toString()) == 1,
                        .fundAccId = t_.step == Step::FundMove ? Test::tInt(found.value(2).toString()) : 0};
    }

    // Writes `row` over the local rows of `id` when `present`, else as a new row with the
    // server's insert time, both in step with the server.
    SyncApplyResult write(const QJsonObject& row, qint64 id, bool present)
    {
        // Fetched before any text is bound, because shapeOf() may enlarge texts_, and that would
        // move the buffers under views already handed to the statement.
        Shape& shape = shapeOf(row, present);
        // A column the table lacks, and the first fiscal year (0), go the general way.
        if (!shape.write || id < 1) {
            KeyValues values;
            if (const std::optional<QString> refused = rowValues(t_, row, values))
                return failure(*refused);
            return writeRow(t_.table, row, values, present, {idColumn_, id});
        }
        for (qsizetype i = 0; i < shape.columns.size(); ++i) {
            const std::optional<QString> value = copiedValue(row, shape.columns[i]);
            if (!value)
                return failure(notTextNorNull(t_.table, shape.columns[i]));
            // Kept in texts_ and not in a local variable: bind() receives a view, and the bytes
            // must still be there when run() executes after the loop. The buffers are reused from
            // row to row.
            QByteArray& text = texts_[size_t(i)];
            text = value->toUtf8();
            shape.write->bind(int(i) + 1, std::string_view(text.constData(), size_t(text.size())));
        }
        const QByteArray idText = QByteArray::number(id);
        const int next = int(shape.columns.size()) + 1;
        // The last two places are swapped between the statements. For cost_group an update has 2 +
        // 4 = 6 columns, so the state goes to place 7 and the identifier to 8. An insert adds the
        // insert time, making 7, so the identifier goes to place 8 and the state to 9.
        shape.write->bind(present ? next + 1 : next, std::string_view(idText.constData(), size_t(idText.size())));
        shape.write->bind(present ? next : next + 1, "1");
        return shape.write->run(t_.table, id) ? SyncApplyResult{} : dbFailure(t_.table);
    }

private:
    // A prepared statement together with the list that says which column belongs to which place;
    // the two are built together and must stay in step.
    struct Shape {
        QStringList columns;                  // bound from the row, in order
        std::unique_ptr<PreparedWrite> write; // null when the table lacks one of them
    };

    // The statement of `row`'s shape: new or present, and which of `whenCarried` it carries.
    Shape& shapeOf(const QJsonObject& row, bool present)
    {
        // Bit 0 tells present from new, and each optional column has a bit above it. A catalog row
        // already held that carries only the second optional column gets 1 + 4 = 5.
        int key = present ? 1 : 0;
        for (qsizetype i = 0; i < t_.whenCarried.size(); ++i) {
            if (row.contains(t_.whenCarried[i]))
                key |= 2 << i;
        }
        std::unique_ptr<Shape>& shape = shapes_[key];
        if (!shape)
            shape = makeShape(row, present);
        // Grows to the widest shape met and does not shrink, so rows of different shapes can
        // alternate without new allocations of the list.
        if (texts_.size() < size_t(shape->columns.size()))
            texts_.resize(shape->columns.size());
        return *shape;
    }

    std::unique_ptr<Shape> makeShape(const QJsonObject& row, bool present) const
    {
        auto shape = std::make_unique<Shape>();
        QStringList& columns = shape->columns;
        columns = copiedColumns(t_, row);
        if (!present)
            columns << Tables::INSERT_TIME_MILLI;
        const QStringList written = columns + QStringList{idColumn_, Tables::SEND_TO_SERVER};
        // Returned without a statement when a column is unknown. This empty shape is kept as well,
        // so the check runs once per shape and later rows of it go straight to the general way.
        if (!std::all_of(written.begin(), written.end(), [&](const QString& c) { return DB::isColumnKnown(t_.table, c); }))
            return shape;
        QStringList names;
        for (const QString& column : columns)
            names << quoted(column);
        if (present) {
            names << quoted(Tables::SEND_TO_SERVER);
            // The join puts " = ?, " between the names and the pattern adds the last " = ?": names
            // a and b give a = ?, b = ? and then the WHERE. The state is the last name, so the
            // identifier's place follows it.
            shape->write = std::make_unique<PreparedWrite>(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                                               .arg(quoted(t_.table), names.join(QStringLiteral(" = ?, ")),
                                                                    quoted(idColumn_)));
        } else {
            names << quoted(idColumn_) << quoted(Tables::SEND_TO_SERVER);
            // The question marks are counted from the names, so a column added to the list above
            // gets its place by itself.
            shape->write = std::make_unique<PreparedWrite>(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(quoted(t_.table), names.join(QStringLiteral(", ")),
                         QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
        }
        return shape;
    }

    // Held by reference: the description must outlive the writer. The ones passed in are constants
    // of this file.
    const SyncTable& t_;
    // Has to stay declared before findSql_, because members are initialised in order of
    // declaration and that query is built from this name.
    const QString idColumn_;
    const QString findSql_;
    // Filled as shapes turn up and dropped with the writer, which lives for one table of one page.
    std::unordered_map<int, std::unique_ptr<Shape>> shapes_;
    std::vector<QByteArray> texts_;
};

SyncApplyResult applyRow(const SyncTable& t, RowWriter& writer, const QJsonObject& row, PageFlags& flags)
{
    const qint64 id = intOf(row, kLocalId);
    const std::optional<LocalRow> local = writer.findLocal(id);
    // Compared for equality, not for which is later: with local time 500 and server time 400, a
    // row in step is still overwritten. A row not held here is skipped when it has no change time
    // or is marked removed, as there is nothing to remove.
    const qint64 serverTime = intOf(row, Tables::UPDATE_TIME_MILLI);
    if (local) {
        // A change made here and not uploaded yet wins: the next upload carries it.
        if (!local->inStep || local->updateTime == serverTime)
            return {};
    } else if (serverTime == 0 || intOf(row, Tables::REMOVE) == 1) {
        return {};
    }
    // The lookup has to come before this write, since afterWrite() needs the former account and
    // whether the row was new. A row that failed to write flags nothing.
    const SyncApplyResult written = writer.write(row, id, local.has_value());
    if (written.ok())
        afterWrite(t, row, local, flags);
    return written;
}

// Settings are matched by key: the identifier differs from device to device.
SyncApplyResult applySetting(const QJsonObject& row)
{
    const QString table = QStringLiteral("setting");
    const QString key = SyncHelper::textForm(row.value(QStringLiteral("setting_key")));
    // Done ahead of the checks below, so it happens even when the downloaded row is then skipped.
    if (key == u"currency")
        G::currencyDispose();
    // Reads every local row with this key. One of them waiting for upload is enough to keep the
    // server's value out; with none found, any_of is false and the key counts as new.
    const QList<QVariantList> local =
        DB::queryLists(QStringLiteral("SELECT send_to_server FROM setting WHERE setting_key = ?"), {key});
    const bool unsent = std::any_of(local.begin(), local.end(),
                                    [](const QVariantList& found) { return Test::tInt(found.value(0).toString()) != 1; });
    // Change times are not compared for settings: a downloaded value is written over a row in step
    // even when it is the same.
    if (unsent || (local.isEmpty() && intOf(row, Tables::REMOVE) == 1))
        return {};
    KeyValues values;
    if (const std::optional<QString> refused =
            appendCopied(table, row, QStringList{QStringLiteral("setting_value")} + kBookkeeping, values))
        return failure(*refused);
    // Goes through DB::update() or DB::insert() without a prepared statement. A new setting takes
    // its key from the match, as setting_key is not among the copied values.
    return writeRow(table, row, values, !local.isEmpty(), {QStringLiteral("setting_key"), key});
}

template <typename ApplyRow>
SyncApplyResult applyRows(const QString& table, const QJsonObject& map, ApplyRow applyRow)
{
    // A table absent from the page, or null, is a success with nothing to do; something else than
    // a list is an error. Rows are applied in the order sent, and the first bad one ends the loop.
    const QJsonValue rows = map.value(kArray);
    if (rows.isUndefined() || rows.isNull())
        return {};
    if (!rows.isArray())
        return failure(QStringLiteral("%1: the rows are not a list").arg(table));
    for (const QJsonValue& row : rows.toArray()) {
        if (!row.isObject())
            return failure(QStringLiteral("%1: a row is not an object").arg(table));
        const SyncApplyResult result = applyRow(row.toObject());
        if (!result.ok())
            return result;
    }
    return {};
}

SyncApplyResult apply(const SyncTable& t, const QJsonObject& map)
{
    // Both live for this one call, so neither flags nor statements pass from one page to the next.
    PageFlags flags;
    RowWriter writer(t);
    const SyncApplyResult result =
        applyRows(t.table, map, [&](const QJsonObject& row) { return applyRow(t, writer, row, flags); });
    // After a failed row nothing is flagged, as the table's writes are not to be kept. When the
    // flagging itself fails, the message names the table being applied, not the one being flagged.
    if (!result.ok())
        return result;
    return flags.flagAll() ? SyncApplyResult{} : dbFailure(t.table);
}

// Every account makes its first fiscal year itself with the identifier 0, and uploads it.
bool isFirstYear(const QString& table, const QJsonObject& row)
{
    const QJsonValue id = row.value(kLocalId);
    // The test for a boolean is needed because textForm() turns false into "0" as well. The number
    // 0 and the text "0" are both accepted.
    return table == u"year" && !id.isBool() && SyncHelper::textForm(id) == u"0";
}

// A row the row rule must never see: one that would write a record no identifier can
// name, or a removal mark the lists cannot read.
QString rowRefusal(const QString& table, const QJsonObject& row)
{
    // Settings are exempt because applySetting() does not use their local_id. The empty text
    // returned at the end means the row is accepted.
    if (table != u"setting" && intOf(row, kLocalId) < 1 && !isFirstYear(table, row))
        return QStringLiteral("%1: a row's local_id is not an identifier: %2")
            .arg(table, SyncHelper::textForm(row.value(kLocalId)));
    const QJsonValue remove = row.value(Tables::REMOVE);
    if (remove.isUndefined() || remove.isNull())
        return {};
    // Compared as text, so the number 1, the text "1" and true all pass, while 2 or "yes" is
    // refused.
    static const QStringList kinds{QString(), QStringLiteral("null"), QStringLiteral("0"), QStringLiteral("1")};
    if (!kinds.contains(SyncHelper::textForm(remove)))
        return QStringLiteral("%1: a row's remove is neither 0 nor 1: %2").arg(table, SyncHelper::textForm(remove));
    return {};
}

} // namespace

QString SyncHelper::refusal(const QString& table, const QJsonValue& rows)
{
    // Only looks and writes nothing, so a page can be checked before its first table is applied.
    // toArray() of a value that is no list is empty and gives no refusal here; applyRows() reports
    // that case.
    for (const QJsonValue& row : rows.toArray()) {
        // A row that is no object stops its own table, as it always has.
        if (!row.isObject())
            continue;
        if (const QString refused = rowRefusal(table, row.toObject()); !refused.isEmpty())
            return refused;
    }
    return {};
}

bool SyncHelper::isNewDataRecive(const QJsonObject& reply)
{
    const QStringList tables = DBHelper::tabels();
    return std::any_of(tables.begin(), tables.end(), [&](const QString& table) {
        const QJsonValue rows = reply.value(table);
        // The key alone counts: a page with an empty list for person still gives true, and only
        // absent or null entries for all the tables give false.
        return !rows.isNull() && !rows.isUndefined();
    });
}

QString SyncHelper::textForm(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Null, an absent value, lists and objects all become the empty text.
    if (!value.isDouble())
        return {};
    const double number = value.toDouble();
    // toInteger() gives 0 for a number that is not whole, so 2.5 fails the comparison and is
    // written by doubleText(), while 1500.0 becomes "1500" without a decimal part.
    const qint64 whole = value.toInteger();
    return double(whole) == number ? QString::number(whole) : DB::doubleText(number);
}

// This function and its neighbours only pair a table with its description; a change to what is
// copied or flagged belongs in the description above.
SyncApplyResult SyncHelper::PersonTableExecute(const QJsonObject& map)
{
    return apply(kPerson, map);
}

SyncApplyResult SyncHelper::PersonGroupTableExecute(const QJsonObject& map)
{
    return apply(kPersonGroup, map);
}

SyncApplyResult SyncHelper::ProductTableExecute(const QJsonObject& map)
{
    return apply(kProduct, map);
}

SyncApplyResult SyncHelper::ServiceTableExecute(const QJsonObject& map)
{
    return apply(kService, map);
}

SyncApplyResult SyncHelper::InvoiceCostTableExecute(const QJsonObject& map)
{
    return apply(kInvoiceCost, map);
}

SyncApplyResult SyncHelper::CostTableExecute(const QJsonObject& map)
{
    return apply(kCost, map);
}

SyncApplyResult SyncHelper::Cost_Group_TableExecute(const QJsonObject& map)
{
    return apply(kCostGroup, map);
}

SyncApplyResult SyncHelper::ChequeTableExecute(const QJsonObject& map)
{
    return apply(kCheque, map);
}

SyncApplyResult SyncHelper::DepositTableExecute(const QJsonObject& map)
{
    return apply(kDeposit, map);
}

SyncApplyResult SyncHelper::WithdrawalTableExecute(const QJsonObject& map)
{
    return apply(kWithdrawal, map);
}

SyncApplyResult SyncHelper::SKU_TableExecute(const QJsonObject& map)
{
    return apply(kSku, map);
}

SyncApplyResult SyncHelper::SKU_ATTR_TableExecute(const QJsonObject& map)
{
    return apply(kSkuAttribute, map);
}

SyncApplyResult SyncHelper::SKU_VAL_TableExecute(const QJsonObject& map)
{
    return apply(kSkuValue, map);
}

SyncApplyResult SyncHelper::Store_TableExecute(const QJsonObject& map)
{
    return apply(kStore, map);
}

SyncApplyResult SyncHelper::PayReciveTableExecute(const QJsonObject& map)
{
    return apply(kPayRecive, map);
}

SyncApplyResult SyncHelper::BuySellTableExecute(const QJsonObject& map)
{
    return apply(kBuySell, map);
}

SyncApplyResult SyncHelper::ProductCateguryTableExecute(const QJsonObject& map)
{
    return apply(kProductCategory, map);
}

SyncApplyResult SyncHelper::PreInvoice_TableExecute(const QJsonObject& map)
{
    return apply(kPreInvoice, map);
}

SyncApplyResult SyncHelper::BackBuySellTableExecute(const QJsonObject& map)
{
    return apply(kBackBuySell, map);
}

SyncApplyResult SyncHelper::FundAccTableExecute(const QJsonObject& map)
{
    return apply(kFundAcc, map);
}

// The one table that bypasses apply(): no RowWriter, no flags and no comparison of change times.
SyncApplyResult SyncHelper::Settings_TableExecute(const QJsonObject& map)
{
    return applyRows(QStringLiteral("setting"), map, applySetting);
}

SyncApplyResult SyncHelper::Order_TableExecute(const QJsonObject& map)
{
    return apply(kOrder, map);
}

// The first year, with identifier 0, comes through here too; RowWriter::write() sends it the
// general way because its identifier is below 1.
SyncApplyResult SyncHelper::Year_TableExecute(const QJsonObject& map)
{
    return apply(kYear, map);
}

SyncApplyResult SyncHelper::Catalog_TableExecute(const QJsonObject& map)
{
    return apply(kCatalog, map);
}

// Many lines can name the same product or invoice. The flags gathered over the whole call mark
// each such record once: 40 lines of one product flag it a single time.
SyncApplyResult SyncHelper::INOUT_TableExecute(const QJsonObject& map)
{
    return apply(kInOut, map);
}
