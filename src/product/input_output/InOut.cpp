/*
 * Declares this table's columns between the shared head and tail. Quantities and money (INPUT,
 * OUTPUT, FEE, PRICE) are text here, while Inventory declares its INPUT and OUTPUT as integers, so
 * values passing between the two change type. The tail is asked for a year and for a date placed
 * before the info, not after it.
 */
#include "product/input_output/InOut.h"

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
