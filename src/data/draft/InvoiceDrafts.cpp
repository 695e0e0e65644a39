/*
 * Keeps an invoice's payments and cheques as draft rows while they are edited, then turns those
 * rows into records. copyFromRecords() fills the draft tables, the small setters and listings work
 * on them by draft key, and toRecords() writes the result back. Nothing is held in memory: the
 * draft tables are the only state, and a row's link to its record decides whether the save
 * inserts, updates or removes. Both kinds of line share one loop, linesToRecords(), which takes
 * their differences from a LineKind.
 */
#include "data/draft/InvoiceDrafts.h"

#include <functional>

#include "core/Test.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/G.h"
#include "data/draft/Cheque_Draft.h"
#include "data/draft/Pay_Recive_Draft.h"
#include "data/money/Cheque.h"
#include "data/money/FundAcc.h"
#include "data/person/Pay_Recive.h"

namespace {

// The columns a line copies from its record when an invoice opens, and back.
const QStringList kPayColumns{Pay_Recive::BUY_SELL_ID, Pay_Recive::PAYER_ID, Pay_Recive::RECEIVER_ID,
                              Pay_Recive::AMOUNT,      Pay_Recive::FUND_ACC_ID, Pay_Recive::METHOD,
                              Tables::INFO,            Tables::DATE_TIME};
// The same list names the columns to fill and the columns to read, so each name must exist in both
// the draft and the record table. The record's key is not here: copyFromRecords() adds it as the
// link.
const QStringList kChequeColumns{Cheque::BUY_SELL_ID, Cheque::PAYER_ID,       Cheque::RECEIVER_ID, Cheque::AMOUNT,
                                 Cheque::NAME,        Cheque::CHEQUE_NUMBER,  Cheque::DUE_DATE,    Cheque::ACCOUNT_ID,
                                 Cheque::BANK_NAME,   Cheque::TRANSFER_TO_ID, Cheque::TRANSFER_DATE_TIME,
                                 Cheque::IS_PASSED,   Cheque::PAY_FOR,        Tables::INFO,        Tables::DATE_TIME};

// How one kind of line becomes its record.
struct LineKind {
    QString draftTable;
    QString draftKey;
    QString recordTable;
    QString recordKey;  // also the line's link to its record
    // Called with the record's key. It returns nothing, so a removal does not count in the result
    // of linesToRecords().
    std::function<void(qint64)> removeRecord;
    // The record's columns taken from the line, without date and invoice.
    std::function<KeyValues(const QVariantMap& line, const InvoiceParties& invoice)> values;
};

// The parties come from the invoice as it stands at the save, not from the line, so a line holding
// older parties still gives a correct record.
KeyValues chequeValues(const QVariantMap& line, const InvoiceParties& invoice)
{
    KeyValues values{{Cheque::PAYER_ID, invoice.buyer_id},
                     {Cheque::RECEIVER_ID, invoice.seller_id},
                     {Cheque::AMOUNT, Test::tDouble(line, Cheque::AMOUNT)}};
    for (const QString& column : {Cheque::NAME, Cheque::CHEQUE_NUMBER, Cheque::DUE_DATE, Cheque::ACCOUNT_ID,
                                  Cheque::BANK_NAME, Cheque::TRANSFER_TO_ID, Cheque::TRANSFER_DATE_TIME, Cheque::IS_PASSED,
                                  Cheque::PAY_FOR, Tables::INFO})
        values.append({column, Test::tString(line, column)});
    return values;
}

// Takes the parties from the invoice, as chequeValues() does, and also flags the record so that
// Pay_Recive::mustUpdate(), run at the end of toRecords(), picks it up.
KeyValues payValues(const QVariantMap& line, const InvoiceParties& invoice)
{
    return {{Pay_Recive::AMOUNT, Test::tDouble(line, Pay_Recive::AMOUNT)},
            {Pay_Recive::PAYER_ID, invoice.buyer_id},
            {Pay_Recive::RECEIVER_ID, invoice.seller_id},
            {Pay_Recive::FUND_ACC_ID, Test::tInt(line, Pay_Recive::FUND_ACC_ID)},
            {Tables::MUST_UPDATE, QStringLiteral("1")},
            {Pay_Recive::METHOD, Test::tString(line, Pay_Recive::METHOD)},
            {Tables::INFO, Test::tString(line, Tables::INFO)}};
}

// Each line falls into one of four cases. Linked to record 7 with amount 0, it removes record 7;
// linked with amount 500, it rewrites record 7; unlinked with 500, it inserts a record; unlinked
// with 0, it is passed over.
bool linesToRecords(const LineKind& kind, const InvoiceParties& invoice, const QString& invoiceDate)
{
    bool written = true;
    // Rows marked removed are read too, unlike in payments() and cheques(): they are what tells
    // the save to remove their records.
    const QList<QVariantMap> lines = DB::query(
        QStringLiteral("SELECT * FROM %1 WHERE buy_sell_id = ? ORDER BY %2").arg(kind.draftTable, kind.draftKey),
        {invoice.buy_sell_id});
    for (const QVariantMap& line : lines) {
        const qint64 parent = Test::tInt(line, kind.recordKey);
        // Cheque lines are read under Pay_Recive's column name as well, so both draft tables must
        // name their amount alike.
        const bool emptied = Test::tInt(line, Tables::REMOVE) == 1 || Test::tDouble(line, Pay_Recive::AMOUNT) == 0;
        const QString date = Test::tString(line, Tables::DATE_TIME);
        KeyValues values = kind.values(line, invoice);
        if (parent >= 1 && emptied) {
            kind.removeRecord(parent);
        } else if (parent >= 1) {
            // The record keeps its own date unless its line carries one.
            if (!date.isEmpty())
                values.append({Tables::DATE_TIME, date});
            // The write stands before `&& written`, so an earlier failure does not keep the later
            // lines from being written.
            written = DB::update(kind.recordTable, values, {{kind.recordKey, parent}}, true) && written;
        } else if (!emptied) {
            // A new record always gets a date: a line without one, saved with an invoice date of
            // "2024-05-01", takes "2024-05-01".
            values.append({Tables::DATE_TIME, date.isEmpty() ? invoiceDate : date});
            values.append({Pay_Recive::BUY_SELL_ID, invoice.buy_sell_id});
            const qint64 id = DB::insert(kind.recordTable, values, true);
            // Without a record the line stays unlinked and the save must not pass for done.
            written = id >= 1 && written;
            if (id >= 1)
                written = DB::update(kind.draftTable, {{kind.recordKey, id}},
                                     {{kind.draftKey, Test::tInt(line, kind.draftKey)}}, false)
                    && written;
        }
    }
    return written;
}

} // namespace

