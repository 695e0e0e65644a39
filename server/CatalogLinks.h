#pragma once

#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// extra/catalog.php "add_catalog_online": the public link of a synced catalogue of the
// caller's shop, extra/catalog/<random id> (the same link each time); and the page behind
// it, the catalogue's title and item names, while the catalogue is online.
class CatalogLinks {
public:
    static inline const std::string path = "/app/velmora/extra/catalog.php";
    static inline const std::string pagePrefix = "/app/velmora/extra/catalog/";

    explicit CatalogLinks(ServerContext& context);
    void addTo(ActionRouter& router);

    // The page behind a link id, or 404.
    ActionReply page(const std::string& linkId);

private:
    ActionReply addCatalogOnline(const ActionCall& call);

    ServerContext& context_;
};

} // namespace refserver
