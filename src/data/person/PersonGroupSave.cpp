/*
 * Checks and writes what the person group form submits. insert and update take the same path: the
 * content is checked first, then the user's right, then the row is written, and the first step
 * that fails decides the result. remove has no content to check and starts with the right.
 */
#include "data/person/PersonGroupSave.h"

#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/WholeSave.h"
#include "data/person/RowRight.h"

namespace {

// The columns the form owns, shared by insert and update, so a column added here is written by
// both.
KeyValues formValues(const PersonGroup_i& group)
{
    return PersonGroup::columns().values(group, {PersonGroup::NAME, PersonGroup::EMOJI});
}

} // namespace

QString PersonGroupSave::refusal(const PersonGroup_i& group)
{
    if (group.NAME.isEmpty() && group.EMOJI.isEmpty())
        return QStringLiteral("نام گروه وارد نشده است.");
    return {};
}

bool PersonGroupSave::denied(qint64 id)
{
    return RowRight::denied(id > 0 ? QStringLiteral("edit_person") : QStringLiteral("add_person"), PersonGroup::TABLE, id);
}

SaveResult PersonGroupSave::insert(const PersonGroup_i& group)
{
    if (const QString refused = refusal(group); !refused.isEmpty())
        return SaveResult::invalid(refused);
    if (denied(0))
        return SaveResult::refused();
    const qint64 id = DB::generateRandomNumber(PersonGroup::TABLE);
    // Groups made here are plain ones: removing one leaves the others alone.
    const KeyValues values = KeyValues{{PersonGroup::ID, id}, {PersonGroup::TYPE, QStringLiteral("3")}} + formValues(group);
    // An identifier of 0 means none could be had; the test comes first so that no row is written
    // under it.
    if (id == 0 || DB::insert(PersonGroup::TABLE, values, true) == 0)
        return SaveResult::failed();
    return SaveResult::saved(id);
}

SaveResult PersonGroupSave::update(const PersonGroup_i& group)
{
    if (const QString refused = refusal(group); !refused.isEmpty())
        return SaveResult::invalid(refused);
    if (denied(group.ID))
        return SaveResult::refused();
    if (!DB::update(PersonGroup::TABLE, formValues(group), {{PersonGroup::ID, group.ID}}, true))
        return SaveResult::failed();
    return SaveResult::saved(group.ID);
}

SaveResult PersonGroupSave::remove(qint64 id)
{
    if (denied(id))
        return SaveResult::refused();
    // A group with sub-groups takes them along: all of them go, or none.
    return WholeSave::run(id, [id] { PersonGroup::remove(id); });
}
