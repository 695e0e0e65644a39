#include "DataRemoval.h"

#include "RequestLog.h"
#include "ServerTransaction.h"
#include "SyncTables.h"

namespace refserver {

const std::vector<std::string>& DataRemoval::historyTables()
{
    static const std::vector<std::string> tables{"buy_sell", "pay_recive", "in_out",  "cost",
                                                 "cheque",   "deposit",    "withdrawal", "back_buy_sell"};
    return tables;
}

DataRemoval::DataRemoval(ServerContext& context)
    : context_(context)
{
}

void DataRemoval::addTo(ActionRouter& router)
{
    const std::pair<const char*, const std::vector<std::string>*> actions[] = {
        {"remove_all_history", &historyTables()},
        {"remove_all_data", &SyncTables::downloadOrder()},
    };
    for (const auto& [action, tables] : actions)
        router.account(path, action, "username", [this, tables = tables](ActionCall& call) {
            return call.account().isManager() ? remove(call, *tables) : ActionReply::error(403);
        });
}

ActionReply DataRemoval::remove(const ActionCall& call, const std::vector<std::string>& tables)
{
    const std::int64_t shopId = call.account().shop.id;
    std::vector<std::string> pictures;
    // After any batch of the shop's under way, whichever server takes it: the two would write the
    // shop's rows in different orders, and on PostgreSQL deadlock again and again.
    context_.db.retrying([&] {
        pictures.clear();
        ServerTransaction transaction(context_.db);
        context_.sync.lockShop(shopId);
        for (const std::string& table : tables)
            for (const std::int64_t id : context_.sync.removeRows(shopId, *SyncTables::index(table)))
                pictures.push_back(PictureStore::record(shopId, table, id));
        if (tables.size() == SyncTables::downloadOrder().size())
            context_.sync.removeSettingAliases(shopId);
        transaction.commit();
    });
    // The rows are gone for good once committed; a picture left behind is only space.
    for (const std::string& picture : pictures)
        if (!context_.pictures->remove(picture))
            RequestLog::note("remove_all: a picture could not be removed");
    return ActionReply::text("successful");
}

} // namespace refserver
