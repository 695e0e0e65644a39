/*
 * Describes the person group table in one column list, and reads, caches and removes its groups.
 * The live groups are read once and then answered from the cache; remove does not touch that
 * cache, so whoever changes a group must ask for a reload to see it. The cache and the list filter
 * are plain shared state without a lock.
 */
#include "data/person/PersonGroup.h"

#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/SystemRow.h"

#include <optional>

namespace {

KeyValues defaultGroup(qint64 id, const QString& name)
{
    return {{PersonGroup::ID, id}, {PersonGroup::NAME, name}, {PersonGroup::TYPE, QStringLiteral("3")}};
}

// Page-thread cache of the live groups; nullopt until first asked for.
std::optional<QList<PersonGroup_i>> cachedGroups;

} // namespace

const ColumnList<PersonGroup_i>& PersonGroup::columns()
{
    using L = ColumnList<PersonGroup_i>;
    // Built at the first call and shared afterwards. PARENT is bound to no member, so a record
    // read through this list does not carry its parent.
    static const L list(TABLE, L::head(TABLE, &PersonGroup_i::ID) + QList<L::Column>{
        L::bind(NAME, TEXT_TYPE, &PersonGroup_i::NAME),
        L::bind(TYPE, TEXT_TYPE, &PersonGroup_i::TYPE),
        L::plain(PARENT, TEXT_TYPE),
        L::bind(EMOJI, TEXT_TYPE, &PersonGroup_i::EMOJI),
    } + L::tail({.mustUpdate = false}));
    return list;
}

QList<Colume> PersonGroup::first_columes() const
{
    return columns().columes();
}

void PersonGroup::createDefGroups()
{
    // Both groups or neither; a start cut short before this was made whole left
    // group 1 alone, and that set is completed.
    DBTransaction transaction;
    SystemRow::insertIfMissing(TABLE, defaultGroup(1, QStringLiteral("مشتری")));
    SystemRow::insertIfMissing(TABLE, defaultGroup(2, QStringLiteral("فروشنده")));
    transaction.commit();
}

PersonGroup_i PersonGroup::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QList<PersonGroup_i> PersonGroup::getPersonGroupArray(const PersonGroupArrayOptions& options)
{
    // An empty table is cached too, as an empty list, and is not read again until a reload is
    // asked for.
    if (options.mustReload || !cachedGroups) {
        QList<PersonGroup_i> groups;
        for (const QVariantMap& row : DB::query(
                 QStringLiteral("SELECT person_group_id, name, emoji, type FROM person_group WHERE remove = 0")))
            groups << columns().read(row);
        cachedGroups = groups;
    }
    return *cachedGroups;
}

QList<qint64>& PersonGroup::personListFilter()
{
    static QList<qint64> selected;
    return selected;
}

void PersonGroup::remove(qint64 id)
{
    const bool withSubgroups = getType(id) == TYPE_WITH_SUBGROUPS;
    DB::delete_(TABLE, {{ID, id}}, true);
    // PARENT is a text column, so the identifier is compared as text: removing group 12 of type 1
    // also removes the rows whose parent is "12".
    if (withSubgroups)
        DB::delete_(TABLE, {{PARENT, QString::number(id)}}, true);
}
