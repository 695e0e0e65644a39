/*
 * Serves the actions of the SMS panel: reading and saving templates, sending a text, listing sent
 * texts and looking one up. Templates live in drafts_, credit and sent texts in outbox_, and both
 * share the context's database. A text can be sent only after its template was saved and approved;
 * send() then composes it, prices it in parts and records it. In demo mode templates are approved
 * as they are saved, texts count as delivered at once, and shops start with credit.
 */
#include "SmsPanel.h"

#include <algorithm>
#include <limits>

#include "Utf8.h"
#include "VerificationCodes.h"
#include "WholeNumber.h"

namespace refserver {

// Without demo mode a shop starts at 0, and as a text costs at least one part, it can send nothing
// until a credit is set for it.
SmsPanel::SmsPanel(ServerContext& context, InvoiceLinks& invoices)
    : context_(context)
    , invoices_(invoices)
    , drafts_(context.db)
    , outbox_(context.db, context.config.smsDemo ? demoCredit : 0)
{
}

// The handlers capture `this`, so the panel must outlive the calls the router makes. Actions that
// only read are marked Db::Reader; the two that write leave the mark out.
void SmsPanel::addTo(ActionRouter& router)
{
    using Db = ActionRouter::Db;
    router.withRight(path, "username", "sms",
                     {
                         {"get_sms_panel_draft", [this](const ActionCall& call) { return getDrafts(call); }, Db::Reader},
                         {"set_sms_panel_draft", [this](const ActionCall& call) { return setDrafts(call); }},
                         // The credit is checked and charged under one writer's lease.
                         {"send_sms", [this](const ActionCall& call) { return send(call); }},
                         {"sms_list", [this](const ActionCall& call) { return list(call); }, Db::Reader},
                         {"check_sms", [this](const ActionCall& call) { return check(call); }, Db::Reader},
                     });
}

ActionReply SmsPanel::getDrafts(const ActionCall& call)
{
    Json reply = {{"sell_body", SmsDrafts::body("sell")},
                  {"recive_body", SmsDrafts::body("recive")},
                  {"debt_body", SmsDrafts::body("debt")},
                  {"max_lenght", SmsDrafts::maxLength}};
    // A kind never saved is left out of the reply, while its fixed middle is still given above.
    for (const std::string& kind : SmsDrafts::kinds()) {
        const std::optional<SmsDrafts::Draft> draft = drafts_.find(call.account().shop.id, kind);
        if (!draft)
            continue;
        Json saved = {{"header", draft->header},
                      {"footer", draft->footer},
                      {"is_valid", draft->isValid},
                      {"message", draft->message}};
        // Only the options a kind has are sent: "sell" gets both, "recive" the debt alone, and
        // "debt" neither, matching the fields setDrafts() reads.
        if (kind != "debt")
            saved["attach_debt"] = draft->attachDebt ? "1" : "0";
        if (kind == "sell")
            saved["attach_link"] = draft->attachLink ? "1" : "0";
        reply[kind] = saved;
    }
    return ActionReply::json(reply);
}

ActionReply SmsPanel::setDrafts(const ActionCall& call)
{
    const Caller& caller = call.account();
    if (!caller.shop.mobileValid)
        return ActionReply::text("phone_number_not_verified");
    // Outside demo mode each save puts all three kinds back to waiting, even one approved before,
    // and send() refuses them until the next approval.
    const std::string approval = context_.config.smsDemo ? "1" : "0";
    // A null field name means the kind has no such option, which is then stored as false. The
    // message stays empty, so a save also drops the reason of an earlier refusal.
    const auto draft = [&](const std::string& kind, const char* debtField, const char* linkField) {
        return SmsDrafts::Draft{.header = call.field(kind + "_header"),
                                .footer = call.field(kind + "_footer"),
                                .attachDebt = debtField && call.field(debtField) == "1",
                                .attachLink = linkField && call.field(linkField) == "1",
                                .isValid = approval};
    };
    const std::pair<std::string, SmsDrafts::Draft> drafts[] = {
        {"sell", draft("sell", "debt_in_sell", "attach_link")},
        {"recive", draft("recive", "debt_in_recive", nullptr)},
        {"debt", draft("debt", nullptr, nullptr)},
    };
    // All three are checked before the first is saved, so a text that is too long leaves the
    // stored templates untouched. The length is in characters, not bytes.
    for (const auto& [kind, saved] : drafts)
        if (Utf8::length(saved.header) > SmsDrafts::maxLength || Utf8::length(saved.footer) > SmsDrafts::maxLength)
            return ActionReply::json({{"result", "error"},
                                      {"message", "ابتدا و انتهای هر پیامک حداکثر " + std::to_string(SmsDrafts::maxLength)
                                                      + " حرف میتواند باشد."}});
    for (const auto& [kind, saved] : drafts)
        drafts_.save(caller.shop.id, kind, saved);
    return ActionReply::json({{"result", "successful"}, {"message", ""}});
}

// Each check returns before anything is written, so a refused text costs nothing. The order
// decides which answer the app gets: with both too little credit and a bad number, it is
// "no_credit".
ActionReply SmsPanel::send(const ActionCall& call)
{
    const std::string kind = call.field("key");
    const std::vector<std::string>& kinds = SmsDrafts::kinds();
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        return ActionReply::text("error");
    const std::int64_t shopId = call.account().shop.id;
    const std::optional<SmsDrafts::Draft> draft = drafts_.find(shopId, kind);
    if (!draft)
        return ActionReply::text("draft_not_init");
    if (draft->isValid != "1")
        return ActionReply::text("draft_not_valid");

    // A debt text belongs to no document, so a doc_id sent along with it is dropped.
    const std::string docId = kind == "debt" ? std::string() : call.field("doc_id");
    // Only a "sell" text can carry an invoice link. When doc_id is not a whole number the link
    // stays empty and compose() leaves its line out, but the text is still sent.
    const std::optional<std::int64_t> invoiceId = kind == "sell" ? WholeNumber::parse(docId) : std::nullopt;
    const std::string link = draft->attachLink && invoiceId ? invoices_.linkTo(call.serverBase, shopId, *invoiceId) : "";
    const std::string text = SmsDrafts::compose(kind, *draft, call.field("price"), call.field("debt"), link);
    // Priced on the finished text, header, footer and attachments included: 80 characters are 2
    // parts, so a credit of 1 is refused.
    const std::int64_t parts = SmsOutbox::partsOf(text);
    if (outbox_.credit(shopId) < parts)
        return ActionReply::text("no_credit");
    const std::string mobile = call.field("mobile");
    if (!VerificationCodes::isMobileNumber(mobile))
        return ActionReply::json({{"message", "شماره موبایل شخص معتبر نیست: شماره موبایل ۱۱ رقم است و با ۰۹ شروع میشود."}});

    // Taken once, so that the sending time, the demo delivery time and the line in the demo file
    // agree.
    const std::int64_t now = context_.clock.now();
    const bool demo = context_.config.smsDemo;
    // Charges the credit as well as keeping the text. A person_id that is not a whole number is
    // stored as 0 and does not stop the sending.
    outbox_.record(shopId, {.mobile = mobile,
                            .personId = WholeNumber::parse(call.field("person_id")).value_or(0),
                            .kind = kind,
                            .docId = docId,
                            .text = text,
                            .parts = parts,
                            .sent = now,
                            .delivery = demo ? SmsOutbox::Delivery::Delivered : SmsOutbox::Delivery::Pending,
                            .delivered = demo ? now : 0});
    // Does nothing when the demo file is off. A failed append is only logged, so the text stays
    // recorded and charged.
    context_.smsDemo.append(ServerClock::localText(now), mobile, text);
    return ActionReply::json({{"message", ""}});
}

ActionReply SmsPanel::list(const ActionCall& call)
{
    // Parts count from 0: part 2 skips 2 * listPart entries and gives the next listPart.
    const std::optional<std::int64_t> part = WholeNumber::parse(call.field("part"));
    if (!part)
        return ActionReply::text("error");
    const std::int64_t shopId = call.account().shop.id;
    // The bound below keeps the product of part and listPart within 64 bits; beyond it the list
    // stays empty and no query is run.
    Json entries = Json::array();
    // A part far past the end is as empty as the next one.
    if (*part < std::numeric_limits<std::int64_t>::max() / listPart)
        for (const SmsOutbox::Entry& entry : outbox_.newest(shopId, *part * listPart, listPart))
            entries.push_back({{"messageId", entry.id},
                               {"mobile", entry.mobile},
                               {"person_id", entry.personId},
                               {"sendDateTime", entry.sent},
                               {"draft_key", entry.kind}});
    // The credit is sent even when the part holds no entries.
    return ActionReply::json({{"remining_sms", outbox_.credit(shopId)}, {"array", entries}});
}

ActionReply SmsPanel::check(const ActionCall& call)
{
    const std::optional<std::int64_t> id = WholeNumber::parse(call.field("messageId"));
    // Looked up within the caller's shop, so an unreadable id, an unknown one and one of another
    // shop all get the same "error".
    const std::optional<SmsOutbox::Entry> entry = id ? outbox_.find(call.account().shop.id, *id) : std::nullopt;
    if (!entry)
        return ActionReply::text("error");
    // deliveryDateTime is 0 until the text is delivered, and the cost is in parts, the unit of the
    // credit.
    return ActionReply::json({{"messageText", entry->text},
                              {"sendDateTime", entry->sent},
                              {"deliveryDateTime", entry->delivered},
                              {"deliveryState", SmsOutbox::deliveryText(entry->delivery)},
                              {"cost", entry->parts}});
}

} // namespace refserver
