/*
 * Splits a picture's path into shop code, table and record identifier, and answers with the stored
 * JPEG or a 404.
 */
#include "RecordPictures.h"

#include <optional>

#include "SyncTables.h"
#include "WholeNumber.h"

namespace refserver {

RecordPictures::RecordPictures(ServerContext& context)
    : context_(context)
{
}

ActionReply RecordPictures::fetch(const std::string& rest)
{
    const size_t slash = rest.find('/');
    // The last underscore, since a table's name may hold some: "abc/sale_items_12.jpg" gives
    // "abc", "sale_items" and "12".
    const size_t underscore = rest.rfind('_');
    if (slash == std::string::npos || underscore == std::string::npos || underscore < slash || !rest.ends_with(".jpg"))
        return ActionReply::error(404);
    const std::string table = rest.substr(slash + 1, underscore - slash - 1);
    const std::string digits = rest.substr(underscore + 1, rest.size() - 4 - underscore - 1);
    const std::optional<std::int64_t> id = WholeNumber::parse(digits);
    const std::optional<ShopRecord> shop = context_.accounts.shopByCode(rest.substr(0, slash));
    // Only a table name that SyncTables knows goes into the stored picture's name.
    if (!shop || !SyncTables::index(table) || !id)
        return ActionReply::error(404);
    std::optional<std::string> bytes = context_.pictures->get(PictureStore::record(shop->id, table, *id));
    return bytes ? ActionReply::jpeg(std::move(*bytes)) : ActionReply::error(404);
}

} // namespace refserver
