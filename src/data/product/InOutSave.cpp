/*
 * Checks a stock movement entered by the user, works out its net price and writes it together with
 * the stock figures that depend on it. Insert and update first run refusal(), then the access
 * check, and touch the database only after both pass. The ledger row is written before the stock
 * is recomputed, because Inventory sums the ledger rows as they stand; both happen in one
 * transaction. Failures come back as a SaveResult: invalid with a text, refused for missing
 * rights, failed for the database.
 */
#include "data/product/InOutSave.h"

#include "core/Common.h"
#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/WholeSave.h"
#include "data/invoice/Buy_Sell.h"
#include "data/product/Inventory.h"

namespace {

QString direction(bool input)
{
    return input ? QStringLiteral("input") : QStringLiteral("output");
}

// The row as written: the quantity on its side, the net price.
InOut_i written(const InOutEntry& entry, double fee, double tax)
{
    InOut_i row = entry.row;
    // The quantity goes to one side and the other becomes 0: 5 going out gives INPUT 0 and OUTPUT
    // 5.
    row.INPUT = entry.input ? entry.quantity : 0;
    row.OUTPUT = entry.input ? 0 : entry.quantity;
    row.FEE = fee;
    row.PRICE = InOutSave::netPrice(fee, row.OFF, row.OFF_PERCENT, tax);
    return row;
}

} // namespace

bool InOutSave::denied(qint64 id, bool input)
{
    // The id picks the right and the direction completes its name: id 0 with input asks for
    // add_input, id 57 with output asks for edit_output.
    return Access::isDeny((id > 0 ? QStringLiteral("edit_") : QStringLiteral("add_")) + direction(input), id);
}

QString InOutSave::refusal(const InOutEntry& entry)
{
    // A negative quantity would move stock the wrong way.
    if (entry.quantity <= 0)
        return QStringLiteral("مقدار وارد نشده است.");
    if (entry.hasVariants && entry.row.SKU_ID == 0)
        return QStringLiteral("زیر شاخه کالا انتخاب نشده است.");
    // Exactly 100 percent passes and brings the net price to 0.
    if (entry.row.OFF_PERCENT > 100)
        return QStringLiteral("درصد تخفیف نمیتواند بالای ۱۰۰ باشد.");
    if (entry.row.OFF > 0 && entry.row.OFF_PERCENT > 0)
        return QStringLiteral("\nلطفا یکی از موارد را حذف نمایید. تخفیف درصدی و تخفیف مبلغی همزمان قابل اعمال نیست.");
    return {};
}

double InOutSave::netPrice(double fee, double off, double offPercent, double tax)
{
    // With fee 200, 10 percent off and 9 percent tax, the discount is 20, the net 180 and the
    // result 196.2. With an amount of 30 off instead and no tax it is 170.
    const double discount = offPercent > 0 ? Common::devide(Common::multiply(fee, offPercent), 100) : off;
    const double net = Common::sum2(fee, -discount);
    if (tax <= 0)
        return net;
    return Common::sum2(net, Common::devide(Common::multiply(net, tax), 100));
}

