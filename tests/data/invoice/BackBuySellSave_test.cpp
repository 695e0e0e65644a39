/*
 * Saves goods returns through BackBuySellSave and then reads the raw tables to see what was
 * written. SetUp prepares two products, two parties and one sale line, whose id is kept in sold_
 * so that a return line can name the movement it gives back. Each test builds a BackBuySell_i
 * header with fromCustomer() and its lines with line(), passes them to insert() or update(), and
 * compares the rows of back_buy_sell, in_out, person and product. The last test covers saves
 * refused for missing rights and saves that fail halfway, which must leave the tables as they
 * were.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/invoice/BackBuySellSave.h"
#include "data/product/Store.h"
#include "support/AccountFixture.h"
#include "support/InvoiceSeed.h"

namespace {

constexpr qint64 kShoe = 8001;
constexpr qint64 kSock = 8002;

class BackBuySellSaveTest : public AccountFixture {
protected:
    // An insert that returns 0 has failed. The fatal assertion then leaves SetUp, and gtest skips
    // the test body, so no test runs on half-prepared data.
    void SetUp() override
    {
        AccountFixture::SetUp();
        for (const auto& [id, name] : {std::pair{kShoe, "کفش"}, std::pair{kSock, "جوراب"}})
            ASSERT_NE(DB::insert("product", {{"product_id", id}, {"name", name}}, true), 0);
        for (const qint64 person : {InvoiceSeed::kCustomer, InvoiceSeed::kSupplier})
            ASSERT_NE(DB::insert("person", {{"person_id", person}, {"name", "طرف"}}, true), 0);
        // Two shoes at 1800 make 3600, the AMOUNT that fromCustomer() puts in the header.
        sold_ = InvoiceSeed::line(InvoiceSeed::sale(), {{"product_id", kShoe}, {"output", 2}, {"price", "1800"}});
    }
    void TearDown() override
    {
        // The flag is set through a static call and outlives the fixture object, so it is switched
        // off here even if a test ended while it was on.
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }

    // The result has no inout_id, which makes it a new line; the edit test fills in that field to
    // address a stored row.
    static std::shared_ptr<ListStruct> line(qint64 product, double count, double fee, qint64 attach = 0)
    {
        auto made = ListStruct::make();
        made->product_id = product;
        made->name = QStringLiteral("کالا");
        made->count = count;
        made->fee = fee;
        made->back_attach_id = attach;
        return made;
    }

    // The real party stands on one side and -1 on the other; here the customer is the buyer.
    // Designated initializers must keep the order in which the struct declares its fields.
    static BackBuySell_i fromCustomer()
    {
        return {.BUYER_ID = InvoiceSeed::kCustomer, .SELLER_ID = -1, .AMOUNT = 3600,
                .INVOICE_INFO = QStringLiteral("شرح"), .INFO = QStringLiteral("برگشت"), .DATE_TIME = QStringLiteral("1403/05/06 12:00")};
    }

    // Sorting by invoice_row_id makes the index follow the position in the saved list. Rows marked
    // as removed are not filtered out.
    static QList<QVariantMap> lines(qint64 back)
    {
        return DB::query("SELECT * FROM in_out WHERE back_buy_sell_id = ? ORDER BY invoice_row_id", {back});
    }

    // Also used to read a single integer such as must_update, not just COUNT(*).
    static qint64 count(const QString& sql, const QVariantList& params = {}) { return DB::value(sql, params).toLongLong(); }

    qint64 sold_ = 0;
};

TEST_F(BackBuySellSaveTest, ANewReturnCountsItsLinesOnTheBusinessSide)
{
    // Goods returned by a customer come in, so their quantity belongs in input; goods returned to
    // a supplier go out and belong in output. The other column has to stay 0.
    struct Case {
        qint64 buyer, seller;
        const char* counted;
        const char* other;
    };
    for (const Case& c : {Case{InvoiceSeed::kCustomer, -1, "input", "output"}, Case{-1, InvoiceSeed::kSupplier, "output", "input"}}) {
        BackBuySell_i back = fromCustomer();
        back.BUYER_ID = c.buyer;
        back.SELLER_ID = c.seller;
        // The removed line sits in the middle on purpose. The list has positions 1, 2 and 3, only
        // 1 and 3 are written, and the last row keeps number 3 instead of closing the gap.
        auto removed = line(kSock, 5, 10);
        removed->is_remove = true;
        const SaveResult saved = BackBuySellSave::insert(back, {line(kShoe, 2, 1800, sold_), removed, line(kSock, 1, 100)});
        ASSERT_TRUE(saved.ok()) << saved.text.toStdString();

        const BackBuySell_i stored = BackBuySell::getInstance(saved.id);
        EXPECT_EQ(stored.BUYER_ID, c.buyer);
        EXPECT_EQ(stored.SELLER_ID, c.seller);
        EXPECT_EQ(stored.INFO, "برگشت");
        EXPECT_EQ(stored.INVOICE_INFO, "شرح");
        EXPECT_EQ(stored.DATE_TIME, "1403/05/06 12:00");
        const QList<QVariantMap> rows = lines(saved.id);
        ASSERT_EQ(rows.size(), 2) << "the removed line is not written";
        EXPECT_EQ(rows[0].value("back_attach_id").toLongLong(), sold_);
        EXPECT_EQ(rows[1].value("invoice_row_id").toLongLong(), 3);
        for (const QVariantMap& row : rows) {
            EXPECT_GT(row.value(c.counted).toDouble(), 0);
            EXPECT_EQ(row.value(c.other).toDouble(), 0);
            // One side is -1, so the larger of the two ids is the real party.
            EXPECT_EQ(row.value("person_id").toLongLong(), std::max(c.buyer, c.seller));
            EXPECT_EQ(row.value("date_time").toString(), "1403/05/06 12:00");
        }
        EXPECT_EQ(count("SELECT must_update FROM person WHERE person_id = ?", {std::max(c.buyer, c.seller)}), 0)
            << "the balance is recomputed with the save";
    }
}

TEST_F(BackBuySellSaveTest, AnEditRewritesRemovesAndAddsLinesAndFlagsTheParty)
{
    // The shoe line becomes before[0] and the sock line before[1]; their in_out_id values are
    // needed below to edit these same rows.
    const qint64 id = BackBuySellSave::insert(fromCustomer(), {line(kShoe, 2, 1800, sold_), line(kSock, 1, 100)}).id;
    const QList<QVariantMap> before = lines(id);
    const qint64 store = DB::insert(Store::TABLE, {{Store::NAME, "انبار دوم"}}, true);

    BackBuySell_i edited = BackBuySell::getInstance(id);
    edited.INFO = QStringLiteral("ویرایش");
    edited.DATE_TIME = QStringLiteral("1403/06/01 08:00");
    auto shoes = line(kShoe, 2, 1800, sold_);
    shoes->inout_id = before[0].value("in_out_id").toLongLong();
    // Removing a stored line only marks its row, which is why three rows are expected afterwards:
    // the marked one, the changed one and the added one.
    shoes->is_remove = true;
    auto socks = line(kSock, 6, 90);
    socks->inout_id = before[1].value("in_out_id").toLongLong();
    socks->store_id = store;
    socks->isSub = true;
    const SaveResult saved = BackBuySellSave::update(edited, {shoes, socks, line(kShoe, 1, 50)});
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    EXPECT_EQ(saved.id, id);

    EXPECT_EQ(BackBuySell::getInstance(id).INFO, "ویرایش");
    // Sorted by id, not by invoice_row_id, so the two existing rows come first in their old order
    // and the added one is last.
    const QList<QVariantMap> after = DB::query("SELECT * FROM in_out WHERE back_buy_sell_id = ? ORDER BY id", {id});
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0].value("remove").toLongLong(), 1);
    EXPECT_EQ(after[1].value("store_id").toLongLong(), store);
    EXPECT_EQ(after[1].value("is_sub").toLongLong(), 1);
    EXPECT_DOUBLE_EQ(after[1].value("input").toDouble(), 6);
    EXPECT_DOUBLE_EQ(after[1].value("price").toDouble(), 90);
    EXPECT_EQ(after[1].value("date_time").toString(), "1403/06/01 08:00");
    EXPECT_EQ(after[2].value("invoice_row_id").toLongLong(), 3);
    // Unlike a new return, which leaves the party's flag at 0, an edit is expected to leave both
    // the party and the product flagged for a later recomputation.
    EXPECT_EQ(count("SELECT must_update FROM person WHERE person_id = ?", {InvoiceSeed::kCustomer}), 1);
    EXPECT_EQ(count("SELECT must_update FROM product WHERE product_id = ?", {kSock}), 1);
}

TEST_F(BackBuySellSaveTest, RefusalsWriteNothing)
{
    // Saved before any right is withdrawn, so that there is a stored return to try to edit.
    const qint64 existing = BackBuySellSave::insert(fromCustomer(), {line(kShoe, 1, 1800, sold_)}).id;
    BackBuySell_i edited = BackBuySell::getInstance(existing);
    edited.INFO = QStringLiteral("تغییر");
    BackBuySell_i toSupplier = fromCustomer();
    toSupplier.BUYER_ID = -1;
    toSupplier.SELLER_ID = InvoiceSeed::kSupplier;
    // Both counts are taken after that first save and serve as the baseline for the refused and
    // the failed saves.
    const qint64 returns = count("SELECT COUNT(*) FROM back_buy_sell");
    const qint64 movements = count("SELECT COUNT(*) FROM in_out");

    // One right allowed at a time opens its own kind of write only.
    Login::setLogAsMarketer(true);
    struct Case {
        const char* allowed;
        bool fromCustomer, toSupplier, edit;
    };
    for (const Case& c : {Case{"add_back_sell", true, false, false}, Case{"add_back_buy", false, true, false},
                          Case{"edit_back_sell", false, false, true}}) {
        // Clears the right granted in the previous round; otherwise the rights would add up and
        // the expected refusals would not occur.
        Access::setAllPermitonsDeny();
        Access::setValue(c.allowed, 2);
        // The first argument is 0 for a new return or the id of a stored one, and the second tells
        // whether it comes from a customer. With add_back_sell granted, only this first check is
        // expected to pass.
        EXPECT_EQ(BackBuySellSave::denied(0, true), !c.fromCustomer) << c.allowed;
        EXPECT_EQ(BackBuySellSave::denied(0, false), !c.toSupplier) << c.allowed;
        EXPECT_EQ(BackBuySellSave::denied(existing, true), !c.edit) << c.allowed;
    }
    Access::setAllPermitonsDeny();
    // The braced list is built in full before the loop body starts, so all three saves have run
    // when the first message is compared.
    for (const SaveResult& refused : {BackBuySellSave::insert(fromCustomer(), {line(kShoe, 1, 1800, sold_)}),
                                      BackBuySellSave::insert(toSupplier, {}), BackBuySellSave::update(edited, {})}) {
        EXPECT_EQ(refused.title, "توجه");
        EXPECT_EQ(refused.text, "دسترسی به این بخش محدود میباشد.");
    }
    // The rights stay denied, yet the saves below are expected to reach the database, so the
    // denials count only while this flag is on.
    Login::setLogAsMarketer(false);
    EXPECT_EQ(count("SELECT COUNT(*) FROM back_buy_sell"), returns);

    // A failure after the return's row: neither the row nor a line stays.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON in_out BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // RAISE(ABORT) undoes only the statement that fired the trigger, so the header written earlier
    // disappears only if the whole save is rolled back. The update passes a line without inout_id
    // because only an added line causes an INSERT and meets the trigger.
    for (const SaveResult& failed : {BackBuySellSave::insert(fromCustomer(), {line(kShoe, 1, 1800, sold_)}),
                                     BackBuySellSave::update(edited, {line(kSock, 1, 100)})}) {
        EXPECT_EQ(failed.title, "خطا");
        EXPECT_EQ(failed.text, "برگشت کالا ذخیره نشد. لطفا دقایقی بعد دوباره تلاش کنید.");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM back_buy_sell"), returns);
    EXPECT_EQ(count("SELECT COUNT(*) FROM in_out"), movements);
    // The edit had changed INFO before its line failed, so the old text shows that the header
    // change was undone too.
    EXPECT_EQ(BackBuySell::getInstance(existing).INFO, "برگشت");
}

} // namespace
