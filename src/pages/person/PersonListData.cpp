#include "pages/person/PersonListData.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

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

QList<PersonListRow> PersonListData::load(int sort)
{
    QList<PersonListRow> persons = PersonListQuery::persons(sort);
    order(persons, sort);
    return persons;
}

namespace {

// The rows ordered by their keys, stably: the keys sorted beside the rows' places, then the
// rows moved into their places along the permutation's cycles, in the list's own memory
// (a second list of thousands of rows costs more in fresh memory than the sort itself).
template <typename Key, typename Less>
void orderByKeys(QList<PersonListRow>& rows, Key key, Less less)
{
    std::vector<std::pair<decltype(key(rows.first())), qsizetype>> keys;
    keys.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.emplace_back(key(rows.at(i)), i);
    std::stable_sort(keys.begin(), keys.end(), [&less](const auto& a, const auto& b) { return less(a.first, b.first); });
    // Place j takes the row read at keys[j].second; a place done points at itself.
    for (qsizetype start = 0; start < rows.size(); ++start) {
        if (keys[size_t(start)].second == start)
            continue;
        PersonListRow held = std::move(rows[start]);
        qsizetype at = start;
        for (;;) {
            const qsizetype from = std::exchange(keys[size_t(at)].second, at);
            if (from == start) {
                rows[at] = std::move(held);
                break;
            }
            rows[at] = std::move(rows[from]);
            at = from;
        }
    }
}

} // namespace

void PersonListData::order(QList<PersonListRow>& persons, int sort)
{
    if (persons.isEmpty())
        return;
    switch (sort) {
    case 1:
        orderByKeys(persons, [](const PersonListRow& person) { return &person.NAME; },
                    [](const QString* a, const QString* b) { return FarsiUtils::comparePersianSmart(*a, *b) < 0; });
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        orderByKeys(persons, [](const PersonListRow& person) { return person.LAST_DOC_DATE; }, std::greater<>());
        break;
    case 6:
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
                person.SCORE = query.score(person.NAME, {.barcode = person.PHONE, .details = person.INFO});
                return person.SCORE;
            },
            .keep = [&groups](const PersonListRow& person) {
                if (groups.isEmpty())
                    return true;
                const QList<qint64> ids = PersonListQuery::groupIds(person.PERSON_GROUP);
                return std::any_of(ids.begin(), ids.end(), [&groups](qint64 id) { return groups.contains(id); });
            }};
}

double PersonListData::total(const QList<PersonListRow>& persons)
{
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
