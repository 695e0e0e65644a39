/*
 * Keeps each shop's message credit and the log of its texts in two tables. record() is where they
 * meet: it lowers the credit by the parts of an entry and inserts the entry. Parts come from
 * partsOf(), which the caller uses beforehand to fill the entry and to compare with credit().
 * Delivery is a later update of the same row through setDelivery().
 */
#include "SmsOutbox.h"

#include "Utf8.h"

namespace refserver {

namespace {

// readEntry() reads these by position, so the order here and the indexes there must change
// together.
constexpr const char* kColumns = "id, mobile, person_id, kind, doc_id, text, parts, sent, delivery, delivered";

SmsOutbox::Entry readEntry(const Statement& row)
{
    return {.id = row.integer(0),
            .mobile = row.text(1),
            .personId = row.integer(2),
            .kind = row.text(3),
            .docId = row.text(4),
            .text = row.text(5),
            .parts = row.integer(6),
            .sent = row.integer(7),
            .delivery = SmsOutbox::Delivery(row.integer(8)),
            .delivered = row.integer(9)};
}

} // namespace

std::int64_t SmsOutbox::partsOf(const std::string& text)
{
    const auto length = std::int64_t(Utf8::length(text));
    // Rounds up: 70 characters are 1 part, 71 give (71 + 66) / 67 = 2, 134 still 2, and 135 make
    // 3. An empty text counts as 1.
    return length <= std::int64_t(singlePart) ? 1 : (length + std::int64_t(eachPart) - 1) / std::int64_t(eachPart);
}

std::string SmsOutbox::deliveryText(Delivery delivery)
{
    switch (delivery) {
    case Delivery::Delivered: return "رسیده به گوشی";
    case Delivery::Failed: return "نرسیده به گوشی";
    case Delivery::Pending: break;
    }
    // Reached for Pending and also for a stored number outside the enum, since readEntry() casts
    // without checking.
    return "در انتظار تحویل";
}

SmsOutbox::SmsOutbox(ServerDb& db, std::int64_t startingCredit)
    : db_(db)
    , startingCredit_(startingCredit)
{
    db_.exec(R"(
CREATE TABLE IF NOT EXISTS sms_credit(
  shop_id INTEGER PRIMARY KEY,
  credit INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sms_outbox(
  id INTEGER PRIMARY KEY,
  shop_id INTEGER NOT NULL,
  mobile TEXT NOT NULL,
  person_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  doc_id TEXT NOT NULL,
  text TEXT NOT NULL,
  parts INTEGER NOT NULL,
  sent INTEGER NOT NULL,
  delivery INTEGER NOT NULL,
  delivered INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sms_outbox_shop ON sms_outbox(shop_id, id);
)");
}

// A shop gets its row with the first setCredit(); until then the starting credit is answered, so a
// changed starting credit shows only for shops without a row.
std::int64_t SmsOutbox::credit(std::int64_t shopId)
{
    Statement row = db_.query("SELECT credit FROM sms_credit WHERE shop_id = ?", shopId);
    return row.step() ? row.integer(0) : startingCredit_;
}

void SmsOutbox::setCredit(std::int64_t shopId, std::int64_t credit)
{
    db_.run("INSERT INTO sms_credit(shop_id, credit) VALUES(?, ?) ON CONFLICT(shop_id) DO UPDATE SET credit = excluded.credit", shopId, credit);
}

std::int64_t SmsOutbox::record(std::int64_t shopId, const Entry& entry)
{
    // No check for enough credit here: the balance would go below zero, so the caller compares
    // first. The charge and the insert are separate statements and belong in one write
    // transaction.
    setCredit(shopId, credit(shopId) - entry.parts);
    db_.run("INSERT INTO sms_outbox(shop_id, mobile, person_id, kind, doc_id, text, parts, sent, delivery, delivered) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            shopId, entry.mobile, entry.personId, entry.kind, entry.docId, entry.text, entry.parts, entry.sent,
            int(entry.delivery), entry.delivered);
    // Must follow the insert into sms_outbox directly, as it names the row inserted last. The id
    // in the entry passed in is ignored.
    return db_.lastInsertId();
}

// Ids grow with each insert, so descending id means newest first, and the index on (shop_id, id)
// serves that order.
std::vector<SmsOutbox::Entry> SmsOutbox::newest(std::int64_t shopId, std::int64_t offset, std::int64_t size)
{
    Statement rows = db_.query(std::string("SELECT ") + kColumns
                                   + " FROM sms_outbox WHERE shop_id = ? ORDER BY id DESC LIMIT ? OFFSET ?",
                               shopId, size, offset);
    std::vector<Entry> entries;
    while (rows.step())
        entries.push_back(readEntry(rows));
    return entries;
}

// The shop is part of the condition, so an id of another shop is answered like an unknown one.
std::optional<SmsOutbox::Entry> SmsOutbox::find(std::int64_t shopId, std::int64_t id)
{
    Statement row = db_.query(std::string("SELECT ") + kColumns + " FROM sms_outbox WHERE shop_id = ? AND id = ?", shopId, id);
    return row.step() ? std::optional(readEntry(row)) : std::nullopt;
}

bool SmsOutbox::setDelivery(std::int64_t id, Delivery delivery, std::int64_t at)
{
    // The time is stored only for Delivered; any other state puts it back to 0.
    db_.run("UPDATE sms_outbox SET delivery = ?, delivered = ? WHERE id = ?", int(delivery),
            delivery == Delivery::Delivered ? at : 0, id);
    return db_.changes() > 0;
}

} // namespace refserver
