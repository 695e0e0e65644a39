/*
 * Turns a statement's parameters and rows into the texts and colours that its table shows.
 * groupOf() picks the group from the subject; headers() names the columns for it, and row() sends
 * each row to the party, stock or fund builder and then fills in the time. The builders leave the
 * time cell empty and fill the others by position, so the order of the fields in Row matters to
 * each of them. Nothing is kept between calls.
 */
#include "pages/report/StatementCells.h"

#include <cmath>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/product/Store.h"
#include "kit/MyColors.h"

namespace {

using Struct = StatementReport::Struct;

QString currency(const QString& word)
{
    return word + Test::small(QStringLiteral(" (") + G::currency() + u')');
}

QString bold(double value)
{
    return Formater::formaterBold(value);
}

// Covers persons and staff. The amount depends on the kind of document, while the second figure is
// the balance after the row. The last cell holds the part paid or received along with a buy or
// sell, if above zero, or the description of a cheque.
StatementCells::Row partyRow(const StatementReport& report, const Struct& row)
{
    using R = StatementCells::Row;
    const QString table = StatementCells::tableOf(row.type);
    switch (row.type) {
    case Struct::TYPE_BUY:
        return R{QStringLiteral("خرید"), MyColors::buy_color(), bold(row.buyAmount()), bold(row.balance), {},
                 report.paidAmount(row) > 0 ? QStringLiteral("پرداخت:\n") + bold(report.paidAmount(row)) : QString(), table};
    case Struct::TYPE_SELL:
        return R{QStringLiteral("فروش"), MyColors::sell_color(), bold(row.saleAmount()), bold(row.balance), {},
                 report.receivedAmount(row) > 0 ? QStringLiteral("دریافت:\n") + bold(report.receivedAmount(row)) : QString(), table};
    case Struct::TYPE_PAY:
        return R{QStringLiteral("پرداخت"), MyColors::pay_color(), bold(report.paidAmount(row)), bold(row.balance), {}, {}, table};
    case Struct::TYPE_RECIVE:
        return R{QStringLiteral("دریافت"), MyColors::recive_color(), bold(report.receivedAmount(row)), bold(row.balance), {}, {}, table};
    case Struct::TYPE_CHEQUE_PAY:
        return R{QStringLiteral("چک پرداختی"), MyColors::pay_color(), bold(report.paidAmount(row)), bold(row.balance), {}, report.description(row), table};
    case Struct::TYPE_CHEQUE_RECIVE:
        return R{QStringLiteral("چک دریافتی"), MyColors::recive_color(), bold(report.receivedAmount(row)), bold(row.balance), {}, report.description(row),
                 table};
    // The amounts cross over for returns: goods back from a buy show saleAmount, and goods back
    // from a sell show buyAmount.
    case Struct::TYPE_BACK_FROM_BUY:
        return R{QStringLiteral("برگشت کالا"), MyColors::back_from_buy_color(), bold(row.saleAmount()), bold(row.balance), {}, {}, table};
    case Struct::TYPE_BACK_FROM_SELL:
        return R{QStringLiteral("برگشت کالا"), MyColors::back_from_sell_color(), bold(row.buyAmount()), bold(row.balance), {}, {}, table};
    // The remaining kinds, such as an opening row, have no title, colour or table. The amount is
    // drawn without its sign, so a remainder of -500 reads 500.
    default:
        return R{{}, Qt::transparent, bold(std::abs(report.rowRemain(row))), bold(row.balance), {}, {}, {}};
    }
}

// The stock after the row in whole main units (named `unit`) and the sub-units left over.
QString stockText(const StatementReport& report, const Struct& row, double zarib, const QString& unit)
{
    // A split into 2 and 5 is written as 2 main units and 5 sub-units; with 0 sub-units left the
    // second part is dropped. The main part is written even when it is 0.
    const inventory_i split = Product::calculateInventory(row.balance, row.subStock, zarib);
    QString text = u' ' + bold(split.INVENTORY) + u' ' + unit;
    if (split.SUB_INVENTORY != 0)
        text += QStringLiteral(" و ") + bold(split.SUB_INVENTORY) + u' ' + report.subUnit(row);
    return text;
}

// Serves the Stock and Service groups. A service has no stock, so its last cell stays empty, in
// line with its four headers.
StatementCells::Row stockRow(const StatementReport& report, const Struct& row, StatementCells::Group group)
{
    const StatementParams& params = report.params();
    // groupOf() gives Stock for a product, a SKU or a store, so Stock with neither of the first
    // two means a store. Its rows belong to different items, and each therefore carries its item's
    // name.
    const bool store = group == StatementCells::Group::Stock && params.productId < 1 && params.skuId < 1;
    const QString prefix = store || report.isAdvanced ? report.name(row) + QStringLiteral(" | ") : QString();
    const bool stockColumn = group == StatementCells::Group::Stock;
    // A store's rows each show their own item's stock in the store.
    const StatementReport::Item* item = store ? report.item(row) : nullptr;
    // An item that is not found gives a factor of 0 and an empty unit for the stock text. For a
    // single product or SKU both come from the report itself.
    const double zarib = store ? (item ? item->zarib : 0) : report.zarib;
    const QString unit = store ? (item ? item->unit : QString()) : report.unit(row);
    // The first row is no movement: it shows the stock, and the name where there is a prefix, with
    // no count or price.
    if (row.type == Struct::TYPE_STOCK_FIRST_ROW)
        return {{}, Qt::transparent, prefix, {}, {}, stockColumn ? stockText(report, row, zarib, unit) : QString(), {}};
    // A row counted in sub-units shows subCount() with the sub-unit's name, not a value converted
    // to main units.
    QString count = prefix + u' '
        + (row.isSub ? bold(row.subCount()) + u' ' + report.subUnit(row) : bold(row.count()) + u' ' + report.unit(row));
    if (row.back)
        count += QStringLiteral(" (") + report.backMark(row) + QStringLiteral(") ");
    // Every kind other than TYPE_INPUT that gets this far is drawn as an output.
    const bool input = row.type == Struct::TYPE_INPUT;
    return {input ? QStringLiteral("ورودی") : QStringLiteral("خروجی"), input ? MyColors::sell_color() : MyColors::buy_color(),
            count, bold(row.price()), {}, stockColumn ? stockText(report, row, zarib, unit) : QString(),
            StatementCells::tableOf(row.type)};
}

StatementCells::Row fundRow(const Struct& row)
{
    const QString table = StatementCells::tableOf(row.type);
    if (row.type == Struct::TYPE_DEPOSIT)
        return {QStringLiteral("واریزی"), MyColors::sell_color(), bold(row.price()), bold(row.balance), {}, {}, table};
    if (row.type == Struct::TYPE_WITHDRAWAL)
        return {QStringLiteral("برداشت"), MyColors::buy_color(), bold(row.price()), bold(row.balance), {}, {}, table};
    // Any other kind shows the balance alone and names no table.
    return {{}, Qt::transparent, {}, bold(row.balance), {}, {}, {}};
}

} // namespace

