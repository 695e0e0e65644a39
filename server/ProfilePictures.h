#pragma once

#include <cstdint>
#include <string>

#include "ActionReply.h"
#include "ServerContext.h"

namespace refserver {

// An owner's profile picture: sent as `base64string` by the sign-up and the account editor,
// fetched at login/userImages/<user name>.jpg.
class ProfilePictures {
public:
    // Keeps the picture when it is strict Base64 of a JPEG; anything else is dropped.
    static void keep(ServerContext& context, std::int64_t userId, const std::string& base64);
    // The owner's picture, or 404.
    static ActionReply fetch(ServerContext& context, const std::string& userName);
};

} // namespace refserver
