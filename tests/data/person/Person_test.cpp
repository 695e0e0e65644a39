/*
 * Tests what Person derives from documents, payments and cheques: stored totals, balance, caption,
 * names, duplicate checks, document lists and the clearing of a year's history. The helpers insert
 * raw rows, Person::update turns them into the totals held in the person row, and
 * Person::getDebitOnly joins those totals with the cheques. The current fiscal year is shared
 * global state: G::setYear decides which year new rows belong to and which year is read, so tests
 * that change it must set it back before reading the first year. ClearHistoryTest builds on
 * PersonTest with one full year of linked rows.
 */
#include <gtest/gtest.h>

#include "data/G.h"
#include "core/login/Login.h"
#include "data/invoice/BackBuySell.h"
#include "data/money/Cheque.h"
#include "data/DB.h"
#include "data/sync/Sync.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Pay_Recive.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/InOut.h"
#include "support/AccountFixture.h"
#include "data/Formater.h"
#include "core/Test.h"

namespace {

constexpr qint64 kP = 6001; // the person under test
constexpr qint64 kS = 6002; // a supplier
constexpr qint64 kProduct = 8001;

// The id is given by the caller and not generated, so tests can name persons by constants. An
// omitted phone is stored as an empty value.
qint64 addPerson(qint64 id, const QString& name, const QString& phone = {})
{
    return DB::insert(Person::TABLE, {{Person::ID, id}, {Person::NAME, name}, {Person::PHONE, phone}}, true);
}

// One side is the person's id and the other is -1 for the business; which side holds -1 tells a
// sale from a purchase.
struct Doc {
    qint64 buyer = 0;
    qint64 seller = 0;
    double count = 1;
    double price = 0;
    QString dateTime = QStringLiteral("1403/02/10 - 09:00:00");
};

// A document row with one stock line, its stored amount left stale at 0 as a save
// leaves it before the recomputation.
qint64 addDocument(const QString& table, const QString& priceColumn, const Doc& doc)
{
    const qint64 id = DB::insert(table,
                                 {{Buy_Sell::BUYER_ID, doc.buyer},
                                  {Buy_Sell::SELLER_ID, doc.seller},
                                  {Buy_Sell::AMOUNT, "0"},
                                  {Tables::DATE_TIME, doc.dateTime}},
                                 true);
    // A seller of -1 puts the count in the output column and 0 in input; any other seller does the
    // reverse.
    const bool sale = doc.seller == -1;
    // The link column is built from the table name, so one helper serves both document tables.
    // Because the business side is -1, qMax picks the person: qMax(6001, -1) is 6001.
    DB::insert(InOut::TABLE,
               {{table + "_id", id},
                {InOut::PRODUCT_ID, kProduct},
                {InOut::STORE_ID, 1},
                {InOut::PERSON_ID, qMax(doc.buyer, doc.seller)},
                {sale ? InOut::OUTPUT : InOut::INPUT, doc.count},
                {sale ? InOut::INPUT : InOut::OUTPUT, 0},
                {priceColumn, doc.price}},
               true);
    return id;
}

qint64 addInvoice(const Doc& doc)
{
    return addDocument(Buy_Sell::TABLE, InOut::PRICE, doc);
}

// The line's price goes to InOut::FEE here, whereas an invoice line has it in InOut::PRICE; with
// the wrong column the recomputed amount would miss it.
qint64 addReturn(const Doc& doc)
{
    return addDocument(BackBuySell::TABLE, InOut::FEE, doc);
}

// As the pay/receive form saves: the row, then its fund mirror.
qint64 addPayment(qint64 payer, qint64 receiver, double amount)
{
    const qint64 id = DB::insert(Pay_Recive::TABLE,
                                 {{Pay_Recive::PAYER_ID, payer},
                                  {Pay_Recive::RECEIVER_ID, receiver},
                                  {Pay_Recive::AMOUNT, amount},
                                  {Pay_Recive::FUND_ACC_ID, 1},
                                  {Tables::DATE_TIME, "1403/02/11 - 10:00:00"}},
                                 true);
    // Takes the id alone, so the row has to be inserted first. The totals in the person row are
    // not refreshed by this helper; tests call Person::update for that.
    Pay_Recive::update(id);
    return id;
}

// The defaults give a cheque that is still waiting and has not been passed on to another person.
// No deposit is written, so a test that needs the fund side adds it itself.
qint64 addCheque(qint64 payer, qint64 receiver, double amount, qint64 state = Cheque::WAITING,
                 qint64 transferTo = 0)
{
    return DB::insert(Cheque::TABLE,
                      {{Cheque::PAYER_ID, payer},
                       {Cheque::RECEIVER_ID, receiver},
                       {Cheque::AMOUNT, amount},
                       {Cheque::IS_PASSED, state},
                       {Cheque::TRANSFER_TO_ID, transferTo}},
                      true);
}

// Tests index into this column order: value(2) is pay and value(6) is must_update. The totals come
// back as text such as "10.0", the flag as an integer. A missing row gives an empty list, as
// QList::value does not fail on an absent index.
QVariantList storedTotals(qint64 id)
{
    return DB::queryLists("SELECT sell, buy, pay, receive, back_from_sell, back_from_buy, must_update "
                          "FROM person WHERE person_id = ?",
                          {id})
        .value(0);
}

// Counts across all years and persons, so expected figures must include rows of other years.
qint64 liveCount(const QString& table)
{
    return DB::value(QString("SELECT COUNT(*) FROM %1 WHERE remove = 0").arg(table)).toLongLong();
}

class PersonTest : public AccountFixture {
protected:
    // The year is set to 0 before the rows go in, which gives each test the same starting year
    // whatever an earlier one chose.
    void SetUp() override
    {
        AccountFixture::SetUp();
        G::setYear(0);
        addPerson(kP, "رضا", "09120000000");
        addPerson(kS, "تامین‌کننده");
        DB::insert(Product::TABLE, {{Product::ID, kProduct}, {Product::NAME, "کالا"}}, true);
    }
};

TEST_F(PersonTest, BalancePerFiscalYear)
{
    // Year 0: every kind of document; year 1: one sale and one cheque.
    addInvoice({.buyer = kP, .seller = -1, .count = 2, .price = 1500});
    addInvoice({.buyer = -1, .seller = kP, .count = 1, .price = 800});
    addReturn({.buyer = kP, .seller = -1, .count = 1, .price = 300});
    addReturn({.buyer = -1, .seller = kP, .count = 1, .price = 100});
    // The totals are named from the side of the business: money the person pays is found under
    // receive, and the 250 paid to them under pay.
    addPayment(kP, -1, 1000);
    addPayment(-1, kP, 250);
    addCheque(kP, -1, 400);
    // This cheque must not count: the year's cheque term is -400, from the waiting cheque alone,
    // and not -1399.
    addCheque(kP, -1, 999, Cheque::NOT_PASSED);
    G::setYear(1);
    addInvoice({.buyer = kP, .seller = -1, .count = 1, .price = 500});
    addCheque(-1, kP, 50, Cheque::PASSED);

    struct Row {
        int year;
        QVariantList totals; // sell, buy, pay, receive, back_from_sell, back_from_buy, must_update
        double chequeTerm;
        double balance;
    };
    // Year 0: 3000 - 800 + 250 - 1000 - 300 + 100 = 1250, and the waiting cheque of 400 brings it
    // to 850. Year 1: a sale of 500 and a cheque of 50 given to the person make 550.
    const QList<Row> table{
        {0, {"3000.0", "800.0", "250.0", "1000.0", "300.0", "100.0", 0LL}, -400, 850},
        {1, {"500.0", "0.0", "0.0", "0.0", "0.0", "0.0", 0LL}, 50, 550},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.year);
        G::setYear(row.year);
        // Both years share the one person row, so moving to year 1 overwrites the totals of year
        // 0. That is why update reports a change on each round.
        EXPECT_TRUE(Person::update(kP));
        EXPECT_EQ(storedTotals(kP), row.totals);
        EXPECT_DOUBLE_EQ(Cheque::getPassedChequeSum(kP), row.chequeTerm);
        EXPECT_DOUBLE_EQ(Person::getDebitOnly(kP), row.balance);
    }
}