// The first match wins, so the order counts: with productId 7 and storeId 2 the statement is about
// the product, and stockRow() does not treat it as a store's. The store is tested last for that
// reason. An id below 1 counts as not set.
StatementCells::Group StatementCells::groupOf(const StatementParams& params)
{
    if (params.productId > 0 || params.skuId > 0)
        return Group::Stock;
    if (params.personId > 0 || !params.staffUserName.isEmpty())
        return Group::Party;
    if (params.fundAccId > 0)
        return Group::Fund;
    if (params.serviceId > 0)
        return Group::Service;
    if (params.storeId > 0)
        return Group::Stock;
    return Group::None;
}

QString StatementCells::title(const StatementParams& params)
{
    if (params.personId > 0)
        return QStringLiteral("معاملات ") + Person::getName(params.personId);
    if (!params.staffUserName.isEmpty())
        return QStringLiteral("معاملات کارمند");
    // Tested before the product, so when both are set the title names the SKU.
    if (params.skuId > 0)
        return QStringLiteral("گزارش ") + SKU::getName(params.skuId);
    if (params.productId > 0)
        return QStringLiteral("گزارش ") + Product::getName(params.productId);
    if (params.serviceId > 0)
        return QStringLiteral("گزارش ") + Service::getName(params.serviceId);
    if (params.fundAccId > 0)
        return QStringLiteral("لیست وازیر و برداشت از ") + FundAcc::getName(params.fundAccId);
    if (params.storeId > 0)
        return QStringLiteral("گزارش انبار ") + Store::getName(params.storeId);
    return {};
}

