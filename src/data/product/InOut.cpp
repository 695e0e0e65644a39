#include "data/product/InOut.h"

#include "data/G.h"
#include "data/invoice/BackBuySell.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/person/Person.h"
#include "data/invoice/Buy_Sell.h"
#include "data/product/Product.h"
#include "core/Common.h"
#include "core/Test.h"

QList<Colume> InOut::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {PRODUCT_ID, INT_TYPE},
        {SKU_ID, INT_TYPE},
        {STORE_ID, INT_TYPE},
        {FROM_STORE_ID, INT_ZERO_TYPE},
        {BUY_SELL_ID, INT_TYPE},
        {PERSON_ID, INT_TYPE},
        {PRODUCTION_INOUT_ID, INT_ZERO_TYPE},
        {NAME, TEXT_TYPE},
        {INVOICE_ROW_ID, INT_TYPE},
        {INPUT, TEXT_TYPE},
        {OUTPUT, TEXT_TYPE},
        {FEE, TEXT_TYPE},
        {OFF, TEXT_TYPE},
        {OFF_PERCENT, TEXT_TYPE},
        {TAX, TEXT_TYPE},
        {PRICE, TEXT_TYPE},
        {IS_SUB, INT_ZERO_TYPE},
        {IS_FINISH, INT_ZERO_TYPE},
        {NO_BENEFIT, INT_ZERO_TYPE},
        {EXPIRY_DATE, TEXT_TYPE},
        {INVOICE_INFO, TEXT_TYPE},
        {UNIT, TEXT_TYPE},
        {EXPIRY_DATE_TYPE, INT_ZERO_TYPE},
        {SERVICE_ID, INT_TYPE},
        {SERVICE_FIX_PRICE, TEXT_TYPE},
        {INVOICE_COST_ID, INT_TYPE},
        {BACK_BUY_SELL_ID, INT_TYPE},
        {BACK_ATTACH_ID, INT_TYPE},
    } + tail({.date = DateColume::BeforeInfo, .year = true});
}

namespace {

QVariantMap rowOf(qint64 id)
{
    return Tables::rowById(InOut::TABLE, id).value_or(QVariantMap{});
}

InOut_i fromRow(const QVariantMap& row)
{
    if (row.isEmpty())
        return {};
    return {
        .ID = Test::tInt(row, InOut::ID),
        .PRODUCT_ID = Test::tInt(row, InOut::PRODUCT_ID),
        .SKU_ID = Test::tInt(row, InOut::SKU_ID),
        .STORE_ID = Test::tInt(row, InOut::STORE_ID),
        .FROM_STORE_ID = Test::tInt(row, InOut::FROM_STORE_ID),
        .BUY_SELL_ID = Test::tInt(row, InOut::BUY_SELL_ID),
        .PERSON_ID = Test::tInt(row, InOut::PERSON_ID),
        .NAME = Test::tString(row, InOut::NAME),
        .INPUT = Test::tDouble(row, InOut::INPUT),
        .OUTPUT = Test::tDouble(row, InOut::OUTPUT),
        .FEE = Test::tDouble(row, InOut::FEE),
        .PRICE = Test::tDouble(row, InOut::PRICE),
        .OFF = Test::tDouble(row, InOut::OFF),
        .OFF_PERCENT = Test::tDouble(row, InOut::OFF_PERCENT),
        .IS_SUB = Test::tInt(row, InOut::IS_SUB),
        .IS_FINISH = Test::tInt(row, InOut::IS_FINISH),
        .NO_BENEFIT = Test::tInt(row, InOut::NO_BENEFIT),
        .EXPIRY_DATE = Test::tString(row, InOut::EXPIRY_DATE),
        .INVOICE_INFO = Test::tString(row, InOut::INVOICE_INFO),
        .EXPIRY_DATE_TYPE = Test::tInt(row, InOut::EXPIRY_DATE_TYPE),
        .SERVICE_ID = Test::tInt(row, InOut::SERVICE_ID),
        .SERVICE_FIX_PRICE = Test::tDouble(row, InOut::SERVICE_FIX_PRICE),
        .INVOICE_COST_ID = Test::tInt(row, InOut::INVOICE_COST_ID),
        .BACK_BUY_SELL_ID = Test::tInt(row, InOut::BACK_BUY_SELL_ID),
        .PRODUCTION_INOUT_ID = Test::tInt(row, InOut::PRODUCTION_INOUT_ID),
        .DATE_TIME = Test::tString(row, InOut::DATE_TIME),
        .INFO = Test::tString(row, InOut::INFO),
        .INSERT_TIME_MILLI = Test::tInt(row, InOut::INSERT_TIME_MILLI),
        .INSERT_BY_USER = Test::tString(row, InOut::INSERT_BY_USER),
    };
}

// Sum over the live rows of the selected year of one quantity column times price.
double sumTimesPrice(qint64 id, bool bySku, const QString& quantity)
{
    const QString column = bySku ? InOut::SKU_ID : InOut::PRODUCT_ID;
    const QString sql = QStringLiteral("SELECT \"%1\", price FROM in_out WHERE remove = 0 AND \"%2\" = ?")
                            .arg(quantity, column)
        + G::yearQuery();
    QList<double> products;
    for (const QVariantList& row : DB::queryLists(sql, {id, G::year()}))
        products << Test::tDouble(row.value(0).toString()) * Test::tDouble(row.value(1).toString());
    return Common::sum(products);
}

} // namespace