TEST_F(PersonTest, UpdateUsesFreshDocumentAmountsAndReportsChange)
{
    const qint64 invoice = addInvoice({.buyer = kP, .seller = -1, .count = 3, .price = 100});
    // Marker values: had the update stamped a change time or reset the sync state, '5' and 1 would
    // not survive.
    DB::exec("UPDATE person SET update_time_milli = '5', send_to_server = 1 WHERE person_id = ?", {kP});
    const int syncs = Sync::startCount();

    // The invoice was stored with amount 0, so a total of 300 (3 at 100) is possible only if the
    // update recomputes the invoice from its lines first.
    EXPECT_TRUE(Person::update(kP));
    EXPECT_EQ(Tables::getStringValue(Buy_Sell::TABLE, Buy_Sell::AMOUNT, invoice), "300.0");
    EXPECT_DOUBLE_EQ(Person::getInstance(kP).SELL, 300);
    // The return value tells whether the totals changed, so a second run on the same data gives
    // false.
    EXPECT_FALSE(Person::update(kP));
    // Derived totals: no change time, no sync state, no sync run.
    EXPECT_EQ(DB::queryLists("SELECT update_time_milli, send_to_server FROM person WHERE person_id = ?", {kP}),
              (QList<QVariantList>{{"5", 1LL}}));
    EXPECT_EQ(Sync::startCount(), syncs);

    // A changed line: the shallow form still sees the stored invoice amount.
    ASSERT_TRUE(DB::exec("UPDATE in_out SET price = 200 WHERE buy_sell_id = ?", {invoice}));
    EXPECT_FALSE(Person::update(kP, {.deep_update = false}));
    // The deep form, which is the default, rereads the lines: 3 at 200 makes 600.
    EXPECT_TRUE(Person::update(kP));
    EXPECT_DOUBLE_EQ(Person::getInstance(kP).SELL, 600);

    // Neither 0 nor -1 is a person with totals, so there is nothing to update.
    EXPECT_FALSE(Person::update(0));
    EXPECT_FALSE(Person::update(-1));
}

