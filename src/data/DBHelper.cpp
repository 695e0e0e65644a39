#include "data/DBHelper.h"

#include <QDebug>
#include <QSet>

#include "core/OwnerOnly.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/DBWorker.h"
#include "data/G.h"
#include "data/TableRegistry.h"
#include "data/Tables.h"
#include "data/draft/OpenInvoiceEditors.h"

namespace {

// The accounts of totalsStaleFor(), until each is opened.
QSet<QString> staleAccounts;

struct Index {
    const char* name;
    const char* table;
    const char* column;
};

// Index names are unique in the whole database.
constexpr Index kIndexes[] = {
    {"person_id", "person", "person_id"},
    {"must_update_e", "person", "must_update"},
    {"buy_sell_id", "buy_sell", "buy_sell_id"},
    {"buyer_id", "buy_sell", "buyer_id"},
    {"seller_id", "buy_sell", "seller_id"},
    {"date_time_a", "buy_sell", "date_time"},
    {"must_update_d", "buy_sell", "must_update"},
    {"pay_recive_id", "pay_recive", "pay_recive_id"},
    {"payer_id_b", "pay_recive", "payer_id"},
    {"receiver_id_b", "pay_recive", "receiver_id"},
    {"buy_sell_id_b", "pay_recive", "buy_sell_id"},
    {"date_time", "pay_recive", "date_time"},
    {"year_b", "pay_recive", "year"},
    {"must_update_f", "pay_recive", "must_update"},
    {"product_id", "product", "product_id"},
    {"in_out_id", "in_out", "in_out_id"},
    {"buy_sell_id_a", "in_out", "buy_sell_id"},
    {"product_id_a", "in_out", "product_id"},
    {"sku_id_a", "in_out", "sku_id"},
    {"back_attach_id_a", "in_out", "back_attach_id"},
    {"send_to_server_d", "in_out", "send_to_server"},
    {"remove_a", "in_out", "remove"},
    {"year_a", "in_out", "year"},
    {"store_id", "store", "store_id"},
    {"sku_id", "sku", "sku_id"},
    {"inventory_id", "inventory", "inventory_id"},
    {"product_id_t", "inventory", "product_id"},
    // The stock of one SKU (the year closing reads every SKU's).
    {"sku_id_t", "inventory", "sku_id"},
    {"sku_attribute_id", "sku_attribute", "sku_attribute_id"},
    {"sku_value_id", "sku_value", "sku_value_id"},
    {"product_category_id", "product_category", "product_category_id"},
    {"cheque_id", "cheque", "cheque_id"},
    {"pre_invoice_id", "pre_invoice", "pre_invoice_id"},
    {"cost_id", "cost", "cost_id"},
    {"fund_acc_id", "fund_acc", "fund_acc_id"},
    {"deposit_id", "deposit", "deposit_id"},
    {"withdrawal_id", "withdrawal", "withdrawal_id"},
    {"back_buy_sell_id", "back_buy_sell", "back_buy_sell_id"},
    {"setting_id", "setting", "setting_id"},
    {"service_id", "service", "service_id"},
    {"invoice_cost_id", "invoice_cost", "invoice_cost_id"},
    {"buy_sell_id_c", "cheque", "buy_sell_id"},
    {"class_name", "search", "class_name"},
    {"name_g", "img", "name"},
    {"production_inout_id", "in_out", "production_inout_id"},
    {"back_buy_sell_id_a", "in_out", "back_buy_sell_id"},
    {"buyer_id_a", "back_buy_sell", "buyer_id"},
    {"seller_id_a", "back_buy_sell", "seller_id"},
    {"fund_acc_id_a", "deposit", "fund_acc_id"},
    {"fund_acc_id_b", "withdrawal", "fund_acc_id"},
    // The statements of a person, a staff member, a store and a service.
    {"payer_id_c", "cheque", "payer_id"},
    {"receiver_id_c", "cheque", "receiver_id"},
    {"transfer_to_id_c", "cheque", "transfer_to_id"},
    {"store_id_a", "in_out", "store_id"},
    {"from_store_id_a", "in_out", "from_store_id"},
    {"service_id_a", "in_out", "service_id"},
    {"insert_by_user_a", "buy_sell", "insert_by_user"},
    {"insert_by_user_b", "pay_recive", "insert_by_user"},
    {"insert_by_user_c", "cheque", "insert_by_user"},
    {"insert_by_user_d", "back_buy_sell", "insert_by_user"},
    // The change log of one staff member: both sides of its OR by an index.
    {"insert_by_user_e", "person", "insert_by_user"},
    {"insert_by_user_f", "product", "insert_by_user"},
    {"insert_by_user_g", "sku", "insert_by_user"},
    {"insert_by_user_h", "in_out", "insert_by_user"},
    {"insert_by_user_i", "cost", "insert_by_user"},
    {"insert_by_user_j", "fund_acc", "insert_by_user"},
    {"insert_by_user_k", "deposit", "insert_by_user"},
    {"insert_by_user_l", "withdrawal", "insert_by_user"},
    {"update_by_user_a", "person", "update_by_user"},
    {"update_by_user_b", "buy_sell", "update_by_user"},
    {"update_by_user_c", "pay_recive", "update_by_user"},
    {"update_by_user_d", "product", "update_by_user"},
    {"update_by_user_e", "sku", "update_by_user"},
    {"update_by_user_f", "in_out", "update_by_user"},
    {"update_by_user_g", "cost", "update_by_user"},
    {"update_by_user_h", "cheque", "update_by_user"},
    {"update_by_user_i", "fund_acc", "update_by_user"},
    {"update_by_user_j", "deposit", "update_by_user"},
    {"update_by_user_k", "withdrawal", "update_by_user"},
    {"update_by_user_l", "back_buy_sell", "update_by_user"},
    // The upload's reads of the unsent rows of the large tables.
    {"send_to_server_a", "buy_sell", "send_to_server"},
    {"send_to_server_b", "pay_recive", "send_to_server"},
    {"send_to_server_c", "product", "send_to_server"},
    {"send_to_server_e", "person", "send_to_server"},
    {"send_to_server_f", "sku", "send_to_server"},
};

bool createIndexes()
{
    for (const Index& index : kIndexes) {
        const QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"%2\" (\"%3\")")
                                .arg(QLatin1String(index.name), QLatin1String(index.table), QLatin1String(index.column));
        if (!DB::exec(sql))
            return false;
    }
    return true;
}