SaveResult InOutSave::insert(const InOutEntry& entry)
{
    if (const QString text = refusal(entry); !text.isEmpty())
        return SaveResult::invalid(text);
    if (denied(0, entry.input))
        return SaveResult::refused();
    // A new movement takes the entered fee and no tax; keepFee plays no part because there is no
    // stored fee yet.
    InOut_i row = written(entry, entry.row.FEE, 0);
    // The id is drawn before the insert so that the same value can be written and returned; 0
    // means none was obtained.
    row.ID = DB::generateRandomNumber(InOut::TABLE);
    if (row.ID == 0)
        return SaveResult::failed();
    KeyValues values = InOut::columns().values(
        row, {InOut::ID, InOut::NAME, InOut::INPUT, InOut::OUTPUT, InOut::IS_SUB, InOut::PRICE, InOut::PRODUCT_ID,
              InOut::SKU_ID, InOut::FEE, InOut::OFF, InOut::OFF_PERCENT, InOut::STORE_ID, InOut::EXPIRY_DATE_TYPE,
              InOut::EXPIRY_DATE, Tables::DATE_TIME, Tables::INFO, InOut::NO_BENEFIT});
    // The other side holds a plain "0", as every writer of the ledger leaves it.
    const QString other = entry.input ? InOut::OUTPUT : InOut::INPUT;
    for (KeyValue& pair : values) {
        if (pair.key == other)
            pair.value = QStringLiteral("0");
    }
    // The row and the stock it moves land together.
    DBTransaction transaction;
    if (DB::insert(InOut::TABLE, values, true) == 0)
        return SaveResult::failed();
    // With variants only the chosen SKU is recomputed; refusal() has already ruled out SKU 0 for
    // them.
    if (entry.hasVariants)
        Inventory::updateSKUInventory(row.PRODUCT_ID, row.SKU_ID);
    else if (row.PRODUCT_ID > 0)
        Inventory::updateNormalProduct(row.PRODUCT_ID);
    if (!transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(row.ID);
}

SaveResult InOutSave::update(const InOutEntry& entry)
{
    if (const QString text = refusal(entry); !text.isEmpty())
        return SaveResult::invalid(text);
    if (denied(entry.row.ID, entry.input))
        return SaveResult::refused();
    // The stored row supplies what the form does not decide: the hidden fee, the product and the
    // invoice the line belongs to.
    const InOut_i stored = InOut::getInstance(entry.row.ID);
    if (stored.ID == 0)
        return SaveResult::failed();
    // Tax is not a member of InOut_i, so it is read from the table by id and worked into the new
    // price.
    const InOut_i row = written(entry, entry.keepFee ? stored.FEE : entry.row.FEE, InOut::getTax(stored.ID));
    // Only the quantity column of the entry's direction is written, and product_id is not in the
    // list, so the stored product is the one to recompute below.
    const KeyValues values = InOut::columns().values(
        row, {InOut::NAME, entry.input ? InOut::INPUT : InOut::OUTPUT, InOut::IS_SUB, InOut::PRICE, InOut::FEE, InOut::OFF,
              InOut::OFF_PERCENT, InOut::STORE_ID, InOut::SKU_ID, InOut::EXPIRY_DATE_TYPE, InOut::EXPIRY_DATE,
              Tables::DATE_TIME, Tables::INFO, InOut::NO_BENEFIT});
    DBTransaction transaction;
    if (!DB::update(InOut::TABLE, values, {{InOut::ID, stored.ID}}, true))
        return SaveResult::failed();
    // The party's balance and a return's totals read this line too.
    InOut::flagDependents(stored);
    Buy_Sell::update(stored.BUY_SELL_ID);
    // An edit can move the row from one SKU to another, which changes the stock of both, so all
    // live SKUs of the product are recomputed and not just the new one.
    if (row.SKU_ID > 0)
        Inventory::updateAdvancedProduct(stored.PRODUCT_ID);
    else if (stored.PRODUCT_ID > 0)
        Inventory::updateNormalProduct(stored.PRODUCT_ID);
    if (!transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(stored.ID);
}

bool InOutSave::removalDenied(const InOut_i& row)
{
    return Access::isDeny(QStringLiteral("edit_") + direction(row.INPUT > 0), row.ID);
}

SaveResult InOutSave::setFinish(qint64 id, int finish)
{
    if (denied(id, true))
        return SaveResult::refused();
    if (!InOut::setFinish(id, finish))
        return SaveResult::failed();
    return SaveResult::saved(id);
}

SaveResult InOutSave::remove(const InOut_i& row)
{
    if (removalDenied(row))
        return SaveResult::refused();
    // The lambda holds row by reference, so it is valid only during this call.
    return WholeSave::run(row.ID, [&row] { InOut::remove(row.ID); });
}
