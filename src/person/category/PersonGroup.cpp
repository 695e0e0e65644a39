/*
 * Declares the person group columns and creates the two default groups, with the fixed identifiers
 * 1 and 2.
 */
#include "person/category/PersonGroup.h"

#include "db/DB.h"

namespace {

// Tests the identifier alone, whatever the rest of the row holds.
bool exists(qint64 id)
{
    return DB::value(QStringLiteral("SELECT 1 FROM person_group WHERE person_group_id = ? LIMIT 1"), {id}).isValid();
}

void insertDefault(qint64 id, const QString& name)
{
    const QString system = QStringLiteral("SYSTEM");
    DB::insert(PersonGroup::TABLE,
               {{PersonGroup::ID, id},
                {PersonGroup::NAME, name},
                {PersonGroup::TYPE, QStringLiteral("3")},
                {PersonGroup::UPDATE_BY_USER, system},
                {PersonGroup::INSERT_BY_USER, system}},
               false);
}

} // namespace

QList<Colume> PersonGroup::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {TYPE, TEXT_TYPE},
        {PARENT, TEXT_TYPE},
        {EMOJI, TEXT_TYPE},
    } + tail({.mustUpdate = false});
}

// Group 1 stands for the whole set-up: once it exists, group 2 is not looked at, so later starts
// cost one query.
void PersonGroup::createDefGroups()
{
    if (exists(1))
        return;
    insertDefault(1, QStringLiteral("مشتری"));
    if (!exists(2))
        insertDefault(2, QStringLiteral("فروشنده"));
}
