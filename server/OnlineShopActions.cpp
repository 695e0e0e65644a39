/*
 * Stores and serves the data of hosted web shops in three tables. Settings, discount codes and
 * slides are JSON documents in one table, one row per shop and kind: an update handler checks the
 * form, keep writes the row whole, and getDocument sends it back as stored. Comments and payments
 * are rows that addComment and addSale insert and the list handlers read. The public page is built
 * from the settings document and product names from the sync store. The routed handlers take the
 * shop id from the caller's account, not from the form.
 */
#include "OnlineShopActions.h"

#include <functional>

#include "BoundedJson.h"
#include "DecimalNumber.h"
#include "HtmlText.h"
#include "ShopSettings.h"
#include "SyncedRow.h"
#include "Utf8.h"
#include "WebLink.h"
#include "WholeNumber.h"

namespace refserver {

namespace {

constexpr const char* kSettings = "settings";
constexpr const char* kOffCodes = "off_code";
constexpr const char* kSlides = "slider";
constexpr size_t kMaxCode = 100;  // characters of a discount code

// The JSON array of a list field, each element an object of text members `keys` that
// `accept` may change, or nothing; within `least`..`most` elements.
std::optional<Json> readList(const std::string& text, size_t least, size_t most, const char* const (&keys)[2],
                             const std::function<std::optional<std::string>(const char* key, const std::string& value)>& accept)
{
    // A few short objects: anything much larger is refused before it is built.
    Json list;
    if (BoundedJson::parse(text, {.depth = 3, .values = 1000}, list) != BoundedJson::Outcome::Read || !list.is_array()
        || list.size() < least || list.size() > most)
        return std::nullopt;
    Json kept = Json::array();
    // One bad element refuses the whole list, so a save never keeps half of it.
    for (const Json& element : list) {
        if (!element.is_object())
            return std::nullopt;
        Json item = Json::object();
        for (const char* key : keys) {
            const auto found = element.find(key);
            const std::optional<std::string> value =
                found != element.end() && found->is_string() ? accept(key, found->get<std::string>()) : std::nullopt;
            if (!value)
                return std::nullopt;
            // Just the two keys are copied, in the form accept returned, so other members the app
            // sent are dropped.
            item[key] = *value;
        }
        kept.push_back(item);
    }
    return kept;
}

} // namespace

OnlineShopActions::OnlineShopActions(ServerContext& context)
    : context_(context)
{
    // The primary key is what keep's upsert relies on. The unique index lets one shop at most hold
    // an id, letter case aside, and skips empty ids, which the discount code and slide rows have.
    context_.db.exec(R"(
CREATE TABLE IF NOT EXISTS online_shop_document(
  shop_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  body TEXT NOT NULL,
  public_id TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(shop_id, kind));
CREATE UNIQUE INDEX IF NOT EXISTS online_shop_public_key ON online_shop_document(lower(public_id))
  WHERE public_id <> '';
CREATE TABLE IF NOT EXISTS online_comment(
  id INTEGER PRIMARY KEY,
  shop_id INTEGER NOT NULL,
  product_id INTEGER NOT NULL,
  status INTEGER NOT NULL,
  name TEXT NOT NULL,
  title TEXT NOT NULL,
  comment TEXT NOT NULL,
  add_date TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS online_comment_shop ON online_comment(shop_id, id);
CREATE TABLE IF NOT EXISTS online_payment(
  id INTEGER PRIMARY KEY,
  shop_id INTEGER NOT NULL,
  buy_sell_id INTEGER NOT NULL,
  amount TEXT NOT NULL,
  pay_code TEXT,
  info TEXT,
  add_date TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS online_payment_shop ON online_payment(shop_id, id);
)");
}

void OnlineShopActions::addTo(ActionRouter& router)
{
    using Db = ActionRouter::Db;
    // The select-only actions ask for a reader; the ones that change rows leave the Db setting at
    // its default and must not be marked Reader.
    router.withRight(path, "username", "online_shop",
                     {
                         {"get_settings", [this](const ActionCall& call) { return getDocument(call, kSettings); }, Db::Reader},
                         {"update_settings", [this](const ActionCall& call) { return updateSettings(call); }},
                         {"get_off_code", [this](const ActionCall& call) { return getDocument(call, kOffCodes); }, Db::Reader},
                         {"update_off_code", [this](const ActionCall& call) { return updateOffCodes(call); }},
                         {"get_slider", [this](const ActionCall& call) { return getDocument(call, kSlides); }, Db::Reader},
                         {"update_slider", [this](const ActionCall& call) { return updateSlides(call); }},
                         {"get_all_comments", [this](const ActionCall& call) { return comments(call); }, Db::Reader},
                         {"update_comment_status", [this](const ActionCall& call) { return updateCommentStatus(call); }},
                         {"pay_list", [this](const ActionCall& call) { return payments(call); }, Db::Reader},
                     });
}

ActionReply OnlineShopActions::getDocument(const ActionCall& call, const char* kind)
{
    Statement row =
        context_.db.query("SELECT body FROM online_shop_document WHERE shop_id = ? AND kind = ?", call.account().shop.id, kind);
    return row.step() ? ActionReply::jsonText(row.text(0)) : ActionReply::text("not_found");
}

void OnlineShopActions::keep(std::int64_t shopId, const char* kind, const Json& document, const std::string& publicId)
{
    // A second save of the same shop and kind overwrites body and public_id in place. Discount
    // codes and slides pass no publicId, so theirs stay empty and out of the unique index.
    context_.db.run("INSERT INTO online_shop_document(shop_id, kind, body, public_id) VALUES(?, ?, ?, ?) "
                    "ON CONFLICT(shop_id, kind) DO UPDATE SET body = excluded.body, public_id = excluded.public_id",
                    shopId, kind, dumpJson(document), publicId);
}

ActionReply OnlineShopActions::updateSettings(const ActionCall& call)
{
    const std::optional<Json> settings = ShopSettings::read(call.form);
    if (!settings)
        return ActionReply::text("error");
    const std::int64_t shopId = call.account().shop.id;
    const std::string publicId = (*settings)[ShopSettings::shopIdKey].get<std::string>();
    // If shop 1 holds "Abc", shop 2 sending "abc" is refused, while shop 1 may save its own id
    // again. An empty id never counts as taken, so many shops can go without one. The check gives
    // the app a clear answer before the unique index would fail the insert.
    Statement taken = context_.db.query(
        "SELECT 1 FROM online_shop_document WHERE lower(public_id) = lower(?) AND public_id <> '' AND shop_id <> ?",
        publicId, shopId);
    if (taken.step())
        return ActionReply::text("shop_id_exist");
    keep(shopId, kSettings, *settings, publicId);
    return ActionReply::text("ok");
}

ActionReply OnlineShopActions::updateOffCodes(const ActionCall& call)
{
    // The lower limit of 0 lets an empty array clear the codes.
    const std::optional<Json> codes =
        readList(call.field("off_code"), 0, maxOffCodes, {"code", "percent"},
                 [](const char* key, const std::string& value) -> std::optional<std::string> {
                     // Length counts characters, not bytes, so a code of 100 Persian letters, 200
                     // bytes in UTF-8, still passes.
                     if (std::string_view(key) == "code")
                         return !value.empty() && Utf8::length(value) <= kMaxCode ? std::optional(value) : std::nullopt;
                     // The number is parsed to check it, but the text is kept as sent: "100"
                     // passes, "101" refuses the list.
                     const std::optional<double> percent = DecimalNumber::parse(value);
                     return percent && *percent <= 100 ? std::optional(value) : std::nullopt;
                 });
    if (!codes)
        return ActionReply::text("error");
    keep(call.account().shop.id, kOffCodes, *codes);
    return ActionReply::text("ok");
}

ActionReply OnlineShopActions::updateSlides(const ActionCall& call)
{
    // At least one slide is needed, so an empty array is refused, unlike for discount codes. Both
    // members go through WebLink::normalize and its result is stored, not the text sent.
    const std::optional<Json> slides = readList(call.field("slider"), 1, maxSlides, {"img", "link"},
                                                [](const char*, const std::string& value) { return WebLink::normalize(value); });
    if (!slides)
        return ActionReply::text("error");
    keep(call.account().shop.id, kSlides, *slides);
    return ActionReply::text("ok");
}

ActionReply OnlineShopActions::comments(const ActionCall& call)
{
    // Comments of every status are listed, waiting and refused ones too, with the highest id
    // first.
    Statement rows = context_.db.query("SELECT id, product_id, status, name, title, comment, add_date FROM online_comment "
                                       "WHERE shop_id = ? ORDER BY id DESC",
                                       call.account().shop.id);
    Json list = Json::array();
    while (rows.step())
        list.push_back({{"id", std::to_string(rows.integer(0))},
                        {"product_id", std::to_string(rows.integer(1))},
                        {"status", std::to_string(rows.integer(2))},
                        {"name", rows.text(3)},
                        {"title", rows.text(4)},
                        {"comment", rows.text(5)},
                        {"add_date", rows.text(6)}});
    return ActionReply::json(list);
}

ActionReply OnlineShopActions::updateCommentStatus(const ActionCall& call)
{
    const std::optional<std::int64_t> id = WholeNumber::parse(call.field("comment_id"));
    const std::string status = call.field("status");
    // The app may set approved (1) or refused (2) or ask for deletion (3); 0, the waiting state,
    // can't be set back.
    if (!id || (status != "1" && status != "2" && status != "3"))
        return ActionReply::text("error");
    const std::int64_t shopId = call.account().shop.id;
    // A deleted comment is gone from the shop's page and from the list.
    if (status == "3")
        context_.db.run("DELETE FROM online_comment WHERE id = ? AND shop_id = ?", *id, shopId);
    else
        context_.db.run("UPDATE online_comment SET status = ? WHERE id = ? AND shop_id = ?", status == "1" ? 1 : 2, *id, shopId);
    // The shop id in both statements keeps a caller to its own comments: the id of another shop's
    // comment changes no row and gives "error", as does an unknown one.
    return ActionReply::text(context_.db.changes() > 0 ? "ok" : "error");
}

ActionReply OnlineShopActions::payments(const ActionCall& call)
{
    Statement rows = context_.db.query(
        "SELECT buy_sell_id, amount, add_date, pay_code, info FROM online_payment WHERE shop_id = ? ORDER BY id DESC",
        call.account().shop.id);
    Json list = Json::array();
    while (rows.step()) {
        // A NULL column is sent as JSON null, so the app can tell it from an empty text.
        const auto nullable = [&](int column) { return rows.isNull(column) ? Json(nullptr) : Json(rows.text(column)); };
        list.push_back({{"buy_sell_id", std::to_string(rows.integer(0))},
                        {"amount", rows.text(1)},
                        {"add_date", rows.text(2)},
                        {"pay_code", nullable(3)},
                        {"info", nullable(4)}});
    }
    return ActionReply::json(list);
}

std::int64_t OnlineShopActions::addComment(std::int64_t shopId, const Comment& comment)
{
    context_.db.run("INSERT INTO online_comment(shop_id, product_id, status, name, title, comment, add_date) "
                    "VALUES(?, ?, ?, ?, ?, ?, ?)",
                    shopId, comment.productId, comment.status, comment.name, comment.title, comment.comment,
                    context_.accounts.now());
    // Must follow the insert at once, since another insert on the connection would change the
    // value.
    return context_.db.lastInsertId();
}

ActionReply OnlineShopActions::page(const std::string& publicId)
{
    // An empty id matches no row, so shops without one have no page.
    Statement row = context_.db.query(
        "SELECT shop_id, body FROM online_shop_document WHERE kind = ? AND lower(public_id) = lower(?) AND public_id <> ''",
        kSettings, publicId);
    // Parsing is told not to throw: a body that can't be read gives a discarded value, a missing
    // row gives null, and as neither is an object both end in the 404 page.
    const Json settings = row.step() ? Json::parse(row.text(1), nullptr, false) : Json();
    if (!settings.is_object())
        return ActionReply::html(HtmlText::page("فروشگاه یافت نشد", "<p>فروشگاهی با این شناسه وجود ندارد.</p>\n"), 404);
    const auto value = [&settings](const char* key) { return SyncedRow::text(settings, key); };
    std::string body;
    // The text comes from the shop's settings, so it is escaped before it joins the markup; an
    // empty one leaves out the paragraph.
    if (!value("info").empty())
        body += "<p>" + HtmlText::escape(value("info")) + "</p>\n";
    std::string contacts;
    for (const auto& [key, label] : {std::pair{"phone", "تلفن"}, {"mobile", "موبایل"}, {"address", "آدرس"}, {"site", "وبسایت"}}) {
        if (!value(key).empty())
            contacts += std::string("<li>") + label + ": " + HtmlText::escape(value(key)) + "</li>\n";
    }
    if (!contacts.empty())
        body += "<ul>\n" + contacts + "</ul>\n";
    std::string amazing;
    // The statement still stands on the row found above, so column 0 gives the shop whose product
    // names are looked up.
    for (const std::string& name : SyncedRow::itemNames(context_.sync, row.integer(0), value("shegeft_angiz")))
        amazing += "<li>" + HtmlText::escape(name) + "</li>\n";
    if (!amazing.empty())
        body += "<h2>کالاهای شگفت انگیز</h2>\n<ul>\n" + amazing + "</ul>\n";
    return ActionReply::html(HtmlText::page(value("name").empty() ? "فروشگاه" : value("name"), body));
}

void OnlineShopActions::addSale(std::int64_t shopId, const Sale& sale)
{
    // payCode and info may be absent; their columns, unlike amount, allow NULL.
    context_.db.run("INSERT INTO online_payment(shop_id, buy_sell_id, amount, pay_code, info, add_date) VALUES(?, ?, ?, ?, ?, ?)",
                    shopId, sale.buySellId, sale.amount, sale.payCode, sale.info, context_.accounts.now());
}

} // namespace refserver
