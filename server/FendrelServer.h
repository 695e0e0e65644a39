#pragma once

#include <memory>
#include <string>

#include "AccountActions.h"
#include "ApiKeys.h"
#include "ActionRouter.h"
#include "CatalogLinks.h"
#include "DataRemoval.h"
#include "ErrorReports.h"
#include "HelpContent.h"
#include "HttpService.h"
#include "InvoiceLinks.h"
#include "LoginActions.h"
#include "Messages.h"
#include "MobileActions.h"
#include "OnlineShopActions.h"
#include "RecordPictures.h"
#include "RequestFrame.h"
#include "ServerConfig.h"
#include "ServerContext.h"
#include "SmsPanel.h"
#include "StaffActions.h"
#include "SyncDownload.h"
#include "SyncUpload.h"
#include "TestHooks.h"
#include "VersionCheck.h"
#include "TransactionLinks.h"

namespace refserver {

// The reference server: the maker's actions over HTTP (TLS when configured), backed by
// SQLite in the data folder.
class FendrelServer {
public:
    explicit FendrelServer(const ServerConfig& config);
    ~FendrelServer();
    FendrelServer(const FendrelServer&) = delete;
    FendrelServer& operator=(const FendrelServer&) = delete;

    // The bound port (a free one for 0); 0 when the address cannot be bound or the TLS
    // files cannot be used.
    int bind(const std::string& host, int port);
    // Serves until stop(); the requests under way are answered before it returns.
    bool listen();
    void stop();
    bool isRunning() const;

    ServerContext& context() { return context_; }
    Messages& messages() { return messages_; }
    // Null unless the server was started with its test hooks.
    TestHooks* hooks() { return hooks_.get(); }

private:
    void route();

    ServerContext context_;
    LoginActions login_;
    AccountActions account_;
    MobileActions mobile_;
    ErrorReports errors_;
    SyncUpload upload_;
    SyncDownload download_;
    DataRemoval removal_;
    RecordPictures pictures_;
    StaffActions staff_;
    Messages messages_;
    CatalogLinks catalogs_;
    VersionCheck versions_;
    HelpContent help_;
    ApiKeys apiKeys_;
    TransactionLinks transactions_;
    InvoiceLinks invoices_;
    OnlineShopActions onlineShop_;
    SmsPanel sms_;
    std::unique_ptr<TestHooks> hooks_;
    std::unique_ptr<HttpService> http_;
    ActionRouter router_;
    RequestFrame frame_;
};

} // namespace refserver
