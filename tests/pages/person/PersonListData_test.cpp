#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/FarsiUtils.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/person/PersonListQuery.h"
#include "pages/person/PersonListData.h"
#include "support/AccountFixture.h"

namespace {

class PersonListDataTest : public AccountFixture {
protected:
    void TearDown() override
    {
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }
    // A person with stored totals, as the recomputation leaves them.
    qint64 person(const QString& name, double sell = 0, double receive = 0, KeyValues extra = {})
    {
        extra.prepend({"receive", receive});
        extra.prepend({"sell", sell});
        extra.prepend({"name", name});
        return DB::insert("person", extra, true);
    }
    qint64 doc(const QString& table, const QString& side, qint64 id, const QString& date, KeyValues extra = {})
    {
        extra.prepend({"date_time", date});
        extra.prepend({side, id});
        return DB::insert(table, extra, true);
    }
    static QStringList names(const QList<PersonListRow>& persons)
    {
        QStringList list;
        for (const PersonListRow& person : persons)
            list << person.NAME;
        return list;
    }
    // The rows the list model shows for a search and a group filter.
    static QList<PersonListRow> filtered(const QList<PersonListRow>& all, const QString& search, const QList<qint64>& groups)
    {
        RowsModel<PersonListRow> model(PersonListData::parts(groups));
        model.setRows(all);
        model.setSearch(search);
        return model.shown();
    }
    static void cheque(qint64 payer, qint64 receiver, double amount, int state, qint64 transferTo = 0, KeyValues extra = {})
    {
        extra << KeyValue{"payer_id", payer} << KeyValue{"receiver_id", receiver} << KeyValue{"amount", amount}
              << KeyValue{"is_passed", state} << KeyValue{"transfer_to_id", transferTo};
        DB::insert("cheque", extra, true);
    }
};

} // namespace

