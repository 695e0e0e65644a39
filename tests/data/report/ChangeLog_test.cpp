/*
 * Checks which records the change log takes from the account database and how it words, orders and
 * filters them. The tests insert records with times and users of their own choosing, let
 * ChangeLog::read gather them, and look the rows up by table and id. A row becomes text only
 * through the ChangeTexts of its own load, which hold the names of the stock items, so rows and
 * texts have to come from one read. SetUp's person, fund and bank account are records too and
 * appear in a log that is not narrowed.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "data/DB.h"
#include "data/G.h"
#include "data/YearRollover.h"
#include "data/product/Inventory.h"
#include "data/report/ChangeLog.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"

namespace {

// Passed to each read and shown after the amount in the cheque texts, which give a sum in place of
// a name.
const QString kCurrency = QStringLiteral("تومان");
const QString kStaff = QStringLiteral("staff1");
const QString kOwner = QStringLiteral("testuser");
// Ids chosen in advance, so that the cases can refer to these records without reading an id back.
constexpr qint64 kAli = 5000;
constexpr qint64 kFund = 7001;
constexpr qint64 kBank = 7002;

// Bookkeeping of a row never edited, edited, or removed.
KeyValues times(const char* inserted, const char* updated, int remove = 0)
{
    // The times go in as texts, so "0100" and "100" are different values here although they are
    // equal as numbers.
    return {{"insert_time_milli", QString::fromLatin1(inserted)},
            {"update_time_milli", QString::fromLatin1(updated)},
            {"remove", remove}};
}
// Equal times make a new record, status 1, and differing times an edited one, status 2. The remove
// mark gives status 3 even when the times are equal.
const KeyValues kNew = times("1000", "1000");
const KeyValues kEdited = times("1000", "2000");
const KeyValues kRemoved = times("1000", "1000", 1);

class ChangeLogTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        DB::insert("person", KeyValues{{"person_id", kAli}, {"name", QStringLiteral("علی")}} + kNew, true);
        DB::insert("fund_acc", KeyValues{{"fund_acc_id", kFund}, {"name", QStringLiteral("صندوق اصلی")}, {"type", 1}} + kNew, true);
        DB::insert("fund_acc", KeyValues{{"fund_acc_id", kBank}, {"name", QStringLiteral("ملت")}, {"type", 2}} + kNew, true);
    }

    // Inserts one record and returns its id. An id of 0 means the insert failed; that is reported
    // with the table's name, and the test goes on.
    static qint64 add(const char* table, const KeyValues& values)
    {
        const qint64 id = DB::insert(QString::fromLatin1(table), values, true);
        EXPECT_NE(id, 0) << table;
        return id;
    }
    // An empty user reads everyone's changes, and sections left at their defaults are all switched
    // on.
    static ChangeLoad read(const QString& user = {}, const ChangeLog::Sections& sections = {})
    {
        return ChangeLog::read(user, sections, kCurrency);
    }
    // For tests that compare rows alone. The texts are dropped here, so a test of the wording
    // needs read() instead.
    static QList<ChangeRow> readAll(const QString& user = {}, const ChangeLog::Sections& sections = {})
    {
        return read(user, sections).rows;
    }
    // The row of one record, or an empty row when it is not listed.
    static ChangeRow find(const QList<ChangeRow>& rows, const QString& table, qint64 id)
    {
        // The id alone would not do: the log mixes several tables, and records of different tables
        // can share an id.
        for (const ChangeRow& row : rows) {
            if (row.table() == table && row.id == id)
                return row;
        }
        return {};
    }
    // Relies on the empty row from find() having status 0, which a listed record does not have,
    // since theirs run from 1 to 3.
    static bool listed(const QList<ChangeRow>& rows, const QString& table, qint64 id) { return find(rows, table, id).status != 0; }
    struct Listed {
        const char* table;
        qint64 id;
        bool listed;
    };
    // Takes absences as well as presences, so one call can show both sides of a rule. A failure
    // names the table and the id.
    static void expectListed(const QList<ChangeRow>& rows, std::initializer_list<Listed> expected)
    {
        for (const Listed& e : expected)
            EXPECT_EQ(listed(rows, QString::fromLatin1(e.table), e.id), e.listed) << e.table << " " << e.id;
    }
};

TEST_F(ChangeLogTest, EveryTableGivesItsStatusAndPrefix)
{
    struct Case {
        const char* table;
        KeyValues values;
        int status;
        QString text;
    };
    // The name the texts give to side -1, the business itself, when it stands on both sides.
    const QString own = QStringLiteral("فروشگاه آزمایشی");
    // An id of -1 is the business, and the text names the other side: buyer -1 with seller kAli is
    // a buy from kAli. With seller 0 neither side is the business, so the text is empty while the
    // status is still 2. A movement whose input is an empty text or 0 reads as an output. A
    // deposit names its account, but a withdrawal gives only the account's kind, fund or bank.
    const QList<Case> cases{
        {"person", KeyValues{{"name", QStringLiteral("رضا")}} + kNew, 1, QStringLiteral("شخص جدید: رضا")},
        // Persons compare their times as numbers, the other tables as the stored texts.
        {"person", KeyValues{{"name", QStringLiteral("مینا")}} + times("0100", "100"), 1, QStringLiteral("شخص جدید: مینا")},
        {"product", KeyValues{{"name", QStringLiteral("قند")}} + times("0100", "100"), 2, QStringLiteral("ویرایش کالا: قند")},
        {"person", KeyValues{{"name", QStringLiteral("سارا")}} + times("1000", "1000", 1), 3, QStringLiteral("حذف شخص: سارا")},
        {"product", KeyValues{{"name", QStringLiteral("چای")}} + kNew, 1, QStringLiteral("کالای جدید: چای")},
        {"sku", KeyValues{{"name", QStringLiteral("چای سبز")}} + kRemoved, 3, QStringLiteral("حذف کالا: چای سبز")},
        {"buy_sell", KeyValues{{"buyer_id", -1}, {"seller_id", kAli}} + kEdited, 2, QStringLiteral("ویرایش خرید: علی")},
        {"buy_sell", KeyValues{{"buyer_id", kAli}, {"seller_id", -1}} + kRemoved, 3, QStringLiteral("حذف فروش: علی")},
        {"buy_sell", KeyValues{{"buyer_id", kAli}, {"seller_id", -1}} + kNew, 1, QStringLiteral("فروش جدید: علی")},
        // Both sides the business: a removal reads as a sale, anything else as a buy.
        {"buy_sell", KeyValues{{"buyer_id", -1}, {"seller_id", -1}} + kRemoved, 3, QStringLiteral("حذف فروش: ") + own},
        {"buy_sell", KeyValues{{"buyer_id", -1}, {"seller_id", -1}} + kNew, 1, QStringLiteral("خرید جدید: ") + own},
        {"buy_sell", KeyValues{{"buyer_id", kAli}, {"seller_id", 0}} + kEdited, 2, QString()},
        {"pay_recive", KeyValues{{"payer_id", -1}, {"receiver_id", kAli}} + kEdited, 2, QStringLiteral("ویرایش  پرداخت: علی")},
        {"pay_recive", KeyValues{{"payer_id", -1}, {"receiver_id", kAli}} + kNew, 1, QStringLiteral("پرداخت جدید: علی")},
        {"pay_recive", KeyValues{{"payer_id", kAli}, {"receiver_id", -1}} + kRemoved, 3, QStringLiteral("حذف دریافت؛ علی")},
        {"pay_recive", KeyValues{{"payer_id", kAli}, {"receiver_id", -1}} + kNew, 1, QStringLiteral("دریافتی جدید: علی")},
        {"pay_recive", KeyValues{{"payer_id", 999999}, {"receiver_id", -1}} + kEdited, 2, QStringLiteral("ویرایش دریافتی: ")},
        {"in_out", KeyValues{{"name", QStringLiteral("ورود قند")}, {"input", 3}} + kNew, 1, QStringLiteral("ورودی جدید: ورود قند")},
        {"in_out", KeyValues{{"name", QStringLiteral("خروج قند")}, {"input", QString()}} + kEdited, 2,
         QStringLiteral("ویرایش خروجی: خروج قند")},
        {"in_out", KeyValues{{"name", QStringLiteral("خروج چای")}, {"input", 0}} + kRemoved, 3, QStringLiteral("حذف خروجی: خروج چای")},
        // An edited cost keeps the new cost's prefix: only its status tells.
        {"cost", KeyValues{{"name", QStringLiteral("اجاره")}} + kEdited, 2, QStringLiteral("هزینه جدید: اجاره")},
        {"cost", KeyValues{{"name", QStringLiteral("آب")}} + kRemoved, 3, QStringLiteral("حذف هزینه: آب")},
        {"cheque", KeyValues{{"amount", 1500}, {"payer_id", kAli}} + kRemoved, 3,
         QStringLiteral("حذف چک: مبلغ دریافتی: 1,500 تومان")},
        {"cheque", KeyValues{{"amount", 2500}, {"payer_id", -1}} + kEdited, 2, QStringLiteral("چک جدید: مبلغ پرداختی: 2,500 تومان")},
        {"fund_acc", KeyValues{{"name", QStringLiteral("دخل")}, {"type", 1}} + kEdited, 2, QStringLiteral("صندوق جدید: دخل")},
        {"fund_acc", KeyValues{{"name", QStringLiteral("صادرات")}, {"type", 2}} + kNew, 1, QStringLiteral("حساب جدید بانکی: صادرات")},
        {"fund_acc", KeyValues{{"name", QStringLiteral("ملی")}, {"type", 2}} + kEdited, 2, QStringLiteral("ویرایش حساب بانکی: ملی")},
        {"fund_acc", KeyValues{{"name", QStringLiteral("تجارت")}, {"type", 2}} + kRemoved, 3, QStringLiteral("حذف حساب بانکی: تجارت")},
        {"deposit", KeyValues{{"fund_acc_id", kBank}} + kNew, 1, QStringLiteral("واریزی جدید: ملت")},
        {"deposit", KeyValues{{"fund_acc_id", kFund}} + kRemoved, 3, QStringLiteral("حذف واریزی: صندوق اصلی")},
        {"withdrawal", KeyValues{{"fund_acc_id", kFund}} + kRemoved, 3, QStringLiteral("حذف برداشت: صندوق")},
        {"withdrawal", KeyValues{{"fund_acc_id", kBank}} + kNew, 1, QStringLiteral("برداشت جدید: حساب بانکی")},
        // A fund account that no longer exists names nothing.
        {"withdrawal", KeyValues{{"fund_acc_id", 999999}} + kEdited, 2, QStringLiteral("ویرایش برداشت: ")},
        {"back_buy_sell", KeyValues{{"buyer_id", -1}, {"seller_id", kAli}} + kNew, 1, QStringLiteral("برگشت کالای جدید: علی")},
        {"back_buy_sell", KeyValues{{"buyer_id", kAli}, {"seller_id", -1}} + kEdited, 2, QStringLiteral("ویرایش برگشت کالا: علی")},
        {"back_buy_sell", KeyValues{{"buyer_id", kAli}, {"seller_id", -1}} + kRemoved, 3, QStringLiteral("حذف برگشت کالا: علی")},
    };
    // Runs parallel to cases, so the same position links a record to what is expected of it. All
    // records go in before the single read.
    QList<qint64> ids;
    for (const Case& c : cases)
        ids << add(c.table, c.values);
    const ChangeLoad log = read();
    for (qsizetype at = 0; at < cases.size(); ++at) {
        const Case& c = cases.at(at);
        SCOPED_TRACE(std::string(c.table) + " " + c.text.toStdString());
        const ChangeRow row = find(log.rows, QString::fromLatin1(c.table), ids.at(at));
        EXPECT_EQ(row.status, c.status);
        // An edited cheque or an edited fund of type 1 also keeps the new record's prefix, so the
        // text alone would not tell it from a new one; the status checked above does.
        EXPECT_EQ(log.texts.text(row), c.text);
    }
}

TEST_F(ChangeLogTest, DocumentsOfTheSelectedYearOnlyOtherRecordsOfAnyAge)
{
    const int other = G::year() - 1;
    const qint64 oldSale = add("buy_sell", KeyValues{{"buyer_id", kAli}, {"seller_id", -1}, {"year", other}} + kNew);
    // The same sale with no year given has to land in the selected year. As it differs from the
    // older sale in nothing else, the year alone explains why that one is missing.
    const qint64 sale = add("buy_sell", KeyValues{{"buyer_id", kAli}, {"seller_id", -1}} + kNew);
    const qint64 oldCost = add("cost", KeyValues{{"name", QStringLiteral("قدیمی")}, {"year", other}} + kNew);
    const qint64 oldMove = add("in_out", KeyValues{{"name", QStringLiteral("قدیمی")}, {"year", other}} + kNew);
    // Its times are far older than those of the other records, and it is listed all the same,
    // because products, persons and accounts are not held to a year.
    const qint64 product = add("product", KeyValues{{"name", QStringLiteral("کهنه")}} + times("1", "1"));
    expectListed(readAll(), {{"buy_sell", oldSale, false},
                             {"cost", oldCost, false},
                             {"in_out", oldMove, false},
                             {"buy_sell", sale, true},
                             {"product", product, true},
                             {"person", kAli, true},
                             {"fund_acc", kFund, true}});
}

TEST_F(ChangeLogTest, AStaffMembersLogHoldsWhatTheyInsertedOrChangedLast)
{
    const auto by = [](const QString& inserted, const QString& updated) {
        return KeyValues{{"insert_by_user", inserted}, {"update_by_user", updated}} + kEdited;
    };
    // In the staff member's log by its insertion alone; the person and the cheque below are there
    // by their last change alone.
    const qint64 theirsEditedByOwner = add("buy_sell", KeyValues{{"buyer_id", kAli}, {"seller_id", -1}} + by(kStaff, kOwner));
    const qint64 ownersEditedByThem = add("person", KeyValues{{"name", QStringLiteral("ناصر")}} + by(kOwner, kStaff));
    const qint64 chequeChangedByThem = add("cheque", KeyValues{{"payer_id", kAli}, {"amount", 1}} + by(kOwner, kStaff));
    const qint64 bankOfTheirs = add("fund_acc", KeyValues{{"name", QStringLiteral("پاسارگاد")}, {"type", 2}} + by(kStaff, kStaff));
    // The counterpart: the owner both inserted it and changed it last, so the staff member's log
    // must leave it out.
    const qint64 owners = add("buy_sell", KeyValues{{"buyer_id", kAli}, {"seller_id", -1}} + by(kOwner, kOwner));
    const QList<ChangeRow> rows = readAll(kStaff);
    expectListed(rows, {{"buy_sell", theirsEditedByOwner, true},
                        {"person", ownersEditedByThem, true},
                        {"cheque", chequeChangedByThem, true},
                        {"fund_acc", bankOfTheirs, true},
                        {"buy_sell", owners, false},
                        {"person", kAli, false},
                        {"fund_acc", kFund, false}});
    // The count catches rows that the list above does not name, such as the bank account from
    // SetUp.
    EXPECT_EQ(rows.size(), 4);
    // Every user's log holds them all.
    EXPECT_TRUE(listed(readAll(), "buy_sell", owners));
}

TEST_F(ChangeLogTest, SectionsDecideTheTablesRead)
{
    const qint64 sale = add("buy_sell", KeyValues{{"buyer_id", kAli}, {"seller_id", -1}} + kNew);
    const qint64 move = add("in_out", KeyValues{{"name", QStringLiteral("ورود")}, {"input", 1}} + kNew);
    const qint64 cost = add("cost", KeyValues{{"name", QStringLiteral("اجاره")}} + kNew);
    struct Case {
        const char* name;
        ChangeLog::Sections sections;
        bool sale, move, cost;
    };
    // One document stands for each section: the sale for persons, the movement for products and
    // the cost for financial. Each case switches on a single section, so exactly one of the three
    // may appear.
    const Case cases[] = {
        {"persons", {.persons = true, .products = false, .financial = false}, true, false, false},
        {"products", {.persons = false, .products = true, .financial = false}, false, true, false},
        {"financial", {.persons = false, .products = false, .financial = true}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ChangeRow> rows = readAll({}, c.sections);
        EXPECT_EQ(listed(rows, "buy_sell", sale), c.sale);
        EXPECT_EQ(listed(rows, "in_out", move), c.move);
        EXPECT_EQ(listed(rows, "cost", cost), c.cost);
    }
    // With the three sections off nothing is read, although the records above and those of SetUp
    // are still in the database.
    EXPECT_TRUE(readAll({}, {.persons = false, .products = false, .financial = false}).isEmpty());
}

TEST_F(ChangeLogTest, NewestChangeFirstAndAnEmptyTimeLast)
{
    // The records of SetUp carry the time 1000 and would otherwise stand between the expected 900
    // and 9000.
    DB::exec(QStringLiteral("DELETE FROM person"));
    DB::exec(QStringLiteral("DELETE FROM fund_acc"));
    // An empty time counts as 0 and therefore comes after 900, the smallest time given here.
    const qint64 noTime = add("cost", KeyValues{{"name", QStringLiteral("بی زمان")}} + times("", ""));
    const qint64 old = add("cost", KeyValues{{"name", QStringLiteral("قدیم")}} + times("5", "900"));
    // 10000 sorts above 9000 as a number, below it as a text.
    const qint64 newest = add("product", KeyValues{{"name", QStringLiteral("تازه")}} + times("5", "10000"));
    // A third table, so the order has to hold across the merged tables and not just within each
    // one.
    const qint64 middle = add("cheque", KeyValues{{"amount", 1}} + times("5", "9000"));
    const QList<ChangeRow> rows = readAll();
    QList<qint64> order;
    for (const ChangeRow& row : rows)
        order << row.id;
    EXPECT_EQ(order, (QList<qint64>{newest, middle, old, noTime}));
    EXPECT_EQ(rows.last().timeMilli, 0);
    // A second read lists each record once.
    EXPECT_EQ(readAll().size(), rows.size());
}

TEST_F(ChangeLogTest, FilterBySearchAndKind)
{
    // The rows below point to these kinds, which therefore have to live as long as the rows. The
    // prefixes stand in the order removed, new, edited.
    const ChangeKind person{"person", "حذف شخص: ", "شخص جدید: ", "ویرایش شخص: "};
    const ChangeKind product{"product", "حذف کالا: ", "کالای جدید: ", "ویرایش کالا: "};
    const ChangeKind input{"in_out", "حذف ورودی: ", "ورودی جدید: ", "ویرایش ورودی: "};
    const QList<ChangeRow> rows{
        {.id = 1, .subject = QStringLiteral("علی"), .kind = &person, .status = 1},
        {.id = 2, .subject = QStringLiteral("علیرضا"), .kind = &person, .status = 2},
        {.id = 3, .subject = QStringLiteral("Tea"), .kind = &product, .status = 3},
        {.id = 4, .subject = QStringLiteral("رضا ۱۲"), .kind = &person, .status = 3},
        // A movement without a name of its own, searched by its item's.
        {.id = 5, .kind = &input, .status = 1, .item = 1},
    };
    // The fifth row's item is a position in this list: 0 is the tea, 1 the sugar. The other rows
    // set no item, and the search for the name at position 0 must find none of them.
    const ChangeTexts texts{.items = {QStringLiteral("چای"), QStringLiteral("قند")}};
    struct Case {
        QString search;
        // A kind that is not mentioned stays switched on, so {.added = false} still keeps edited
        // and removed rows.
        ChangeLog::Kinds kinds;
        QList<qint64> ids;
    };
    // The search looks at the prefix and the name as one text, so the word for a removal finds
    // rows 3 and 4. The search for رضا alone would also find row 2, whose name contains it; with
    // edited rows switched off only row 4 is left.
    const QList<Case> cases{
        {{}, {}, {1, 2, 3, 4, 5}},
        {QStringLiteral("ع"), {}, {1, 2}},
        {QStringLiteral("جدید: ع"), {}, {1}},            // across the prefix and the name
        {QStringLiteral("جدید: قند"), {}, {5}},          // … and the item's name
        {QStringLiteral("چای"), {}, {}},
        {QStringLiteral("حذف"), {}, {3, 4}},
        {QStringLiteral("علی"), {.added = false}, {2}},
        {QStringLiteral("tea"), {}, {}},                 // as typed: no change of case …
        {QStringLiteral("12"), {}, {}},                  // … nor of digits
        {{}, {.added = false, .edited = false}, {3, 4}},
        {QStringLiteral("رضا"), {.edited = false}, {4}},
        {{}, {.added = false, .edited = false, .removed = false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        QList<qint64> ids;
        for (const ChangeRow& row : rows) {
            // Both conditions have to hold. An empty search drops no row, so the status alone
            // decides then.
            if (c.kinds.keeps(row.status) && texts.matches(row, c.search))
                ids << row.id;
        }
        EXPECT_EQ(ids, c.ids);
    }
}

// A closing writes the new year's opening stock without a name: each row goes by its item.
TEST_F(ChangeLogTest, TheOpeningStockOfANewYearNamesItsProducts)
{
    // Three stocks to carry over: 5 of the sugar, −2 of the tea, which goes out without ever
    // coming in, and 3 of a SKU. The negative stock is why the tea opens the new year as an output
    // and the others as inputs.
    const qint64 sugar = StockSeed::product({{"name", QStringLiteral("قند")}});
    StockSeed::move({{"product_id", sugar}, {"store_id", 1}, {"input", 5}});
    const qint64 tea = StockSeed::product({{"name", QStringLiteral("چای")}});
    StockSeed::move({{"product_id", tea}, {"store_id", 1}, {"output", 2}});
    const qint64 shirt = StockSeed::product({{"name", QStringLiteral("پیراهن")}, {"is_advanced_product", 1}});
    const qint64 red = StockSeed::sku(shirt);
    StockSeed::move({{"product_id", shirt}, {"sku_id", red}, {"store_id", 1}, {"input", 3}});
    Inventory::updateAllInventory();
    const YearOpened opened = YearRollover::open(QStringLiteral("۱۴۰۵"), QString());
    // Has to stop the test on failure, because the next line takes the year out of the result.
    ASSERT_TRUE(opened.year) << opened.error.toStdString();
    // The log reads the movements of the selected year, so the new year must be selected before
    // the read for its opening rows to be listed.
    G::setYear(int(*opened.year));

    QStringList texts;
    // Only the products section is left on. It brings the products themselves as well, hence the
    // check of the table in the loop.
    const ChangeLoad log = read({}, {.persons = false, .financial = false});
    for (const ChangeRow& row : log.rows) {
        if (row.table() == u"in_out")
            texts << log.texts.text(row);
    }
    // Frees the comparison from the order of the rows. The sort goes by character code and not by
    // the Persian alphabet: ق (U+0642) comes before پ (U+067E), so the sugar stands before the
    // shirt in the expected list.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("خروجی جدید: چای"), QStringLiteral("ورودی جدید: قند"),
                                  QStringLiteral("ورودی جدید: پیراهن - قرمز")}))
        << texts.join(u'|').toStdString();
}

// Movements without a name of their own go by their item, whatever form the missing name
// takes; a SKU's goes by the pair, each item's name made once for the read.
TEST_F(ChangeLogTest, MovementsWithoutANameGoByTheirItem)
{
    const qint64 sugar = StockSeed::product({{"name", QStringLiteral("قند")}});
    const qint64 shirt = StockSeed::product({{"name", QStringLiteral("پیراهن")}, {"is_advanced_product", 1}});
    const qint64 red = StockSeed::sku(shirt);
    struct Case {
        const char* what;
        KeyValues values;
        QString text;
    };
    // Product and SKU names are joined as the movement gives them. The red SKU belongs to the
    // shirt, yet under the sugar it reads with the sugar's name, and without a product the dash
    // stays with nothing before it. A product that is gone, or no item at all, leaves just the
    // prefix.
    const QList<Case> cases{
        {"no name", {{"product_id", sugar}, {"input", 5}}, QStringLiteral("ورودی جدید: قند")},
        {"an empty name", {{"product_id", sugar}, {"name", QString()}, {"output", 2}}, QStringLiteral("خروجی جدید: قند")},
        {"a name of its own", {{"product_id", sugar}, {"name", QStringLiteral("قند شکسته")}, {"input", 1}},
         QStringLiteral("ورودی جدید: قند شکسته")},
        {"a SKU", {{"product_id", shirt}, {"sku_id", red}, {"input", 1}}, QStringLiteral("ورودی جدید: پیراهن - قرمز")},
        {"a SKU under another product", {{"product_id", sugar}, {"sku_id", red}, {"input", 1}},
         QStringLiteral("ورودی جدید: قند - قرمز")},
        {"a SKU without a product", {{"sku_id", red}, {"input", 1}}, QStringLiteral("ورودی جدید:  - قرمز")},
        {"a product that is gone", {{"product_id", 999999}, {"input", 1}}, QStringLiteral("ورودی جدید: ")},
        {"no item", {{"input", 1}}, QStringLiteral("ورودی جدید: ")},
        {"the same item again", {{"product_id", sugar}, {"output", 1}}, QStringLiteral("خروجی جدید: قند")},
    };
    QList<qint64> ids;
    for (const Case& c : cases)
        ids << add("in_out", c.values + kNew);
    const ChangeLoad log = read({}, {.persons = false, .financial = false});
    for (qsizetype at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(cases.at(at).what);
        EXPECT_EQ(log.texts.text(find(log.rows, QStringLiteral("in_out"), ids.at(at))), cases.at(at).text);
    }
    // Three movements without a name share the sugar as their item, yet its name stands in the
    // list once. The count compares whole entries, so the sugar paired with the red SKU is an
    // entry of its own.
    EXPECT_EQ(log.texts.items.count(QStringLiteral("قند")), 1);
}

} // namespace
