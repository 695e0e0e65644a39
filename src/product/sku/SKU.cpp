/*
 * Declares the SKU columns between the shared head and tail. Prices, sizes and MIN_INVENTORY are
 * text, and so is IS_ONLINE, although it reads like a flag; ARCHIVE and TYPE are zero-type
 * integers, so the two kinds of flag compare differently.
 */
#include "product/sku/SKU.h"

QList<Colume> SKU::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {PRODUCT_ID, INT_TYPE},
        {NAME, TEXT_TYPE},
        {TYPE, INT_ZERO_TYPE},
        {FORMULA, TEXT_TYPE},
        {SKU_CODE, TEXT_TYPE},
        {ATTRIBUTES, TEXT_TYPE},
        {BUY_PRICE, TEXT_TYPE},
        {SELL_PRICE, TEXT_TYPE},
        {SELL_PRICE2, TEXT_TYPE},
        {INVOICE_INFO, TEXT_TYPE},
        {BAR_CODE, TEXT_TYPE},
        {MIN_EXPIRE, TEXT_TYPE},
        {MIN_INVENTORY, TEXT_TYPE},
        {WEIGHT, TEXT_TYPE},
        {HEIGHT, TEXT_TYPE},
        {WIDTH, TEXT_TYPE},
        {LENGTH, TEXT_TYPE},
        {IS_ONLINE, TEXT_TYPE},
        {ONLINE_OFF, TEXT_TYPE},
        {ONLINE_INFO, TEXT_TYPE},
        {ONLINE_KEY_VALUE, TEXT_TYPE},
        {ARCHIVE, INT_ZERO_TYPE},
    } + tail({});
}
