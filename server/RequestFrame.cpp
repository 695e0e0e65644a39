#include "RequestFrame.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <optional>
#include <thread>
#include <utility>

#include "Authentication.h"
#include "ConnectionStream.h"
#include "RequestLog.h"
#include "TestHooks.h"

namespace refserver {

RequestFrame::RequestFrame(ServerContext& context, const ActionRouter& router, TestHooks* hooks)
    : context_(context)
    , router_(router)
    , hooks_(hooks)
{
}

void RequestFrame::action(const httplib::Request& request, const httplib::ContentReader& reader,
                          httplib::Response& response)
{
    // Read here: cpp-httplib caps the bodies it reads itself as forms at 8 KiB, and a chunked
    // body not at all.
    std::string body;
    // Its length is known and within the cap (the gate saw to both): the body is held once, not regrown.
    body.reserve(std::min<std::uint64_t>(request.get_header_value<std::uint64_t>("Content-Length"), context_.config.limits.maxBody));
    bool over = false;
    const bool whole = reader([&](const char* data, size_t size) {
        over = body.size() + size > context_.config.limits.maxBody;
        if (!over)
            body.append(data, size);
        return !over;
    });
    if (!whole) {
        // What is left of the body is never read: the connection ends after the reply.
        ConnectionStream::endAfterReply();
        response.status = over ? 413 : 400;
        RequestLog::request(request.path, {}, response.status, 0);
        return;
    }
    // The raw body goes as soon as it is read as a form: an upload is held once, not twice.
    const std::optional<FormBody> form = FormBody::parse(std::exchange(body, {}));
    const std::string action = form ? form->value("action") : std::string();
    serve(request, response, request.path, action, form ? form->fields() : std::vector<FormBody::Field>{}, [&] {
        return form ? dispatch(request, *form, action) : ActionReply::error(400);
    });
}

void RequestFrame::plain(const httplib::Request& request, httplib::Response& response, const std::string& logPath,
                         const std::function<ActionReply()>& answer)
{
    serve(request, response, logPath, {}, {}, [&] {
        const auto lease = context_.db.read();
        return answer();
    });
}

void RequestFrame::serve(const httplib::Request& request, httplib::Response& response, const std::string& logPath,
                         const std::string& action, const std::vector<FormBody::Field>& fields,
                         const std::function<ActionReply()>& answer)
{
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    };
    std::optional<ForcedReply> forced;
    if (hooks_) {
        hooks_->record(request.path, action, fields);
        forced = hooks_->takeForced(request.path, action);
    }
    ActionReply reply;
    if (forced) {
        std::this_thread::sleep_for(std::chrono::milliseconds(forced->delayMs));
        if (forced->drop) {
            ConnectionStream::dropNow();
            RequestLog::request(logPath, action, 0, elapsed());
            return;
        }
        reply = ActionReply::text(forced->body, forced->status);
    } else {
        try {
            reply = answer();
        } catch (const std::exception& error) {
            RequestLog::note(std::string("request failed: ") + error.what());
            reply = ActionReply::error(500);
        }
    }
    // Last-seen times the request left are written while the writer is free.
    context_.accounts.flushSeen();
    response.status = reply.status;
    // Moved, not copied: a download page or a picture is megabytes.
    response.body = std::move(reply.body);
    response.set_header("Content-Type", reply.contentType);
    RequestLog::request(logPath, action, reply.status, elapsed());
}

std::string RequestFrame::serverBase(const httplib::Request& request) const
{
    const std::string scheme = context_.config.tlsCert.empty() ? "http://" : "https://";
    std::string host = request.get_header_value("Host");
    const bool plain = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
    if (!plain)
        host = request.local_addr + ':' + std::to_string(request.local_port);
    return scheme + host;
}

ActionReply RequestFrame::dispatch(const httplib::Request& request, const FormBody& form, const std::string& action)
{
    const ActionRouter::Route* route = router_.find(request.path, action);
    if (!route)
        return ActionReply::error(404);
    ActionCall call{.form = form, .remoteAddr = request.remote_addr, .serverBase = serverBase(request)};
    if (!route->userField.empty()) {
        Authentication outcome = Authentication::check(context_, form, route->userField, request.remote_addr);
        if (outcome.result != Authentication::Result::Ok)
            return ActionReply::error(outcome.refusal());
        call.caller = std::move(outcome.caller);
    }
    switch (route->db) {
    case ActionRouter::Db::Writer: {
        const auto lease = context_.db.lock();
        return route->handler(call);
    }
    case ActionRouter::Db::Reader: {
        const auto lease = context_.db.read();
        return route->handler(call);
    }
    case ActionRouter::Db::Own:
        break;
    }
    return route->handler(call);
}

} // namespace refserver
