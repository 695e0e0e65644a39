#include "data/YearSave.h"

#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"

SaveResult YearSave::update(const Year_i& year)
{
    if (!Access::isAdmin())
        return SaveResult::refused();
    if (year.NAME.trimmed().isEmpty())
        return SaveResult::invalid(QStringLiteral("عنوان دوره مالی نمیتواند خالی باشد."));
    if (!DB::update(Year::TABLE, Year::columns().values(year, {Year::NAME, Tables::INFO}), {{Year::ID, year.ID}}, true))
        return SaveResult::failed();
    return SaveResult::saved(year.ID);
}
