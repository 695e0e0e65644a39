/*
 * Maps rows of the in_out table to InOut_i records and answers questions about the ledger: newest
 * moves, produced quantity, open expiry dates, ingredients and money totals. Record reads go
 * through the one list built in columns(), while the totals run their own SQL and turn text into
 * numbers before Common::sum adds them. Queries limited to the selected year append G::yearQuery()
 * at the end and bind G::year() last, so a new condition and its value must go in before that
 * pair. The only write here is the is_finish flag, which expiries() filters on.
 */
#include "data/product/InOut.h"

#include "data/ColumnList.h"
#include "data/G.h"
#include "data/DB.h"
#include "data/product/Records.h"
#include "core/Common.h"
#include "core/Test.h"

const ColumnList<InOut_i>& InOut::columns()
{
    using L = ColumnList<InOut_i>;
    // bind ties a column to the member it fills; plain lists a column for which InOut_i has no
    // member, which is why tax is read separately through getTax. The list is a local static,
    // built at the first call and shared by all later ones.
    static const L list(TABLE, L::head(TABLE, &InOut_i::ID) + QList<L::Column>{
        L::bind(PRODUCT_ID, INT_TYPE, &InOut_i::PRODUCT_ID),
        L::bind(SKU_ID, INT_TYPE, &InOut_i::SKU_ID),
        L::bind(STORE_ID, INT_TYPE, &InOut_i::STORE_ID),
        L::bind(FROM_STORE_ID, INT_ZERO_TYPE, &InOut_i::FROM_STORE_ID),
        L::bind(BUY_SELL_ID, INT_TYPE, &InOut_i::BUY_SELL_ID),
        L::bind(PERSON_ID, INT_TYPE, &InOut_i::PERSON_ID),
        L::bind(PRODUCTION_INOUT_ID, INT_ZERO_TYPE, &InOut_i::PRODUCTION_INOUT_ID),
        L::bind(NAME, TEXT_TYPE, &InOut_i::NAME),
        L::plain(INVOICE_ROW_ID, INT_TYPE),
        L::bind(INPUT, TEXT_TYPE, &InOut_i::INPUT),
        L::bind(OUTPUT, TEXT_TYPE, &InOut_i::OUTPUT),
        L::bind(FEE, TEXT_TYPE, &InOut_i::FEE),
        L::bind(OFF, TEXT_TYPE, &InOut_i::OFF),
        L::bind(OFF_PERCENT, TEXT_TYPE, &InOut_i::OFF_PERCENT),
        L::plain(TAX, TEXT_TYPE),
        L::bind(PRICE, TEXT_TYPE, &InOut_i::PRICE),
        L::bind(IS_SUB, INT_ZERO_TYPE, &InOut_i::IS_SUB),
        L::bind(IS_FINISH, INT_ZERO_TYPE, &InOut_i::IS_FINISH),
        L::bind(NO_BENEFIT, INT_ZERO_TYPE, &InOut_i::NO_BENEFIT),
        L::bind(EXPIRY_DATE, TEXT_TYPE, &InOut_i::EXPIRY_DATE),
        L::bind(INVOICE_INFO, TEXT_TYPE, &InOut_i::INVOICE_INFO),
        L::plain(UNIT, TEXT_TYPE),
        L::bind(EXPIRY_DATE_TYPE, INT_ZERO_TYPE, &InOut_i::EXPIRY_DATE_TYPE),
        L::bind(SERVICE_ID, INT_TYPE, &InOut_i::SERVICE_ID),
        L::bind(SERVICE_FIX_PRICE, TEXT_TYPE, &InOut_i::SERVICE_FIX_PRICE),
        L::bind(INVOICE_COST_ID, INT_TYPE, &InOut_i::INVOICE_COST_ID),
        L::bind(BACK_BUY_SELL_ID, INT_TYPE, &InOut_i::BACK_BUY_SELL_ID),
        L::plain(BACK_ATTACH_ID, INT_TYPE),
    } + L::tail({.date = DateColume::BeforeInfo, .year = true}));
    return list;
}

