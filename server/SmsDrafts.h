#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ServerDb.h"

namespace refserver {

// The SMS panel's templates of a shop: for each kind of text ("sell", "recive", "debt") the
// beginning and end the shop writes around the middle the server fixes, what it attaches, and
// its review: "0" waiting, "1" approved, "2" refused with a reason. Kept under the writer's
// lease, read on a reader's snapshot.
class SmsDrafts {
public:
    // Characters of a beginning or an end.
    static constexpr size_t maxLength = 35;
    static const std::vector<std::string>& kinds();
    // The middle of a kind's text, with the place of the amount or the balance marked.
    static std::string body(const std::string& kind);

    struct Draft {
        std::string header;
        std::string footer;
        bool attachDebt = false;
        bool attachLink = false;
        std::string isValid = "0";
        std::string message;  // the reason of a refusal
    };

    explicit SmsDrafts(ServerDb& db);

    std::optional<Draft> find(std::int64_t shopId, const std::string& kind);
    void save(std::int64_t shopId, const std::string& kind, const Draft& draft);
    // False when the shop has no template of that kind.
    bool review(std::int64_t shopId, const std::string& kind, bool approved, const std::string& reason);

    // The text of a kind as sent: beginning, middle (its marks filled), the attachments asked
    // for (a link only when there is one), end; one line each, as the templates page shows its sample.
    static std::string compose(const std::string& kind, const Draft& draft, const std::string& price,
                               const std::string& debt, const std::string& link);

private:
    ServerDb& db_;
};

} // namespace refserver