TEST_F(PersonTest, PaymentBetweenTwoPersons)
{
    addPayment(kP, kS, 70);
    Person::update(kP);
    Person::update(kS);
    // With no business side, one payment counts for both persons: the payer gets it under RECEIVE
    // and the receiver under PAY, so the balances -70 and 70 cancel out.
    EXPECT_DOUBLE_EQ(Person::getInstance(kP).RECEIVE, 70);
    EXPECT_DOUBLE_EQ(Person::getInstance(kS).PAY, 70);
    EXPECT_DOUBLE_EQ(Person::getDebitOnly(kP), -70);
    EXPECT_DOUBLE_EQ(Person::getDebitOnly(kS), 70);
}

TEST_F(PersonTest, BalanceCaption)
{
    addPerson(6010, "بی‌حساب");
    addPerson(6011, "گیرنده");
    addPerson(6012, "پرداخت‌کننده");
    addPayment(-1, 6011, 500);
    addPayment(6012, -1, 500);
    struct Case {
        qint64 id;
        QString caption;
        double balance;
    };
    const QString unit = " " + G::currency() + ")";
    // Zero and positive balances share one word, a negative balance gets the other, and the amount
    // is shown without its sign: -500 appears as 500.
    const QList<Case> cases{
        {6010, " (مانده: " + Formater::formater(0) + unit, 0},
        {6011, " (مانده: " + Formater::formater(500) + unit, 500},
        {6012, " (طلب: " + Formater::formater(500) + unit, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Needed before the reads, since adding a payment leaves the person's stored totals as
        // they were.
        Person::update(c.id);
        EXPECT_DOUBLE_EQ(Person::getDebitOnly(c.id), c.balance);
        EXPECT_EQ(Person::getNameByDebit(c.id), ::Test::bold(Person::getName(c.id)) + ::Test::small(c.caption));
    }
    // The same figure is checked in both forms: a number in the loaded record, the text "500.0" in
    // the column.
    EXPECT_EQ(Person::getInstance(6011).PAY, 500);
    EXPECT_EQ(Tables::getStringValue(Person::TABLE, Person::PAY, 6011), "500.0");

    EXPECT_EQ(Person::getNameByDebit(0), "");
    // The business gets its bold name with no balance after it, and its balance is 0.
    EXPECT_EQ(Person::getNameByDebit(-1), ::Test::bold("فروشگاه آزمایشی"));
    EXPECT_EQ(Person::getDebitOnly(-1), 0);
    // A missing person: the cheque term alone.
    addCheque(7777, -1, 40);
    EXPECT_DOUBLE_EQ(Person::getDebitOnly(7777), -40);
}

TEST_F(PersonTest, NamesAndExistence)
{
    EXPECT_EQ(Person::getName(-1), "فروشگاه آزمایشی");
    Login::setStoreName("ب");
    EXPECT_EQ(Person::getName(-1), "ب");
    Login::setStoreName("");
    // With an empty store name the business falls back to a fixed word instead of showing nothing.
    EXPECT_EQ(Person::getName(-1), "خودم");
    EXPECT_EQ(Person::getName(0), "");
    EXPECT_EQ(Person::getName(4242), "");

    Person::remove(kS);
    // A removed person keeps their name, so old documents can still show it, but no longer exists
    // for isExist and is missing from persons().
    EXPECT_EQ(Person::getName(kS), "تامین‌کننده");
    EXPECT_FALSE(Person::isExist(kS));
    EXPECT_TRUE(Person::isExist(kP));
    EXPECT_TRUE(Person::isExist(-1));
    EXPECT_FALSE(Person::isExist(4242));
    EXPECT_EQ(Person::persons(), QStringList{"رضا"});
    EXPECT_EQ(Person::getDefPhone(kP), "09120000000");
    EXPECT_EQ(Person::getAddress(4242), "");

    // An unknown id gives an empty record with ID 0, so callers can test the ID.
    const Person_i missing = Person::getInstance(4242);
    EXPECT_EQ(missing.ID, 0);
    EXPECT_TRUE(missing.NAME.isEmpty());
    EXPECT_TRUE(missing.GROUP_IDS.isEmpty());
}

TEST_F(PersonTest, DuplicateChecksIgnoreSelfAndRemoved)
{
    // The second argument is the id to leave out of the search, so saving a person does not clash
    // with their own row; 0 leaves nobody out.
    EXPECT_FALSE(Person::isPersonExistByName("رضا", kP));
    EXPECT_TRUE(Person::isPersonExistByName("رضا", 0));
    // The trailing space counts: the name is compared exactly and not trimmed.
    EXPECT_FALSE(Person::isPersonExistByName("رضا ", 0));
    EXPECT_FALSE(Person::isPersonExistByPhone("09120000000", kP));
    EXPECT_TRUE(Person::isPersonExistByPhone("09120000000", 0));

    addPerson(6020, "رضا", "09120000000");
    EXPECT_TRUE(Person::isPersonExistByName("رضا", kP));
    EXPECT_TRUE(Person::isPersonExistByPhone("09120000000", kP));
    // Removal frees the name and phone, so the person under test has no duplicate any more.
    Person::remove(6020);
    EXPECT_FALSE(Person::isPersonExistByName("رضا", kP));
    EXPECT_FALSE(Person::isPersonExistByPhone("09120000000", kP));
}

TEST_F(PersonTest, PlusViewKeepsSyncState)
{
    DB::exec("UPDATE person SET update_time_milli = '5', send_to_server = 1");
    // Two views must add up to 2 while the marker values stay, so that merely opening a person is
    // not sent as a change.
    Person::plusView(kP);
    Person::plusView(kP);
    EXPECT_EQ(DB::queryLists("SELECT view, update_time_milli, send_to_server FROM person WHERE person_id = ?", {kP}),
              (QList<QVariantList>{{2LL, "5", 1LL}}));
}

TEST_F(PersonTest, DeferredAndThreadedRecomputation)
{
    addPayment(-1, kP, 10);
    addPayment(-1, kS, 20);
    addPerson(6030, "حذف‌شده");
    addPayment(-1, 6030, 30);
    Person::remove(6030);
    for (const qint64 id : {kP, kS, qint64(6030)})
        Tables::mustUpdate(Person::TABLE, id);
    // Flagged with the others and then unflagged by hand, so this person has payments but no flag
    // and shows whether mustUpdate goes by the flag.
    DB::exec("UPDATE person SET must_update = 0 WHERE person_id = ?", {kS});

    Person::mustUpdate();
    EXPECT_EQ(storedTotals(kP).value(2), "10.0");
    EXPECT_EQ(storedTotals(kS).value(2), ""); // not flagged
    EXPECT_EQ(storedTotals(6030).value(6), 1LL); // removed: left alone

    // updateAll does not depend on the flag: the person skipped above now gets 20.
    Person::updateAll();
    EXPECT_EQ(storedTotals(kS).value(2), "20.0");

    addPayment(-1, kS, 5);
    // result() waits for the worker, so the stored total can be read right after: 20 + 5 = 25.
    EXPECT_TRUE(Person::update_by_thread(kS).result());
    EXPECT_EQ(storedTotals(kS).value(2), "25.0");
    // Nothing has changed since the last run, so this reports false; for -1 the reason is that the
    // business has no totals.
    EXPECT_FALSE(Person::update_by_thread(kS, {.deep_update = false}).result());
    EXPECT_FALSE(Person::update_by_thread(-1).result());
}

TEST_F(PersonTest, DocumentListsForTheYear)
{
    const qint64 sale = addInvoice({.buyer = kP, .seller = -1, .price = 1, .dateTime = "1403/02/15 - 08:00:00"});
    addInvoice({.buyer = kS, .seller = -1, .price = 1});
    const qint64 receipt = addPayment(kP, -1, 5);
    G::setYear(1);
    addInvoice({.buyer = kP, .seller = -1, .price = 1});
    // Back to year 0, so the sale just added must be missing from the lists below.
    G::setYear(0);

    const QList<Buy_Sell_i> mine = Person::get_buy_sell_array({.person_id = kP});
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine[0].ID, sale);
    EXPECT_EQ(mine[0].BUYER_ID, kP);
    EXPECT_EQ(mine[0].SELLER_ID, -1);
    EXPECT_EQ(mine[0].DATE_TIME, "1403/02/15 - 08:00:00");
    // In these lists the field holds the document's date as digits, not a time in milliseconds:
    // 1403/02/15 becomes 14030215.
    EXPECT_EQ(mine[0].UPDATE_TIME_MILLI, 14030215);

    const QList<Buy_Sell_i> all = Person::get_buy_sell_array();
    // Without a person the list has two entries for year 0, and the first has ID 0, so entries of
    // this form cannot be looked up by ID.
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].ID, 0);
    EXPECT_EQ(all[1].BUYER_ID, kS);

    const QList<Pay_Recive_i> payments = Person::get_pay_recive_array({.person_id = kP});
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].ID, receipt);
    EXPECT_EQ(payments[0].UPDATE_TIME_MILLI, 14030211);
    EXPECT_TRUE(Person::get_pay_recive_array({.person_id = kS}).isEmpty());
}

