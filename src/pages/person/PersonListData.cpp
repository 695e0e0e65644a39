/*
 * Supplies the persons list: it reads the rows for a sort number, orders them in memory and gives
 * the list model its filter and score functions. The same number runs from the stored preference
 * through the query and the ordering to the activity line, so it must mean the same in each of
 * them.
 */
#include "pages/person/PersonListData.h"

#include <algorithm>
#include <functional>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "core/KeyOrder.h"
#include "core/SearchEngin.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/person/PersonListQuery.h"

namespace {

const QString kSortKey = QStringLiteral("person_list_sort");

QString sortKey()
{
    // Derived at each call, so the stored choice follows the user logged in at that moment.
    return Login::userKey(kSortKey);
}

} // namespace

const QList<PersonListData::Sort>& PersonListData::sorts()
{
    // The numbers are what gets stored, not the positions. Entries can change places, but
    // renumbering them would change the meaning of saved choices.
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
    // The stored number is not compared with sorts(); one without a case in order() leaves the
    // rows as the query gave them.
    return int(MyPreferences::getPrefrences().getInt(sortKey()).value_or(kDefaultSort));
}

void PersonListData::setLastSort(int sort)
{
    MyPreferences::getPrefrences().setInt(sortKey(), sort);
}

QList<PersonListRow> PersonListData::load(int sort)
{
    QList<PersonListRow> persons = PersonListQuery::persons(sort);
    order(persons, sort);
    return persons;
}

void PersonListData::order(QList<PersonListRow>& persons, int sort)
{
    switch (sort) {
    case 1:
        // The key is the address of the searched name, which spares a string copy for each row;
        // the comparator looks through it.
        orderByKeys(persons, [](const PersonListRow& person) { return &person.searched().name; },
                    [](const QString* a, const QString* b) { return FarsiUtils::comparePersianSmart(*a, *b) < 0; });
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        // One branch serves four sorts, because the query was given the sort and LAST_DOC_DATE
        // already belongs to the right kind of document. The newest comes first.
        orderByKeys(persons, [](const PersonListRow& person) { return person.LAST_DOC_DATE; }, std::greater<>());
        break;
    case 6:
        // A positive balance is what the person owes, so 500, 0, -300 is the order here and the
        // reverse is the order of sort 9.
        orderByKeys(persons, [](const PersonListRow& person) { return person.BALANCE; }, std::greater<>());
        break;
    case 9:
        orderByKeys(persons, [](const PersonListRow& person) { return person.BALANCE; }, std::less<>());
        break;
    default:
        break;  // as read
    }
}

RowsModel<PersonListRow>::Parts PersonListData::parts(const QList<qint64>& groups)
{
    return {.id = &PersonListRow::ID,
            .score = [](const SearchEngin::Query& query, PersonListRow& person) {
                const PersonTexts::Searched& texts = person.searched();
                // The phone takes the barcode place of the score and the description the details
                // place.
                person.SCORE = query.score(texts.name, {.barcode = texts.phone, .details = texts.info});
                return person.SCORE;
            },
            .keep = [&groups](const PersonListRow& person) {
                if (groups.isEmpty())
                    return true;
                const QList<qint64> ids = PersonListQuery::groupIds(person.group());
                // One shared group is enough: with 3 and 5 selected, a person in 5 and 8 stays.
                return std::any_of(ids.begin(), ids.end(), [&groups](qint64 id) { return groups.contains(id); });
            }};
}

double PersonListData::total(const QList<PersonListRow>& persons)
{
    // The leading zero means that the sum has a term even when there are no persons.
    QList<double> balances{0};
    balances.reserve(persons.size() + 1);
    for (const PersonListRow& person : persons)
        balances.append(person.BALANCE);
    return Common::sum(balances);
}

QString PersonListData::lastActivityText(const PersonListRow& person, int sort)
{
    if (person.LAST_DOC_DATE <= 0)
        return {};
    switch (sort) {
    case 2:
        return QStringLiteral("آخرین خرید: ") + person.DATE_TIME;
    case 3:
        return QStringLiteral("آخرین فروش: ") + person.DATE_TIME;
    case 4:
        return QStringLiteral("آخرین پرداخت: ") + person.DATE_TIME;
    case 5:
        return QStringLiteral("آخرین دریافت: ") + person.DATE_TIME;
    default:
        return {};
    }
}
