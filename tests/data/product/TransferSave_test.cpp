/*
 * Tests moving stock between two stores, from the checks on an entry to the stored row, the stock
 * of both stores and the transfer list. A transfer is one in_out row with a source store;
 * inserting or updating it also changes what Inventory reports for the stores involved. Tests seed
 * incoming stock, have Inventory recount the product, and then pass a TransferEntry to refusal,
 * insert or update. Quantities may be in the main unit or the sub-unit, and the product's ZARIB
 * says how many sub-units make one main unit.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/product/Inventory.h"
#include "data/product/Transfer.h"
#include "data/product/TransferSave.h"
#include "kit/list/LazyQueryModel.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"

namespace {

constexpr qint64 kStoreA = 1;  // the initial store every account has

class TransferSaveTest : public AccountFixture {
protected:
    // The base class goes first, because the product and the store are seeded into the account it
    // prepares.
    void SetUp() override
    {
        AccountFixture::SetUp();
        product = StockSeed::product({{Product::UNIT, QStringLiteral("عدد")}, {Product::UNIT_SUB, QStringLiteral("بسته")},
                                      {Product::ZARIB, 12}});
        storeB = StockSeed::store(QStringLiteral("انبار ب"));
    }

    // 2 whole units and 5 of the sub-unit in store A.
    void stock(qint64 item)
    {
        // A row holds its quantity in one unit, chosen by IS_SUB, so the mixed stock takes two
        // rows. Recounting comes last so that the stock takes in both.
        StockSeed::move({{InOut::PRODUCT_ID, item}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, 2}});
        StockSeed::move({{InOut::PRODUCT_ID, item}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, 5}, {InOut::IS_SUB, 1}});
        Inventory::updateNormalProduct(item);
    }
    // A valid transfer from store A to the second store; each test changes only the fields it is
    // about.
    TransferEntry entry(double quantity, bool sub = false) const
    {
        return {.row = {.PRODUCT_ID = product,
                        .STORE_ID = storeB,
                        .FROM_STORE_ID = kStoreA,
                        .INPUT = quantity,
                        .IS_SUB = sub ? 1 : 0,
                        .DATE_TIME = QStringLiteral("1403/01/05 - 09:05:00"),
                        .INFO = QStringLiteral("به شعبه")}};
    }
    static QVariantMap stored(qint64 id)
    {
        // A missing row becomes an empty map, so its columns read as 0 or an empty text.
        return DB::queryRow(QStringLiteral("SELECT * FROM in_out WHERE in_out_id = ?"), {id}).value_or(QVariantMap());
    }
    // Main and sub-unit stock of the product in the store, as "main/sub".
    QString inStore(qint64 store) const
    {
        const inventory_i stock = Inventory::getProductInventoryInStore(product, store);
        return QStringLiteral("%1/%2").arg(stock.INVENTORY).arg(stock.SUB_INVENTORY);
    }
    // The rows that seed stock name no source store, so this counts transfers alone.
    static int count() { return DB::value(QStringLiteral("SELECT COUNT(*) FROM in_out WHERE from_store_id > 0")).toInt(); }

    qint64 product = 0;
    qint64 storeB = 0;
};

TEST_F(TransferSaveTest, TheChecksRunInOrderAndARefusedEntryWritesNothing)
{
    stock(product);
    struct Case {
        double quantity;
        qint64 from, to;
        bool hasVariants;
        QString refusal;
    };
    // Most cases break several rules at once, so the message shows which check comes first. The
    // first row lacks a quantity, both stores and a variant, yet only the quantity is reported.
    // The order is quantity, source, destination, same store, variant, stock.
    const QList<Case> cases{
        {0, 0, 0, true, QStringLiteral("مقدار وارد نشده است.")},
        {-3, kStoreA, 0, false, QStringLiteral("مقدار وارد نشده است.")},
        {1, 0, 0, true, QStringLiteral("انبار مبدا انتخاب نشده است.")},
        {1, kStoreA, 0, true, QStringLiteral("انبار مقصد انتخاب نشده است.")},
        {1, kStoreA, kStoreA, true, QStringLiteral("انبار مبدا و مقصد نمیتواند یکسال باشد.")},
        {99, kStoreA, 2, true, QStringLiteral("زیر شاخه کالا انتخاب نشده است.")},
        {99, kStoreA, 2, false, QStringLiteral("تعداد وارد شده از موجودی انبار بیشتر میباشد.")},
    };
    for (const Case& c : cases) {
        TransferEntry move = entry(c.quantity);
        move.row.FROM_STORE_ID = c.from;
        // In the table 2 stands for the second store, whose real id is known only once it is
        // seeded.
        move.row.STORE_ID = c.to == 2 ? storeB : c.to;
        move.hasVariants = c.hasVariants;
        EXPECT_EQ(TransferSave::insert(move).text, c.refusal) << c.quantity << ' ' << c.from << ' ' << c.to;
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(TransferSaveTest, TheStockOfTheSourceBoundsTheQuantityInItsUnit)
{
    stock(product);
    // A ZARIB of 0 means there is no sub-unit, so converting between units must not divide by it.
    const qint64 noSub = StockSeed::product({{Product::ZARIB, 0}});
    StockSeed::move({{InOut::PRODUCT_ID, noSub}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, 2}});
    Inventory::updateNormalProduct(noSub);
    const qint64 variants = StockSeed::product({{Product::IS_ADVANCED_PRODUCT, 1}, {Product::ZARIB, 12}});
    const qint64 red = StockSeed::sku(variants);
    const qint64 blue = StockSeed::sku(variants);
    // A SKU counts in the main unit alone.
    StockSeed::move({{InOut::PRODUCT_ID, variants}, {InOut::SKU_ID, red}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, 2}});
    Inventory::updateAdvancedProduct(variants);
    // 12 boxes and 6 units, a box of 12, held as 13 boxes less 6 units.
    const qint64 boxes = StockSeed::product({{Product::ZARIB, 12}});
    StockSeed::move({{InOut::PRODUCT_ID, boxes}, {InOut::STORE_ID, kStoreA}, {InOut::INPUT, 13}});
    StockSeed::move({{InOut::PRODUCT_ID, boxes}, {InOut::STORE_ID, kStoreA}, {InOut::OUTPUT, 6}, {InOut::IS_SUB, 1}});
    Inventory::updateNormalProduct(boxes);
    struct Case {
        qint64 product, sku;
        double quantity;
        bool sub, fits;
    };
    // The first product holds 2 × 12 + 5 = 29 sub-units: 29 fit and 30 do not, while 3 main units
    // would need 36. For the boxes 13 × 12 − 6 = 150, which is 12.5 boxes; 12.51 boxes would be
    // 150.12 units and are refused.
    const QList<Case> cases{
        {product, 0, 29, true, true},   {product, 0, 30, true, false},
        {product, 0, 2, false, true},   {product, 0, 3, false, false},
        // Without a sub-unit a sub-unit quantity is held to the whole units.
        {noSub, 0, 2, true, true},      {noSub, 0, 3, true, false},
        // A SKU's own stock counts, not its siblings'.
        {variants, red, 2, false, true}, {variants, red, 3, false, false}, {variants, blue, 1, false, false},
        // The loose units count against whole boxes: 150 units in all.
        {boxes, 0, 13, false, false},   {boxes, 0, 12.51, false, false},
        {boxes, 0, 12.5, false, true},  {boxes, 0, 12, false, true},
        {boxes, 0, 151, true, false},   {boxes, 0, 150, true, true},    {boxes, 0, 149, true, true},
    };
    for (const Case& c : cases) {
        TransferEntry move = entry(c.quantity, c.sub);
        move.row.PRODUCT_ID = c.product;
        move.row.SKU_ID = c.sku;
        // Set only for rows that name a SKU. With it set and no SKU, the entry would be refused
        // for the missing variant before its stock was looked at.
        move.hasVariants = c.sku > 0;
        // Calls refusal and not insert, so no case uses up the stock that the next one counts on.
        EXPECT_EQ(TransferSave::refusal(move).isEmpty(), c.fits) << c.product << ' ' << c.quantity << (c.sub ? " sub" : "");
    }
}

TEST_F(TransferSaveTest, ANewTransferWritesItsColumnsAndMovesTheStockOfBothStores)
{
    stock(product);
    // 17 sub-units are more than the 5 loose ones in the store, so the transfer also has to draw
    // on the whole units.
    const SaveResult saved = TransferSave::insert(entry(17, true));
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    const QVariantMap row = stored(saved.id);
    EXPECT_EQ(row.value(InOut::INPUT).toDouble(), 17);
    EXPECT_EQ(row.value(InOut::IS_SUB).toString(), QStringLiteral("1"));
    EXPECT_EQ(row.value(InOut::PRODUCT_ID).toLongLong(), product);
    EXPECT_EQ(row.value(InOut::SKU_ID).toLongLong(), 0);
    EXPECT_EQ(row.value(InOut::STORE_ID).toLongLong(), storeB);
    EXPECT_EQ(row.value(InOut::FROM_STORE_ID).toLongLong(), kStoreA);
    EXPECT_EQ(row.value(Tables::DATE_TIME).toString(), QStringLiteral("1403/01/05 - 09:05:00"));
    EXPECT_EQ(row.value(Tables::INFO).toString(), QStringLiteral("به شعبه"));
    EXPECT_EQ(row.value(InOut::OUTPUT).toDouble(), 0);
    EXPECT_EQ(row.value(InOut::FEE).toDouble(), 0);
    EXPECT_EQ(row.value(InOut::NAME).toString(), QString());
    // The sub-unit count goes below zero and no whole unit is split: 5 − 17 = −12. Together with
    // the 2 whole units that is 24 − 12 = 12 sub-units, the same as 29 − 17.
    EXPECT_EQ(inStore(kStoreA), QStringLiteral("2/-12"));
    EXPECT_EQ(inStore(storeB), QStringLiteral("0/17"));

    // Moved on to a third store: the second gives its part back.
    const qint64 storeC = StockSeed::store(QStringLiteral("انبار ج"));
    // Store A has just 12 sub-units left, so this edit passes only because the transfer's own 17
    // are counted back, 29 in all.
    TransferEntry edit = entry(17, true);
    edit.row.ID = saved.id;
    edit.row.STORE_ID = storeC;
    ASSERT_TRUE(TransferSave::update(edit).ok());
    EXPECT_EQ(inStore(storeB), QStringLiteral("0/0"));
    EXPECT_EQ(inStore(storeC), QStringLiteral("0/17"));
    EXPECT_EQ(stored(saved.id).value(InOut::PRODUCT_ID).toLongLong(), product);
}

TEST_F(TransferSaveTest, AnEditedTransferCountsItsOwnQuantityBackOnlyFromItsOwnSource)
{
    stock(product);
    const SaveResult all = TransferSave::insert(entry(2));
    ASSERT_TRUE(all.ok());
    // After the transfer store A keeps only the 5 loose units. Counting its own 2 back makes 2
    // whole units and 5, so saving 2 again fits and 3 does not.
    TransferEntry edit = entry(2);
    edit.row.ID = all.id;
    edit.row.INFO = QStringLiteral("دوباره");
    EXPECT_TRUE(TransferSave::update(edit).ok()) << "an unchanged full transfer saves again";
    edit.row.INPUT = 3;
    EXPECT_EQ(TransferSave::update(edit).text, QStringLiteral("تعداد وارد شده از موجودی انبار بیشتر میباشد."));
    // Turned the other way, the stock it brought to B is gone with it.
    edit.row.INPUT = 1;
    // The new source, store B, has stock only through this same transfer. Nothing is counted back
    // there, as the saved row took its goods from A, so even 1 is refused.
    edit.row.FROM_STORE_ID = storeB;
    edit.row.STORE_ID = kStoreA;
    EXPECT_FALSE(TransferSave::refusal(edit).isEmpty());
    EXPECT_EQ(stored(all.id).value(Tables::INFO).toString(), QStringLiteral("دوباره"));
}

TEST_F(TransferSaveTest, AStaffMemberWithNoRightsSavesAndEditsATransfer)
{
    stock(product);
    // Transfers ask for no access right, unlike tags, so both the insert and the edit must pass
    // with all rights denied.
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    const SaveResult saved = TransferSave::insert(entry(1));
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    TransferEntry edit = entry(2);
    edit.row.ID = saved.id;
    ASSERT_TRUE(TransferSave::update(edit).ok());
    EXPECT_EQ(stored(saved.id).value(InOut::INPUT).toDouble(), 2);
    // The edit replaces the first quantity: store B holds 2, not 1 + 2 = 3.
    EXPECT_EQ(inStore(storeB), QStringLiteral("2/0"));
}

TEST_F(TransferSaveTest, TheListHoldsEveryYearOneSkuOrAllAndAtTheOwnLevelOnlyOwnRows)
{
    const qint64 variants = StockSeed::product({{Product::IS_ADVANCED_PRODUCT, 1}});
    const qint64 red = StockSeed::sku(variants);
    const qint64 blue = StockSeed::sku(variants);
    const auto transfer = [variants, this](qint64 sku) {
        return StockSeed::move({{InOut::PRODUCT_ID, variants}, {InOut::SKU_ID, sku}, {InOut::STORE_ID, storeB},
                                {InOut::FROM_STORE_ID, kStoreA}, {InOut::INPUT, 1}});
    };
    const qint64 old = transfer(red);
    // Moves the first transfer into the previous year. It must still be listed, since the list is
    // not limited to the current year.
    DB::exec("UPDATE in_out SET year = ? WHERE in_out_id = ?", {G::year() - 1, old});
    const qint64 newer = transfer(blue);
    const qint64 newest = transfer(red);
    const qint64 removed = transfer(red);
    DB::exec("UPDATE in_out SET remove = 1 WHERE in_out_id = ?", {removed});
    // Plain incoming stock of the same SKU in the same store. It has no source store, so it must
    // not be listed.
    StockSeed::move({{InOut::PRODUCT_ID, variants}, {InOut::SKU_ID, red}, {InOut::STORE_ID, storeB}, {InOut::INPUT, 4}});
    Login::setLogAsMarketer(true);
    // The broad update has to run first, or it would overwrite the other user's name. Afterwards
    // only the newest transfer belongs to someone else, and it is the one missing when the last
    // argument of listQuery is true.
    DB::exec("UPDATE in_out SET insert_by_user = ?", {Login::getLoginUserName()});
    DB::exec("UPDATE in_out SET insert_by_user = 'someone' WHERE in_out_id = ?", {newest});

    const auto ids = [](const LazyQuery& query) {
        LazyQueryModel model(query);
        QList<qint64> listed;
        for (int i = 0; i < model.rowCount(); ++i)
            listed << model.value(i, InOut::ID).toLongLong();
        return listed;
    };
    // Rows come newest first. The removed transfer and the plain stock row are absent from all
    // three lists.
    EXPECT_EQ(ids(Transfer::listQuery(variants, 0, false)), (QList<qint64>{newest, newer, old}));
    EXPECT_EQ(ids(Transfer::listQuery(variants, red, false)), (QList<qint64>{newest, old}));
    EXPECT_EQ(ids(Transfer::listQuery(variants, 0, true)), (QList<qint64>{newer, old}));
    // Blue has a single transfer, so row 0 is certain to be that one.
    LazyQueryModel named(Transfer::listQuery(variants, blue, false));
    EXPECT_EQ(named.value(0, Transfer::FROM_STORE_NAME).toString(), Store::getName(kStoreA));
    EXPECT_EQ(named.value(0, Transfer::STORE_NAME).toString(), QStringLiteral("انبار ب"));
}

} // namespace
