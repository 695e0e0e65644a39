#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "ServerContext.h"

namespace refserver {

// online_shop/action.php: the web shop the server hosts for a shop. Its settings, discount
// codes and slides are documents kept per shop ("not_found" until first saved), replaced whole
// by each save; its comments and payments come from the web shop (here: test hooks). For the
// owner and staff members with the `online_shop` right. The shop's front page is public.
class OnlineShopActions {
public:
    static inline const std::string path = "/app/velmora/online_shop/action.php";
    static constexpr size_t maxOffCodes = 5;
    static constexpr size_t maxSlides = 5;

    explicit OnlineShopActions(ServerContext& context);
    void addTo(ActionRouter& router);

    // The web shop's front page, at the server's address followed by "/" and the shop's
    // `shop_id` (letter case aside): the shop's name, description, contacts and amazing
    // products; an id no shop holds gets a page saying so, with 404.
    ActionReply page(const std::string& publicId);

    struct Comment {
        std::int64_t productId = 0;
        std::string name;
        std::string title;
        std::string comment;
        int status = 0;  // 0 waiting, 1 approved, 2 refused
    };
    // Under the writer's lease; the comment's id.
    std::int64_t addComment(std::int64_t shopId, const Comment& comment);
    struct Sale {
        std::int64_t buySellId = 0;
        std::string amount;
        std::optional<std::string> payCode;  // none: not paid online
        std::optional<std::string> info;
    };
    void addSale(std::int64_t shopId, const Sale& sale);

private:
    ActionReply getDocument(const ActionCall& call, const char* kind);
    ActionReply updateSettings(const ActionCall& call);
    ActionReply updateOffCodes(const ActionCall& call);
    ActionReply updateSlides(const ActionCall& call);
    ActionReply comments(const ActionCall& call);
    ActionReply updateCommentStatus(const ActionCall& call);
    ActionReply payments(const ActionCall& call);
    void keep(std::int64_t shopId, const char* kind, const Json& document, const std::string& publicId = {});

    ServerContext& context_;
};

} // namespace refserver