bool InvoiceDrafts::copyFromRecords(qint64 buy_sell_id)
{
    // Cleared first, or opening the same invoice twice would list each record twice.
    DBHelper::removeDrafts({.buy_sell_id = buy_sell_id});
    // `where` is placed straight after "remove = 0", so it must bring its own leading " AND".
    // `more` holds the values for its placeholders, bound after the invoice's key.
    const auto copy = [buy_sell_id](const QString& draftTable, const QString& recordTable, const QString& link,
                                    const QStringList& columns, const QString& where, const QVariantList& more) {
        // The link column has the same name in both tables: a record's own key, read by the
        // SELECT, lands in the draft row as its link.
        const QString list = QStringList(columns + QStringList{link}).join(QStringLiteral(", "));
        return DB::exec(
            QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE buy_sell_id = ? AND remove = 0%4 ORDER BY id")
                .arg(draftTable, list, recordTable, where),
            QVariantList{buy_sell_id} + more);
    };
    // Held in a variable so that the cheques are copied even when the payments fail; the result is
    // true only if both went in.
    const bool payments = copy(Pay_Recive_Draft::TABLE, Pay_Recive::TABLE, Pay_Recive::ID, kPayColumns, {}, {});
    // A cheque carried into the next year stands in both: the invoice takes the selected year's.
    return copy(Cheque_Draft::TABLE, Cheque::TABLE, Cheque::ID, kChequeColumns, G::yearQuery(), {G::year()})
        && payments;
}

// Sets neither a link nor a date: the record, its key and its date come with toRecords().
qint64 InvoiceDrafts::addPay(const InvoiceParties& invoice, double amount)
{
    return DB::insert(Pay_Recive_Draft::TABLE,
                      {{Pay_Recive::PAYER_ID, invoice.buyer_id},
                       {Pay_Recive::RECEIVER_ID, invoice.seller_id},
                       {Pay_Recive::BUY_SELL_ID, invoice.buy_sell_id},
                       {Pay_Recive::AMOUNT, amount},
                       {Pay_Recive::FUND_ACC_ID, FundAcc::getDefId()}},
                      false);
}