TEST_F(PersonListDataTest, TheTenSortsAndTheDefault)
{
    // Added in this order; balances 300, -50, 0 and 120.
    const qint64 b = person("بهرام", 300);
    const qint64 a = person("آرش", 0, 50);
    const qint64 p = person("پویا");
    const qint64 z = person("ژاله", 120);
    DB::exec("UPDATE person SET update_time_milli = CASE person_id WHEN ? THEN 40 WHEN ? THEN 30 WHEN ? THEN 20 ELSE 10 END",
             {p, b, z});
    // Sales (buyer): z's newest is later than b's; equal keys keep the first read; other years
    // and removed documents do not count; p has none.
    doc("buy_sell", "buyer_id", b, "1403/05/01 - 10:00:00");
    doc("buy_sell", "buyer_id", z, "1403/05/01 - 10:00:01");
    doc("buy_sell", "buyer_id", a, "1403/02/01 - 10:00:00");
    doc("buy_sell", "buyer_id", a, "1403/02/01 - 10:00:00", {{"info", "second"}});
    doc("buy_sell", "buyer_id", a, "1404/01/01 - 10:00:00", {{"year", G::year() - 1}});
    doc("buy_sell", "buyer_id", p, "1404/01/01 - 10:00:00", {{"remove", 1}});
    // Buys (seller), receipts (payer), payments (receiver).
    doc("buy_sell", "seller_id", p, "1403/01/03");
    doc("buy_sell", "seller_id", a, "1403/01/04");
    doc("pay_recive", "payer_id", a, "1403/07/07 - 07:07:07");
    doc("pay_recive", "receiver_id", z, "1403/08/08 - 08:08:08");

    struct Case {
        int sort;
        QStringList order;
    };
    const Case cases[] = {
        {1, {"آرش", "بهرام", "پویا", "ژاله"}},
        {2, {"آرش", "پویا", "بهرام", "ژاله"}},
        {3, {"ژاله", "بهرام", "آرش", "پویا"}},
        {4, {"ژاله", "بهرام", "آرش", "پویا"}},
        {5, {"آرش", "بهرام", "پویا", "ژاله"}},
        {6, {"بهرام", "ژاله", "پویا", "آرش"}},
        {7, {"بهرام", "آرش", "پویا", "ژاله"}},
        {8, {"ژاله", "پویا", "آرش", "بهرام"}},
        {9, {"آرش", "پویا", "ژاله", "بهرام"}},
        {10, {"پویا", "بهرام", "ژاله", "آرش"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(PersonListData::load(c.sort)), c.order) << "sort " << c.sort;

    const QList<PersonListRow> sales = PersonListData::load(3);
    EXPECT_EQ(PersonListData::lastActivityText(sales[0], 3), QStringLiteral("آخرین فروش: 1403/05/01 - 10:00:01"));
    EXPECT_EQ(sales[0].LAST_DOC_DATE, 14030501100001);
    EXPECT_EQ(sales[2].DATE_TIME, "1403/02/01 - 10:00:00");
    EXPECT_TRUE(PersonListData::lastActivityText(sales[3], 3).isEmpty());
    EXPECT_EQ(sales[3].LAST_DOC_DATE, 0);
    EXPECT_EQ(PersonListData::lastActivityText(PersonListData::load(5)[0], 5), QStringLiteral("آخرین دریافت: 1403/07/07 - 07:07:07"));

    // No stored sort: the newest person first; a stored one is the user's.
    EXPECT_EQ(PersonListData::lastSort(), 8);
    PersonListData::setLastSort(6);
    EXPECT_EQ(PersonListData::lastSort(), 6);
    QStringList sheet;
    for (const PersonListData::Sort& sort : PersonListData::sorts())
        sheet << QString::number(sort.number);
    EXPECT_EQ(sheet, (QStringList{"6", "9", "1", "7", "8", "3", "2", "5", "4", "10"}));
}

TEST_F(PersonListDataTest, BalancesTakeTheChequesOfTheYearAsThePersonPageDoes)
{
    const qint64 ali = person("علی", 1000);
    const qint64 sara = person("سارا");
    const qint64 reza = person("رضا", 0, 0, {{"buy", 10}});
    const qint64 bounced = person("برگشتی");
    cheque(ali, -1, 400, Cheque::PASSED);                // ali paid the business
    cheque(-1, ali, 150, Cheque::WAITING);               // the business paid ali
    cheque(ali, -1, 9999, Cheque::NOT_PASSED);           // bounced: nothing
    cheque(sara, -1, 250, Cheque::PASSED, reza);         // sara's cheque passed on to reza
    cheque(sara, reza, 70, Cheque::PASSED);              // between two persons
    cheque(bounced, -1, 500, Cheque::NOT_PASSED);
    cheque(ali, -1, 800, Cheque::PASSED, 0, {{"year", G::year() - 1}});
    cheque(ali, -1, 800, Cheque::PASSED, 0, {{"remove", 1}});

    const QHash<qint64, double> terms = PersonListQuery::chequeTerms();
    for (const qint64 id : {ali, sara, reza, bounced})
        EXPECT_EQ(terms.value(id), Cheque::getPassedChequeSum(id)) << id;
    EXPECT_EQ(terms.value(ali), -250);

    QHash<qint64, double> balances;
    for (const PersonListRow& p : PersonListData::load(8))
        balances.insert(p.ID, p.BALANCE);
    for (const qint64 id : {ali, sara, reza, bounced})
        EXPECT_EQ(balances.value(id), Person::getDebitOnly(id)) << id;
    EXPECT_EQ(balances.value(ali), 750);
    EXPECT_EQ(balances.value(bounced), 0);
    EXPECT_EQ(PersonListData::total(PersonListData::load(8)), Person::getDebitOnly(ali) + Person::getDebitOnly(sara)
                                                                  + Person::getDebitOnly(reza));
}

TEST_F(PersonListDataTest, GroupFilterThenSearchBestFirst)
{
    person("علی محمدی", 0, 0, {{"person_group", "1#"}});
    person("محمد", 0, 0, {{"person_group", "2#1#"}});
    person("محمدرضا", 0, 0, {{"person_group", "2#"}, {"phone", "0912"}});
    person("زهرا", 0, 0, {{"person_group", "9#"}, {"info", "همکار محمد"}});
    const QList<PersonListRow> all = PersonListData::load(7);
    EXPECT_EQ(names(filtered(all, "", {})), names(all));
    EXPECT_EQ(names(filtered(all, "", {2})), (QStringList{"محمد", "محمدرضا"}));
    // A removed group still filters by its identifier.
    EXPECT_EQ(names(filtered(all, "", {9})), QStringList{"زهرا"});
    const QList<PersonListRow> found = filtered(all, "محمد", {1, 2});
    EXPECT_EQ(names(found).first(), "محمد");
    EXPECT_EQ(names(found).size(), 3);
    EXPECT_GE(found[0].SCORE, found[1].SCORE);
    EXPECT_EQ(names(filtered(all, "0912", {})), QStringList{"محمدرضا"});
    // Blanks only: every score is 0.
    EXPECT_TRUE(filtered(all, "  ", {}).isEmpty());
}

TEST_F(PersonListDataTest, AStaffMemberOnOwnRowsSeesOnlyTheirPersons)
{
    person("خودم", 100);
    person("دیگری", 900, 0, {{"insert_by_user", "someone"}});
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    Access::setValue("view_person", 1);
    const QList<PersonListRow> seen = PersonListData::load(8);
    EXPECT_EQ(names(seen), QStringList{"خودم"});
    EXPECT_EQ(PersonListData::total(seen), 100);
    Access::setValue("view_person", 2);
    EXPECT_EQ(PersonListData::load(8).size(), 2);
}

// The order by keys equals the stable sort of the rows as read that the list used before,
// over many ties: equal balances, equal names and the same newest sale for many persons.
TEST_F(PersonListDataTest, TheKeyOrderEqualsAStableSortOfTheReadRows)
{
    const QStringList names{"آرش", "بهرام", "arash", "آرش ۲", "پویا"};
    QList<qint64> ids;
    for (int i = 0; i < 120; ++i)
        ids << person(names[i % names.size()], (i % 5) * 10.5, (i % 3) * 10);
    const QStringList dates{"1403/05/01 - 10:00:00", "1403/02/01 - 10:00:00", "1403/05/01 - 10:00:01"};
    for (int i = 0; i < ids.size(); i += 3)
        doc("buy_sell", "buyer_id", ids[i], dates[i % dates.size()]);

    using Less = std::function<bool(const PersonListRow&, const PersonListRow&)>;
    const QHash<int, Less> before{
        {1, [](const auto& a, const auto& b) { return FarsiUtils::comparePersianSmart(a.NAME, b.NAME) < 0; }},
        {3, [](const auto& a, const auto& b) { return a.LAST_DOC_DATE > b.LAST_DOC_DATE; }},
        {6, [](const auto& a, const auto& b) { return a.BALANCE > b.BALANCE; }},
        {9, [](const auto& a, const auto& b) { return a.BALANCE < b.BALANCE; }},
    };
    const auto idsOf = [](const QList<PersonListRow>& rows) {
        QList<qint64> order;
        for (const PersonListRow& row : rows)
            order << row.ID;
        return order;
    };
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QList<PersonListRow> expected = PersonListQuery::persons(it.key());
        std::stable_sort(expected.begin(), expected.end(), it.value());
        EXPECT_EQ(idsOf(PersonListData::load(it.key())), idsOf(expected)) << "sort " << it.key();
    }
}
