/*
 * Checks the column lists that read and write table records against readers spelled out member by
 * member. For each table, seed inserts a row of distinct values, the raw row is fetched as a map,
 * and the record from getInstance is compared with that map. The rewriter then replaces the row
 * with one produced by the column list's writer, and the same comparison runs again against the
 * map taken before. The first pass thus tests reading alone and the second tests writing, which
 * can only be judged once reading is known to work.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Common.h"
#include "core/Test.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/Year.h"
#include "data/draft/Cheque_Draft.h"
#include "data/draft/Pay_Recive_Draft.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/PreInvoice.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/order/Catalog.h"
#include "data/order/Order.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/person/PersonGroup.h"
#include "data/product/InOut.h"
#include "data/product/InvoiceCost.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/product/Store.h"
#include "support/AccountFixture.h"

namespace {

// Writes the record of row `id` anew through the column list's writer, in place of the row.
using Rewrite = std::function<bool(qint64 id)>;

// Binds a typed column list into a function that needs only an id, so tables with different record
// types fit in one list of readers. The column list is captured by reference and the function is
// kept in a static list, so columns() has to hand out an object that lives as long as the program,
// not a temporary.
template <typename Record>
Rewrite rewriter(const ColumnList<Record>& list)
{
    return [&list](qint64 id) {
        // The record must be read before the delete, since it is the only source for the new row.
        // It is held by value here and does not depend on the row any more.
        const Record record = Tables::recordById(list, id);
        QStringList names;
        // Naming each column of the list asks the writer for the whole record. A column missing
        // from the names would not be requested, and its loss could not be told from a fault in
        // the writer.
        for (const Colume& c : list.columes())
            names << c.name;
        // The identifier column is derived from the table name, so a table called store is
        // expected to have store_id. A table that breaks this pattern would need its identifier
        // column passed in.
        const QString idColumn = list.table() + QStringLiteral("_id");
        // Table and column names cannot be bound as parameters, so they are put into the text in
        // double quotes, while the id is bound. The && keeps the order: a failed delete returns
        // false without inserting, so a second row with the same identifier is not added beside
        // the old one. An insert that returns 0 counts as a failure too.
        return DB::exec(QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = ?").arg(list.table(), idColumn), {id})
            && DB::insert(list.table(), list.values(record, names), false) != 0;
    };
}

// The hand-written reader that payments and cheques share with their unsaved lines, which
// differ only in the identifier column.
void expectPayment(const Pay_Recive_i& r, const QVariantMap& row, const QString& idColumn)
{
    // The identifier column comes from the caller, while the other names come from Pay_Recive even
    // when the row belongs to the draft table. Renaming a shared column in only one of the two
    // tables would therefore break this comparison for the other. EXPECT rather than ASSERT lets
    // the remaining members be checked after a mismatch, and the text after << tells which member
    // differed.
    EXPECT_EQ(r.ID, Test::tInt(row, idColumn)) << "ID";
    EXPECT_EQ(r.BUY_SELL_ID, Test::tInt(row, Pay_Recive::BUY_SELL_ID)) << "BUY_SELL_ID";
    EXPECT_EQ(r.FUND_ACC_ID, Test::tInt(row, Pay_Recive::FUND_ACC_ID)) << "FUND_ACC_ID";
    EXPECT_EQ(r.PAYER_ID, Test::tInt(row, Pay_Recive::PAYER_ID)) << "PAYER_ID";
    EXPECT_EQ(r.RECEIVER_ID, Test::tInt(row, Pay_Recive::RECEIVER_ID)) << "RECEIVER_ID";
    // Doubles are compared exactly. That works because seeded amounts end in .5, which binary
    // floating point holds without rounding: 1006.5 comes back as 1006.5. A seed such as 1006.1
    // would make the result depend on both sides rounding alike.
    EXPECT_EQ(r.AMOUNT, Test::tDouble(row, Pay_Recive::AMOUNT)) << "AMOUNT";
    EXPECT_EQ(r.METHOD, Test::tString(row, Pay_Recive::METHOD)) << "METHOD";
    EXPECT_EQ(r.INFO, Test::tString(row, Pay_Recive::INFO)) << "INFO";
    EXPECT_EQ(r.DATE_TIME, Test::tString(row, Pay_Recive::DATE_TIME)) << "DATE_TIME";
    // Both times are whole-number members, while the seed stores them with a fraction. Record and
    // map must therefore turn the same fractional text into the same integer.
    EXPECT_EQ(r.UPDATE_TIME_MILLI, Test::tInt(row, Pay_Recive::UPDATE_TIME_MILLI)) << "UPDATE_TIME_MILLI";
    EXPECT_EQ(r.INSERT_TIME_MILLI, Test::tInt(row, Pay_Recive::INSERT_TIME_MILLI)) << "INSERT_TIME_MILLI";
}

void expectCheque(const Cheque_i& r, const QVariantMap& row, const QString& idColumn)
{
    // Works like expectPayment: Cheque supplies the shared column names for saved and draft
    // cheques, and only the identifier differs. A member added to the cheque record is not covered
    // until it gets a line here, because nothing compares the record as a whole.
    EXPECT_EQ(r.ID, Test::tInt(row, idColumn)) << "ID";
    EXPECT_EQ(r.ACCOUNT_ID, Test::tInt(row, Cheque::ACCOUNT_ID)) << "ACCOUNT_ID";
    EXPECT_EQ(r.BUY_SELL_ID, Test::tInt(row, Cheque::BUY_SELL_ID)) << "BUY_SELL_ID";
    EXPECT_EQ(r.CHEQUE_NUMBER, Test::tString(row, Cheque::CHEQUE_NUMBER)) << "CHEQUE_NUMBER";
    EXPECT_EQ(r.NAME, Test::tString(row, Cheque::NAME)) << "NAME";
    EXPECT_EQ(r.BANK_NAME, Test::tString(row, Cheque::BANK_NAME)) << "BANK_NAME";
    EXPECT_EQ(r.PAYER_ID, Test::tInt(row, Cheque::PAYER_ID)) << "PAYER_ID";
    EXPECT_EQ(r.RECEIVER_ID, Test::tInt(row, Cheque::RECEIVER_ID)) << "RECEIVER_ID";
    // PAYER_ID, RECEIVER_ID and TRANSFER_TO_ID have the same type, so the compiler would accept a
    // mix-up between them. Their different seeded numbers are what exposes it.
    EXPECT_EQ(r.TRANSFER_TO_ID, Test::tInt(row, Cheque::TRANSFER_TO_ID)) << "TRANSFER_TO_ID";
    EXPECT_EQ(r.PAY_FOR, Test::tString(row, Cheque::PAY_FOR)) << "PAY_FOR";
    EXPECT_EQ(r.AMOUNT, Test::tDouble(row, Cheque::AMOUNT)) << "AMOUNT";
    EXPECT_EQ(r.TRANSFER_DATE_TIME, Test::tString(row, Cheque::TRANSFER_DATE_TIME)) << "TRANSFER_DATE_TIME";
    EXPECT_EQ(r.DUE_DATE, Test::tString(row, Cheque::DUE_DATE)) << "DUE_DATE";
    // This member keeps the stored number and is not reduced to true or false, so the comparison
    // is with the number itself.
    EXPECT_EQ(r.IS_PASSED, Test::tInt(row, Cheque::IS_PASSED)) << "IS_PASSED";
    EXPECT_EQ(r.INFO, Test::tString(row, Cheque::INFO)) << "INFO";
    EXPECT_EQ(r.DATE_TIME, Test::tString(row, Cheque::DATE_TIME)) << "DATE_TIME";
    EXPECT_EQ(r.INSERT_TIME_MILLI, Test::tInt(row, Cheque::INSERT_TIME_MILLI)) << "INSERT_TIME_MILLI";
}

// A table's record reader as it was written by hand, member by member, over the same row.
struct Reader {
    // Names the table to seed and to fetch the raw row from, and labels failures. It must be the
    // table that the other two members work on, as nothing else ties the three together.
    QString table;
    // Returns false when the delete or the insert fails. On success the row has the same
    // identifier as before, so handWritten can be called again with the same id.
    Rewrite rewrite;
    // Fetches the record by id itself and compares it with the given map. As it reads from the
    // database on each call, it sees the rewritten row on the second call, while the map still
    // holds the seeded values.
    std::function<void(qint64 id, const QVariantMap& row)> handWritten;
};

// The list is built on the first call, not at program start. By then the table names and column
// lists defined in other source files have been initialised, an order that C++ does not promise
// between globals of different files. To cover a new table, add an entry with its name, its
// rewriter and a comparison for each member.
const QList<Reader>& readers()
{
    static const QList<Reader> list = {
        {Person::TABLE, rewriter(Person::columns()),
         [](qint64 id, const QVariantMap& row) {
             // Going through getInstance tests the call that the rest of the program would use,
             // not just the column list behind it. The record is a local copy, so later changes to
             // the row do not alter what is being compared.
             const Person_i r = Person::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Person::ID)) << "ID";
             EXPECT_EQ(r.NAME, Test::tString(row, Person::NAME)) << "NAME";
             // SELL, BUY, PAY and RECEIVE are neighbouring members of one type, as are the two
             // BACK_FROM amounts. With equal seeds a swap would pass unnoticed; with 1004.5 and
             // 1005.5, say, it fails on both members.
             EXPECT_EQ(r.SELL, Test::tDouble(row, Person::SELL)) << "SELL";
             EXPECT_EQ(r.BUY, Test::tDouble(row, Person::BUY)) << "BUY";
             EXPECT_EQ(r.PAY, Test::tDouble(row, Person::PAY)) << "PAY";
             EXPECT_EQ(r.RECEIVE, Test::tDouble(row, Person::RECEIVE)) << "RECEIVE";
             EXPECT_EQ(r.BACK_FROM_SELL, Test::tDouble(row, Person::BACK_FROM_SELL)) << "BACK_FROM_SELL";
             EXPECT_EQ(r.BACK_FROM_BUY, Test::tDouble(row, Person::BACK_FROM_BUY)) << "BACK_FROM_BUY";
             EXPECT_EQ(r.PHONE, Test::tString(row, Person::PHONE)) << "PHONE";
             EXPECT_EQ(r.ADDRESS, Test::tString(row, Person::ADDRESS)) << "ADDRESS";
             EXPECT_EQ(r.POSTAL_CODE, Test::tString(row, Person::POSTAL_CODE)) << "POSTAL_CODE";
             // The group is compared as text here, in contrast to identifiers such as
             // Cost::GROUP_ID, which are compared as integers.
             EXPECT_EQ(r.PERSON_GROUP, Test::tString(row, Person::PERSON_GROUP)) << "PERSON_GROUP";
             EXPECT_EQ(r.BIRTHDAY, Test::tString(row, Person::BIRTHDAY)) << "BIRTHDAY";
             EXPECT_EQ(r.CODE_SHENASE_MELI, Test::tString(row, Person::CODE_SHENASE_MELI)) << "CODE_SHENASE_MELI";
             EXPECT_EQ(r.CODE_EGHTESADI, Test::tString(row, Person::CODE_EGHTESADI)) << "CODE_EGHTESADI";
             EXPECT_EQ(r.LOCATION, Test::tString(row, Person::LOCATION)) << "LOCATION";
             EXPECT_EQ(r.LINK, Test::tString(row, Person::LINK)) << "LINK";
             EXPECT_EQ(r.INFO, Test::tString(row, Person::INFO)) << "INFO";
             EXPECT_EQ(r.UPDATE_TIME_MILLI, Test::tInt(row, Person::UPDATE_TIME_MILLI)) << "UPDATE_TIME_MILLI";
         }},
        {Product::TABLE, rewriter(Product::columns()),
         [](qint64 id, const QVariantMap& row) {
             const Product_i r = Product::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Product::ID)) << "ID";
             EXPECT_EQ(r.PRODUCT_CODE, Test::tString(row, Product::PRODUCT_CODE)) << "PRODUCT_CODE";
             EXPECT_EQ(r.BAR_CODE, Test::tString(row, Product::BAR_CODE)) << "BAR_CODE";
             EXPECT_EQ(r.NAME, Test::tString(row, Product::NAME)) << "NAME";
             // The expected value is narrowed to int before the comparison, as are IS_ONLINE and
             // REMOVE below. Seeded numbers are little above 1000, so the narrowing loses nothing.
             EXPECT_EQ(r.TYPE, int(Test::tInt(row, Product::TYPE))) << "TYPE";
             // Only a stored 1 makes the flag true. A seeded number such as 1006.5 has to give
             // false, so treating any non-zero value as true would fail here.
             EXPECT_EQ(r.IS_ADVANCED_PRODUCT, Test::tInt(row, Product::IS_ADVANCED_PRODUCT) == 1) << "IS_ADVANCED_PRODUCT";
             EXPECT_EQ(r.MAIN_GROUP, Test::tInt(row, Product::MAIN_GROUP)) << "MAIN_GROUP";
             EXPECT_EQ(r.SUB_GROUP, Test::tInt(row, Product::SUB_GROUP)) << "SUB_GROUP";
             // The record holds parsed tags, not the stored text, so the expected side goes
             // through tagsOf as well. The seed gives this column "12#13#" because an ordinary
             // number would not have the form of a tag list. Writing has to turn the parsed tags
             // back into text that parses to an equal value.
             EXPECT_EQ(r.TAGS, ProductCategory::tagsOf(Test::tString(row, Product::TAGS))) << "TAGS";
             EXPECT_EQ(r.VARIABLES, Test::tString(row, Product::VARIABLES)) << "VARIABLES";
             EXPECT_EQ(r.UNIT, Test::tString(row, Product::UNIT)) << "UNIT";
             EXPECT_EQ(r.UNIT_SUB, Test::tString(row, Product::UNIT_SUB)) << "UNIT_SUB";
             EXPECT_EQ(r.BUY_PRICE, Test::tDouble(row, Product::BUY_PRICE)) << "BUY_PRICE";
             EXPECT_EQ(r.ZARIB, Test::tDouble(row, Product::ZARIB)) << "ZARIB";
             EXPECT_EQ(r.TAX, Test::tDouble(row, Product::TAX)) << "TAX";
             EXPECT_EQ(r.SELL_PRICE, Test::tDouble(row, Product::SELL_PRICE)) << "SELL_PRICE";
             EXPECT_EQ(r.SELL_PRICE2, Test::tDouble(row, Product::SELL_PRICE2)) << "SELL_PRICE2";
             EXPECT_EQ(r.BUY_PRICE_SUB, Test::tDouble(row, Product::BUY_PRICE_SUB)) << "BUY_PRICE_SUB";
             EXPECT_EQ(r.SELL_PRICE_SUB, Test::tDouble(row, Product::SELL_PRICE_SUB)) << "SELL_PRICE_SUB";
             EXPECT_EQ(r.SELL_PRICE_SUB2, Test::tDouble(row, Product::SELL_PRICE_SUB2)) << "SELL_PRICE_SUB2";
             EXPECT_EQ(r.MIN_EXPIRE, Test::tDouble(row, Product::MIN_EXPIRE)) << "MIN_EXPIRE";
             EXPECT_EQ(r.MIN_INVENTORY, Test::tDouble(row, Product::MIN_INVENTORY)) << "MIN_INVENTORY";
             // INVOICE_INFO, ONLINE_INFO and INFO are separate texts in separate columns; each has
             // its own seed, so a reader that takes one for another is caught.
             EXPECT_EQ(r.INVOICE_INFO, Test::tString(row, Product::INVOICE_INFO)) << "INVOICE_INFO";
             EXPECT_EQ(r.IS_ONLINE, int(Test::tInt(row, Product::IS_ONLINE))) << "IS_ONLINE";
             EXPECT_EQ(r.ONLINE_OFF, Test::tDouble(row, Product::ONLINE_OFF)) << "ONLINE_OFF";
             EXPECT_EQ(r.WEIGHT, Test::tDouble(row, Product::WEIGHT)) << "WEIGHT";
             EXPECT_EQ(r.WIDTH, Test::tDouble(row, Product::WIDTH)) << "WIDTH";
             EXPECT_EQ(r.HEIGHT, Test::tDouble(row, Product::HEIGHT)) << "HEIGHT";
             EXPECT_EQ(r.LENGTH, Test::tDouble(row, Product::LENGTH)) << "LENGTH";
             EXPECT_EQ(r.ONLINE_INFO, Test::tString(row, Product::ONLINE_INFO)) << "ONLINE_INFO";
             EXPECT_EQ(r.FORMULA, Test::tString(row, Product::FORMULA)) << "FORMULA";
             EXPECT_EQ(r.ONLINE_KEY_VALUE, Test::tString(row, Product::ONLINE_KEY_VALUE)) << "ONLINE_KEY_VALUE";
             EXPECT_EQ(r.INFO, Test::tString(row, Product::INFO)) << "INFO";
             EXPECT_EQ(r.UPDATE_TIME_MILLI, Test::tInt(row, Product::UPDATE_TIME_MILLI)) << "UPDATE_TIME_MILLI";
             EXPECT_EQ(r.INSERT_BY_USER, Test::tString(row, Product::INSERT_BY_USER)) << "INSERT_BY_USER";
             EXPECT_EQ(r.REMOVE, int(Test::tInt(row, Product::REMOVE))) << "REMOVE";
         }},
        {SKU::TABLE, rewriter(SKU::columns()),
         [](qint64 id, const QVariantMap& row) {
             const SKU_i r = SKU::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, SKU::ID)) << "ID";
             EXPECT_EQ(r.PRODUCT_ID, Test::tInt(row, SKU::PRODUCT_ID)) << "PRODUCT_ID";
             EXPECT_EQ(r.NAME, Test::tString(row, SKU::NAME)) << "NAME";
             EXPECT_EQ(r.SKU_CODE, Test::tString(row, SKU::SKU_CODE)) << "SKU_CODE";
             EXPECT_EQ(r.ATTRIBUTES, Test::tString(row, SKU::ATTRIBUTES)) << "ATTRIBUTES";
             EXPECT_EQ(r.BUY_PRICE, Test::tDouble(row, SKU::BUY_PRICE)) << "BUY_PRICE";
             EXPECT_EQ(r.SELL_PRICE, Test::tDouble(row, SKU::SELL_PRICE)) << "SELL_PRICE";
             EXPECT_EQ(r.SELL_PRICE2, Test::tDouble(row, SKU::SELL_PRICE2)) << "SELL_PRICE2";
             EXPECT_EQ(r.INVOICE_INFO, Test::tString(row, SKU::INVOICE_INFO)) << "INVOICE_INFO";
             EXPECT_EQ(r.BAR_CODE, Test::tString(row, SKU::BAR_CODE)) << "BAR_CODE";
             EXPECT_EQ(r.ONLINE_INFO, Test::tString(row, SKU::ONLINE_INFO)) << "ONLINE_INFO";
             EXPECT_EQ(r.ONLINE_KEY_VALUE, Test::tString(row, SKU::ONLINE_KEY_VALUE)) << "ONLINE_KEY_VALUE";
             EXPECT_EQ(r.MIN_INVENTORY, Test::tDouble(row, SKU::MIN_INVENTORY)) << "MIN_INVENTORY";
             EXPECT_EQ(r.MIN_EXPIRE, Test::tDouble(row, SKU::MIN_EXPIRE)) << "MIN_EXPIRE";
             // The type is compared without narrowing here, unlike in Product, and so are
             // IS_ONLINE and REMOVE. Keep this difference in mind when copying lines between the
             // two entries.
             EXPECT_EQ(r.TYPE, Test::tInt(row, SKU::TYPE)) << "TYPE";
             EXPECT_EQ(r.FORMULA, Test::tString(row, SKU::FORMULA)) << "FORMULA";
             EXPECT_EQ(r.IS_ONLINE, Test::tInt(row, SKU::IS_ONLINE)) << "IS_ONLINE";
             EXPECT_EQ(r.ONLINE_OFF, Test::tDouble(row, SKU::ONLINE_OFF)) << "ONLINE_OFF";
             EXPECT_EQ(r.INFO, Test::tString(row, SKU::INFO)) << "INFO";
             EXPECT_EQ(r.UPDATE_TIME_MILLI, Test::tInt(row, SKU::UPDATE_TIME_MILLI)) << "UPDATE_TIME_MILLI";
             EXPECT_EQ(r.REMOVE, Test::tInt(row, SKU::REMOVE)) << "REMOVE";
         }},
        {Store::TABLE, rewriter(Store::columns()),
         [](qint64 id, const QVariantMap& row) {
             const Store_i r = Store::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Store::ID)) << "ID";
             EXPECT_EQ(r.NAME, Test::tString(row, Store::NAME)) << "NAME";
             EXPECT_EQ(r.PHONE, Test::tString(row, Store::PHONE)) << "PHONE";
             EXPECT_EQ(r.ADDRESS, Test::tString(row, Store::ADDRESS)) << "ADDRESS";
             EXPECT_EQ(r.INFO, Test::tString(row, Store::INFO)) << "INFO";
         }},
        {Service::TABLE, rewriter(Service::columns()),
         [](qint64 id, const QVariantMap& row) {
             const Service_i r = Service::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Service::ID)) << "ID";
             EXPECT_EQ(r.NAME, Test::tString(row, Service::NAME)) << "NAME";
             // The fixed price and the price are distinct columns, and both have to survive the
             // rewrite unchanged.
             EXPECT_EQ(r.FIX_PRICE, Test::tDouble(row, Service::FIX_PRICE)) << "FIX_PRICE";
             EXPECT_EQ(r.PRICE, Test::tDouble(row, Service::PRICE)) << "PRICE";
             EXPECT_EQ(r.TAX, Test::tDouble(row, Service::TAX)) << "TAX";
             EXPECT_EQ(r.UNIT, Test::tString(row, Service::UNIT)) << "UNIT";
             EXPECT_EQ(r.INVOICE_INFO, Test::tString(row, Service::INVOICE_INFO)) << "INVOICE_INFO";
             EXPECT_EQ(r.INFO, Test::tString(row, Service::INFO)) << "INFO";
         }},
        {InvoiceCost::TABLE, rewriter(InvoiceCost::columns()),
         [](qint64 id, const QVariantMap& row) {
             const InvoiceCost_i r = InvoiceCost::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, InvoiceCost::ID)) << "ID";
             EXPECT_EQ(r.NAME, Test::tString(row, InvoiceCost::NAME)) << "NAME";
             EXPECT_EQ(r.PRICE, Test::tDouble(row, InvoiceCost::PRICE)) << "PRICE";
             EXPECT_EQ(r.UNIT, Test::tString(row, InvoiceCost::UNIT)) << "UNIT";
             EXPECT_EQ(r.INVOICE_INFO, Test::tString(row, InvoiceCost::INVOICE_INFO)) << "INVOICE_INFO";
             EXPECT_EQ(r.INFO, Test::tString(row, InvoiceCost::INFO)) << "INFO";
         }},
        {FundAcc::TABLE, rewriter(FundAcc::columns()),
         [](qint64 id, const QVariantMap& row) {
             const FundAcc_i r = FundAcc::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, FundAcc::ID)) << "ID";
             EXPECT_EQ(r.TYPE, Test::tInt(row, FundAcc::TYPE)) << "TYPE";
             EXPECT_EQ(r.NAME, Test::tString(row, FundAcc::NAME)) << "NAME";
             EXPECT_EQ(r.OWNER_NAME, Test::tString(row, FundAcc::OWNER_NAME)) << "OWNER_NAME";
             EXPECT_EQ(r.ACCOUNT_NUMBER, Test::tString(row, FundAcc::ACCOUNT_NUMBER)) << "ACCOUNT_NUMBER";
             EXPECT_EQ(r.CARD_NUMBER, Test::tString(row, FundAcc::CARD_NUMBER)) << "CARD_NUMBER";
             EXPECT_EQ(r.SHABA_NUMBER, Test::tString(row, FundAcc::SHABA_NUMBER)) << "SHABA_NUMBER";
             EXPECT_EQ(r.BANK_BRANCH, Test::tString(row, FundAcc::BANK_BRANCH)) << "BANK_BRANCH";
             EXPECT_EQ(r.DEPOSIT, Test::tDouble(row, FundAcc::DEPOSIT)) << "DEPOSIT";
             EXPECT_EQ(r.WITHDRAWAL, Test::tDouble(row, FundAcc::WITHDRAWAL)) << "WITHDRAWAL";
             // The balance is worked out from two columns: the deposit plus the negated
             // withdrawal. With 1009.5 deposited and 1010.5 withdrawn it comes to -1. The expected
             // side uses Common::sum2 instead of a plain subtraction, so that any rounding it
             // applies is the same on both sides of an exact comparison. After the rewrite it
             // still holds only if both amounts were written back.
             EXPECT_EQ(r.BALANCE, Common::sum2(Test::tDouble(row, FundAcc::DEPOSIT), -Test::tDouble(row, FundAcc::WITHDRAWAL)))
                 << "BALANCE";
             EXPECT_EQ(r.INFO, Test::tString(row, FundAcc::INFO)) << "INFO";
         }},
        {Year::TABLE, rewriter(Year::columns()),
         [](qint64 id, const QVariantMap& row) {
             const Year_i r = Year::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Year::ID)) << "ID";
             EXPECT_EQ(r.NAME, Test::tString(row, Year::NAME)) << "NAME";
             EXPECT_EQ(r.INFO, Test::tString(row, Year::INFO)) << "INFO";
             EXPECT_EQ(r.DATE_TIME, Test::tString(row, Year::DATE_TIME)) << "DATE_TIME";
         }},
        {BackBuySell::TABLE, rewriter(BackBuySell::columns()),
         [](qint64 id, const QVariantMap& row) {
             const BackBuySell_i r = BackBuySell::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, BackBuySell::ID)) << "ID";
             EXPECT_EQ(r.BUYER_ID, Test::tInt(row, BackBuySell::BUYER_ID)) << "BUYER_ID";
             EXPECT_EQ(r.SELLER_ID, Test::tInt(row, BackBuySell::SELLER_ID)) << "SELLER_ID";
             EXPECT_EQ(r.AMOUNT, Test::tDouble(row, BackBuySell::AMOUNT)) << "AMOUNT";
             EXPECT_EQ(r.INVOICE_INFO, Test::tString(row, BackBuySell::INVOICE_INFO)) << "INVOICE_INFO";
             EXPECT_EQ(r.INFO, Test::tString(row, BackBuySell::INFO)) << "INFO";
             EXPECT_EQ(r.DATE_TIME, Test::tString(row, BackBuySell::DATE_TIME)) << "DATE_TIME";
             EXPECT_EQ(r.INSERT_TIME_MILLI, Test::tInt(row, BackBuySell::INSERT_TIME_MILLI)) << "INSERT_TIME_MILLI";
         }},
        {PreInvoice::TABLE, rewriter(PreInvoice::columns()),
         [](qint64 id, const QVariantMap& row) {
             const PreInvoice_i r = PreInvoice::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, PreInvoice::ID)) << "ID";
             EXPECT_EQ(r.CONTENT, Test::tString(row, PreInvoice::CONTENT)) << "CONTENT";
             EXPECT_EQ(r.SUM, Test::tDouble(row, PreInvoice::SUM)) << "SUM";
             // Here the column becomes a boolean that is true for 1 alone. Buy_Sell keeps its
             // HAVE_TAX as a number, so the two comparisons are not interchangeable.
             EXPECT_EQ(r.HAVE_TAX, Test::tInt(row, PreInvoice::HAVE_TAX) == 1) << "HAVE_TAX";
             EXPECT_EQ(r.PERSON_ID, Test::tInt(row, PreInvoice::PERSON_ID)) << "PERSON_ID";
             EXPECT_EQ(r.NAME, Test::tString(row, PreInvoice::NAME)) << "NAME";
             EXPECT_EQ(r.PHONE, Test::tString(row, PreInvoice::PHONE)) << "PHONE";
             EXPECT_EQ(r.ADDRESS, Test::tString(row, PreInvoice::ADDRESS)) << "ADDRESS";
             EXPECT_EQ(r.INFO, Test::tString(row, PreInvoice::INFO)) << "INFO";
             EXPECT_EQ(r.DATE_TIME, Test::tString(row, PreInvoice::DATE_TIME)) << "DATE_TIME";
         }},
        {Cost::TABLE, rewriter(Cost::columns()),
         [](qint64 id, const QVariantMap& row) {
             const Cost_i r = Cost::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Cost::ID)) << "ID";
             EXPECT_EQ(r.NAME, Test::tString(row, Cost::NAME)) << "NAME";
             // The group and the paying account are identifiers, seeded as whole numbers, while
             // PRICE between them carries a fraction. Reading the price from an identifier column
             // would lose the .5 and show up.
             EXPECT_EQ(r.GROUP_ID, Test::tInt(row, Cost::GROUP_ID)) << "GROUP_ID";
             EXPECT_EQ(r.PRICE, Test::tDouble(row, Cost::PRICE)) << "PRICE";
             EXPECT_EQ(r.FROM_DATE, Test::tString(row, Cost::FROM_DATE)) << "FROM_DATE";
             EXPECT_EQ(r.TO_DATE, Test::tString(row, Cost::TO_DATE)) << "TO_DATE";
             EXPECT_EQ(r.PAY_FROM_ID, Test::tInt(row, Cost::PAY_FROM_ID)) << "PAY_FROM_ID";
             EXPECT_EQ(r.INFO, Test::tString(row, Cost::INFO)) << "INFO";
             EXPECT_EQ(r.DATE_TIME, Test::tString(row, Cost::DATE_TIME)) << "DATE_TIME";
             EXPECT_EQ(r.INSERT_TIME_MILLI, Test::tInt(row, Cost::INSERT_TIME_MILLI)) << "INSERT_TIME_MILLI";
         }},
        {Catalog::TABLE, rewriter(Catalog::columns()),
         [](qint64 id, const QVariantMap& row) {
             const Catalog_i r = Catalog::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Catalog::ID)) << "ID";
             EXPECT_EQ(r.TITLE, Test::tString(row, Catalog::TITLE)) << "TITLE";
             EXPECT_EQ(r.CONTENT, Test::tString(row, Catalog::CONTENT)) << "CONTENT";
             EXPECT_EQ(r.DATE_TIME, Test::tString(row, Catalog::DATE_TIME)) << "DATE_TIME";
             EXPECT_EQ(r.IS_ONLINE, Test::tInt(row, Catalog::IS_ONLINE)) << "IS_ONLINE";
             EXPECT_EQ(r.PRICE_ID, Test::tInt(row, Catalog::PRICE_ID)) << "PRICE_ID";
             // These two flags are decided on the text, not on a number: "1" is true, while "1.0"
             // or a seeded "1008.5" is false. IS_ONLINE in the same record stays an integer, so
             // the three columns do not share one conversion.
             EXPECT_EQ(r.SHOW_ONLY_AVAILABLE_GOODS, Test::tString(row, Catalog::SHOW_ONLY_AVAILABLE_GOODS) == u"1") << "SHOW_ONLY_AVAILABLE_GOODS";
             EXPECT_EQ(r.ORDER_UNAVAILABLE_GOODS, Test::tString(row, Catalog::ORDER_UNAVAILABLE_GOODS) == u"1") << "ORDER_UNAVAILABLE_GOODS";
             EXPECT_EQ(r.INFO, Test::tString(row, Catalog::INFO)) << "INFO";
         }},
        {Order::TABLE, rewriter(Order::columns()),
         [](qint64 id, const QVariantMap& row) {
             const Order_i r = Order::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Order::ID)) << "ID";
             EXPECT_EQ(r.PERSON_ID, Test::tInt(row, Order::PERSON_ID)) << "PERSON_ID";
             EXPECT_EQ(r.TITLE, Test::tString(row, Order::TITLE)) << "TITLE";
             EXPECT_EQ(r.CONTENT, Test::tString(row, Order::CONTENT)) << "CONTENT";
             EXPECT_EQ(r.DATE_TIME, Test::tString(row, Order::DATE_TIME)) << "DATE_TIME";
             EXPECT_EQ(r.MOBILE, Test::tString(row, Order::MOBILE)) << "MOBILE";
             EXPECT_EQ(r.NOTE, Test::tString(row, Order::NOTE)) << "NOTE";
             EXPECT_EQ(r.ADDRESS, Test::tString(row, Order::ADDRESS)) << "ADDRESS";
             EXPECT_EQ(r.INFO, Test::tString(row, Order::INFO)) << "INFO";
         }},
        {PersonGroup::TABLE, rewriter(PersonGroup::columns()),
         [](qint64 id, const QVariantMap& row) {
             const PersonGroup_i r = PersonGroup::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, PersonGroup::ID)) << "ID";
             EXPECT_EQ(r.NAME, Test::tString(row, PersonGroup::NAME)) << "NAME";
             EXPECT_EQ(r.EMOJI, Test::tString(row, PersonGroup::EMOJI)) << "EMOJI";
             EXPECT_EQ(r.TYPE, Test::tInt(row, PersonGroup::TYPE)) << "TYPE";
         }},
        {Pay_Recive::TABLE, rewriter(Pay_Recive::columns()),
         [](qint64 id, const QVariantMap& row) { expectPayment(Pay_Recive::getInstance(id), row, Pay_Recive::ID); }},
        {Pay_Recive_Draft::TABLE, rewriter(Pay_Recive_Draft::columns()),
         [](qint64 id, const QVariantMap& row) { expectPayment(Pay_Recive_Draft::getInstance(id), row, Pay_Recive_Draft::ID); }},
        {Buy_Sell::TABLE, rewriter(Buy_Sell::columns()),
         [](qint64 id, const QVariantMap& row) {
             const Buy_Sell_i r = Buy_Sell::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Buy_Sell::ID)) << "ID";
             EXPECT_EQ(r.BUYER_ID, Test::tInt(row, Buy_Sell::BUYER_ID)) << "BUYER_ID";
             EXPECT_EQ(r.SELLER_ID, Test::tInt(row, Buy_Sell::SELLER_ID)) << "SELLER_ID";
             EXPECT_EQ(r.AMOUNT, Test::tDouble(row, Buy_Sell::AMOUNT)) << "AMOUNT";
             EXPECT_EQ(r.PAY, Test::tDouble(row, Buy_Sell::PAY)) << "PAY";
             EXPECT_EQ(r.OFF, Test::tDouble(row, Buy_Sell::OFF)) << "OFF";
             EXPECT_EQ(r.OFF_PERCENT, Test::tDouble(row, Buy_Sell::OFF_PERCENT)) << "OFF_PERCENT";
             // The number is kept as stored, so a value other than 0 or 1 must come through
             // intact, in contrast to the boolean in PreInvoice.
             EXPECT_EQ(r.HAVE_TAX, Test::tInt(row, Buy_Sell::HAVE_TAX)) << "HAVE_TAX";
             EXPECT_EQ(r.INVOICE_NUMBER, Test::tInt(row, Buy_Sell::INVOICE_NUMBER)) << "INVOICE_NUMBER";
             EXPECT_EQ(r.SEND_STATUS, Test::tInt(row, Buy_Sell::SEND_STATUS)) << "SEND_STATUS";
             EXPECT_EQ(r.TRACKING_CODE, Test::tString(row, Buy_Sell::TRACKING_CODE)) << "TRACKING_CODE";
             EXPECT_EQ(r.DATE_TIME, Test::tString(row, Buy_Sell::DATE_TIME)) << "DATE_TIME";
             EXPECT_EQ(r.INFO, Test::tString(row, Buy_Sell::INFO)) << "INFO";
             EXPECT_EQ(r.INVOICE_INFO, Test::tString(row, Buy_Sell::INVOICE_INFO)) << "INVOICE_INFO";
             EXPECT_EQ(r.UPDATE_TIME_MILLI, Test::tInt(row, Buy_Sell::UPDATE_TIME_MILLI)) << "UPDATE_TIME_MILLI";
             EXPECT_EQ(r.INSERT_TIME_MILLI, Test::tInt(row, Buy_Sell::INSERT_TIME_MILLI)) << "INSERT_TIME_MILLI";
         }},
        {Cheque::TABLE, rewriter(Cheque::columns()),
         [](qint64 id, const QVariantMap& row) { expectCheque(Cheque::getInstance(id), row, Cheque::ID); }},
        {Cheque_Draft::TABLE, rewriter(Cheque_Draft::columns()),
         [](qint64 id, const QVariantMap& row) { expectCheque(Cheque_Draft::getInstance(id), row, Cheque_Draft::ID); }},
        {InOut::TABLE, rewriter(InOut::columns()),
         [](qint64 id, const QVariantMap& row) {
             // This record refers to many other tables, and its identifiers share one type. The
             // seed gives each of them its own whole number, so STORE_ID and FROM_STORE_ID, for
             // instance, cannot be exchanged without a failure.
             const InOut_i r = InOut::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, InOut::ID)) << "ID";
             EXPECT_EQ(r.PRODUCT_ID, Test::tInt(row, InOut::PRODUCT_ID)) << "PRODUCT_ID";
             EXPECT_EQ(r.SKU_ID, Test::tInt(row, InOut::SKU_ID)) << "SKU_ID";
             EXPECT_EQ(r.STORE_ID, Test::tInt(row, InOut::STORE_ID)) << "STORE_ID";
             EXPECT_EQ(r.FROM_STORE_ID, Test::tInt(row, InOut::FROM_STORE_ID)) << "FROM_STORE_ID";
             EXPECT_EQ(r.BUY_SELL_ID, Test::tInt(row, InOut::BUY_SELL_ID)) << "BUY_SELL_ID";
             EXPECT_EQ(r.PERSON_ID, Test::tInt(row, InOut::PERSON_ID)) << "PERSON_ID";
             EXPECT_EQ(r.NAME, Test::tString(row, InOut::NAME)) << "NAME";
             EXPECT_EQ(r.INPUT, Test::tDouble(row, InOut::INPUT)) << "INPUT";
             EXPECT_EQ(r.OUTPUT, Test::tDouble(row, InOut::OUTPUT)) << "OUTPUT";
             // FEE, PRICE, OFF and OFF_PERCENT are compared with their own columns and not with
             // each other. The seeded values do not need to agree as a calculation, and a reader
             // that computed one from another would fail.
             EXPECT_EQ(r.FEE, Test::tDouble(row, InOut::FEE)) << "FEE";
             EXPECT_EQ(r.PRICE, Test::tDouble(row, InOut::PRICE)) << "PRICE";
             EXPECT_EQ(r.OFF, Test::tDouble(row, InOut::OFF)) << "OFF";
             EXPECT_EQ(r.OFF_PERCENT, Test::tDouble(row, InOut::OFF_PERCENT)) << "OFF_PERCENT";
             EXPECT_EQ(r.IS_SUB, Test::tInt(row, InOut::IS_SUB)) << "IS_SUB";
             EXPECT_EQ(r.IS_FINISH, Test::tInt(row, InOut::IS_FINISH)) << "IS_FINISH";
             EXPECT_EQ(r.NO_BENEFIT, Test::tInt(row, InOut::NO_BENEFIT)) << "NO_BENEFIT";
             EXPECT_EQ(r.EXPIRY_DATE, Test::tString(row, InOut::EXPIRY_DATE)) << "EXPIRY_DATE";
             EXPECT_EQ(r.INVOICE_INFO, Test::tString(row, InOut::INVOICE_INFO)) << "INVOICE_INFO";
             EXPECT_EQ(r.EXPIRY_DATE_TYPE, Test::tInt(row, InOut::EXPIRY_DATE_TYPE)) << "EXPIRY_DATE_TYPE";
             EXPECT_EQ(r.SERVICE_ID, Test::tInt(row, InOut::SERVICE_ID)) << "SERVICE_ID";
             EXPECT_EQ(r.SERVICE_FIX_PRICE, Test::tDouble(row, InOut::SERVICE_FIX_PRICE)) << "SERVICE_FIX_PRICE";
             EXPECT_EQ(r.INVOICE_COST_ID, Test::tInt(row, InOut::INVOICE_COST_ID)) << "INVOICE_COST_ID";
             // BACK_BUY_SELL_ID is checked apart from BUY_SELL_ID above; the similar names make it
             // easy to bind the wrong column.
             EXPECT_EQ(r.BACK_BUY_SELL_ID, Test::tInt(row, InOut::BACK_BUY_SELL_ID)) << "BACK_BUY_SELL_ID";
             EXPECT_EQ(r.PRODUCTION_INOUT_ID, Test::tInt(row, InOut::PRODUCTION_INOUT_ID)) << "PRODUCTION_INOUT_ID";
             EXPECT_EQ(r.DATE_TIME, Test::tString(row, InOut::DATE_TIME)) << "DATE_TIME";
             EXPECT_EQ(r.INFO, Test::tString(row, InOut::INFO)) << "INFO";
             EXPECT_EQ(r.INSERT_TIME_MILLI, Test::tInt(row, InOut::INSERT_TIME_MILLI)) << "INSERT_TIME_MILLI";
             EXPECT_EQ(r.INSERT_BY_USER, Test::tString(row, InOut::INSERT_BY_USER)) << "INSERT_BY_USER";
         }},
        {Deposit::TABLE, rewriter(Deposit::columns()),
         [](qint64 id, const QVariantMap& row) {
             // Deposits and withdrawals share the FundMove_i record, so the column list of each
             // table has to map its own columns to common members.
             const FundMove_i r = Deposit::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Deposit::ID)) << "ID";
             // The account column carries the name of the identifier in the FundAcc table, hence
             // FundAcc::ID and not a constant of Deposit.
             EXPECT_EQ(r.FUND_ACC_ID, Test::tInt(row, FundAcc::ID)) << "FUND_ACC_ID";
             EXPECT_EQ(r.PRICE, Test::tDouble(row, QStringLiteral("price"))) << "PRICE";
             EXPECT_EQ(r.PERSON_ID, Test::tInt(row, QStringLiteral("person_id"))) << "PERSON_ID";
             // PAIR_ID points to the opposite table: a deposit holds a withdrawal_id. Reading the
             // deposit's own identifier instead would give a different seeded number and fail.
             EXPECT_EQ(r.PAIR_ID, Test::tInt(row, QStringLiteral("withdrawal_id"))) << "PAIR_ID";
             EXPECT_EQ(r.INFO, Test::tString(row, Tables::INFO)) << "INFO";
             EXPECT_EQ(r.DATE_TIME, Test::tString(row, Tables::DATE_TIME)) << "DATE_TIME";
             EXPECT_EQ(r.INSERT_TIME_MILLI, Test::tInt(row, Tables::INSERT_TIME_MILLI)) << "INSERT_TIME_MILLI";
         }},
        {Withdrawal::TABLE, rewriter(Withdrawal::columns()),
         [](qint64 id, const QVariantMap& row) {
             const FundMove_i r = Withdrawal::getInstance(id);
             EXPECT_EQ(r.ID, Test::tInt(row, Withdrawal::ID)) << "ID";
             EXPECT_EQ(r.FUND_ACC_ID, Test::tInt(row, FundAcc::ID)) << "FUND_ACC_ID";
             EXPECT_EQ(r.PRICE, Test::tDouble(row, QStringLiteral("price"))) << "PRICE";
             EXPECT_EQ(r.PERSON_ID, Test::tInt(row, QStringLiteral("person_id"))) << "PERSON_ID";
             // This mirrors the deposit entry: the withdrawal's pair is a deposit_id. Copying the
             // other entry without changing this column would look up a name meant for the deposit
             // table.
             EXPECT_EQ(r.PAIR_ID, Test::tInt(row, QStringLiteral("deposit_id"))) << "PAIR_ID";
             EXPECT_EQ(r.INFO, Test::tString(row, Tables::INFO)) << "INFO";
             EXPECT_EQ(r.DATE_TIME, Test::tString(row, Tables::DATE_TIME)) << "DATE_TIME";
             EXPECT_EQ(r.INSERT_TIME_MILLI, Test::tInt(row, Tables::INSERT_TIME_MILLI)) << "INSERT_TIME_MILLI";
         }},
    };
    return list;
}

// Every column but the local key and the fiscal year gets a number of its own, so a member read
// from another column would show: whole for identifiers, with a fraction elsewhere; the tags
// get a tag list.
qint64 seed(const QString& table)
{
    // The columns are taken from the database, not from the column list under test. A column that
    // the list lacks is therefore still seeded, and a hand-written comparison that covers it can
    // reveal the gap.
    KeyValues values;
    int n = 1000;
    for (const QString& column : DB::columnsOf(table)) {
        // Counting comes before the skip, so a number follows the column's position even when
        // earlier columns are left out. For columns id, store_id, name, the counter goes 1001,
        // 1002, 1003: id is skipped, store_id gets "1002" and name gets "1003.5".
        ++n;
        if (column == u"id" || column == u"year")
            continue;
        // Values are built as text for numeric columns too. The identifier must stay whole,
        // because it is later used to find and delete the row by an integer id.
        QString value = QString::number(n);
        // The tags test comes first; otherwise the column would fall into the next branch and get
        // a fraction like other columns that do not end in _id.
        if (column == u"tags")
            value = QStringLiteral("12#13#");
        else if (!column.endsWith(QStringLiteral("_id")))
            value += QStringLiteral(".5");
        values << KeyValue{column, value};
    }
    // The result is used as the row's id in the lookups that follow, and the caller treats
    // anything not above 0 as a failed insert.
    return DB::insert(table, values, false);
}

} // namespace

using TablesReadersTest = AccountFixture;

// Runs the tables one after another in a single test. A mismatching member is reported and the
// loop goes on to the next table, but a failed ASSERT in this body ends the whole test, leaving
// the remaining tables unchecked.
TEST_F(TablesReadersTest, ReaderAndWriterOfEachColumnListEqualTheHandWrittenReader)
{
    for (const Reader& reader : readers()) {
        const qint64 id = seed(reader.table);
        // Without a row there is nothing to compare, so the test stops here. The table is named in
        // the message because the trace below is not set yet.
        ASSERT_GT(id, 0) << reader.table.toStdString();
        const std::optional<QVariantMap> row = Tables::rowById(reader.table, id);
        // The optional must hold a row before it is dereferenced below.
        ASSERT_TRUE(row) << reader.table.toStdString();
        // The comparisons label failures with the member only, and names such as ID or INFO occur
        // in many tables. The trace adds the table to each failure until the end of this loop
        // pass, including those raised inside the helper functions.
        SCOPED_TRACE(reader.table.toStdString());
        // This pass has to come before the rewrite. A column list that reads and writes the same
        // wrong column could restore the row consistently, and only a comparison with the seeded
        // row shows the wrong reading.
        reader.handWritten(id, *row);
        // If the rewrite fails, the row may already be deleted, so comparing further would only
        // yield misleading mismatches.
        ASSERT_TRUE(reader.rewrite(id));
        // The map is deliberately not fetched again. A fresh one would contain whatever the writer
        // stored, so a lost or altered value could match itself; the old one still holds, say,
        // "1003.5" for a name the writer dropped.
        reader.handWritten(id, *row);
    }
}
