#include "pages/person/PersonListData.h"

#include <algorithm>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "core/SearchEngin.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/product/LedgerQuery.h"

namespace {

const QString kSortKey = QStringLiteral("person_list_sort");

QString sortKey()
{
    return Login::userKey(kSortKey);
}

QList<qint64> groupIds(const QString& text)
{
    QList<qint64> ids;
    for (const QStringView piece : QStringView(text).split(u'#')) {
        if (const qint64 id = Test::tInt(piece.toString()); id > 0)
            ids.append(id);
    }
    return ids;
}

QString orderOf(int sort)
{
    switch (sort) {
    case 7:
        return QStringLiteral(" ORDER BY id ASC");
    case 8:
        return QStringLiteral(" ORDER BY id DESC");
    case 10:
        return QStringLiteral(" ORDER BY update_time_milli DESC");
    default:
        return {};
    }
}

Person_i recordOf(const LedgerQuery& row)
{
    Person_i person;
    person.ID = row.integer(0);
    person.NAME = row.string(1);
    person.PHONE = row.string(2);
    person.ADDRESS = row.string(3);
    person.INFO = row.string(4);
    person.PERSON_GROUP = row.string(5);
    person.GROUP_IDS = groupIds(person.PERSON_GROUP);
    person.SELL = row.amount(6);
    person.BUY = row.amount(7);
    person.PAY = row.amount(8);
    person.RECEIVE = row.amount(9);
    person.BACK_FROM_SELL = row.amount(10);
    person.BACK_FROM_BUY = row.amount(11);
    return person;
}

// The newest document of one person so far: its key, its date and the line it gives.
struct Activity {
    qint64 key = 0;
    QString date;
    QString text;
};

// The newest document of each party among the year's live documents of a table, read in
// table order: a document replaces the one held only with a strictly greater key.
QHash<qint64, Activity> newestBy(const QString& table, const QString& party, const QString& label)
{
    QHash<qint64, Activity> newest;
    LedgerQuery documents(nullptr, QStringLiteral("SELECT %1, date_time FROM %2 WHERE remove = 0").arg(party, table)
                                       + G::yearQuery(),
                          {G::year()});
    while (documents.next()) {
        const qint64 key = documents.longDate(1);
        Activity& held = newest[documents.integer(0)];
        if (key > held.key) {
            const QString date = documents.string(1);
            held = {.key = key, .date = date, .text = label + date};
        }
    }
    return newest;
}

} // namespace

const QList<PersonListData::Sort>& PersonListData::sorts()
{
    static const QList<Sort> sheet{
        {6, QStringLiteral("بیشترین بدهی")},   {9, QStringLiteral("بیشترین طلب")},
        {1, QStringLiteral("حروف الفبا")},     {7, QStringLiteral("قدیمی ترین شخص")},
        {8, QStringLiteral("جدیدترین شخص")},   {3, QStringLiteral("آخرین فروش")},
        {2, QStringLiteral("آخرین خرید")},     {5, QStringLiteral("آخرین دریافت")},
        {4, QStringLiteral("آخرین پرداخت")},   {10, QStringLiteral("آخرین ویرایش")},
    };
    return sheet;
}

int PersonListData::lastSort()
{
    return int(MyPreferences::getPrefrences().getInt(sortKey()).value_or(kDefaultSort));
}

void PersonListData::setLastSort(int sort)
{
    MyPreferences::getPrefrences().setInt(sortKey(), sort);
}

QList<Person_i> PersonListData::load(int sort)
{
    const bool ownOnly = Access::getValue(QStringLiteral("view_person")) == 1;
    const QString user = Login::getLoginUserName();
    const QHash<qint64, double> cheques = chequeTerms();
    LedgerQuery rows(nullptr, QStringLiteral("SELECT person_id, name, phone, address, info, person_group, sell, buy, pay, "
                                             "receive, back_from_sell, back_from_buy, insert_by_user FROM person "
                                             "WHERE remove = 0")
                                  + orderOf(sort));
    QList<Person_i> persons;
    while (rows.next()) {
        if (ownOnly && rows.string(12) != user)
            continue;
        Person_i person = recordOf(rows);
        person.BALANCE = Person::balance(person, cheques.value(person.ID));
        persons.append(std::move(person));
    }
    addLastActivity(persons, sort);
    order(persons, sort);
    return persons;
}

