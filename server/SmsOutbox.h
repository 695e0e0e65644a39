#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ServerDb.h"

namespace refserver {

// A shop's SMS credit (in parts of a text) and the texts its panel sent, with their delivery.
// Nothing leaves the machine: an entry stands for what a gateway would have sent. Written
// under the writer's lease, read on a reader's snapshot.
class SmsOutbox {
public:
    // Characters of a text of one part, and of each part of a longer one.
    static constexpr size_t singlePart = 70;
    static constexpr size_t eachPart = 67;
    static std::int64_t partsOf(const std::string& text);

    enum class Delivery { Pending = 0, Delivered = 1, Failed = 2 };
    static std::string deliveryText(Delivery delivery);

    struct Entry {
        std::int64_t id = 0;
        std::string mobile;
        std::int64_t personId = 0;
        std::string kind;
        std::string docId;
        std::string text;
        std::int64_t parts = 0;
        std::int64_t sent = 0;       // seconds since the epoch
        Delivery delivery = Delivery::Pending;
        std::int64_t delivered = 0;  // when it was delivered; 0 before
    };

    // `startingCredit`: what a shop has before anything was set or spent.
    SmsOutbox(ServerDb& db, std::int64_t startingCredit);

    std::int64_t credit(std::int64_t shopId);
    void setCredit(std::int64_t shopId, std::int64_t credit);
    // Charges the entry's parts to the shop and keeps it; its id.
    std::int64_t record(std::int64_t shopId, const Entry& entry);
    // The shop's entries, newest first, `size` from `offset` on.
    std::vector<Entry> newest(std::int64_t shopId, std::int64_t offset, std::int64_t size);
    std::optional<Entry> find(std::int64_t shopId, std::int64_t id);
    // False for an unknown id.
    bool setDelivery(std::int64_t id, Delivery delivery, std::int64_t at);

private:
    ServerDb& db_;
    std::int64_t startingCredit_;
};

} // namespace refserver
