#pragma once

#include <string>
#include <vector>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// add_to_server.php "remove_all_history" and "remove_all_data": the caller's shop's synced
// rows erased for good with their pictures, the eight document tables of its history or
// every table. For the shop's owner or a staff member with the `admin` right (else 403);
// answered "successful". Other shops are never touched.
class DataRemoval {
public:
    static inline const std::string path = "/app/velmora/add_to_server.php";
    static const std::vector<std::string>& historyTables();

    explicit DataRemoval(ServerContext& context);
    void addTo(ActionRouter& router);

private:
    ActionReply remove(const ActionCall& call, const std::vector<std::string>& tables);

    ServerContext& context_;
};

} // namespace refserver
