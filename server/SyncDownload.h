#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "DownloadRuns.h"
#include "ServerContext.h"

namespace refserver {

// add_to_device.php "add_date_to_device": the caller's shop's rows received at or after
// `lastSyncDate`, page by page, each within the rows and bytes a page takes. Page ("part") 0 starts a run of the caller's session and fixes its
// `current_date`; each later page goes on after the last row sent, in download table order
// then change sequence. A row changed while the pages are fetched comes later in the run
// (its table not passed yet) or in the next one (received after `current_date`).
class SyncDownload {
public:
    static inline const std::string path = "/app/velmora/add_to_device.php";
    // The app's date of a download that never completed: every row.
    static constexpr const char* neverSynced = SyncStore::neverReceived;

    explicit SyncDownload(ServerContext& context);
    void addTo(ActionRouter& router);

    // One page for `caller`; 409 for a part asked out of turn.
    ActionReply page(const Caller& caller, const std::string& lastSyncDate, const std::string& part);

private:
    using Run = DownloadRuns::Run;

    // The page of part `number`, on a read lease of its own.
    ActionReply readPage(const Caller& caller, const std::string& lastSyncDate, std::optional<std::int64_t> number);

    // The run a page goes on with, on the page's lease: a new one for part 0 (its date fixed
    // before the page's snapshot), else the session's run when this part is its next one.
    std::optional<Run> runFor(std::int64_t shopId, const std::string& key, std::optional<std::int64_t> part);
    // The first sequence of the rows the run sends.
    std::int64_t firstSequence(std::int64_t shopId, const std::string& lastSyncDate);
    // Whether rows remain after the run's place.
    bool hasMore(std::int64_t shopId, const Run& run);

    ServerContext& context_;
    DownloadRuns runs_;
};

} // namespace refserver