// An amount of 0 keeps the line in payments(), but the save treats it as emptied: a linked record
// is removed and an unlinked line makes none.
bool InvoiceDrafts::setPayAmount(qint64 draftId, double amount)
{
    return DB::update(Pay_Recive_Draft::TABLE, {{Pay_Recive::AMOUNT, amount}}, {{Pay_Recive_Draft::ID, draftId}}, false);
}

bool InvoiceDrafts::setPayFund(qint64 draftId, qint64 fund)
{
    return DB::update(Pay_Recive_Draft::TABLE, {{Pay_Recive::FUND_ACC_ID, fund}}, {{Pay_Recive_Draft::ID, draftId}},
                      false);
}

// toRecords() can act on this removal only through a row that is still in the table with `remove`
// set.
bool InvoiceDrafts::removePay(qint64 draftId)
{
    return DB::delete_(Pay_Recive_Draft::TABLE, {{Pay_Recive_Draft::ID, draftId}}, true);
}

void InvoiceDrafts::removeCheque(qint64 draftId)
{
    Cheque_Draft::remove(draftId);
}

QList<DraftPayment> InvoiceDrafts::payments(qint64 buy_sell_id)
{
    QList<DraftPayment> lines;
    // Values are taken by position, so the order of the SELECT must match the order of
    // DraftPayment's fields: key, fund, amount.
    for (const QVariantList& row : DB::queryLists(
             QStringLiteral("SELECT pay_recive_draft_id, fund_acc_id, amount FROM pay_recive_draft"
                            " WHERE buy_sell_id = ? AND remove = 0 ORDER BY pay_recive_draft_id"),
             {buy_sell_id}))
        lines.append({Test::tInt(row.value(0).toString()), Test::tInt(row.value(1).toString()),
                      Test::tDouble(row.value(2).toString())});
    return lines;
}

QList<DraftCheque> InvoiceDrafts::cheques(qint64 buy_sell_id)
{
    QList<DraftCheque> lines;
    // Read by position as in payments(); the third column, is_passed, fills `state`.
    for (const QVariantList& row : DB::queryLists(
             QStringLiteral("SELECT cheque_draft_id, amount, is_passed FROM cheque_draft"
                            " WHERE buy_sell_id = ? AND remove = 0 ORDER BY cheque_draft_id"),
             {buy_sell_id}))
        lines.append({Test::tInt(row.value(0).toString()), Test::tDouble(row.value(1).toString()),
                      Test::tInt(row.value(2).toString())});
    return lines;
}

// Changes only draft rows, removed ones included; the records get their parties from the invoice
// passed to toRecords().
bool InvoiceDrafts::setParties(const InvoiceParties& invoice)
{
    bool written = true;
    // Plain statements: the lines are local and carry no change time.
    for (const QString& table : {Pay_Recive_Draft::TABLE, Cheque_Draft::TABLE})
        written = DB::exec(QStringLiteral("UPDATE %1 SET payer_id = ?, receiver_id = ? WHERE buy_sell_id = ?").arg(table),
                           {invoice.buyer_id, invoice.seller_id, invoice.buy_sell_id})
            && written;
    return written;
}

bool InvoiceDrafts::toRecords(const InvoiceParties& invoice, const QString& invoiceDate)
{
    // With no invoice or a party not yet chosen there is nothing to write, which counts as
    // success. Only 0 stops here: the business, -1, is a valid party.
    if (invoice.buy_sell_id == 0 || invoice.buyer_id == 0 || invoice.seller_id == 0)
        return true;
    // Opened before the first write, so both kinds of line and the fund update fall within it.
    DBTransaction transaction;
    // The braces fill LineKind in field order. The first four are all strings, so swapping two
    // would still compile and lead to the wrong table or key.
    const bool cheques = linesToRecords({Cheque_Draft::TABLE, Cheque_Draft::ID, Cheque::TABLE, Cheque::ID,
                                         &Cheque::remove, &chequeValues},
                                        invoice, invoiceDate);
    const bool payments = linesToRecords({Pay_Recive_Draft::TABLE, Pay_Recive_Draft::ID, Pay_Recive::TABLE,
                                          Pay_Recive::ID, &Pay_Recive::remove, &payValues},
                                         invoice, invoiceDate);
    // Every payment written above is flagged: each reaches its fund now.
    Pay_Recive::mustUpdate();
    return transaction.commit() && cheques && payments;
}
