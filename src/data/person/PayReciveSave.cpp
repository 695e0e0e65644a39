/*
 * Checks payment documents and writes them, as drafts or as live documents. The right is tested
 * before any write, and insert and update then test the fields. A draft is stored alone, without
 * recomputing anything. A live insert commits the document first and recomputes both persons and
 * the linked Buy_Sell afterwards, telling the end through a future, while a live update does all
 * of this inside its transaction before it returns.
 */
#include "data/person/PayReciveSave.h"

#include <QCoreApplication>
#include <QPromise>

#include <memory>
#include <optional>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/WholeSave.h"
#include "data/draft/Pay_Recive_Draft.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Person.h"
#include "data/person/RowRight.h"

namespace {

// The rights first, as the page shows its denied state before any field is typed.
std::optional<SaveResult> firstRefusal(const Pay_Recive_i& payment, const PayReciveSaveOptions& options, qint64 id)
{
    if (PayReciveSave::denied(id, options))
        return SaveResult::refused();
    if (const QString text = PayReciveSave::refusal(payment); !text.isEmpty())
        return SaveResult::invalid(text);
    return std::nullopt;
}

const ColumnList<Pay_Recive_i>& columnsOf(const PayReciveSaveOptions& options)
{
    return options.draft ? Pay_Recive_Draft::columns() : Pay_Recive::columns();
}

// payment.ID must be set by now, as it goes into the identifier column of the draft or the live
// table. The logged-in user is entered both as the one who inserted the row and as the one who
// last updated it.
KeyValues newRow(const Pay_Recive_i& payment, const PayReciveSaveOptions& options)
{
    const QString user = Login::getLoginUserName();
    return columnsOf(options).values(payment, {options.draft ? Pay_Recive_Draft::ID : Pay_Recive::ID,
                                               Pay_Recive::PAYER_ID, Pay_Recive::RECEIVER_ID,
                                               Pay_Recive::FUND_ACC_ID, Pay_Recive::AMOUNT, Pay_Recive::METHOD,
                                               Pay_Recive::BUY_SELL_ID, Tables::INFO, Tables::DATE_TIME})
        << KeyValue{Tables::INSERT_BY_USER, user} << KeyValue{Tables::UPDATE_BY_USER, user}
        << KeyValue{Pay_Recive::IS_MARKETER, QStringLiteral("0")};
}

// Sequentially, as the page waits for all of them before it confirms the document.
QFuture<void> recomputeAfterInsert(const Pay_Recive_i& payment)
{
    // Shared by the callbacks below, which run after this function has returned; the last of them
    // finishes it.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QObject* const context = QCoreApplication::instance();
    // With the application object as context the callbacks run in its thread. Payer, receiver and
    // Buy_Sell follow one another, each started only when the one before has ended.
    Person::update_by_thread(payment.PAYER_ID, {.deep_update = false}).then(context, [promise, payment, context](bool) {
        Person::update_by_thread(payment.RECEIVER_ID, {.deep_update = false}).then(context, [promise, payment](bool) {
            Buy_Sell::update(payment.BUY_SELL_ID);
            promise->finish();
        });
    });
    return promise->future();
}

// For results with nothing left to recompute: the future is finished already, so the caller can
// wait on it as on any other.
PayReciveSaved ready(const SaveResult& result)
{
    return {result, QtFuture::makeReadyFuture()};
}

} // namespace

// The right's name is put together from two choices: identifier 0 with a payment asks for
// "add_pay", identifier 7 without it for "edit_recive". A stored draft is judged by its own row in
// the draft table, everything else through Access.
bool PayReciveSave::denied(qint64 id, const PayReciveSaveOptions& options)
{
    const QString right = (id > 0 ? QStringLiteral("edit_") : QStringLiteral("add_"))
        + (options.payment ? QStringLiteral("pay") : QStringLiteral("recive"));
    if (options.draft && id > 0)
        return RowRight::denied(right, Pay_Recive_Draft::TABLE, id);
    return Access::isDeny(right, id);
}

