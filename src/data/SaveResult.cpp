/*
 * Builds the possible answers of a save: success carries only the record identifier, the others a
 * title, which is what ok() tests.
 */
#include "data/SaveResult.h"

#include "core/S.h"

SaveResult SaveResult::saved(qint64 id)
{
    return {.id = id};
}

SaveResult SaveResult::refused()
{
    return {.title = S::attention(), .text = QStringLiteral("دسترسی به این بخش محدود میباشد.")};
}

SaveResult SaveResult::failed()
{
    return {.title = S::error(), .text = S::error_try_again_later()};
}

SaveResult SaveResult::invalid(const QString& text)
{
    return {.title = S::attention(), .text = text};
}
