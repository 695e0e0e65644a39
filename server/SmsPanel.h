#pragma once

#include <cstdint>
#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "InvoiceLinks.h"
#include "ServerContext.h"
#include "SmsDrafts.h"
#include "SmsOutbox.h"

namespace refserver {

// sms.php, simulated: the shop's templates with their review, texts composed from them and
// charged to the shop's credit, and the list of what was sent with its delivery. No gateway:
// each text goes to the shop's outbox (and with --sms-demo to the demo's file). For the owner
// and staff members with the `sms` right.
class SmsPanel {
public:
    static inline const std::string path = "/app/velmora/sms.php";
    // Entries of one part of "sms_list".
    static constexpr std::int64_t listPart = 20;
    // What a new shop may send under --sms-demo.
    static constexpr std::int64_t demoCredit = 100;

    SmsPanel(ServerContext& context, InvoiceLinks& invoices);
    void addTo(ActionRouter& router);

    SmsDrafts& drafts() { return drafts_; }
    SmsOutbox& outbox() { return outbox_; }

private:
    ActionReply getDrafts(const ActionCall& call);
    ActionReply setDrafts(const ActionCall& call);
    ActionReply send(const ActionCall& call);
    ActionReply list(const ActionCall& call);
    ActionReply check(const ActionCall& call);

    ServerContext& context_;
    InvoiceLinks& invoices_;
    SmsDrafts drafts_;
    SmsOutbox outbox_;
};

} // namespace refserver
