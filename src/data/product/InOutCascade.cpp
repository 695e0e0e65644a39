// Apart from InOut.cpp: what a movement takes along reaches the product, documents and person built on the ledger.
#include "data/product/InOut.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Person.h"
#include "data/product/Product.h"
#include "core/Test.h"

// Product and return are flagged only for ids above 0, invoice and person for any id but 0, so
// negative ids of those two are flagged as well.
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
    // Reading after the soft delete works because getInstance also finds removed rows; ID 0 means
    // there was no such row, and nothing is flagged.
    const InOut_i row = getInstance(id);
    if (row.ID != 0)
        flagDependents(row);
    if (row.ID != 0 && row.PRODUCTION_INOUT_ID == PRODUCTION_HEADER)
        removeIngredients(row.ID);
    transaction.commit();
}

void InOut::removeIngredients(qint64 headerId)
{
    // No year condition here, unlike ingredientsOf, so ingredients of any year go with their
    // header. This runs inside the transaction that remove() opened.
    const QList<QVariantList> ingredients = DB::queryLists(
        QStringLiteral("SELECT in_out_id, product_id FROM in_out WHERE remove = 0 AND production_inout_id = ?"), {headerId});
    for (const QVariantList& ingredient : ingredients) {
        const qint64 productId = Test::tInt(ingredient.value(1).toString());
        if (productId > 0)
            mustUpdate(Product::TABLE, productId);
        DB::delete_(TABLE, {{ID, Test::tInt(ingredient.value(0).toString())}}, true);
    }
}