QHash<qint64, double> PersonListData::chequeTerms()
{
    LedgerQuery rows(nullptr,
                     QStringLiteral("SELECT amount, payer_id, receiver_id, transfer_to_id FROM cheque WHERE remove = 0 "
                                    "AND is_passed IS NOT ?")
                         + G::yearQuery(),
                     {Cheque::NOT_PASSED, G::year()});
    QHash<qint64, QList<double>> terms;
    while (rows.next()) {
        const qint64 payer = rows.integer(1);
        const qint64 receiver = rows.integer(2);
        const qint64 transferTo = rows.integer(3);
        const double amount = rows.amount(0);
        // A received cheque passed on to a person counts for that person as the business's payment.
        if (transferTo > 0)
            terms[transferTo] << amount;
        if (payer > 0 && payer != transferTo)
            terms[payer] << -amount;
        if (receiver > 0 && receiver != transferTo)
            terms[receiver] << amount;
    }
    QHash<qint64, double> sums;
    for (auto it = terms.cbegin(); it != terms.cend(); ++it)
        sums.insert(it.key(), Common::sum(it.value()));
    return sums;
}

void PersonListData::addLastActivity(QList<Person_i>& persons, int sort)
{
    if (sort < 2 || sort > 5)
        return;
    // The documents of the sort's kind, read once for every person.
    QHash<qint64, Activity> newest;
    switch (sort) {
    case 2:
        newest = newestBy(QStringLiteral("buy_sell"), QStringLiteral("seller_id"), QStringLiteral("آخرین خرید: "));
        break;
    case 3:
        newest = newestBy(QStringLiteral("buy_sell"), QStringLiteral("buyer_id"), QStringLiteral("آخرین فروش: "));
        break;
    case 4:
        newest = newestBy(QStringLiteral("pay_recive"), QStringLiteral("receiver_id"), QStringLiteral("آخرین پرداخت: "));
        break;
    default:
        newest = newestBy(QStringLiteral("pay_recive"), QStringLiteral("payer_id"), QStringLiteral("آخرین دریافت: "));
        break;
    }
    for (Person_i& person : persons) {
        const Activity activity = newest.value(person.ID);
        person.LAST_DOC_DATE = activity.key;
        person.DATE_TIME = activity.date;
        person.LAST_DOC_TEXT = activity.text;
    }
}

void PersonListData::order(QList<Person_i>& persons, int sort)
{
    const auto by = [&persons](auto less) { std::stable_sort(persons.begin(), persons.end(), less); };
    switch (sort) {
    case 1:
        by([](const Person_i& a, const Person_i& b) { return FarsiUtils::comparePersianSmart(a.NAME, b.NAME) < 0; });
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        by([](const Person_i& a, const Person_i& b) { return a.LAST_DOC_DATE > b.LAST_DOC_DATE; });
        break;
    case 6:
        by([](const Person_i& a, const Person_i& b) { return a.BALANCE > b.BALANCE; });
        break;
    case 9:
        by([](const Person_i& a, const Person_i& b) { return a.BALANCE < b.BALANCE; });
        break;
    default:
        break;  // as read
    }
}

QList<Person_i> PersonListData::filter(const QList<Person_i>& all, const QString& search, const QList<qint64>& groups)
{
    if (groups.isEmpty() && search.isEmpty())
        return all;
    // Only the records shown are copied.
    QList<Person_i> shown;
    for (const Person_i& person : all) {
        if (!groups.isEmpty()
            && std::none_of(person.GROUP_IDS.begin(), person.GROUP_IDS.end(),
                            [&groups](qint64 id) { return groups.contains(id); }))
            continue;
        if (search.isEmpty()) {
            shown.append(person);
            continue;
        }
        const qint64 score = SearchEngin::scoreItem(person.NAME, search, {.barcode = person.PHONE, .details = person.INFO});
        if (score <= 0)
            continue;
        shown.append(person);
        shown.last().SCORE = score;
    }
    if (!search.isEmpty())
        std::stable_sort(shown.begin(), shown.end(), [](const Person_i& a, const Person_i& b) { return a.SCORE > b.SCORE; });
    return shown;
}

double PersonListData::total(const QList<Person_i>& persons)
{
    QList<double> balances{0};
    for (const Person_i& person : persons)
        balances.append(person.BALANCE);
    return Common::sum(balances);
}