// The person's year: a sale with its stock line, a receipt into fund 1, a cashed cheque
// into fund 1, a cheque passed on to the supplier, a cheque the business gave; plus a
// sale of another year.
class ClearHistoryTest : public PersonTest {
protected:
    // The order matters: FundAcc::update runs once the deposit is in, and the person and stock
    // totals are brought up to date after the last document. Fund 1 ends at 500 + 300 = 800. The
    // product's must_update is zeroed last, so that a test can tell whether clearing the history
    // sets it again.
    void SetUp() override
    {
        PersonTest::SetUp();
        sale = addInvoice({.buyer = kP, .seller = -1, .count = 2, .price = 100});
        receipt = addPayment(kP, -1, 500);
        cashed = addCheque(kP, -1, 300);
        chequeDeposit = DB::insert(Deposit::TABLE,
                                   {{Deposit::FUND_ACC_ID, 1},
                                    {Deposit::PRICE, 300},
                                    {Deposit::PERSON_ID, kP},
                                    {Deposit::CHEQUE_ID, cashed}},
                                   true);
        FundAcc::update(1);
        Cheque::setPass(cashed, Cheque::PASSED);
        passedOn = addCheque(kP, -1, 40, Cheque::PASSED, kS);
        given = addCheque(-1, kP, 25);
        G::setYear(1);
        otherYear = addInvoice({.buyer = kP, .seller = -1, .price = 9});
        G::setYear(0);
        Person::update(kP);
        Inventory::update(kProduct);
        DB::exec("UPDATE product SET must_update = 0");
    }

