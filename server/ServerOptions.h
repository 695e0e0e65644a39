#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ServerConfig.h"

namespace refserver {

// The command line of fendrel_server.
struct ServerOptions {
    ServerConfig config;
    std::string host = "127.0.0.1";
    int port = 0;
    std::string makeCerts;  // set: write the local certificates there and end
    struct Message {
        std::string userName;
        std::string title;
        std::string text;
    };
    std::optional<Message> addMessage;   // set: add this message for the user and end

    // Nothing, with `error` set, for a command line that cannot run.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

} // namespace refserver
