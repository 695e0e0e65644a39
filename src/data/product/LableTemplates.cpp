#include "data/product/LableTemplates.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/Settings.h"

bool LableTemplates::removeAll()
{
    DBTransaction transaction;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE instr(%3, ?) > 0 AND remove = 0")
                            .arg(Settings::ID, Settings::TABLE, Settings::SETTING_KEY);
    for (const QVariantList& row : DB::queryLists(sql, {keyPrefix})) {
        if (!DB::delete_(Settings::TABLE, {{Settings::ID, row.value(0)}}, true))
            return false;
    }
    return transaction.commit();
}
