/*
 * Keeps one text template per shop and kind in the sms_draft table and builds the finished message
 * from it. The middle of each text is fixed here and holds marks; compose() fills them and puts
 * the shop's own header and footer around the result. save() and review() both write the review
 * state, so whichever ran last decides it.
 */
#include "SmsDrafts.h"

#include <map>

namespace refserver {

namespace {

constexpr const char* kPriceMark = "[مبلغ]";
constexpr const char* kDebtMark = "[مانده حساب]";

// The search resumes behind the inserted value, so a value that contains the mark itself is not
// filled again and the loop ends. The mark must not be empty.
void fill(std::string& text, const std::string& mark, const std::string& value)
{
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

} // namespace

const std::vector<std::string>& SmsDrafts::kinds()
{
    static const std::vector<std::string> kinds = {"sell", "recive", "debt"};
    return kinds;
}

// An unknown kind gives an empty text rather than an error.
std::string SmsDrafts::body(const std::string& kind)
{
    static const std::map<std::string, std::string> bodies = {
        {"sell", std::string("فاکتور خرید شما به مبلغ ") + kPriceMark + " ثبت شد."},
        {"recive", std::string("مبلغ ") + kPriceMark + " از شما دریافت شد."},
        {"debt", std::string("مانده حساب شما ") + kDebtMark + " میباشد."},
    };
    const auto found = bodies.find(kind);
    return found == bodies.end() ? std::string() : found->second;
}

SmsDrafts::SmsDrafts(ServerDb& db)
    : db_(db)
{
    db_.exec(R"(
CREATE TABLE IF NOT EXISTS sms_draft(
  shop_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  header TEXT NOT NULL,
  footer TEXT NOT NULL,
  attach_debt INTEGER NOT NULL,
  attach_link INTEGER NOT NULL,
  is_valid TEXT NOT NULL,
  message TEXT NOT NULL,
  PRIMARY KEY(shop_id, kind));
)");
}

// Nothing when the shop has not saved this kind yet, which is different from a saved template with
// empty texts.
std::optional<SmsDrafts::Draft> SmsDrafts::find(std::int64_t shopId, const std::string& kind)
{
    Statement row = db_.query("SELECT header, footer, attach_debt, attach_link, is_valid, message FROM sms_draft "
                              "WHERE shop_id = ? AND kind = ?",
                              shopId, kind);
    if (!row.step())
        return std::nullopt;
    return Draft{.header = row.text(0),
                 .footer = row.text(1),
                 .attachDebt = row.integer(2) != 0,
                 .attachLink = row.integer(3) != 0,
                 .isValid = row.text(4),
                 .message = row.text(5)};
}

// One row per shop and kind: saving again overwrites every column, the review state and its reason
// included.
void SmsDrafts::save(std::int64_t shopId, const std::string& kind, const Draft& draft)
{
    db_.run("INSERT INTO sms_draft(shop_id, kind, header, footer, attach_debt, attach_link, is_valid, message) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(shop_id, kind) DO UPDATE SET header = excluded.header, "
            "footer = excluded.footer, attach_debt = excluded.attach_debt, attach_link = excluded.attach_link, "
            "is_valid = excluded.is_valid, message = excluded.message",
            shopId, kind, draft.header, draft.footer, int(draft.attachDebt), int(draft.attachLink), draft.isValid, draft.message);
}

bool SmsDrafts::review(std::int64_t shopId, const std::string& kind, bool approved, const std::string& reason)
{
    // Approval clears the reason of an earlier refusal.
    db_.run("UPDATE sms_draft SET is_valid = ?, message = ? WHERE shop_id = ? AND kind = ?", approved ? "1" : "2",
            approved ? std::string() : reason, shopId, kind);
    return db_.changes() > 0;
}

std::string SmsDrafts::compose(const std::string& kind, const Draft& draft, const std::string& price,
                               const std::string& debt, const std::string& link)
{
    std::string middle = body(kind);
    // "sell" and "recive" hold only the price mark and "debt" only the balance mark, so one of the
    // two calls finds nothing. The header and footer are joined afterwards, so a mark written
    // there stays as typed.
    fill(middle, kPriceMark, price);
    fill(middle, kDebtMark, debt);
    // An empty header or footer still takes its line: with both empty and nothing attached, the
    // text is a line break, the middle and another line break.
    std::string text = draft.header + '\n' + middle;
    if (draft.attachDebt)
        text += "\nمانده حساب کل: " + debt;
    if (draft.attachLink && !link.empty())
        text += '\n' + link;
    return text + '\n' + draft.footer;
}

} // namespace refserver