QList<Colume> InOut::first_columes() const
{
    return columns().columes();
}

namespace {

// Sum over the live rows of the selected year of one quantity column times price.
double sumTimesPrice(qint64 id, bool bySku, const QString& quantity)
{
    const QString column = bySku ? InOut::SKU_ID : InOut::PRODUCT_ID;
    // Column names cannot be bound as parameters, so they go into the text; the id and the year
    // are bound in the order of their question marks.
    const QString sql = QStringLiteral("SELECT \"%1\", price FROM in_out WHERE remove = 0 AND \"%2\" = ?")
                            .arg(quantity, column)
        + G::yearQuery();
    // One product per row, added at the end: 2 at 10 and 3 at 5 give 20 and 15, so 35.
    QList<double> products;
    for (const QVariantList& row : DB::queryLists(sql, {id, G::year()}))
        products << Test::tDouble(row.value(0).toString()) * Test::tDouble(row.value(1).toString());
    return Common::sum(products);
}

} // namespace

InOut_i InOut::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QList<StockMove> InOut::newestMoves(bool input)
{
    QList<StockMove> moves;
    // The integer casts cut fractions: 0.5 becomes 0 and drops out, while 12.75 passes and is
    // still returned as 12.75. Ordering uses id because in_out_id is a generated random number and
    // says nothing about age.
    for (const QVariantList& row : DB::queryLists(
             QStringLiteral("SELECT in_out_id, product_id, %1, insert_time_milli, is_sub FROM in_out WHERE remove = 0 "
                            "AND CAST(from_store_id AS INTEGER) = 0 AND CAST(product_id AS INTEGER) > 0 "
                            "AND CAST(%1 AS INTEGER) > 0 ORDER BY id DESC LIMIT 5")
                 .arg(input ? INPUT : OUTPUT)))
        moves << StockMove{.id = Test::tInt(row.value(0).toString()),
                           .product_id = Test::tInt(row.value(1).toString()),
                           .quantity = Test::tDouble(row.value(2).toString()),
                           .written_at = Test::tInt(row.value(3).toString()),
                           .is_sub = Test::tInt(row.value(4).toString()) == 1};
    return moves;
}

double InOut::producedQuantity(qint64 productId)
{
    // The -1 in the query is PRODUCTION_HEADER, so ingredient rows, which carry their header's id
    // instead, are not counted.
    QList<double> produced;
    for (const QVariantList& row :
         DB::queryLists(QStringLiteral("SELECT output FROM in_out WHERE product_id = ? AND production_inout_id = -1 "
                                       "AND remove = 0")
                            + G::yearQuery(),
                        {productId, G::year()}))
        produced << Test::tDouble(row.value(0).toString());
    return Common::sum(produced);
}

QList<InOut_i> InOut::expiries(qint64 productId)
{
    QList<InOut_i> batches = Records::live(columns(), QStringLiteral("product_id = ? AND is_finish = 0"), {productId});
    batches.removeIf([](const InOut_i& batch) { return batch.EXPIRY_DATE.isEmpty(); });
    return batches;
}

QList<InOut_i> InOut::ingredientsOf(qint64 headerId)
{
    return Records::live(columns(), QStringLiteral("production_inout_id = ?") + G::yearQuery(), {headerId, G::year()});
}

InOut_i InOut::getInOutInstancForBenefit(qint64 id)
{
    const InOut_i full = getInstance(id);
    // Members not named here keep their empty defaults, so FEE, STORE_ID, BUY_SELL_ID and
    // PERSON_ID read 0 whatever the row holds. Such a record must not be written back or given to
    // flagDependents, which would skip the invoice and the person.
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

bool InOut::setFinish(qint64 id, int finish)
{
    // A value other than 0 takes the row out of expiries(), which asks for is_finish = 0.
    return DB::update(TABLE, {{IS_FINISH, finish}}, {{ID, id}}, true);
}
