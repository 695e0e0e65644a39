/*
 * Checks the rows that the pickers' kinds load from the database: who may see them, which are left
 * out and what texts they carry. The tests seed rows with DB::insert, build a SelectLoadContext
 * and pass it to the fixture's load(), which looks the kind up by key, runs its loader and makes
 * the row texts. A table of KindCase entries drives the two tests that loop over kinds, so one
 * added entry gives a kind its checks for rights, removal and hiding. Login state and rights are
 * global, so staff() affects later loads until the marketer flag is put back.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "pages/pickers/BalanceTexts.h"
#include "pages/pickers/SelectKind.h"
#include "pages/pickers/SelectLoaders.h"
#include "support/AccountFixture.h"

namespace {

constexpr auto kOther = "another_user";

// One table-reading kind: how to write a row of it and what the kind should do with it.
struct KindCase {
    // The key and the table are kept apart because they differ for some kinds: "acc" reads
    // fund_acc, "sells" reads buy_sell and "lable_settings" reads setting.
    const char* key;
    QString table;
    KeyValues extra{};        // columns every seeded row needs to be listed by the kind
    QString right{};          // none: never refused and every row listed
    // With this set, level 1 lists the user's own rows and level 2 adds those of others. Without
    // it, as for catalog, level 1 already lists both.
    bool ownRows = false;     // right 1 keeps staff to their own rows
    bool hides = false;       // honours hidden identifiers
};

// The sku entry's product_id has to stay equal to the productId in context(), 900, or its rows
// would not be listed. The sells entry needs seller -1 to count as a sale.
const QList<KindCase>& kindCases()
{
    static const QList<KindCase> cases{
        {"person", "person", {{"name", "شخص"}}, "view_person", true, true},
        {"person_group", "person_group", {{"name", "گروه"}}},
        {"fund_acc", "fund_acc", {{"name", "صندوق"}, {"type", 1}}, "view_fund", true, true},
        {"cost_group", "cost_group", {{"name", "اجاره"}}},
        {"acc", "fund_acc", {{"name", "بانک"}, {"type", 2}}, "view_fund", true, true},
        {"service", "service", {{"name", "نصب"}}, "view_service", true, true},
        {"invoice_cost", "invoice_cost", {{"name", "حمل"}}, "view_service", true, true},
        {"sku", "sku", {{"name", "قرمز"}, {"product_id", 900}}, "view_product", true, false},
        {"store", "store", {{"name", "انبار"}}, "view_store", true, true},
        {"lable_settings", "setting", {{"setting_key", "paper_preset_1"}, {"setting_value", "[]"}}, {}, false, true},
        {"sells", "buy_sell", {{"seller_id", -1}, {"buyer_id", 0}}, "view_sell", true, true},
        {"catalog", "catalog", {{"title", "بهار"}}, "catalog", false, true},
    };
    return cases;
}

class SelectLoadersTest : public AccountFixture {
protected:
    // A failed insert is reported with the kind's key and the database error, but the test carries
    // on, so later failures for the same kind may only be its consequence.
    static qint64 seed(const KindCase& kind, const QString& insertedBy, bool removed = false)
    {
        KeyValues values = kind.extra;
        values.append({"insert_by_user", insertedBy});
        values.append({"remove", removed ? 1 : 0});
        const qint64 id = DB::insert(kind.table, values, true);
        EXPECT_GT(id, 0) << kind.key << ": " << DB::lastError().toStdString();
        return id;
    }

    static SelectLoadContext context(const QSet<qint64>& hidden = {})
    {
        return {.userName = Login::getLoginUserName(), .hideIds = hidden, .productId = 900};
    }

    // A refused load has no value and comes out as an empty set, just like a load that found no
    // rows. A test that must tell the two apart has to check the rows themselves first.
    static QSet<qint64> ids(const SelectRows& rows)
    {
        QSet<qint64> found;
        for (const SelectStruct& row : rows.value_or(QList<SelectStruct>{}))
            found.insert(row.id);
        return found;
    }

    // Turns the login into a staff user holding one right at the given level. The denial has to
    // come before setValue, or it would wipe the level just given. An empty right leaves the user
    // with none, which is how kinds without a right are tried.
    static void staff(const QString& right, int level)
    {
        Login::setLogAsMarketer(true);
        Access::setAllPermitonsDeny();
        if (!right.isEmpty())
            Access::setValue(right, level);
    }

    // The rows with their texts made, as the page makes them when it shows a row.
    static SelectRows load(const char* key, const SelectLoadContext& context)
    {
        // The key must be one that SelectKind::of knows, since an unknown one comes back with a
        // null load.
        SelectRows rows = SelectKind::of(QString::fromLatin1(key), context.productId).load(context);
        if (rows) {
            for (SelectStruct& row : *rows)
                row.describe();
        }
        return rows;
    }
};

// For person, level 0 is refused, level 1 gives the own row alone and level 2 gives both live
// rows. For person_group, which names no right, all three levels give both.
TEST_F(SelectLoadersTest, RightsOwnRowsAndRemovedRowsByKind)
{
    for (const KindCase& kind : kindCases()) {
        const qint64 own = seed(kind, Login::getLoginUserName());
        const qint64 others = seed(kind, QString::fromLatin1(kOther));
        // The removed row belongs to the logged-in user, so at level 1 its absence can't be put
        // down to the own-rows rule.
        const qint64 removed = seed(kind, Login::getLoginUserName(), true);
        for (const int level : {0, 1, 2}) {
            staff(kind.right, level);
            const SelectRows rows = load(kind.key, context());
            const bool refused = !kind.right.isEmpty() && level == 0;
            ASSERT_EQ(rows.has_value(), !refused) << kind.key << " at " << level;
            const QSet<qint64> found = ids(rows);
            EXPECT_EQ(found.contains(own), !refused) << kind.key << " at " << level;
            EXPECT_EQ(found.contains(others), !refused && !(kind.ownRows && level == 1)) << kind.key << " at " << level;
            EXPECT_FALSE(found.contains(removed)) << kind.key << " at " << level;
        }
        // The marketer flag is cleared before the next kind is seeded and the rows are deleted
        // outright, since kinds share tables. QString::arg fills both %1 marks, so for "acc" the
        // statement is DELETE FROM fund_acc WHERE fund_acc_id = ?.
        Login::setLogAsMarketer(false);
        for (const qint64 id : {own, others, removed})
            DB::exec(QStringLiteral("DELETE FROM %1 WHERE %1_id = ?").arg(kind.table), {id});
    }
}

TEST_F(SelectLoadersTest, TheOwnerSeesEveryRowWhateverTheStoredRights)
{
    // The marketer flag is not set here, so the denial must make no difference, even to a row
    // written by another user.
    Access::setAllPermitonsDeny();
    const KindCase& person = kindCases().first();
    const qint64 others = seed(person, QString::fromLatin1(kOther));
    EXPECT_TRUE(ids(load("person", context())).contains(others));
}

TEST_F(SelectLoadersTest, HiddenIdentifiersHonouredOrIgnoredByKind)
{
    for (const KindCase& kind : kindCases()) {
        const qint64 shown = seed(kind, Login::getLoginUserName());
        const qint64 hidden = seed(kind, Login::getLoginUserName());
        // Both rows have the same owner and columns; only the id passed as hidden tells them
        // apart. Kinds with hides false, such as person_group and sku, must still list it.
        const QSet<qint64> found = ids(load(kind.key, context({hidden})));
        EXPECT_TRUE(found.contains(shown)) << kind.key;
        EXPECT_EQ(found.contains(hidden), !kind.hides) << kind.key;
    }
    // The cheque groups have ids 1 to 5, so 1, 2 and 3 do match rows. Five rows left means the
    // hidden set is ignored, not that it failed to match.
    const SelectRows groups = load("cheque_groups", context({1, 2, 3}));
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 5) << "the cheque groups hide nothing";
}

TEST_F(SelectLoadersTest, ChequeGroupsAreTheFiveLabelsWhateverTheRights)
{
    staff({}, 0);
    const SelectRows rows = load("cheque_groups", context());
    ASSERT_TRUE(rows);
    QStringList names;
    for (qsizetype i = 0; i < rows->size(); ++i) {
        // An id is the label's position counted from 1, so reordering the labels would change what
        // an id refers to.
        EXPECT_EQ(rows->at(i).id, i + 1);
        names << rows->at(i).name;
    }
    EXPECT_EQ(names, Cheque::chequeGroups());
}

TEST_F(SelectLoadersTest, AccListsBankAccountsOnlyAndFundAccBoth)
{
    // Both accounts live in one table and differ by TYPE, which is the column "acc" has to filter
    // on.
    const qint64 cash = DB::insert(FundAcc::TABLE, {{FundAcc::TYPE, FundAcc::TYPE_FUND}, {FundAcc::NAME, "صندوق"}}, true);
    const qint64 bank = DB::insert(FundAcc::TABLE, {{FundAcc::TYPE, FundAcc::TYPE_ACC}, {FundAcc::NAME, "بانک"}}, true);
    const QSet<qint64> accounts = ids(load("acc", context()));
    EXPECT_TRUE(accounts.contains(bank));
    EXPECT_FALSE(accounts.contains(cash));
    EXPECT_FALSE(accounts.contains(1)) << "the initial fund is a cash fund";
    const QSet<qint64> funds = ids(load("fund_acc", context()));
    EXPECT_TRUE(funds.contains(bank));
    EXPECT_TRUE(funds.contains(cash));
}

TEST_F(SelectLoadersTest, SkusOfThePassedProductOnly)
{
    // context() asks for product 900, so the row of product 901 must stay out.
    const qint64 mine = DB::insert("sku", {{"product_id", 900}, {"name", "آبی"}}, true);
    const qint64 another = DB::insert("sku", {{"product_id", 901}, {"name", "سبز"}}, true);
    const QSet<qint64> found = ids(load("sku", context()));
    EXPECT_TRUE(found.contains(mine));
    EXPECT_FALSE(found.contains(another));
}

TEST_F(SelectLoadersTest, BalanceTexts)
{
    const QString currency = ::Test::small(G::currency());
    const BalanceTexts texts;
    // Zero takes the wording of a positive balance. A negative person balance changes the wording
    // and loses its minus, -500 showing as a red 500, while a fund keeps it, -300 staying -300.
    EXPECT_EQ(texts.person(0), "مانده: " + ::Test::bold("0") + " " + currency);
    EXPECT_EQ(texts.person(1250), "مانده: " + ::Test::bold("1,250") + " " + currency);
    EXPECT_EQ(texts.person(-500), "طلب شخص: " + ::Test::red(::Test::bold("500")) + " " + currency);
    EXPECT_EQ(texts.fund(0), "موجودی:  0 " + G::currency());
    EXPECT_EQ(texts.fund(-300), "کسری:  -300 " + G::currency());
}

TEST_F(SelectLoadersTest, PersonsCarryNameContactAndTheBalanceOfGetDebitOnly)
{
    const qint64 owes = DB::insert(Person::TABLE, {{Person::NAME, "بدهکار"}, {Person::SELL, "1000"}, {Person::PHONE, "0912 345 6789"},
                                                  {Person::ADDRESS, "تهران"}}, true);
    const qint64 owed = DB::insert(Person::TABLE, {{Person::NAME, "بستانکار"}, {Person::BUY, "700.5"}}, true);
    const qint64 even = DB::insert(Person::TABLE, {{Person::NAME, "بی‌حساب"}, {Person::SELL, "100"}, {Person::RECEIVE, "100"}}, true);
    // Cheques move the balance: one paid by the person, one passed on to the other.
    DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, owes}, {Cheque::RECEIVER_ID, -1}, {Cheque::AMOUNT, 400}, {Cheque::IS_PASSED, 1}}, true);
    DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, owes}, {Cheque::RECEIVER_ID, -1}, {Cheque::AMOUNT, 50}, {Cheque::TRANSFER_TO_ID, owed},
                               {Cheque::IS_PASSED, 2}}, true);

    const SelectRows rows = load("person", context());
    ASSERT_TRUE(rows);
    QHash<qint64, SelectStruct> byId;
    for (const SelectStruct& row : *rows)
        byId.insert(row.id, row);
    for (const qint64 id : {owes, owed, even}) {
        // Checked before byId[id] is used, because operator[] on a QHash would insert a blank row
        // for a missing id.
        ASSERT_TRUE(byId.contains(id));
        EXPECT_EQ(byId[id].name, Person::getName(id));
        // The expected figure comes from Person::getDebitOnly and is not written out, so the list
        // and that method have to change together.
        EXPECT_EQ(byId[id].balance, Person::getDebitOnly(id)) << id;
        EXPECT_EQ(byId[id].details2, BalanceTexts().person(Person::getDebitOnly(id)));
    }
    // The spaces in the phone number are dropped before it is joined to the address. With neither
    // of them the line is empty, without a stray dash.
    EXPECT_EQ(byId[owes].details, "09123456789 - تهران");
    EXPECT_EQ(byId[owed].details, QString());
    // The 700.5 bought outweighs the 50 of the cheque passed on, so the balance stays below zero;
    // 100 sold against 100 received gives exactly 0.
    EXPECT_LT(byId[owed].balance, 0);
    EXPECT_EQ(byId[even].balance, 0);
}

TEST_F(SelectLoadersTest, FundsShowTheirBalanceWithTheMinusKept)
{
    const qint64 fund = DB::insert(FundAcc::TABLE, {{FundAcc::TYPE, 1}, {FundAcc::NAME, "کسری‌دار"}, {FundAcc::DEPOSIT, "100"},
                                                   {FundAcc::WITHDRAWAL, "400.25"}}, true);
    const SelectRows rows = load("fund_acc", context());
    ASSERT_TRUE(rows);
    const auto row = std::find_if(rows->begin(), rows->end(), [fund](const SelectStruct& r) { return r.id == fund; });
    ASSERT_NE(row, rows->end());
    EXPECT_EQ(row->details, BalanceTexts().fund(FundAcc::getCurrentBalance(fund)));
    // 100 deposited less 400.25 withdrawn is -300.25, and the fraction is kept in the text.
    EXPECT_EQ(row->details, "کسری:  -300.25 " + G::currency());
    EXPECT_EQ(row->balance, 0) << "only persons sort by balance";
}

TEST_F(SelectLoadersTest, SalesOfTheYearOnlyWithPartyAmountAndDayWindow)
{
    const qint64 customer = DB::insert(Person::TABLE, {{Person::NAME, "مشتری"}}, true);
    const qint64 sale = DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", customer}, {"amount", "1500"},
                                                {"date_time", "1403/01/05 - 10:00:00"}, {"send_status", 7}}, true);
    const qint64 walkIn = DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", 0}, {"date_time", "1403/01/10 - 10:00:00"}}, true);
    // This row and the next must be left out for different reasons: here the buyer is -1, and the
    // next is a sale whose year is one above G::year().
    const qint64 purchase = DB::insert("buy_sell", {{"seller_id", customer}, {"buyer_id", -1}}, true);
    const qint64 lastYear = DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", customer}, {"year", G::year() + 1}}, true);

    SelectRows rows = load("sells", context());
    ASSERT_TRUE(rows);
    EXPECT_EQ(ids(rows), (QSet<qint64>{sale, walkIn}));
    const SelectStruct& first = rows->first();
    // Order matters from here on: first() has to be the sale and last() the walk-in, which is both
    // inserted later and dated later.
    EXPECT_EQ(first.id, sale);
    EXPECT_EQ(first.name, "مشتری  |  1,500 " + G::currencyParantez());
    EXPECT_TRUE(first.details.startsWith("1403/01/05 - 10:00:00 <small>  (")) << first.details.toStdString();
    EXPECT_EQ(first.send_status, 7);
    EXPECT_TRUE(rows->last().name.startsWith("  |  0 ")) << "a sale without a party";

    SelectLoadContext window = context();
    // Days are packed as year, month and day, so 1403/01/05 is 14030105. Both ends are inclusive:
    // the first window starts on the day of the sale, the second ends on the day of the walk-in,
    // 14030110.
    window.days = std::pair<qint64, qint64>{14030105, 14030109};
    EXPECT_EQ(ids(load("sells", window)), QSet<qint64>{sale});
    window.days = std::pair<qint64, qint64>{14030106, 14030110};
    EXPECT_EQ(ids(load("sells", window)), QSet<qint64>{walkIn});
    Q_UNUSED(purchase);
    Q_UNUSED(lastYear);
}

TEST_F(SelectLoadersTest, LabelTemplateNamesAndUnreadableValues)
{
    const auto add = [](const QString& key, const QString& value) {
        return DB::insert("setting", {{"setting_key", key}, {"setting_value", value}}, true);
    };
    const qint64 good = add("paper_preset_1", R"([{"name":"لیبل ۵۰"},{"name":"دوم"}])");
    const qint64 broken = add("paper_preset_2", "{not json");
    const qint64 empty = add("paper_preset_3", "[]");
    // In an SQL LIKE pattern an underscore matches any one character, so this key would slip
    // through an unescaped paper_preset_ pattern.
    const qint64 unrelated = add("paperXpresetX4", R"([{"name":"x"}])");
    const SelectRows rows = load("lable_settings", context());
    ASSERT_TRUE(rows);
    QHash<qint64, QString> names;
    for (const SelectStruct& row : *rows)
        names.insert(row.id, row.name);
    EXPECT_EQ(names.value(good), "لیبل ۵۰");
    // value() also returns an empty string for a missing id, so contains() is what proves that the
    // row with unreadable JSON is still listed, only without a name.
    ASSERT_TRUE(names.contains(broken));
    EXPECT_EQ(names.value(broken), QString());
    ASSERT_TRUE(names.contains(empty));
    EXPECT_FALSE(names.contains(unrelated)) << "the key's underscores are no wildcards";
}

TEST_F(SelectLoadersTest, KindsAndTheirAddNewOnlyOnceTheFormExists)
{
    EXPECT_EQ(SelectKind::of("person", 0).title, "لیست اشخاص");
    EXPECT_EQ(SelectKind::of("sells", 0).title, "لیست فروشها");
    EXPECT_FALSE(SelectKind::of("person", 0).hasAddNew()) << "no person form yet";
    // An unknown key gives a blank kind instead of failing: no title, no add button and a null
    // load, which a caller has to check before running it.
    const SelectKind unknown = SelectKind::of("nothing", 0);
    EXPECT_TRUE(unknown.title.isEmpty());
    EXPECT_FALSE(unknown.hasAddNew());
    EXPECT_EQ(unknown.load, nullptr);
}

} // namespace
