/*
 * Inserts, updates and removes stock movements through InOutSave, then reads back the in_out row
 * and what hangs on it: the store's stock, the invoice's amount and the party's update flag. The
 * fixture seeds one product and one store, and entry() builds a valid movement between them that
 * each test alters in the field it is about. Rows that InOutSave should find already there, such
 * as invoice lines, services and productions, are seeded directly.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/invoice/Buy_Sell.h"
#include "data/product/InOutSave.h"
#include "data/product/Inventory.h"
#include "support/AccountFixture.h"
#include "support/InvoiceSeed.h"
#include "support/StockSeed.h"

namespace {

class InOutSaveTest : public AccountFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the seeds below write to the account's database.
        AccountFixture::SetUp();
        product = StockSeed::product({{Product::UNIT, QStringLiteral("عدد")}});
        store = StockSeed::store(QStringLiteral("انبار دوم"));
    }

    // A movement at a fee of 200 with no discount, variant or tax. The quantity and the direction
    // travel beside the row, and the save turns them into its INPUT or OUTPUT column.
    InOutEntry entry(double quantity, bool input = true) const
    {
        return {.row = {.PRODUCT_ID = product, .STORE_ID = store, .NAME = QStringLiteral("کالا"), .FEE = 200,
                        .DATE_TIME = QStringLiteral("1403/01/05 - 09:05:00")},
                .input = input,
                .quantity = quantity};
    }
    // Reads the raw columns, so a test sees the stored text itself, such as 5.0 against 0. A
    // missing row gives an empty map, and the comparisons then fail instead of the read.
    static QVariantMap stored(qint64 id)
    {
        return DB::queryRow(QStringLiteral("SELECT * FROM in_out WHERE in_out_id = ?"), {id}).value_or(QVariantMap());
    }
    double inStore() const { return Inventory::getProductInventoryInStore(product, store).INVENTORY; }

    qint64 product = 0;
    qint64 store = 0;
};

TEST_F(InOutSaveTest, TheChecksRunInOrderAndTheNetPriceTakesTheDiscount)
{
    struct Case {
        double quantity;
        bool hasVariants;
        double off;
        double percent;
        // Empty means the entry must be saved, and price is then checked.
        QString refusal;
        QString price;
    };
    const QString noSku = QStringLiteral("زیر شاخه کالا انتخاب نشده است.");
    const QString both = QStringLiteral("\nلطفا یکی از موارد را حذف نمایید. تخفیف درصدی و تخفیف مبلغی همزمان قابل اعمال نیست.");
    // Each refused entry with several faults shows which check comes first: the first row breaks
    // every rule and is refused for its quantity, the third for its missing variant, the fourth
    // for a percentage over 100 before the clash of two discounts. The accepted ones start from
    // the fee of 200: 10 percent off gives 180, 15 off gives 185, and 100 percent is still allowed
    // and gives 0.
    const QList<Case> cases{
        {0, true, 5, 101, QStringLiteral("مقدار وارد نشده است."), {}},
        {-2, false, 0, 0, QStringLiteral("مقدار وارد نشده است."), {}},
        {1, true, 5, 101, noSku, {}},
        {1, false, 5, 100.5, QStringLiteral("درصد تخفیف نمیتواند بالای ۱۰۰ باشد."), {}},
        {1, false, 5, 10, both, {}},
        {1, false, 0, 10, {}, QStringLiteral("180.0")},
        {1, false, 15, 0, {}, QStringLiteral("185.0")},
        {1, false, 0, 100, {}, QStringLiteral("0.0")},
    };
    for (const Case& c : cases) {
        InOutEntry move = entry(c.quantity);
        // entry() picks no variant, so this flag alone is enough for a refusal.
        move.hasVariants = c.hasVariants;
        move.row.OFF = c.off;
        move.row.OFF_PERCENT = c.percent;
        const SaveResult saved = InOutSave::insert(move);
        EXPECT_EQ(saved.text, c.refusal) << c.quantity << ' ' << c.percent;
        if (c.refusal.isEmpty())
            EXPECT_EQ(stored(saved.id).value(InOut::PRICE).toString(), c.price) << c.percent;
    }
    // Three of the eight cases are accepted, so three rows are expected.
    EXPECT_EQ(DB::value(QStringLiteral("SELECT COUNT(*) FROM in_out")).toInt(), 3) << "a refused entry writes nothing";
}

TEST_F(InOutSaveTest, AnInputAndAnOutputWriteTheirColumnsAndMoveTheStoresStock)
{
    InOutEntry in = entry(5);
    in.row.EXPIRY_DATE = QStringLiteral("2025/03/01");
    in.row.EXPIRY_DATE_TYPE = 1;
    in.row.INFO = QStringLiteral("بار اول");
    const SaveResult input = InOutSave::insert(in);
    ASSERT_TRUE(input.ok());
    const QVariantMap row = stored(input.id);
    // PRICE stays 200.0 for 5 units because it is the price of one unit, not of the line. The side
    // that isn't used is written as 0 rather than left empty.
    const QList<std::pair<QString, QString>> expected{
        {InOut::NAME, QStringLiteral("کالا")}, {InOut::INPUT, QStringLiteral("5.0")},   {InOut::OUTPUT, QStringLiteral("0")},
        {InOut::IS_SUB, QStringLiteral("0")},  {InOut::PRICE, QStringLiteral("200.0")}, {InOut::FEE, QStringLiteral("200.0")},
        {InOut::PRODUCT_ID, QString::number(product)}, {InOut::SKU_ID, QStringLiteral("0")},
        {InOut::STORE_ID, QString::number(store)}, {InOut::EXPIRY_DATE, QStringLiteral("2025/03/01")},
        {InOut::EXPIRY_DATE_TYPE, QStringLiteral("1")}, {Tables::INFO, QStringLiteral("بار اول")},
        {Tables::DATE_TIME, QStringLiteral("1403/01/05 - 09:05:00")}, {InOut::NO_BENEFIT, QStringLiteral("0")},
        {Tables::SEND_TO_SERVER, QStringLiteral("0")}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(row.value(column).toString(), value) << column.toStdString();
    EXPECT_EQ(inStore(), 5);

    InOutEntry out = entry(2, false);
    out.row.NO_BENEFIT = 1;
    const SaveResult output = InOutSave::insert(out);
    ASSERT_TRUE(output.ok());
    EXPECT_EQ(stored(output.id).value(InOut::INPUT).toString(), QStringLiteral("0"));
    EXPECT_EQ(stored(output.id).value(InOut::NO_BENEFIT).toString(), QStringLiteral("1"));
    // 5 came in and 2 went out, which leaves 3.
    EXPECT_EQ(inStore(), 3);
}

TEST_F(InOutSaveTest, AnInvoiceLinesUpdateAddsItsTaxRecomputesTheInvoiceAndFlagsItsParty)
{
    // The party's row has to exist beforehand, as the update is expected to set must_update on it.
    ASSERT_NE(DB::insert(QStringLiteral("person"), {{"person_id", InvoiceSeed::kCustomer}, {"name", "مشتری"}}, true), 0);
    const qint64 invoice = InvoiceSeed::sale();
    const qint64 line = InvoiceSeed::line(invoice, {{"product_id", product}, {"store_id", store}, {"person_id", InvoiceSeed::kCustomer},
                                                    {"output", 1}, {"fee", "100"}, {"price", "100"}, {"tax", "9"}, {"is_sub", 1}});
    // The edit carries neither the tax nor the invoice, so both must come from the stored line.
    // The unit price becomes 100 + 9 = 109, and the invoice's amount 2 * 109 = 218.
    InOutEntry edit = entry(2, false);
    edit.row.ID = line;
    edit.row.FEE = 100;
    edit.row.IS_SUB = 1;
    ASSERT_TRUE(InOutSave::update(edit).ok());
    const QVariantMap row = stored(line);
    EXPECT_EQ(row.value(InOut::PRICE).toString(), QStringLiteral("109.0"));
    EXPECT_EQ(row.value(InOut::IS_SUB).toString(), QStringLiteral("1"));
    EXPECT_EQ(row.value(InOut::OUTPUT).toString(), QStringLiteral("2.0"));
    EXPECT_EQ(row.value(InOut::BUY_SELL_ID).toLongLong(), invoice) << "the update leaves the document's columns alone";
    EXPECT_EQ(Buy_Sell::getInstance(invoice).AMOUNT, 218);
    EXPECT_EQ(DB::value(QStringLiteral("SELECT must_update FROM person WHERE person_id = ?"), {InvoiceSeed::kCustomer}).toInt(), 1);
}

TEST_F(InOutSaveTest, AServiceLineKeepsNoStoreAndMovesNoStock)
{
    const qint64 line = StockSeed::move({{InOut::SERVICE_ID, 7}, {InOut::OUTPUT, 1}, {InOut::FEE, "50"}});
    // Built without entry(), which would fill in a product and a store. PRICE is again per unit,
    // so it is 60 although the quantity is 3.
    InOutEntry edit{.row = {.ID = line, .NAME = QStringLiteral("نصب"), .FEE = 60}, .input = false, .quantity = 3};
    ASSERT_TRUE(InOutSave::update(edit).ok());
    EXPECT_EQ(stored(line).value(InOut::PRICE).toString(), QStringLiteral("60.0"));
    EXPECT_EQ(stored(line).value(InOut::STORE_ID).toString(), QStringLiteral("0"));
    EXPECT_EQ(DB::value(QStringLiteral("SELECT COUNT(*) FROM inventory")).toInt(), 0);
}

TEST_F(InOutSaveTest, AHiddenUntouchedFeeKeepsTheStoredOne)
{
    const SaveResult saved = InOutSave::insert(entry(1));
    InOutEntry edit = entry(4);
    edit.row.ID = saved.id;
    // With keepFee set, the 0 given here must not reach the row: the stored 200 stays, and PRICE
    // is worked out from it too. The quantity still changes.
    edit.row.FEE = 0;
    edit.keepFee = true;
    ASSERT_TRUE(InOutSave::update(edit).ok());
    EXPECT_EQ(stored(saved.id).value(InOut::FEE).toString(), QStringLiteral("200.0"));
    EXPECT_EQ(stored(saved.id).value(InOut::PRICE).toString(), QStringLiteral("200.0"));
    EXPECT_EQ(stored(saved.id).value(InOut::INPUT).toString(), QStringLiteral("4.0"));
}

TEST_F(InOutSaveTest, RemovingIsEditingAndAProductionHeaderTakesItsIngredients)
{
    // The header is marked by -1 in PRODUCTION_INOUT_ID, and its ingredient holds the header's ID
    // in the same column. That link is how removing the one finds the other.
    const qint64 header = StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, 1}, {InOut::PRODUCTION_INOUT_ID, -1}});
    const qint64 part = StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::OUTPUT, 2}, {InOut::PRODUCTION_INOUT_ID, header}});
    // Makes the rows someone else's, so that a right of 1, which covers only one's own rows, isn't
    // enough.
    DB::exec("UPDATE in_out SET insert_by_user = 'someone'");
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    Access::setValue(QStringLiteral("edit_output"), 1);
    // removalDenied must give the same answer as remove itself, which then refuses.
    EXPECT_TRUE(InOutSave::removalDenied(InOut::getInstance(header)));
    EXPECT_FALSE(InOutSave::remove(InOut::getInstance(header)).ok());
    EXPECT_EQ(InOut::getInstance(header).ID, header);
    // Removal sets the remove column and keeps the row, so a sum of 0 shows that neither the
    // header nor its ingredient was touched.
    EXPECT_EQ(DB::value(QStringLiteral("SELECT SUM(remove) FROM in_out")).toInt(), 0);

    // At 2 the right reaches other users' rows. It is the edit right for outputs, with no separate
    // one for removal.
    Access::setValue(QStringLiteral("edit_output"), 2);
    ASSERT_TRUE(InOutSave::remove(InOut::getInstance(header)).ok());
    // Only the header was passed to remove, so this flag shows that the ingredient went with it.
    EXPECT_EQ(DB::value(QStringLiteral("SELECT remove FROM in_out WHERE in_out_id = ?"), {part}).toInt(), 1);
}

} // namespace