bool makeFolders()
{
    for (const QString& folder : {G::userDir(), G::imgDir(), G::dbDir()}) {
        if (folder.isEmpty() || !OwnerOnly::makePath(folder)) {
            qWarning() << "cannot create an account folder";
            return false;
        }
    }
    return true;
}

} // namespace

const QList<TableEntry>& DBHelper::schema()
{
    return TableRegistry::all();
}

bool DBHelper::createFoldersAndDB(const CreateDbOptions& options)
{
    const QString userName = Login::getLoginUserName();
    if (userName.isEmpty())
        return false;
    if (!makeFolders())
        return false;
    // A connection left open for another account would get this account's tables.
    if (!DB::connectionUserName().isEmpty() && DB::connectionUserName() != userName)
        DB::dispose();
    if (schema().isEmpty()) {
        qWarning() << "no tables: the data layer is not installed";
        return false;
    }
    if (!DB::db()) {
        qWarning() << "the account database could not be opened:" << DB::lastError();
        return false;
    }
    {
        // One commit for the whole schema and its default rows, not one per statement.
        DBTransaction transaction;
        for (const TableEntry& t : schema()) {
            if (!Tables::createOrUpdate(t.table, t.columes))
                return false;
        }
        if (!createIndexes())
            return false;
        for (void (*seed)() : TableRegistry::passes().seeds)
            seed();
        if (!transaction.commit())
            return false;
    }
    // The selection may name a year this database does not hold (a restore, another device's copy).
    const bool yearForgotten = G::yearCheck();
    // Stored totals are those of the year open when they were made: in another year, or in a
    // folder put in place at start by a restore that died, they are made again before anything
    // reads them.
    const bool restoredAtStart = staleAccounts.remove(userName);
    if (options.totalsStale != nullptr)
        *options.totalsStale = yearForgotten || restoredAtStart;
    else if (yearForgotten || restoredAtStart)
        Tables::updateAll().waitForFinished();
    if (!options.statisticsOnWorker) {
        analyze();
        return true;
    }
    DBWorker::run(
        [] {
            analyze();
            return true;
        },
        false);
    return true;
}

void DBHelper::totalsStaleFor(const QStringList& accounts)
{
    for (const QString& account : accounts)
        staleAccounts.insert(account);
}

void DBHelper::analyze()
{
    // Without statistics SQLite may walk the `remove` or `year` index, which match nearly
    // every row, instead of a record's own; a sample keeps this quick on large accounts.
    DB::exec(QStringLiteral("PRAGMA analysis_limit = 1000"));
    DB::exec(QStringLiteral("ANALYZE"));
}

bool DBHelper::isTableExists(const QString& table)
{
    return DB::value(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).isValid();
}

QStringList DBHelper::tabels()
{
    return {QStringLiteral("person"),        QStringLiteral("product"),       QStringLiteral("buy_sell"),
            QStringLiteral("pay_recive"),    QStringLiteral("sku"),           QStringLiteral("in_out"),
            QStringLiteral("product_category"), QStringLiteral("store"),      QStringLiteral("cost"),
            QStringLiteral("cost_group"),    QStringLiteral("fund_acc"),      QStringLiteral("cheque"),
            QStringLiteral("deposit"),       QStringLiteral("withdrawal"),    QStringLiteral("pre_invoice"),
            QStringLiteral("back_buy_sell"), QStringLiteral("service"),       QStringLiteral("invoice_cost"),
            QStringLiteral("sku_attribute"), QStringLiteral("sku_value"),     QStringLiteral("person_group"),
            QStringLiteral("setting"),       QStringLiteral("orderr"),        QStringLiteral("year"),
            QStringLiteral("catalog")};
}

void DBHelper::removeDrafts(const RemoveDraftsOptions& options)
{
    // The open editors are read under the write lock: one that opens after the read writes
    // its first draft line only once the erase has committed, so an editor open or opening
    // never loses the lines the user is entering.
    DBTransaction transaction;
    QVariantList kept;
    for (const qint64 id : OpenInvoiceEditors::ids())
        kept << id;
    const QString keptCondition = QStringLiteral(" WHERE COALESCE(buy_sell_id, 0) NOT IN (%1)")
                                      .arg(QStringList(kept.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    for (const QString& table : {QStringLiteral("pay_recive_draft"), QStringLiteral("cheque_draft")}) {
        const QString erase = QStringLiteral("DELETE FROM \"%1\"").arg(table);
        if (options.buy_sell_id >= 1)
            DB::exec(erase + QStringLiteral(" WHERE buy_sell_id = ?"), {options.buy_sell_id});
        else if (kept.isEmpty())
            DB::exec(erase);
        else
            DB::exec(erase + keptCondition, kept);
    }
    transaction.commit();
}