InOut_i InOut::getInstance(qint64 id)
{
    return fromRow(rowOf(id));
}

InOut_i InOut::getInOutInstancForBenefit(qint64 id)
{
    const InOut_i full = getInstance(id);
    return {
        .ID = full.ID,
        .PRODUCT_ID = full.PRODUCT_ID,
        .SKU_ID = full.SKU_ID,
        .FROM_STORE_ID = full.FROM_STORE_ID,
        .INPUT = full.INPUT,
        .OUTPUT = full.OUTPUT,
        .PRICE = full.PRICE,
        .IS_SUB = full.IS_SUB,
        .NO_BENEFIT = full.NO_BENEFIT,
        .SERVICE_ID = full.SERVICE_ID,
        .SERVICE_FIX_PRICE = full.SERVICE_FIX_PRICE,
        .BACK_BUY_SELL_ID = full.BACK_BUY_SELL_ID,
        .PRODUCTION_INOUT_ID = full.PRODUCTION_INOUT_ID,
        .DATE_TIME = full.DATE_TIME,
    };
}

double InOut::getProductAllIncomes(qint64 id, const QString& kind)
{
    return sumTimesPrice(id, kind == u"sku", OUTPUT);
}

double InOut::getProductAllPay(qint64 id, const ProductAllPayOptions& options)
{
    return sumTimesPrice(id, options.table_name == u"sku", INPUT);
}

double InOut::getTax(qint64 id)
{
    return getDoubleValue(TABLE, TAX, id);
}

void InOut::setFinish(qint64 id, int finish)
{
    DB::update(TABLE, {{IS_FINISH, finish}}, {{ID, id}}, true);
}

void InOut::flagDependents(const InOut_i& row)
{
    if (row.PRODUCT_ID > 0)
        mustUpdate(Product::TABLE, row.PRODUCT_ID);
    if (row.BACK_BUY_SELL_ID > 0)
        mustUpdate(BackBuySell::TABLE, row.BACK_BUY_SELL_ID);
    if (row.BUY_SELL_ID != 0)
        mustUpdate(Buy_Sell::TABLE, row.BUY_SELL_ID);
    if (row.PERSON_ID != 0)
        mustUpdate(Person::TABLE, row.PERSON_ID);
}

void InOut::remove(qint64 id)
{
    DBTransaction transaction;
    DB::delete_(TABLE, {{ID, id}}, true);
    const InOut_i row = getInstance(id);
    if (row.ID != 0)
        flagDependents(row);
    if (row.ID != 0 && row.PRODUCTION_INOUT_ID == PRODUCTION_HEADER)
        removeIngredients(row.ID);
    transaction.commit();
}

void InOut::removeIngredients(qint64 headerId)
{
    const QList<QVariantList> ingredients = DB::queryLists(
        QStringLiteral("SELECT in_out_id, product_id FROM in_out WHERE remove = 0 AND production_inout_id = ?"), {headerId});
    for (const QVariantList& ingredient : ingredients) {
        const qint64 productId = Test::tInt(ingredient.value(1).toString());
        if (productId > 0)
            mustUpdate(Product::TABLE, productId);
        DB::delete_(TABLE, {{ID, Test::tInt(ingredient.value(0).toString())}}, true);
    }
}
