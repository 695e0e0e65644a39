/*
 * Wires the data classes into the generic database layer at start. It hands DB the functions that
 * open connections, registers the class of each table, and sets the passes that seed, recompute
 * and restore data. DBHelper later walks that registry to build an account's schema, so install()
 * has to run before the first account is opened: createFoldersAndDB() gives up on an empty schema.
 */
#include "data/DataLayer.h"

#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DocRestore.h"
#include "data/LOAD_DB.h"
#include "data/RecomputePass.h"
#include "data/Settings.h"
#include "data/TableRegistry.h"
#include "data/Year.h"
#include "data/backup/BackupRestore.h"
#include "data/draft/Cheque_Draft.h"
#include "data/draft/Pay_Recive_Draft.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/PreInvoice.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/Cost_Group.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/order/Catalog.h"
#include "data/order/Order.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/person/PersonGroup.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/InvoiceCost.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/SKU.h"
#include "data/product/SKU_Attribute.h"
#include "data/product/SKU_Value.h"
#include "data/product/Service.h"
#include "data/product/Store.h"
#include "data/sync/Sync.h"
#include "data/utils/Img.h"
#include "data/utils/SearchTable.h"

namespace {

bool openAccount(const QString& userName, bool onMemory)
{
    return LOAD_DB::db({.current_user_name = userName, .loadOnMemory = onMemory});
}

// The caller owns the returned connection, which closes when its handle goes; openAccount() above
// reports only success or failure.
DBHandle memoryCopy(const QString& userName)
{
    return LOAD_DB::open(userName, true);
}

// The deferred pass over flagged rows, in its order.
void recomputeFlagged()
{
    Buy_Sell::mustUpdate();
    BackBuySell::mustUpdate();
    Inventory::mustUpdate();
    Person::mustUpdate();
    FundAcc::mustUpdate();
}

} // namespace

void DataLayer::install()
{
    DB::setOpener({.open = openAccount, .memoryCopy = memoryCopy});
    Sync::subscribe();

    // DBHelper creates the tables from this list and then builds its indexes in the same
    // transaction. On a new database, an index whose table is not registered here fails and rolls
    // the whole schema back. Registering a class does not synchronise its table:
    // DBHelper::tabels() is a separate list with its own order.
    TableRegistry::add<Person>();
    TableRegistry::add<Buy_Sell>();
    TableRegistry::add<Pay_Recive>();
    TableRegistry::add<Product>();
    TableRegistry::add<Settings>();
    TableRegistry::add<InOut>();
    TableRegistry::add<Store>();
    TableRegistry::add<SKU>();
    TableRegistry::add<Inventory>();
    TableRegistry::add<SKU_Attribute>();
    TableRegistry::add<SKU_Value>();
    TableRegistry::add<ProductCategory>();
    TableRegistry::add<Cheque>();
    TableRegistry::add<PreInvoice>();
    TableRegistry::add<Cost>();
    TableRegistry::add<Cost_Group>();
    TableRegistry::add<FundAcc>();
    TableRegistry::add<Deposit>();
    TableRegistry::add<Withdrawal>();
    TableRegistry::add<BackBuySell>();
    TableRegistry::add<Service>();
    TableRegistry::add<InvoiceCost>();
    TableRegistry::add<PersonGroup>();
    TableRegistry::add<Order>();
    TableRegistry::add<Catalog>();
    TableRegistry::add<Year>();
    TableRegistry::add<SearchTable>();
    TableRegistry::add<Pay_Recive_Draft>();
    TableRegistry::add<Cheque_Draft>();
    TableRegistry::add<Img>();

    // The seeds run in the order given at every createFoldersAndDB(), not just the first, so each
    // must cope with rows left by an earlier run. They share the schema's transaction: a failed
    // write in one undoes the tables and indexes made with it.
    TableRegistry::setPasses({
        .seeds = {PersonGroup::createDefGroups, SKU_Attribute::createDefColorAttr, Store::addPreStore,
                  FundAcc::addPreFund, Settings::repairIdIssue, Year::addFirstYear},
        .flagged = recomputeFlagged,
        .everything = RecomputePass::everything,
        .restore = DocRestore::restore,
    });
    // A restore that died is settled before any account folder is looked at.
    DBHelper::totalsStaleFor(BackupRestore::recover());
}
