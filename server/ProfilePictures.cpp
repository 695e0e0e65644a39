/*
 * Stores and serves profile pictures through the context's picture store, under a name made from
 * the user's id.
 */
#include "ProfilePictures.h"

#include <optional>

#include "Pictures.h"
#include "RequestLog.h"

namespace refserver {

void ProfilePictures::keep(ServerContext& context, std::int64_t userId, const std::string& base64)
{
    // A refused or unwritten picture only leaves a log line; the caller is not told.
    const std::optional<std::string> jpeg = Pictures::decodeJpeg(base64);
    if (!jpeg || !context.pictures->put(PictureStore::profile(userId), *jpeg))
        RequestLog::note("a profile picture was not kept");
}

ActionReply ProfilePictures::fetch(ServerContext& context, const std::string& userName)
{
    const std::optional<UserRecord> user = context.accounts.user(userName);
    std::optional<std::string> bytes;
    // An unknown user, a staff member and an owner without a picture all get the same 404.
    if (user && !user->isStaff)
        bytes = context.pictures->get(PictureStore::profile(user->id));
    return bytes ? ActionReply::jpeg(std::move(*bytes)) : ActionReply::error(404);
}

} // namespace refserver
