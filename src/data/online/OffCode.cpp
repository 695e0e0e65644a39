/*
 * Writes discount codes as JSON objects and joins them into one array.
 */
#include "data/online/OffCode.h"

#include "core/JsonText.h"
#include "data/online/JsonArray.h"

QString OffCode::toJson() const
{
    // Both values go in with one arg call, so a code typed as "%2" is not taken for the second
    // place.
    return QStringLiteral("{\"code\":%1,\"percent\":%2}").arg(JsonText::string(code), JsonText::string(percent));
}

QString OffCode::listJson(const QList<OffCode>& codes)
{
    return jsonArray(codes);
}
