#pragma once

#include <cstddef>
#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// actions.php "exeption": the app's report of an error of its interface, kept for the maker.
class ErrorReports {
public:
    static inline const std::string path = "/app/velmora/actions.php";
    // A longer report is kept cut to this many bytes: the app only needs the 200 to clear it.
    static constexpr size_t maxBytes = 64 * 1024;

    explicit ErrorReports(ServerContext& context);
    void addTo(ActionRouter& router);

private:
    ActionReply exeption(const ActionCall& call);

    ServerContext& context_;
};

} // namespace refserver
