#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// add_to_server.php "add_date_to_server": a batch of the app's unsent rows, answered row
// by row. A whole row is stored (the last upload wins) with its picture; a row of only its
// identifier, removal mark and change time is answered 1 when the server holds it so.
// One transaction per batch; pictures are written once it has committed.
class SyncUpload {
public:
    static inline const std::string path = "/app/velmora/add_to_server.php";

    explicit SyncUpload(ServerContext& context);
    void addTo(ActionRouter& router);

private:
    struct Picture {
        std::string path;
        std::string bytes;
    };

    ActionReply addDateToServer(const ActionCall& call);
    // 1 or 0 for one uploaded row; a picture to write goes to `pictures`.
    int store(std::int64_t shopId, const Json& row, const std::string& table, const std::string& localId,
              std::vector<Picture>& pictures);

    ServerContext& context_;
};

} // namespace refserver