// The order decides the message: 0 and 0 are reported as equal sides, not as a missing person.
// Sides -1 and 5 pass, as do 3 and 5, while -1 and -2 do not. After an empty answer at least one
// side is a person with an identifier of 1 or more, and the amount is above 0.
QString PayReciveSave::refusal(const Pay_Recive_i& payment)
{
    const qint64 payer = payment.PAYER_ID;
    const qint64 receiver = payment.RECEIVER_ID;
    if (payer == receiver)
        return QStringLiteral("پرداخت کننده و دریافت کننده نمیتواند یکسان باشد.");
    // A side left at nobody would carry a fund but move no money in it.
    if (payer == 0 || receiver == 0 || (payer < 0 && receiver < 0))
        return QStringLiteral("شخص انتخاب نشده است.");
    // A negative amount would be mirrored with the wrong sign once edited.
    if (payment.AMOUNT <= 0)
        return QStringLiteral("مبلغ وارد نشده است");
    return {};
}

PayReciveSaved PayReciveSave::insert(const Pay_Recive_i& payment, const PayReciveSaveOptions& options)
{
    // Asked with 0, so the "add_" right applies whatever identifier the payment carries; that
    // identifier is replaced below.
    if (const std::optional<SaveResult> refusedBy = firstRefusal(payment, options, 0))
        return ready(*refusedBy);
    Pay_Recive_i written = payment;
    written.ID = DB::generateRandomNumber(Pay_Recive::TABLE);
    // Between two persons no money moves in a fund of the business.
    if (written.PAYER_ID >= 1 && written.RECEIVER_ID >= 1)
        written.FUND_ACC_ID = 0;
    if (written.ID == 0)
        return ready(SaveResult::failed());
    if (options.draft) {
        // A local line: never sent, so it starts no sync.
        if (DB::insert(Pay_Recive_Draft::TABLE, newRow(written, options), false) == 0)
            return ready(SaveResult::failed());
        return ready(SaveResult::saved(written.ID));
    }
    DBTransaction transaction;
    const bool inserted = DB::insert(Pay_Recive::TABLE, newRow(written, options), true) != 0;
    if (inserted)
        Pay_Recive::update(written.ID);
    // The commit is tried only when the insert succeeded, so the row and the work of
    // Pay_Recive::update are stored together.
    if (!inserted || !transaction.commit())
        return ready(SaveResult::failed());
    // Started after the commit: the document is already stored while the totals are still being
    // computed, and the caller learns of their end from the future.
    return {SaveResult::saved(written.ID), recomputeAfterInsert(written)};
}

SaveResult PayReciveSave::update(const Pay_Recive_i& payment, const PayReciveSaveOptions& options)
{
    if (const std::optional<SaveResult> refusedBy = firstRefusal(payment, options, payment.ID))
        return *refusedBy;
    // Payer, receiver and BUY_SELL_ID are not written, yet the calls below use them to choose what
    // is recomputed, so `payment` has to carry the stored ones.
    const KeyValues values = columnsOf(options).values(
        payment, {Pay_Recive::FUND_ACC_ID, Pay_Recive::AMOUNT, Pay_Recive::METHOD, Tables::INFO, Tables::DATE_TIME});
    if (options.draft) {
        if (!DB::update(Pay_Recive_Draft::TABLE, values, {{Pay_Recive_Draft::ID, payment.ID}}, false))
            return SaveResult::failed();
        return SaveResult::saved(payment.ID);
    }
    // The document, its mirror and every total that depends on them, together.
    DBTransaction transaction;
    const bool updated = DB::update(Pay_Recive::TABLE, values, {{Pay_Recive::ID, payment.ID}}, true);
    // The calls receive identifiers only, so the row must hold the new amount before they run.
    if (updated) {
        Pay_Recive::update(payment.ID);
        Buy_Sell::update(payment.BUY_SELL_ID);
        Person::update(payment.PAYER_ID);
        Person::update(payment.RECEIVER_ID);
    }
    if (!updated || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(payment.ID);
}

SaveResult PayReciveSave::remove(qint64 id)
{
    // The direction comes from the stored payer: with the business paying, "edit_pay" is asked
    // for, otherwise "edit_recive".
    if (denied(id, {.payment = Pay_Recive::getPayerId(id) == Pay_Recive::BUSINESS}))
        return SaveResult::refused();
    return WholeSave::run(id, [id] { Pay_Recive::remove(id); });
}
