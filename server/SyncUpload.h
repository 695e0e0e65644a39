#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "PendingRows.h"
#include "ServerContext.h"
#include "UploadRights.h"

namespace refserver {

// add_to_server.php "add_date_to_server": a batch of the app's unsent rows, answered row
// by row. A whole row is stored (the last upload wins) with its picture; a row of only its
// identifier, removal mark and change time is answered 1 when the server holds it so.
// The batch is read a row at a time (never held whole as a document), checked, and its pictures
// decoded and written aside before the writer is taken; one transaction per batch, in which each
// record is written once. A row with a picture is taken only once its picture has its name, and
// the names keep the batch's pictures only when it commits: a row and its picture come from
// one upload, and a row is answered 1 only with its picture. A staff member's row that their
// rights do not let them write is answered 0 and changes nothing.
class SyncUpload {
public:
    static inline const std::string path = "/app/velmora/add_to_server.php";

    explicit SyncUpload(ServerContext& context);
    void addTo(ActionRouter& router);

private:
    struct Picture {
        std::string name;   // in the picture store
        std::string bytes;  // until written aside
        std::optional<size_t> staged;   // in the batch's pictures, once written aside
    };
    // One uploaded row, read and checked as far as it can be without the stored rows.
    struct Incoming {
        std::string table;
        std::string localId;
        std::optional<int> tableIndex;   // set for a synced table
        std::optional<std::int64_t> id;  // set for a readable identifier
        std::string remove;
        std::string updateTime;
        bool idOnly = false;
        std::string key;                 // of a whole row: the identifier, or the setting's key
        std::optional<std::string> data; // of a whole row: as a download sends it
        SyncStore::References references;
        std::optional<Picture> picture;
        bool refused = false;            // answered 0 whatever the server holds
    };

    ActionReply addDateToServer(const ActionCall& call);
    // Takes the row's values away.
    Incoming read(std::int64_t shopId, Json& row) const;
    // 1 or 0 for one row, under the writer; its picture takes its name in `pictures`. `rights`:
    // those of a staff member who is not an administrator. The row stays as it is, for a batch run again.
    static int store(PendingRows& pending, const UploadRights* rights, const Incoming& row, PictureBatch& pictures);

    ServerContext& context_;
};

} // namespace refserver