// Stock and Party have five columns, the others four. The order has to follow the amount, value,
// time and last cells of Row, and a group without a fifth title must leave last empty.
QStringList StatementCells::headers(Group group)
{
    const QString type = QStringLiteral("نوع");
    const QString time = QStringLiteral("زمان");
    switch (group) {
    case Group::Stock:
        return {type, QStringLiteral("تعداد"), currency(QStringLiteral("فی")), time, QStringLiteral("موجودی")};
    case Group::Party:
        return {type, currency(QStringLiteral("مبلغ")), currency(QStringLiteral("مانده")), time, QStringLiteral("بیشتر")};
    case Group::Fund:
        return {type, currency(QStringLiteral("مبلغ")), currency(QStringLiteral("موجودی")), time};
    case Group::Service:
        return {type, QStringLiteral("تعداد"), currency(QStringLiteral("فی")), time};
    case Group::None:
        break;
    }
    // Four blank titles keep the usual column count when there is no subject.
    return {{}, {}, {}, {}};
}

StatementCells::Row StatementCells::row(const StatementReport& report, const StatementReport::Struct& row)
{
    const Group group = groupOf(report.params());
    Row cells;
    switch (group) {
    case Group::Party: cells = partyRow(report, row); break;
    case Group::Stock:
    case Group::Service: cells = stockRow(report, row, group); break;
    case Group::Fund: cells = fundRow(row); break;
    // Returns at once, so the time stays empty as well.
    case Group::None: return {{}, Qt::transparent, {}, {}, {}, {}, {}};
    }
    cells.time = time(report.dateTime(row));
    return cells;
}

// Two checks let a text through unchanged: one without a dash, and one that converts to 0, which
// is taken as unreadable. Otherwise "A-B" becomes A, then B, then the elapsed time in brackets.
QString StatementCells::time(const QString& dateTime)
{
    if (!dateTime.contains(u'-'))
        return dateTime;
    const qint64 milli = MyDate::convertDateTimeToMilli(dateTime);
    if (milli == 0)
        return dateTime;
    // replace() changes the string it is called on, so it works on a copy. It swaps every dash,
    // not only the first.
    return QString(dateTime).replace(u'-', u'\n') + Test::small(QStringLiteral("\n(") + Common::timeDifferent(milli) + u')');
}

// Opposite kinds share a table, so the name alone does not tell a buy from a sell. A new kind
// needs a case here, or its rows open nothing.
QString StatementCells::tableOf(int kind)
{
    switch (kind) {
    case Struct::TYPE_BUY:
    case Struct::TYPE_SELL: return QStringLiteral("buy_sell");
    case Struct::TYPE_PAY:
    case Struct::TYPE_RECIVE: return QStringLiteral("pay_recive");
    case Struct::TYPE_CHEQUE_PAY:
    case Struct::TYPE_CHEQUE_RECIVE: return QStringLiteral("cheque");
    case Struct::TYPE_BACK_FROM_BUY:
    case Struct::TYPE_BACK_FROM_SELL: return QStringLiteral("back_buy_sell");
    case Struct::TYPE_INPUT:
    case Struct::TYPE_OUTPUT: return QStringLiteral("in_out");
    case Struct::TYPE_DEPOSIT: return QStringLiteral("deposit");
    case Struct::TYPE_WITHDRAWAL: return QStringLiteral("withdrawal");
    default: return {};
    }
}
