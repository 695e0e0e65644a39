#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "Connection.h"

namespace refserver {

// What the connections of each client address hold together, so that one address takes at most
// its share of the connections and of the bytes read ahead. An address's counts go with its last
// connection.
class AddressCounts {
public:
    std::shared_ptr<Connection::Counts> of(const std::string& address);

private:
    void forget(const std::string& address);

    std::mutex mutex_;
    std::unordered_map<std::string, std::weak_ptr<Connection::Counts>> counts_;
};

} // namespace refserver
