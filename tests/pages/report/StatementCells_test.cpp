/*
 * Builds one small account and checks that the statements of a person, a staff member, a product,
 * a store, a service and a fund come out row for row as listed. SetUp fills the tables and keeps
 * the ids; the one test then walks a table of cases, reads a StatementReport for each and turns it
 * into text twice, through StatementCells for the drawn rows and through StatementSheet for the
 * exported ones. The cases share the same records, so a changed amount, date or link in SetUp
 * shifts the running values of several cases at once.
 */
#include <gtest/gtest.h>

#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/product/Store.h"
#include "data/report/StatementReport.h"
#include "pages/report/StatementCells.h"
#include "pages/report/StatementSheet.h"
#include "support/AccountFixture.h"

namespace {

// The user name on the records that the staff case picks up. The 300 purchase and the 30 payment
// are added without it, so they are missing from that case.
const QString kStaff = QStringLiteral("staff1");

// The day is padded to two digits to match the stored form: day(4) gives "1403/01/04 - 10:00:00".
// The year and month are fixed, so all records made with it fall in one month.
QString day(int d, const QString& time = QStringLiteral("10:00:00"))
{
    return QStringLiteral("1403/01/%1 - %2").arg(d, 2, 10, QLatin1Char('0')).arg(time);
}

// Every statement's rows as the page draws them and as the export writes them, set against
// what the record-by-record rows gave on the same account: texts (dates as stored, Persian
// descriptions, a cheque's made one, a handed-on cheque's date), names and units, and the
// running values, with and without a period's opening row.
class StatementCellsTest : public AccountFixture {
protected:
    // Persons, products and the like go in before the records that point at them, because each
    // link needs the id that add gave back. In the deals, -1 is the account's own side: a_ as
    // buyer and -1 as seller reads as a sale, the reverse as a purchase.
    void SetUp() override
    {
        AccountFixture::SetUp();
        const KeyValues byStaff{{Tables::INSERT_BY_USER, kStaff}};
        a_ = add(Person::TABLE, {{Person::NAME, QStringLiteral("علی")}});
        b_ = add(Person::TABLE, {{Person::NAME, QStringLiteral("بهرام")}});
        // The id is kept because the 400 payment below ties itself to this sale.
        const qint64 s1 = add(Buy_Sell::TABLE, KeyValues{{Buy_Sell::BUYER_ID, a_}, {Buy_Sell::SELLER_ID, -1},
                                                         {Buy_Sell::AMOUNT, 1000.5}, {Tables::INFO, "فاکتور اول"},
                                                         {Tables::DATE_TIME, day(10)}}
                                                   + byStaff);
        // Lowers what a_ owes: in the unmerged person case 1,030.5 - 300 = 730.5.
        add(Buy_Sell::TABLE, {{Buy_Sell::BUYER_ID, -1}, {Buy_Sell::SELLER_ID, a_}, {Buy_Sell::AMOUNT, 300},
                              {Tables::DATE_TIME, day(11)}});
        // Tied to the sale, so its place depends on the merge choice. Unmerged it is a row of its
        // own on day 12, taking 730.5 to 330.5. Merged it folds into the sale of day 10, so the
        // period starting on day 11 shows no row for it and opens at 1,000.5 - 400 = 600.5. The
        // line break in its text must survive into the export.
        add(Pay_Recive::TABLE, KeyValues{{Pay_Recive::PAYER_ID, a_}, {Pay_Recive::RECEIVER_ID, -1},
                                         {Pay_Recive::AMOUNT, 400}, {Pay_Recive::BUY_SELL_ID, s1},
                                         {Tables::INFO, "نقد\nبا رسید"}, {Tables::DATE_TIME, day(12)}}
                                   + byStaff);
        // A date with no time of day. The row is expected ahead of the timed ones, even those of
        // days 10 and 11, so the unmerged person case starts at 30. It still counts as day 12 for
        // a period: it is listed after the opening 600.5, giving 630.5, and is not summed into it.
        add(Pay_Recive::TABLE, {{Pay_Recive::PAYER_ID, -1}, {Pay_Recive::RECEIVER_ID, a_}, {Pay_Recive::AMOUNT, 30},
                                {Tables::DATE_TIME, QStringLiteral("1403/01/12")}});
        // One cheque that shows up for two persons: as received from a_ on day 14, and as paid to
        // b_ on the day it was handed on. The hand-over date has no time, which b_'s row shows as
        // 00:00:00.
        add(Cheque::TABLE, KeyValues{{Cheque::PAYER_ID, a_}, {Cheque::RECEIVER_ID, -1}, {Cheque::AMOUNT, 200},
                                     {Cheque::IS_PASSED, Cheque::WAITING}, {Cheque::DUE_DATE, "1403/02/01"},
                                     {Cheque::CHEQUE_NUMBER, "123"}, {Cheque::TRANSFER_TO_ID, b_},
                                     {Cheque::TRANSFER_DATE_TIME, "1403/01/16"}, {Tables::DATE_TIME, day(14)}}
                               + byStaff);
        // A return has a_ as buyer, just as the sale has, yet it lowers the balance: 130.5 - 50 =
        // 80.5.
        add(BackBuySell::TABLE, KeyValues{{BackBuySell::BUYER_ID, a_}, {BackBuySell::SELLER_ID, -1},
                                          {BackBuySell::AMOUNT, 50}, {Tables::DATE_TIME, day(17)}}
                                    + byStaff);

        // One main unit holds ten sub-units, which is what splits a stock of 8.5 into "8 and 5" in
        // the drawn rows.
        p_ = add(Product::TABLE, {{Product::NAME, QStringLiteral("کالا")}, {Product::UNIT, QStringLiteral("عدد")},
                                  {Product::UNIT_SUB, QStringLiteral("بسته")}, {Product::ZARIB, 10}});
        // A product with variants and no sub-unit. Its own statement names just the variant in the
        // drawn row, while the store's statement names product and variant together.
        v_ = add(Product::TABLE, {{Product::NAME, QStringLiteral("پیراهن")}, {Product::IS_ADVANCED_PRODUCT, 1},
                                  {Product::UNIT, QStringLiteral("دست")}});
        const qint64 sku = add(SKU::TABLE, {{SKU::PRODUCT_ID, v_}, {SKU::NAME, QStringLiteral("قرمز")}});
        service_ = add(Service::TABLE, {{Service::NAME, "نصب"}, {Service::UNIT, "ساعت"}});
        store_ = add(Store::TABLE, {{Store::NAME, QStringLiteral("انبار دوم")}});
        // This set-up adds a single return, so the query can do without a WHERE. A second one
        // would make the id read here ambiguous.
        const qint64 back = DB::value(QStringLiteral("SELECT back_buy_sell_id FROM back_buy_sell")).toLongLong();
        // Moves go to store 1 unless they name another. The given values come second in the sum
        // because the transfer below has to replace the default with its own store.
        const auto move = [this](const KeyValues& values) { add(InOut::TABLE, KeyValues{{InOut::STORE_ID, 1}} + values); };
        move({{InOut::PRODUCT_ID, p_}, {InOut::INPUT, 10}, {InOut::PRICE, 40}, {Tables::INFO, "خرید اول"},
              {Tables::DATE_TIME, day(1)}});
        // Fifteen sub-units are 1.5 main units, so the stock goes from 10 to 8.5, drawn as 8 and
        // 5.
        move({{InOut::PRODUCT_ID, p_}, {InOut::OUTPUT, 15}, {InOut::IS_SUB, 1}, {InOut::PERSON_ID, a_},
              {Tables::DATE_TIME, day(2)}});
        // Dated day 4 but inserted before the move of day 3, so the store case also checks that
        // rows follow the date and not the order of insertion. The link to the return is what adds
        // the return note to the product's drawn row.
        move({{InOut::PRODUCT_ID, p_}, {InOut::INPUT, 1}, {InOut::BACK_BUY_SELL_ID, back}, {Tables::DATE_TIME, day(4)}});
        // One record seen from two sides: store_ gets 4 in, while store 1 shows 4 out and drops
        // from 8 and 5 to 4 and 5. The product's own statement leaves it out, as its rows go
        // straight from day 2 to day 4.
        move({{InOut::PRODUCT_ID, p_}, {InOut::INPUT, 4}, {InOut::STORE_ID, store_}, {InOut::FROM_STORE_ID, 1},
              {Tables::DATE_TIME, day(3)}});
        // At 09:30 it has to come before the 10:00 move of the same day in the store's statement.
        move({{InOut::PRODUCT_ID, v_}, {InOut::SKU_ID, sku}, {InOut::INPUT, 2}, {InOut::PRICE, 7.25},
              {Tables::DATE_TIME, day(2, QStringLiteral("09:30:00"))}});
        // Service rows carry no running stock, so the last-but-one part of their drawn text is
        // empty.
        move({{InOut::SERVICE_ID, service_}, {InOut::INPUT, 1}, {InOut::PRICE, 90}, {Tables::DATE_TIME, day(1)}});
        move({{InOut::SERVICE_ID, service_}, {InOut::OUTPUT, 2}, {Tables::DATE_TIME, day(2)}});

        fund_ = add(FundAcc::TABLE, {{FundAcc::TYPE, FundAcc::TYPE_FUND}, {FundAcc::NAME, "صندوق"}});
        // Lies before the fund case's period, so it appears there just as the opening 500.
        add(Deposit::TABLE, {{Deposit::FUND_ACC_ID, fund_}, {Deposit::PRICE, 500}, {Tables::INFO, "واریز اول"},
                             {Tables::DATE_TIME, day(1)}});
        // Deposit's column names serve for the withdrawal as well, which works only while both
        // tables name these columns alike.
        add(Withdrawal::TABLE, {{Deposit::FUND_ACC_ID, fund_}, {Deposit::PRICE, 0.1}, {Tables::DATE_TIME, day(3)}});
        // Same date and time as the withdrawal and inserted after it, yet expected first: 500 +
        // 0.2 = 500.2, then 500.2 - 0.1 = 500.1. Neither 0.1 nor 0.2 is exact in binary, so the
        // case also shows that the texts come out rounded.
        add(Deposit::TABLE, {{Deposit::FUND_ACC_ID, fund_}, {Deposit::PRICE, 0.2}, {Tables::DATE_TIME, day(3)}});
    }

