/*
 * Turns the rows already loaded in a report into the closing message. text() picks one of three
 * builders from the report's parameters, and each builder hands total() a set of row types
 * together with a lambda that reads one row's amount. Nothing is kept between calls, so the caller
 * works out the profit, for which sales() gives the documents, and passes it in.
 */
#include "data/report/StatementSummary.h"

#include <algorithm>

#include "data/Formater.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"

namespace {

using Struct = StatementReport::Struct;

// Sums `amount` of the rows of the given kinds.
template <typename Amount>
double total(const QList<Struct>& rows, std::initializer_list<int> kinds, Amount amount)
{
    double sum = 0;
    for (const Struct& row : rows) {
        if (std::find(kinds.begin(), kinds.end(), row.type) != kinds.end())
            sum += amount(row);
    }
    return sum;
}

QString partyText(const StatementReport& report, double profit)
{
    const QList<Struct>& rows = report.arrayToShow;
    const auto buy = [](const Struct& r) { return r.buyAmount(); };
    const auto sale = [](const Struct& r) { return r.saleAmount(); };
    const auto paid = [&report](const Struct& r) { return report.paidAmount(r); };
    const auto received = [&report](const Struct& r) { return report.receivedAmount(r); };
    // A purchase row counts in two lines, with its buy amount under purchases and with what was
    // paid on it under payments; a sale does likewise. The two return lines read the opposite
    // side: a returned purchase is taken from saleAmount(), a returned sale from buyAmount().
    const QList<std::pair<const char*, double>> lines{
        {"خرید : ", total(rows, {Struct::TYPE_BUY}, buy)},
        {"فروش : ", total(rows, {Struct::TYPE_SELL}, sale)},
        {"پرداخت : ", total(rows, {Struct::TYPE_BUY, Struct::TYPE_PAY}, paid)},
        {"دریافت : ", total(rows, {Struct::TYPE_SELL, Struct::TYPE_RECIVE}, received)},
        {"چکهای پرداختی : ", total(rows, {Struct::TYPE_CHEQUE_PAY}, paid)},
        {"چکهای دریافتی : ", total(rows, {Struct::TYPE_CHEQUE_RECIVE}, received)},
        {"برگشت از خرید : ", total(rows, {Struct::TYPE_BACK_FROM_BUY}, sale)},
        {"برگشت از فروش : ", total(rows, {Struct::TYPE_BACK_FROM_SELL}, buy)},
        {"سود حاصل از فروش : ", profit},
    };
    QString text;
    for (const auto& [label, value] : lines)
        text += QString::fromUtf8(label) + Formater::formaterBold(value) + u' ' + report.currencySuffix + u'\n';
    return text;
}

QString stockText(const StatementReport& report)
{
    const qint64 product = report.stockProduct();
    Inventory::update(product);
    const double zarib = Product::getZarib(product);
    // A factor of 0 cannot be divided by, so 1 stands in and sub-units are then added unconverted.
    // With a factor of 12, a row of 30 sub-units adds 2.5 and a row of 2 main units adds 2.
    const double ratio = zarib == 0 ? 1 : zarib;
    const auto quantity = [ratio](const Struct& r) { return r.isSub ? r.subCount() / ratio : r.count(); };
    return QStringLiteral("کل ورودی : ") + Formater::formaterBold(total(report.arrayToShow, {Struct::TYPE_INPUT}, quantity))
        + u'\n' + QStringLiteral("کل خروجی : ")
        + Formater::formaterBold(total(report.arrayToShow, {Struct::TYPE_OUTPUT}, quantity)) + u'\n';
}

QString fundText(const StatementReport& report)
{
    const auto price = [](const Struct& r) { return r.price(); };
    return QStringLiteral("کل واریز : ") + Formater::formaterBold(total(report.arrayToShow, {Struct::TYPE_DEPOSIT}, price))
        + u'\n' + QStringLiteral("کل برداشت : ")
        + Formater::formaterBold(total(report.arrayToShow, {Struct::TYPE_WITHDRAWAL}, price)) + u'\n';
}

} // namespace

QList<qint64> StatementSummary::sales(const StatementReport& report)
{
    QList<qint64> ids;
    for (const Struct& row : report.arrayToShow) {
        if (row.type == Struct::TYPE_SELL)
            ids.append(row.docId);
    }
    return ids;
}

QString StatementSummary::text(const StatementReport& report, double profit)
{
    const StatementParams& params = report.params();
    // The order decides when several identifiers are set: goods win over a person, and a person
    // over a fund account.
    if (params.productId > 0 || params.skuId > 0)
        return stockText(report);
    if (report.isPersonStatement())
        return partyText(report, profit);
    if (params.fundAccId > 0)
        return fundText(report);
    return {};
}
