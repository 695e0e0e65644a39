#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What applying one table's rows of a download page gave.
struct SyncApplyResult {
    // Why the rows stopped being applied; empty when every row was handled.
    QString error{};
    bool ok() const { return error.isEmpty(); }
};

// Writes the server's rows of one table, as one download page brings them, into the
// calling thread's database. Each operation takes {"array": [row objects]} and runs
// inside the caller's transaction: rows land in step with the server, with its times,
// users and fiscal year, and start no sync run. A row differing in change time replaces
// the local one, a removal only soft-removes, and a local row not yet uploaded is left
// for the next upload. Rows whose totals depend on a written row are flagged for the
// next recomputation pass. On an error the caller rolls the table back.
class SyncHelper {
public:
    using Result = SyncApplyResult;

    static Result PersonTableExecute(const QJsonObject& map);
    static Result PersonGroupTableExecute(const QJsonObject& map);
    static Result ProductTableExecute(const QJsonObject& map);
    static Result ServiceTableExecute(const QJsonObject& map);
    static Result InvoiceCostTableExecute(const QJsonObject& map);
    static Result CostTableExecute(const QJsonObject& map);
    static Result Cost_Group_TableExecute(const QJsonObject& map);
    static Result ChequeTableExecute(const QJsonObject& map);
    static Result DepositTableExecute(const QJsonObject& map);
    static Result WithdrawalTableExecute(const QJsonObject& map);
    static Result SKU_TableExecute(const QJsonObject& map);
    static Result SKU_ATTR_TableExecute(const QJsonObject& map);
    static Result SKU_VAL_TableExecute(const QJsonObject& map);
    static Result Store_TableExecute(const QJsonObject& map);
    static Result PayReciveTableExecute(const QJsonObject& map);
    static Result BuySellTableExecute(const QJsonObject& map);
    static Result ProductCateguryTableExecute(const QJsonObject& map);
    static Result PreInvoice_TableExecute(const QJsonObject& map);
    static Result BackBuySellTableExecute(const QJsonObject& map);
    static Result FundAccTableExecute(const QJsonObject& map);
    // Rows are matched by `setting_key`; an inserted key gets an identifier of this device.
    static Result Settings_TableExecute(const QJsonObject& map);
    static Result Order_TableExecute(const QJsonObject& map);
    // An inserted fiscal year makes the newest year the selected one.
    static Result Year_TableExecute(const QJsonObject& map);
    static Result Catalog_TableExecute(const QJsonObject& map);
    static Result INOUT_TableExecute(const QJsonObject& map);

    // Why no row of a page may be applied when these are its rows of `table`: a row whose
    // record identifier is below 1 (0 is none, -1 the business itself; `setting` rows go by
    // their key), or whose `remove` is neither 0 nor 1. Empty when there is no such row.
    static QString refusal(const QString& table, const QJsonValue& rows);

    // Whether a download page brought anything: a member that is not null for at least one
    // synchronised table.
    static bool isNewDataRecive(const QJsonObject& reply);

    // The text form of a value the server sent, for the entries read as numbers or names
    // whatever their JSON type ("" for null, an object or a list).
    static QString textForm(const QJsonValue& value);
};