    qint64 sale = 0, receipt = 0, cashed = 0, chequeDeposit = 0, passedOn = 0, given = 0, otherYear = 0;
};

TEST_F(ClearHistoryTest, RemovesTheYearWithItsFundRows)
{
    ASSERT_DOUBLE_EQ(FundAcc::getCurrentBalance(1), 800);
    // The supplier has no payment or invoice; the 40 is the cheque passed on to them.
    ASSERT_DOUBLE_EQ(Person::getDebitOnly(kS), 40);

    Person::setPersonClearHistory(kP);

    EXPECT_FALSE(Tables::isLive(Buy_Sell::TABLE, sale));
    EXPECT_FALSE(Tables::isLive(Pay_Recive::TABLE, receipt));
    EXPECT_FALSE(Tables::isLive(Cheque::TABLE, cashed));
    EXPECT_FALSE(Tables::isLive(Cheque::TABLE, given));
    // No money left behind in the fund.
    EXPECT_EQ(liveCount(Deposit::TABLE), 0);
    EXPECT_DOUBLE_EQ(FundAcc::getCurrentBalance(1), 0);

    // The passed-on cheque stays with the supplier, bearing the person's name.
    const Cheque_i kept = Cheque::getInstance(passedOn);
    EXPECT_TRUE(Tables::isLive(Cheque::TABLE, passedOn));
    // The link to the person is cut and the name is kept as text, so the supplier can still see
    // whose cheque it was while the person's balance no longer counts it.
    EXPECT_EQ(kept.PAYER_ID, 0);
    EXPECT_EQ(kept.NAME, "رضا");
    EXPECT_DOUBLE_EQ(Person::getDebitOnly(kS), 40);

    // The totals are already recomputed when the call returns: all are zero and the flag is not
    // left set.
    EXPECT_EQ(storedTotals(kP), (QVariantList{"0.0", "0.0", "0.0", "0.0", "0.0", "0.0", 0LL}));
    EXPECT_DOUBLE_EQ(Person::getDebitOnly(kP), 0);
    // Stock stays: the movements and the product's flag are untouched.
    EXPECT_EQ(liveCount(InOut::TABLE), 2);
    EXPECT_EQ(Tables::getIntValue(Product::TABLE, Tables::MUST_UPDATE, kProduct), 0);
    EXPECT_DOUBLE_EQ(Inventory::getProductInputOutput(kProduct).OUTPUT, 2);
    // Other years are untouched.
    EXPECT_TRUE(Tables::isLive(Buy_Sell::TABLE, otherYear));
}

