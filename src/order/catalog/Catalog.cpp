/*
 * Builds the catalog table's column list: two text columns and four INT_ZERO_TYPE ones between
 * what head() and tail() supply.
 */
#include "order/catalog/Catalog.h"

QList<Colume> Catalog::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {TITLE, TEXT_TYPE},
        {CONTENT, TEXT_TYPE},
        {IS_ONLINE, INT_ZERO_TYPE},
        {PRICE_ID, INT_ZERO_TYPE},
        {SHOW_ONLY_AVAILABLE_GOODS, INT_ZERO_TYPE},
        {ORDER_UNAVAILABLE_GOODS, INT_ZERO_TYPE},
    } + tail({.date = DateColume::AfterInfo, .mustUpdate = false});
}
