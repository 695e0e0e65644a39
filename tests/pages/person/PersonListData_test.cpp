/*
 * Checks how the person list is loaded, ordered, filtered, searched and totalled, without opening
 * its page. Persons, documents and cheques are written to the database, PersonListData::load()
 * turns them into rows for a given sort, and filtered() puts those rows through the list model as
 * the page's filter and search would. Several tests compare the result with a second, slower way
 * to the same answer: the balance of a single person, a stable sort, or a plain read of the cells.
 * Tests that switch to a staff login write their persons first, and the fixture switches the login
 * back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/FarsiUtils.h"
#include "core/SearchEngin.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/person/PersonGroup.h"
#include "data/person/PersonListQuery.h"
#include "pages/person/PersonListData.h"
#include "pages/person/PersonRow.h"
#include "support/AccountFixture.h"

namespace {

class PersonListDataTest : public AccountFixture {
protected:
    void TearDown() override
    {
        // The login flag is shared by the whole program, so later tests would otherwise run as
        // staff.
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
    // Names one side of the document and leaves the other column at its default, since the sorts
    // look at one side at a time.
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
            list << person.name();
        return list;
    }
    // The rows the list model shows for a search and a group filter.
    static QList<PersonListRow> filtered(const QList<PersonListRow>& all, const QString& search, const QList<qint64>& groups)
    {
        // The model lives for this call alone, and the rows it shows are returned by value.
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
    // Gives p 40, b 30, z 20 and a 10, an order that none of the other sorts produces, so sort 10
    // cannot pass by using a wrong key.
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
    // By number: 1 name, 2 newest buy, 3 newest sale, 4 newest payment, 5 newest receipt, 6
    // highest balance, 7 order of adding, 8 newest person, 9 lowest balance, 10 latest update.
    // Persons without a document of the kind come last and keep the order b, a, p, z in which they
    // were added: in sort 4 just z has a payment, so b, a and p follow it.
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
    // The date as one number, its digits run together: 1403/05/01 - 10:00:01 becomes
    // 14030501100001. Numbers of this form compare in the order of time.
    EXPECT_EQ(sales[0].LAST_DOC_DATE, 14030501100001);
    // This is a, whose document of 1404 belongs to the previous year and so does not become the
    // newest.
    EXPECT_EQ(sales[2].DATE_TIME, "1403/02/01 - 10:00:00");
    EXPECT_TRUE(PersonListData::lastActivityText(sales[3], 3).isEmpty());
    // No sale gives the key 0, which places the person after those with a real date when the
    // newest comes first.
    EXPECT_EQ(sales[3].LAST_DOC_DATE, 0);
    EXPECT_EQ(PersonListData::lastActivityText(PersonListData::load(5)[0], 5), QStringLiteral("آخرین دریافت: 1403/07/07 - 07:07:07"));

    // No stored sort: the newest person first; a stored one is the user's.
    EXPECT_EQ(PersonListData::lastSort(), 8);
    PersonListData::setLastSort(6);
    EXPECT_EQ(PersonListData::lastSort(), 6);
    // The sheet shows the sorts in its own order. The number, not the position, is what load() and
    // setLastSort() take.
    QStringList sheet;
    for (const PersonListData::Sort& sort : PersonListData::sorts())
        sheet << QString::number(sort.number);
    EXPECT_EQ(sheet, (QStringList{"6", "9", "1", "7", "8", "3", "2", "5", "4", "10"}));
}

TEST_F(PersonListDataTest, BalancesTakeTheChequesOfTheYearAsThePersonPageDoes)
{
    const qint64 ali = person("علی", 1000);
    const qint64 sara = person("سارا");
    // A stored buy total of 10 makes this balance depend on more than sales and cheques.
    const qint64 reza = person("رضا", 0, 0, {{"buy", 10}});
    const qint64 bounced = person("برگشتی");
    cheque(ali, -1, 400, Cheque::PASSED);                // ali paid the business
    cheque(-1, ali, 150, Cheque::WAITING);               // the business paid ali
    cheque(ali, -1, 9999, Cheque::NOT_PASSED);           // bounced: nothing
    cheque(sara, -1, 250, Cheque::PASSED, reza);         // sara's cheque passed on to reza
    cheque(sara, reza, 70, Cheque::PASSED);              // between two persons
    cheque(bounced, -1, 500, Cheque::NOT_PASSED);
    // Neither last year's cheque nor the removed one may reach the sum; either would move it by
    // 800.
    cheque(ali, -1, 800, Cheque::PASSED, 0, {{"year", G::year() - 1}});
    cheque(ali, -1, 800, Cheque::PASSED, 0, {{"remove", 1}});

    // One map holds the cheque part of the balance for the whole list, and it must agree with the
    // sum worked out for a single person. A person missing from the map reads as 0.
    const QHash<qint64, double> terms = PersonListQuery::chequeTerms();
    for (const qint64 id : {ali, sara, reza, bounced})
        EXPECT_EQ(terms.value(id), Cheque::getPassedChequeSum(id)) << id;
    // Ali paid 400 and received 150: -400 + 150 = -250. The waiting cheque counts like a passed
    // one, and the bounced 9,999 does not count.
    EXPECT_EQ(terms.value(ali), -250);

    QHash<qint64, double> balances;
    for (const PersonListRow& p : PersonListData::load(8))
        balances.insert(p.ID, p.BALANCE);
    for (const qint64 id : {ali, sara, reza, bounced})
        EXPECT_EQ(balances.value(id), Person::getDebitOnly(id)) << id;
    // Stored sales of 1,000 less the 250 from the cheques.
    EXPECT_EQ(balances.value(ali), 750);
    EXPECT_EQ(balances.value(bounced), 0);
    // The fourth person has a balance of 0 and can be left out of the sum.
    EXPECT_EQ(PersonListData::total(PersonListData::load(8)), Person::getDebitOnly(ali) + Person::getDebitOnly(sara)
                                                                  + Person::getDebitOnly(reza));
}

TEST_F(PersonListDataTest, GroupFilterThenSearchBestFirst)
{
    person("علی محمدی", 0, 0, {{"person_group", "1#"}});
    person("محمد", 0, 0, {{"person_group", "2#1#"}});
    person("محمدرضا", 0, 0, {{"person_group", "2#"}, {"phone", "0912"}});
    person("زهرا", 0, 0, {{"person_group", "9#"}, {"info", "همکار محمد"}});
    // Sort 7 keeps the order of adding, which gives the filters below a known order to preserve.
    const QList<PersonListRow> all = PersonListData::load(7);
    EXPECT_EQ(names(filtered(all, "", {})), names(all));
    // A person belongs to each group in the stored text, so "2#1#" matches a filter for 2 as well
    // as one for 1.
    EXPECT_EQ(names(filtered(all, "", {2})), (QStringList{"محمد", "محمدرضا"}));
    // A removed group still filters by its identifier.
    EXPECT_EQ(names(filtered(all, "", {9})), QStringList{"زهرا"});
    // Two groups in the filter let through persons who are in either. The fourth person also
    // mentions the searched name, but is in group 9 and stays out. The exact name comes first
    // although it was added second.
    const QList<PersonListRow> found = filtered(all, "محمد", {1, 2});
    EXPECT_EQ(names(found).first(), "محمد");
    EXPECT_EQ(names(found).size(), 3);
    EXPECT_GE(found[0].SCORE, found[1].SCORE);
    // The phone is searched as well as the name.
    EXPECT_EQ(names(filtered(all, "0912", {})), QStringList{"محمدرضا"});
    // Blanks only: every score is 0.
    EXPECT_TRUE(filtered(all, "  ", {}).isEmpty());
}

TEST_F(PersonListDataTest, AStaffMemberOnOwnRowsSeesOnlyTheirPersons)
{
    // Written without naming a user, so the row belongs to the one logged in. Both persons are
    // added before the rights are cut down.
    person("خودم", 100);
    person("دیگری", 900, 0, {{"insert_by_user", "someone"}});
    Login::setLogAsMarketer(true);
    // Everything is denied first, so that view_person is the one right the result depends on.
    Access::setAllPermitonsDeny();
    Access::setValue("view_person", 1);
    const QList<PersonListRow> seen = PersonListData::load(8);
    EXPECT_EQ(names(seen), QStringList{"خودم"});
    // The total covers the rows it is given, so the 900 of the hidden person is not in it.
    EXPECT_EQ(PersonListData::total(seen), 100);
    // With 2 the persons of other users are visible as well.
    Access::setValue("view_person", 2);
    EXPECT_EQ(PersonListData::load(8).size(), 2);
}

// The order by keys equals the stable sort of the rows as read that the list used before,
// over many ties: equal balances, equal names and the same newest sale for many persons.
TEST_F(PersonListDataTest, TheKeyOrderEqualsAStableSortOfTheReadRows)
{
    const QStringList names{"آرش", "بهرام", "arash", "آرش ۲", "پویا"};
    QList<qint64> ids;
    // Names repeat every 5 persons and balances every 15, so each name is shared by 24 persons and
    // each balance by 8. For i = 7 the balance is 2 * 10.5 - 1 * 10 = 11.
    for (int i = 0; i < 120; ++i)
        ids << person(names[i % names.size()], (i % 5) * 10.5, (i % 3) * 10);
    const QStringList dates{"1403/05/01 - 10:00:00", "1403/02/01 - 10:00:00", "1403/05/01 - 10:00:01"};
    // Every third person gets a sale, which leaves 80 of the 120 with the key 0.
    for (int i = 0; i < ids.size(); i += 3)
        doc("buy_sell", "buyer_id", ids[i], dates[i % dates.size()]);

    using Less = std::function<bool(const PersonListRow&, const PersonListRow&)>;
    // Four sorts written as plain comparisons of two rows. They say nothing about ties, so equal
    // rows are ordered by the stability of the sort alone.
    const QHash<int, Less> before{
        {1, [](const auto& a, const auto& b) { return FarsiUtils::comparePersianSmart(a.name(), b.name()) < 0; }},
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
        // The rows as read, before any ordering. The sort number is still passed, since it decides
        // which kind of document supplies the date key.
        QList<PersonListRow> expected = PersonListQuery::persons(it.key());
        std::stable_sort(expected.begin(), expected.end(), it.value());
        EXPECT_EQ(idsOf(PersonListData::load(it.key())), idsOf(expected)) << "sort " << it.key();
    }
}

// The read keeps the texts in one block of bytes: every stored form of a cell gives what a
// generic read of it gives, and so do the row drawn, the balance, the order by name and the
// search hits and scores.
TEST_F(PersonListDataTest, TheTextBlockGivesWhatAGenericReadGives)
{
    DB::exec("INSERT INTO person_group (person_group_id, name, emoji, remove) VALUES (1, 'همکار', '', 0), (2, 'مشتری', '', 0)");
    // name, phone, info, person_group, sell, receive as SQL.
    const QStringList stored{
        "'علی رضایی', '09121234567', 'مشتری قدیمی', '1#', 1200, '300.25'",
        "NULL, NULL, NULL, NULL, NULL, NULL",
        "12345, '', 3.5, 2, '1200.50', 7",
        "'۱۲۳ فروشگاه محمد', '۰۹۱۲', 'info ۴۵', '1#2#', '۱۲۰۰', ' 12 '",
        "'" + QString("محمد ").repeated(80) + "', '', '', '', '-0', '1e3'",
        "CAST(x'D8B9D984D9' AS TEXT), CAST(x'EFBBBF30393132' AS TEXT), x'D8B9', '2#x#0#', 'abc', NULL",
        "'', ' 0912 ', 'همکار محمد', '9#', 0.1, 0.2",
    };
    // The persons get the fixed ids 101 to 107, which the cheque below and the failure messages
    // refer to.
    for (qsizetype i = 0; i < stored.size(); ++i)
        ASSERT_TRUE(DB::exec(QStringLiteral("INSERT INTO person (person_id, name, phone, info, person_group, sell, receive) "
                                            "VALUES (%1, %2)").arg(101 + i).arg(stored[i])));
    // Gives the first person a cheque part, so that the balances compared below are not made of
    // stored totals alone.
    cheque(101, -1, 99.5, Cheque::PASSED);

    struct Read {
        QString name, phone, info, group;
    };
    QHash<qint64, Read> generic;
    // The hash does not keep an order, so the order of reading is kept separately for the stable
    // sort further down.
    QList<qint64> readOrder;
    for (const QVariantList& row : DB::queryLists("SELECT person_id, name, phone, info, person_group FROM person WHERE remove = 0")) {
        generic.insert(row[0].toLongLong(), {row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString()});
        readOrder << row[0].toLongLong();
    }
    QHash<qint64, PersonGroup_i> groups;
    for (const PersonGroup_i& group : PersonGroup::getPersonGroupArray({.mustReload = true}))
        groups.insert(group.ID, group);

    const QList<PersonListRow> all = PersonListData::load(8);
    // A cell that is hard to read must not cost the person its row.
    ASSERT_EQ(all.size(), stored.size());
    for (const PersonListRow& person : all) {
        const Read& read = generic[person.ID];
        EXPECT_EQ(person.name(), read.name) << person.ID;
        EXPECT_EQ(person.group(), read.group) << person.ID;
        EXPECT_EQ(person.searched().name, read.name) << person.ID;
        EXPECT_EQ(person.searched().phone, read.phone) << person.ID;
        EXPECT_EQ(person.searched().info, read.info) << person.ID;
        // The totals are stored in odd forms as well, so this also compares how both ways turn
        // such cells into numbers.
        EXPECT_EQ(person.BALANCE, Person::getDebitOnly(person.ID)) << person.ID;
        const PersonRow row(person, {.search = "محمد", .groups = &groups});
        EXPECT_EQ(row.lines().first(), ::Test::bold(SearchEngin::markMatches(read.name, "محمد"))) << person.ID;
        QList<qint64> chips = PersonListQuery::groupIds(read.group);
        // An identifier without a known group gets no chip, so it is taken out of the expected
        // ones too.
        chips.removeIf([&groups](qint64 id) { return !groups.contains(id); });
        // Element by element: Qt 6.4 compares two empty lists with a memcmp of a null pointer.
        EXPECT_THAT(row.chipGroups(), ::testing::ElementsAreArray(chips)) << person.ID;
    }

    // By name, as the stable sort of the generic read orders it.
    QList<qint64> byName = readOrder;
    // Equal names keep the order of reading, as load() must also leave them.
    std::stable_sort(byName.begin(), byName.end(), [&generic](qint64 a, qint64 b) {
        return FarsiUtils::comparePersianSmart(generic[a].name, generic[b].name) < 0;
    });
    QList<qint64> loaded;
    for (const PersonListRow& person : PersonListData::load(1))
        loaded << person.ID;
    EXPECT_EQ(loaded, byName);

    // Each search twice: the second reads the texts the first made.
    for (const QString& typed : {"محمد", "0912", "۱۲۳", "12345", "3.5", "عل", "info", "مشتری", "�"}) {
        const SearchEngin::Query query(typed);
        QMap<qint64, int> expected;
        for (auto it = generic.cbegin(); it != generic.cend(); ++it) {
            // A score of 0 is no hit, and the model leaves such rows out.
            if (const int score = query.score(it->name, {.barcode = it->phone, .details = it->info}); score > 0)
                expected.insert(it.key(), score);
        }
        for (int pass = 0; pass < 2; ++pass) {
            // Keyed by person, so this compares hits and scores and leaves their order aside.
            QMap<qint64, int> hits;
            for (const PersonListRow& person : filtered(all, typed, {}))
                hits.insert(person.ID, person.SCORE);
            EXPECT_EQ(hits, expected) << typed.toStdString() << " pass " << pass;
        }
    }
}