TEST_F(ClearHistoryTest, WithMovementsRecomputesTheirStock)
{
    ASSERT_DOUBLE_EQ(Inventory::getProductInputOutput(kProduct).OUTPUT, 2);
    // With this option the movements of the current year go too and their stock is recomputed in
    // the same call: the output falls from 2 to 0 and no flag is left for later. The movement of
    // year 1 stays.
    Person::setPersonClearHistory(kP, {.remove_inout = true});
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM in_out WHERE remove = 0 AND year = 0").toLongLong(), 0);
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM in_out WHERE remove = 0 AND year = 1").toLongLong(), 1);
    EXPECT_DOUBLE_EQ(Inventory::getProductInputOutput(kProduct).OUTPUT, 0);
    EXPECT_EQ(Tables::getIntValue(Product::TABLE, Tables::MUST_UPDATE, kProduct), 0);
}

TEST_F(ClearHistoryTest, TheBusinessHasNoHistoryToClear)
{
    // Each seeded invoice has -1 as its seller, so a clearing that matched -1 like a person would
    // take them all.
    const qint64 before = liveCount(Buy_Sell::TABLE);
    Person::setPersonClearHistory(-1);
    Person::setPersonClearHistory(0);
    EXPECT_EQ(liveCount(Buy_Sell::TABLE), before);
}

} // namespace
