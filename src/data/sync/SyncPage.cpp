/*
 * Turns the answer of a download request into a checked page and writes its tables to the database
 * one at a time. A page exists only if read() could decode the body and no table's rows were
 * refused. The list in applyOrder() ties the steps together: an index into it selects the rows,
 * and the entry at that index carries the function apply() runs on a database worker. Each table
 * has its own transaction, so a table that fails leaves those committed before it in place.
 */
#include "data/sync/SyncPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>

#include "core/Test.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/DBWorker.h"
#include "net/CustomHttpClient.h"

namespace {

const QString kArray = QStringLiteral("array");

// The charset a Content-Type names ("" when it names none).
QByteArray charsetOf(const QByteArray& contentType)
{
    // For `application/json; charset="UTF-8"` the second part matches and gives UTF-8 without the
    // quotes; 8 is the length of `charset=`. Only the comparison is in lower case.
    for (const QByteArray& parameter : contentType.split(';')) {
        const QByteArray trimmed = parameter.trimmed();
        if (trimmed.toLower().startsWith("charset="))
            return trimmed.mid(8).replace('"', QByteArray()).trimmed();
    }
    return {};
}

QByteArray asUtf8(const HttpReply& reply)
{
    const QByteArray charset = charsetOf(reply.contentType);
    // A charset name Qt does not know also gives nullopt, and the body is then passed on unchanged
    // as UTF-8.
    const std::optional<QStringConverter::Encoding> encoding =
        charset.isEmpty() ? std::nullopt : QStringConverter::encodingForName(charset.constData());
    if (!encoding || *encoding == QStringConverter::Utf8)
        return reply.body;
    QStringDecoder decode(*encoding);
    return QString(decode(reply.body)).toUtf8();
}

} // namespace

const QList<SyncPage::Table>& SyncPage::applyOrder()
{
    // The name serves both as the member looked up in the reply and as the prefix of error texts,
    // so it must match the server's spelling.
    static const QList<Table> order{
        {"person", SyncHelper::PersonTableExecute},
        {"person_group", SyncHelper::PersonGroupTableExecute},
        {"product", SyncHelper::ProductTableExecute},
        {"service", SyncHelper::ServiceTableExecute},
        {"invoice_cost", SyncHelper::InvoiceCostTableExecute},
        {"cost", SyncHelper::CostTableExecute},
        {"cost_group", SyncHelper::Cost_Group_TableExecute},
        // Funds before the rows that mark them for recomputation: a mark finds only a fund
        // that is already there.
        {"fund_acc", SyncHelper::FundAccTableExecute},
        {"cheque", SyncHelper::ChequeTableExecute},
        {"deposit", SyncHelper::DepositTableExecute},
        {"withdrawal", SyncHelper::WithdrawalTableExecute},
        {"sku", SyncHelper::SKU_TableExecute},
        {"sku_attribute", SyncHelper::SKU_ATTR_TableExecute},
        {"sku_value", SyncHelper::SKU_VAL_TableExecute},
        {"store", SyncHelper::Store_TableExecute},
        {"pay_recive", SyncHelper::PayReciveTableExecute},
        {"buy_sell", SyncHelper::BuySellTableExecute},
        {"product_category", SyncHelper::ProductCateguryTableExecute},
        {"pre_invoice", SyncHelper::PreInvoice_TableExecute},
        {"back_buy_sell", SyncHelper::BackBuySellTableExecute},
        {"setting", SyncHelper::Settings_TableExecute},
        {"orderr", SyncHelper::Order_TableExecute},
        {"year", SyncHelper::Year_TableExecute},
        {"catalog", SyncHelper::Catalog_TableExecute},
        {"in_out", SyncHelper::INOUT_TableExecute},
    };
    return order;
}

std::optional<SyncPage> SyncPage::read(const HttpReply& reply, QString& why)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(asUtf8(reply), &error);
    // False for text that does not parse and also for well-formed JSON that is an array, so one
    // test covers both.
    if (!document.isObject()) {
        why = QStringLiteral("the reply is not a JSON object (%1)").arg(error.errorString());
        return std::nullopt;
    }
    SyncPage page(document.object());
    if (!page.reply_.value(QStringLiteral("current_date")).isString()) {
        why = QStringLiteral("the reply's current_date is not a text");
        return std::nullopt;
    }
    // Checked before any table is written: such a page is refused whole.
    for (int index = 0; index < applyOrder().size(); ++index) {
        // Each pass overwrites the reason, so it is empty when a page is returned.
        why = SyncHelper::refusal(applyOrder()[index].name, page.rows(index));
        if (!why.isEmpty())
            return std::nullopt;
    }
    return page;
}

QString SyncPage::userName() const
{
    return SyncHelper::textForm(reply_.value(QStringLiteral("username")));
}

bool SyncPage::more() const
{
    return Test::tInt(SyncHelper::textForm(reply_.value(QStringLiteral("may_be_more_data")))) == 1;
}

QString SyncPage::currentDate() const
{
    return reply_.value(QStringLiteral("current_date")).toString();
}

QJsonValue SyncPage::rows(int index) const
{
    // An absent member reads as Undefined. Storing Undefined in a QJsonObject drops the key, so it
    // becomes null here and apply() still hands over a map with its `array` entry.
    const QJsonValue rows = reply_.value(applyOrder().value(index).name);
    return rows.isUndefined() ? QJsonValue(QJsonValue::Null) : rows;
}

QFuture<SyncApplyResult> SyncPage::apply(const Table& table, const QJsonValue& rows)
{
    const QJsonObject map{{kArray, rows}};
    // The lambda holds copies because it runs on another thread, possibly after the caller's
    // arguments are gone.
    return DBWorker::run(
        [table, map] {
            DBTransaction transaction;
            SyncApplyResult result = table.apply(map);
            // A failed table skips the commit, and the transaction ends uncommitted when it leaves
            // scope. A failed commit is reported as the table's error too.
            if (result.ok() && !transaction.commit())
                result.error = QStringLiteral("%1: %2").arg(table.name, DB::lastError());
            return result;
        },
        SyncApplyResult{.error = QStringLiteral("%1: the database did not open on the worker").arg(table.name)});
}
