#pragma once

#include <string>

#include "ActionReply.h"
#include "ServerContext.h"

namespace refserver {

// img/<shop code>/<table>_<identifier>.jpg (a POST without fields): the picture that came
// with a synced row, or 404. The shop code, 128-bit random, is what opens a shop's pictures.
class RecordPictures {
public:
    static inline const std::string prefix = "/app/velmora/img/";

    explicit RecordPictures(ServerContext& context);
    // `rest`: the path after the prefix.
    ActionReply fetch(const std::string& rest);

private:
    ServerContext& context_;
};

} // namespace refserver
