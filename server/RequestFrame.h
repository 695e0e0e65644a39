#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ActionReply.h"
#include "ActionRouter.h"
#include "FormBody.h"
#include "ServerContext.h"

namespace httplib {
struct Request;
struct Response;
class ContentReader;
}

namespace refserver {

class TestHooks;

// What every request of the app goes through: the form parsed, the test hooks' record
// and forced replies, the route, the credentials, the handler under its database lease,
// the reply and one line of log.
class RequestFrame {
public:
    RequestFrame(ServerContext& context, const ActionRouter& router, TestHooks* hooks);

    // A form action on a .php path; its body comes through `reader`.
    void action(const httplib::Request& request, const httplib::ContentReader& reader, httplib::Response& response);
    // A route without form fields; `logPath` stands for the path in the log, so that a
    // secret part of the path (a shop code, a link id) is never written there.
    void plain(const httplib::Request& request, httplib::Response& response, const std::string& logPath,
               const std::function<ActionReply()>& answer);

private:
    void serve(const httplib::Request& request, httplib::Response& response, const std::string& logPath,
               const std::string& action, const std::vector<FormBody::Field>& fields,
               const std::function<ActionReply()>& answer);
    ActionReply dispatch(const httplib::Request& request, const FormBody& form, const std::string& action);
    // The Host the request names when it is a plain host name, else the address it came in on.
    std::string serverBase(const httplib::Request& request) const;

    ServerContext& context_;
    const ActionRouter& router_;
    TestHooks* hooks_;
};

} // namespace refserver
