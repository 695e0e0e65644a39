/*
 * Checks and writes catalogues, reporting the outcome as a SaveResult. A save tests the title,
 * then the right, and after that updates the stored row or inserts a new one; the online mark and
 * the removal test the right alone and leave the write to Catalog.
 */
#include "data/order/CatalogSave.h"

#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"

QString CatalogSave::refusal(const Catalog_i& catalog)
{
    return catalog.TITLE.isEmpty() ? QStringLiteral("عنوان کاتالوگ وارد نشده است.") : QString();
}

bool CatalogSave::denied()
{
    return Access::getValue(QStringLiteral("catalog")) == 0;
}

SaveResult CatalogSave::save(const Catalog_i& catalog)
{
    if (const QString refused = refusal(catalog); !refused.isEmpty())
        return SaveResult::invalid(refused);
    if (denied())
        return SaveResult::refused();
    // IS_ONLINE is left out, so an edit cannot replace the mark set through setIsOnline with the
    // one loaded into `catalog` earlier.
    const KeyValues values = Catalog::columns().values(
        catalog, {Catalog::TITLE, Catalog::CONTENT, Catalog::PRICE_ID, Catalog::SHOW_ONLY_AVAILABLE_GOODS,
                  Catalog::ORDER_UNAVAILABLE_GOODS});
    if (catalog.ID > 0) {
        // A catalogue gone meanwhile updates nothing, and the page closes as after a save.
        if (!DB::update(Catalog::TABLE, values, {{Catalog::ID, catalog.ID}}, true))
            return SaveResult::failed();
        return SaveResult::saved(catalog.ID);
    }
    // A drawn 0 means no identifier was found and ends the save before the insert.
    const qint64 id = DB::generateRandomNumber(Catalog::TABLE);
    if (id == 0 || DB::insert(Catalog::TABLE, values + KeyValues{{Catalog::ID, id}}, true) == 0)
        return SaveResult::failed();
    return SaveResult::saved(id);
}

SaveResult CatalogSave::setIsOnline(qint64 id, qint64 value)
{
    if (denied())
        return SaveResult::refused();
    Catalog::setIsOnline(id, value);
    return SaveResult::saved(id);
}

SaveResult CatalogSave::remove(qint64 id)
{
    if (denied())
        return SaveResult::refused();
    Catalog::remove(id);
    return SaveResult::saved(id);
}
