#include "pages/person/PersonListData.h"

#include <algorithm>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "core/SearchEngin.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/person/PersonListQuery.h"

namespace {

const QString kSortKey = QStringLiteral("person_list_sort");

QString sortKey()
{
    return Login::userKey(kSortKey);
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
    QList<Person_i> persons = PersonListQuery::persons(sort);
    order(persons, sort);
    return persons;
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

RowsModel<Person_i>::Parts PersonListData::parts(const QList<qint64>& groups)
{
    return {.id = &Person_i::ID,
            .score = [](const SearchEngin::Query& query, Person_i& person) {
                person.SCORE = query.score(person.NAME, {.barcode = person.PHONE, .details = person.INFO});
                return int(person.SCORE);
            },
            .keep = [&groups](const Person_i& person) {
                return groups.isEmpty()
                       || std::any_of(person.GROUP_IDS.begin(), person.GROUP_IDS.end(), [&groups](qint64 id) { return groups.contains(id); });
            }};
}

double PersonListData::total(const QList<Person_i>& persons)
{
    QList<double> balances{0};
    for (const Person_i& person : persons)
        balances.append(person.BALANCE);
    return Common::sum(balances);
}
