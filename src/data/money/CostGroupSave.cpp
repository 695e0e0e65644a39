/*
 * Checks, writes and removes cost groups. Insert and update both go through refusal and
 * formValues, so they apply the same title rule and write the same two columns, while removal
 * hands its single step to WholeSave.
 */
#include "data/money/CostGroupSave.h"

#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/WholeSave.h"

namespace {

KeyValues formValues(const Cost_Group_i& group)
{
    return Cost_Group::columns().values(group, {Cost_Group::NAME, Tables::INFO});
}

} // namespace

QString CostGroupSave::refusal(const Cost_Group_i& group)
{
    return group.NAME.isEmpty() ? QStringLiteral("عنوان هزینه وارد نشده است.") : QString();
}

SaveResult CostGroupSave::insert(const Cost_Group_i& group)
{
    if (const QString refused = refusal(group); !refused.isEmpty())
        return SaveResult::invalid(refused);
    const qint64 id = DB::generateRandomNumber(Cost_Group::TABLE);
    // An identifier of 0 means none was drawn and stops before the insert. Otherwise the key is
    // put in front of the form's columns, which do not contain it.
    if (id == 0 || DB::insert(Cost_Group::TABLE, KeyValues{{Cost_Group::ID, id}} + formValues(group), true) == 0)
        return SaveResult::failed();
    return SaveResult::saved(id);
}

SaveResult CostGroupSave::update(const Cost_Group_i& group)
{
    if (const QString refused = refusal(group); !refused.isEmpty())
        return SaveResult::invalid(refused);
    if (!DB::update(Cost_Group::TABLE, formValues(group), {{Cost_Group::ID, group.ID}}, true))
        return SaveResult::failed();
    return SaveResult::saved(group.ID);
}

SaveResult CostGroupSave::remove(qint64 id)
{
    return WholeSave::run(id, [id] { Cost_Group::remove(id); });
}
