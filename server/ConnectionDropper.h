#pragma once

namespace httplib {
struct Request;
}

namespace refserver {

// Ends a request's connection without any reply: the test hooks' "drop", which the app
// must see as a failed request.
class ConnectionDropper {
public:
    static void drop(const httplib::Request& request);
};

} // namespace refserver
