/*
 * Puts the server together: one shared context, the action objects around it, and the HTTP front
 * that brings requests to them. The constructor has the action objects enter their handlers in
 * router_, then route() ties URL patterns to frame_, which either runs a .php action or is given a
 * closure that makes the page or file. A caller binds first and then blocks in listen() until
 * stop() is called. Destruction stops and drains the HTTP service while the other members still
 * exist.
 */
#include "FendrelServer.h"

#include <httplib.h>

#include "ProfilePictures.h"
#include "SampleWorkbooks.h"

namespace refserver {

// Members are built in the order the class declares them, whatever the order of this list:
// context_ has to precede those that refer to it, and hooks_ has to follow messages_, onlineShop_
// and sms_. frame_ comes last because it takes the finished hooks_ pointer, which is null without
// test hooks.
FendrelServer::FendrelServer(const ServerConfig& config)
    : context_(config)
    , login_(context_)
    , account_(context_)
    , mobile_(context_)
    , errors_(context_)
    , upload_(context_)
    , download_(context_)
    , removal_(context_)
    , pictures_(context_)
    , staff_(context_)
    , messages_(context_)
    , catalogs_(context_)
    , versions_(context_)
    , apiKeys_(context_)
    , transactions_(context_)
    , invoices_(context_)
    , onlineShop_(context_)
    , sms_(context_, invoices_)
    , hooks_(config.testHooks ? std::make_unique<TestHooks>(context_, messages_, onlineShop_, sms_) : nullptr)
    , http_(std::make_unique<HttpService>(config.limits, config.tlsCert, config.tlsKey))
    , frame_(context_, router_, hooks_.get())
{
    login_.addTo(router_);
    account_.addTo(router_);
    mobile_.addTo(router_);
    errors_.addTo(router_);
    upload_.addTo(router_);
    download_.addTo(router_);
    removal_.addTo(router_);
    staff_.addTo(router_);
    messages_.addTo(router_);
    catalogs_.addTo(router_);
    versions_.addTo(router_);
    help_.addTo(router_);
    apiKeys_.addTo(router_);
    transactions_.addTo(router_);
    invoices_.addTo(router_);
    onlineShop_.addTo(router_);
    sms_.addTo(router_);
    route();
}

FendrelServer::~FendrelServer()
{
    // The workers use the routes: they end before any member does.
    stop();
    http_->drain();
}

void FendrelServer::route()
{
    // The handler form with a content reader is called before the body is read, which leaves the
    // reading to frame_.
    http_->Post(R"(/app/velmora/[a-z_/]+\.php)",
                [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
                    frame_.action(request, reader, response);
                });
    http_->Post(R"(/app/velmora/login/userImages/([A-Za-z0-9_]+)\.jpg)",
                [this](const httplib::Request& request, httplib::Response& response) {
                    frame_.plain(request, response, request.path,
                                 [&] { return ProfilePictures::fetch(context_, request.matches[1].str()); });
                });
    // The name passed to plain() has "…" in place of what follows the prefix, here and in the link
    // pages below; the profile picture route above passes its path whole.
    http_->Post(RecordPictures::prefix + "(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        frame_.plain(request, response, RecordPictures::prefix + "…", [&] { return pictures_.fetch(request.matches[1].str()); });
    });
    http_->Get(CatalogLinks::pagePrefix + "(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        frame_.plain(request, response, CatalogLinks::pagePrefix + "…", [&] { return catalogs_.page(request.matches[1].str()); });
    });
    http_->Get(TransactionLinks::pagePrefix + "(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        frame_.plain(request, response, TransactionLinks::pagePrefix + "…",
                     [&] { return transactions_.page(request.matches[1].str()); });
    });
    http_->Get(InvoiceLinks::pagePrefix + "(.*)", [this](const httplib::Request& request, httplib::Response& response) {
        frame_.plain(request, response, InvoiceLinks::pagePrefix + "…", [&] { return invoices_.page(request.matches[1].str()); });
    });
    http_->Get(SampleWorkbooks::prefix + R"(([a-z]+\.xlsx))", [this](const httplib::Request& request, httplib::Response& response) {
        frame_.plain(request, response, request.path, [&] { return SampleWorkbooks::fetch(request.matches[1].str()); });
    });
    // A web shop's front page: its id right after the host.
    http_->Get(R"(/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        // The pattern takes a single segment: "/abc" gives the id "abc", while "/" and "/a/b" do
        // not match.
        frame_.plain(request, response, "/…", [&] { return onlineShop_.page(request.matches[1].str()); });
    });
    if (hooks_)
        hooks_->install(*http_);
}

int FendrelServer::bind(const std::string& host, int port)
{
    return http_->bindListener(host, port);
}

bool FendrelServer::listen()
{
    // Blocks until the service is stopped, and needs a bind() that succeeded before it.
    const bool served = http_->listen_after_bind();
    http_->drain();
    return served;
}

void FendrelServer::stop()
{
    http_->stop();
}

bool FendrelServer::isRunning() const
{
    return http_->is_running();
}

} // namespace refserver