    qint64 add(const QString& table, const KeyValues& values)
    {
        const qint64 id = DB::insert(table, values, true);
        // An id of 0 counts as a failed insert. The check is a non-fatal one because a fatal gtest
        // assertion can't be used in a function that returns a value; after a failure the set-up
        // goes on and later records would link to 0.
        EXPECT_NE(id, 0) << DB::lastError().toStdString();
        return id;
    }

    // Ids filled by SetUp and used as the parameters of the cases. gtest builds a new fixture
    // object for each test, so they don't carry over.
    qint64 a_ = 0;
    qint64 b_ = 0;
    qint64 p_ = 0;
    qint64 v_ = 0;
    qint64 service_ = 0;
    qint64 store_ = 0;
    qint64 fund_ = 0;
};

// A drawn row's cells, the time without how long ago it was (that moves with the clock).
QString drawn(const StatementCells::Row& cells)
{
    // Without the marker, indexOf gives -1 and left(-1) returns the whole text, which is how
    // "1403/01/12" and the opening rows pass through uncut. Where the cut is made it falls inside
    // the small-print tag, hence the open "<small>" in the expected rows.
    const QString time = cells.time.left(cells.time.indexOf(QStringLiteral("\n(")));
    return QStringList{cells.type, cells.amount, cells.value, time, cells.last, cells.table}.join(QLatin1Char('|'));
}

// Cells are parted by "|" and the record's table follows "@". Heading and opening rows belong to
// no record, so they end in a bare "@".
QString exported(const ExcelRow& row)
{
    QStringList cells;
    // A cell holding a product list gets "+lines". No expected row has that mark, so a sale that
    // wrongly gained product lines would fail here.
    for (const ExcelCell& cell : row.cells)
        cells << cell.text + (cell.isProductList() ? QStringLiteral("+lines") : QString());
    return cells.join(QLatin1Char('|')) + QLatin1Char('@') + row.record_table;
}

TEST_F(StatementCellsTest, DrawnAndExportedRowsAreThoseOfTheRecordByRecordRows)
{
    // Each case sets exactly one field of the parameters, and that field decides the kind of
    // statement.
    struct Case {
        const char* what;
        StatementParams params;
        bool merge = false;
        // Dates as year, month and day run together, with 0 for no limit. Both ends are included:
        // 14030102 to 14030104 keeps the product's moves of day 2 and of day 4.
        qint64 from = 0;
        qint64 to = 0;
        // The drawn rows come first, then the export's heading row, then its data rows, all in one
        // list.
        QStringList expected;
    };
    // Built inside the test because the parameters need the ids from SetUp. Within a case the last
    // running value of the drawn and exported money rows must agree; the staff case, for example,
    // goes 1,000.5 - 400 = 600.5, then 400.5 after the cheque and 350.5 after the return in both.
    const Case cases[] = {
        {"person", {.personId = a_}, false, 0, 0, 
         {"پرداخت|<bold>30<//bold>|<bold>30<//bold>|1403/01/12||pay_recive",
          "فروش|<bold>1,000.5<//bold>|<bold>1,030.5<//bold>|1403/01/10 \n 10:00:00<small>||buy_sell",
          "خرید|<bold>300<//bold>|<bold>730.5<//bold>|1403/01/11 \n 10:00:00<small>||buy_sell",
          "دریافت|<bold>400<//bold>|<bold>330.5<//bold>|1403/01/12 \n 10:00:00<small>||pay_recive",
          "چک دریافتی|<bold>200<//bold>|<bold>130.5<//bold>|1403/01/14 \n 10:00:00<small>|سررسید: 1403/02/01\nشماره چک: 123|cheque",
          "برگشت کالا|<bold>50<//bold>|<bold>80.5<//bold>|1403/01/17 \n 10:00:00<small>||back_buy_sell",
          "زمان|نوع ردیف|مبلغ (تومان)|مانده کل (تومان)|اطلاعات بیشتر|شماره فاکتور|کالاها و خدمات@",
          "1403/01/12|پرداخت|30|30|||@pay_recive",
          "1403/01/10 \n 10:00:00|فروش|1,000.5|1,030.5|فاکتور اول|0|@buy_sell",
          "1403/01/11 \n 10:00:00|خرید|300|730.5||0|@buy_sell",
          "1403/01/12 \n 10:00:00|دریافت|400|330.5|نقد\nبا رسید||@pay_recive",
          "1403/01/14 \n 10:00:00|چک دریافتی|200|130.5|سررسید: 1403/02/01\nشماره چک: 123||@cheque",
          "1403/01/17 \n 10:00:00|برگشت از فروش|50|80.5|||@back_buy_sell"}},
        {"person, merged, with a period", {.personId = a_}, true, 14030111, 14030130, 
         {"|<bold>0<//bold>|<bold>600.5<//bold>|تا: 1403/01/11||",
          "پرداخت|<bold>30<//bold>|<bold>630.5<//bold>|1403/01/12||pay_recive",
          "خرید|<bold>300<//bold>|<bold>330.5<//bold>|1403/01/11 \n 10:00:00<small>||buy_sell",
          "چک دریافتی|<bold>200<//bold>|<bold>130.5<//bold>|1403/01/14 \n 10:00:00<small>|سررسید: 1403/02/01\nشماره چک: 123|cheque",
          "برگشت کالا|<bold>50<//bold>|<bold>80.5<//bold>|1403/01/17 \n 10:00:00<small>||back_buy_sell",
          "زمان|نوع ردیف|مبلغ (تومان)|ضمیمه شده (تومان)|مانده این ردیف (تومان)|مانده کل (تومان)|اطلاعات بیشتر|شماره فاکتور|کالاها و خدمات@",
          "تا: 1403/01/11|مانده||0|0|600.5|||@",
          "1403/01/12|پرداخت|30|0|0|630.5|||@pay_recive",
          "1403/01/11 \n 10:00:00|خرید|300|0|0|330.5||0|@buy_sell",
          "1403/01/14 \n 10:00:00|چک دریافتی|200|0|0|130.5|سررسید: 1403/02/01\nشماره چک: 123||@cheque",
          "1403/01/17 \n 10:00:00|برگشت از فروش|50||0|80.5|||@back_buy_sell"}},
        {"the person a cheque was handed on to", {.personId = b_}, false, 0, 0, 
         {"چک پرداختی|<bold>200<//bold>|<bold>200<//bold>|1403/01/16 \n 00:00:00<small>|سررسید: 1403/02/01\n (واگذار شده)\nشماره چک: 123|cheque",
          "زمان|نوع ردیف|مبلغ (تومان)|مانده کل (تومان)|اطلاعات بیشتر|شماره فاکتور|کالاها و خدمات@",
          "1403/01/16 \n 00:00:00|چک پرداختی|200|200|سررسید: 1403/02/01\n (واگذار شده)\nشماره چک: 123||@cheque"}},
        {"staff member, merged", {.staffUserName = kStaff}, true, 0, 0, 
         {"فروش|<bold>1,000.5<//bold>|<bold>600.5<//bold>|1403/01/10 \n 10:00:00<small>|دریافت:\n<bold>400<//bold>|buy_sell",
          "چک دریافتی|<bold>200<//bold>|<bold>400.5<//bold>|1403/01/14 \n 10:00:00<small>|سررسید: 1403/02/01\nشماره چک: 123|cheque",
          "برگشت کالا|<bold>50<//bold>|<bold>350.5<//bold>|1403/01/17 \n 10:00:00<small>||back_buy_sell",
          "زمان|نوع ردیف|مبلغ (تومان)|ضمیمه شده (تومان)|مانده این ردیف (تومان)|مانده کل (تومان)|شخص|اطلاعات بیشتر|شماره فاکتور|کالاها و خدمات@",
          "1403/01/10 \n 10:00:00|فروش|1,000.5|400 دریافت شده|600.5|600.5|علی|فاکتور اول|0|@buy_sell",
          "1403/01/14 \n 10:00:00|چک دریافتی|200|0|0|400.5|علی|سررسید: 1403/02/01\nشماره چک: 123||@cheque",
          "1403/01/17 \n 10:00:00|برگشت از فروش|50||0|350.5|علی|||@back_buy_sell"}},
        {"product", {.productId = p_}, false, 0, 0, 
         {"ورودی| <bold>10<//bold> عدد|<bold>40<//bold>|1403/01/01 \n 10:00:00<small>| <bold>10<//bold> عدد|in_out",
          "خروجی| <bold>15<//bold> بسته|<bold>0<//bold>|1403/01/02 \n 10:00:00<small>| <bold>8<//bold> عدد و <bold>5<//bold> بسته|in_out",
          "ورودی| <bold>1<//bold> عدد (برگشت کالا) |<bold>0<//bold>|1403/01/04 \n 10:00:00<small>| <bold>9<//bold> عدد و <bold>5<//bold> بسته|in_out",
          "نوع ردیف|زمان|تعداد|واحد|تخفیف (تومان)|قیمت (تومان)|خریدار یا فروشنده|موجودی|اطلاعات بیشتر@",
          "ورودی|1403/01/01 - 10:00:00|10|عدد|0|40||10|خرید اول@in_out",
          "خروجی|1403/01/02 - 10:00:00|15|بسته|0|0|علی|10|@in_out",
          "ورودی|1403/01/04 - 10:00:00|1|عدد|0|0||11|@in_out"}},
        {"product with a period", {.productId = p_}, false, 14030102, 14030104, 
         {"|||تا: 1403/01/02| <bold>10<//bold> |",
          "خروجی| <bold>15<//bold> بسته|<bold>0<//bold>|1403/01/02 \n 10:00:00<small>| <bold>8<//bold> عدد و <bold>5<//bold> بسته|in_out",
          "ورودی| <bold>1<//bold> عدد (برگشت کالا) |<bold>0<//bold>|1403/01/04 \n 10:00:00<small>| <bold>9<//bold> عدد و <bold>5<//bold> بسته|in_out",
          "نوع ردیف|زمان|تعداد|واحد|تخفیف (تومان)|قیمت (تومان)|خریدار یا فروشنده|موجودی|اطلاعات بیشتر@",
          "موجودی|تا: 1403/01/02|0||0|0||10|@in_out",
          "خروجی|1403/01/02 - 10:00:00|15|بسته|0|0|علی|10|@in_out",
          "ورودی|1403/01/04 - 10:00:00|1|عدد|0|0||11|@in_out"}},
        {"product with variants", {.productId = v_}, false, 0, 0, 
         {"ورودی|قرمز |  <bold>2<//bold> دست|<bold>7.25<//bold>|1403/01/02 \n 09:30:00<small>| <bold>2<//bold> دست|in_out",
          "نوع ردیف|زمان|تعداد|واحد|تخفیف (تومان)|قیمت (تومان)|خریدار یا فروشنده|موجودی|اطلاعات بیشتر@",
          "ورودی|1403/01/02 - 09:30:00|2|دست|0|7.25||2|@in_out"}},
        {"store", {.storeId = 1}, false, 0, 0, 
         {"ورودی|کالا |  <bold>10<//bold> عدد|<bold>40<//bold>|1403/01/01 \n 10:00:00<small>| <bold>10<//bold> عدد|in_out",
          "ورودی|پیراهن قرمز |  <bold>2<//bold> دست|<bold>7.25<//bold>|1403/01/02 \n 09:30:00<small>| <bold>2<//bold> دست|in_out",
          "خروجی|کالا |  <bold>15<//bold> بسته|<bold>0<//bold>|1403/01/02 \n 10:00:00<small>| <bold>8<//bold> عدد و <bold>5<//bold> بسته|in_out",
          "خروجی|کالا |  <bold>4<//bold> عدد|<bold>0<//bold>|1403/01/03 \n 10:00:00<small>| <bold>4<//bold> عدد و <bold>5<//bold> بسته|in_out",
          "ورودی|کالا |  <bold>1<//bold> عدد|<bold>0<//bold>|1403/01/04 \n 10:00:00<small>| <bold>5<//bold> عدد و <bold>5<//bold> بسته|in_out",
          "نوع ردیف|نام کالا|زمان|تعداد|واحد|قیمت (تومان)|اطلاعات بیشتر@",
          "ورودی|کالا|1403/01/01 - 10:00:00|10|عدد|40|خرید اول@in_out",
          "ورودی|پیراهن قرمز|1403/01/02 - 09:30:00|2|دست|7.25|@in_out",
          "خروجی|کالا|1403/01/02 - 10:00:00|15|بسته|0|@in_out",
          "خروجی|کالا|1403/01/03 - 10:00:00|4|عدد|0|@in_out",
          "ورودی|کالا|1403/01/04 - 10:00:00|1|عدد|0|@in_out"}},
        {"the store a transfer came in to", {.storeId = store_}, false, 0, 0, 
         {"ورودی|کالا |  <bold>4<//bold> عدد|<bold>0<//bold>|1403/01/03 \n 10:00:00<small>| <bold>4<//bold> عدد|in_out",
          "نوع ردیف|نام کالا|زمان|تعداد|واحد|قیمت (تومان)|اطلاعات بیشتر@",
          "ورودی|کالا|1403/01/03 - 10:00:00|4|عدد|0|@in_out"}},
        {"service", {.serviceId = service_}, false, 0, 0, 
         {"ورودی| <bold>1<//bold> ساعت|<bold>90<//bold>|1403/01/01 \n 10:00:00<small>||in_out",
          "خروجی| <bold>2<//bold> ساعت|<bold>0<//bold>|1403/01/02 \n 10:00:00<small>||in_out",
          "نوع ردیف|زمان|هزینه تمام شده (تومان)|قیمت (تومان)|تعداد|تخفیف (تومان)|اطلاعات بیشتر@",
          "دریافت خدمت|1403/01/01 - 10:00:00|0|90|1|0|@in_out",
          "ارایه خدمت|1403/01/02 - 10:00:00|0|0|2|0|@in_out"}},
        {"fund with a period", {.fundAccId = fund_}, false, 14030103, 14030110, 
         {"||<bold>500<//bold>|تا: 1403/01/03||",
          "واریزی|<bold>0.2<//bold>|<bold>500.2<//bold>|1403/01/03 \n 10:00:00<small>||deposit",
          "برداشت|<bold>0.1<//bold>|<bold>500.1<//bold>|1403/01/03 \n 10:00:00<small>||withdrawal",
          "نوع ردیف|زمان|مقدار (تومان)|موجودی (تومان)|علت|اطلاعات بیشتر@",
          "|تا: 1403/01/03|0|500||@",
          "واریزی|1403/01/03 - 10:00:00|0.2|500.2||@deposit",
          "برداشت|1403/01/03 - 10:00:00|0.1|500.1||@withdrawal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The merge choice is a preference and not a report parameter, so it is set for every
        // case, including the false ones; otherwise a merged case would affect those after it.
        MyPreferences::getPrefrences().setBool(QStringLiteral("merge_pay_cheque_to_own_doc"), c.merge);
        StatementReport report(c.params);
        report.fromDateLong = c.from;
        report.toDateLong = c.to;
        // The opening row's date text, with the day taken from the number: 14030111 % 100 = 11
        // gives "1403/01/11". The month is fixed, so a new case has to start within it. Without a
        // period this makes "1403/01/00", which no expected row shows.
        report.fromDateText = QStringLiteral("1403/01/%1").arg(c.from % 100, 2, 10, QLatin1Char('0'));
        // A failed read ends the whole test, so the cases after it don't run.
        ASSERT_TRUE(report.readReport());
        QStringList rows;
        for (const StatementReport::Struct& row : report.arrayToShow)
            rows << drawn(StatementCells::row(report, row));
        // The export is made from the same report object after the drawn rows, so both sides are
        // checked against one reading of the data.
        for (const ExcelRow& row : StatementSheet::rows(report))
            rows << exported(row);
        // On a mismatch all the actual rows are printed, quoted and parted by commas like the
        // lists above, to ease comparing. Line breaks inside a row are printed as real ones, not
        // as \n.
        EXPECT_EQ(rows, c.expected) << ('"' + rows.join(QStringLiteral("\",\n\"")) + '"').toStdString();
    }
}

} // namespace
