#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// extra/api/actions.php "get_api_info" and "reset_api_key": the shop's key to the
// programming interface (made on first reading) and the requests it may still send.
// Staff members need the `api` right.
class ApiKeys {
public:
    static inline const std::string path = "/app/velmora/extra/api/actions.php";
    static constexpr int requestsPerKey = 10000;

    explicit ApiKeys(ServerContext& context);
    void addTo(ActionRouter& router);

private:
    struct Key {
        std::string key;
        std::int64_t requests = 0;
    };

    ActionReply info(const ActionCall& call);
    ActionReply reset(const ActionCall& call);
    void issue(std::int64_t shopId);
    std::optional<Key> stored(std::int64_t shopId);

    ServerContext& context_;
};

} // namespace refserver
