/*
 * Sends the shop's SMS texts and reports the outcome. Each sender passes start(), which checks the
 * right and raises the wait box, then gathers a Send; send() waits for the fresh balance and posts
 * the form, and showReply() takes the box down and picks one dialog. A reply is first compared
 * with the server's refusal words and only then read as JSON.
 */
#include "pages/sms/SmsPanel.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include "core/Common.h"
#include "core/S.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "net/ServerActions.h"

namespace {

const QString kRefused = QStringLiteral("خطا در ارسال پیامک");
const QString kTryLater = QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.");

QString amountText(double amount)
{
    return Formater::formater(amount) + u' ' + G::currency();
}

void refused(const QString& text)
{
    MyPopup::message(kRefused, {.desc = text, .title_icon = MyIcons::sms(Qt::black)});
}

} // namespace

bool SmsPanel::start(QWidget* context)
{
    // The right is checked before the wait box goes up, so a false return leaves nothing to
    // dismiss.
    if (!Access::isSMS())
        return false;
    Common::wait(context, QStringLiteral("درحال ارسال اطلاعات"), {.canselable = false});
    return true;
}

void SmsPanel::sendSellSms(QWidget* context, qint64 buySellId)
{
    if (!start(context))
        return;
    const Buy_Sell_i invoice = Buy_Sell::getUpToDate(buySellId);
    // The larger of the two ids is taken as the person: buyer 42 and seller 0 give 42, whichever
    // side the person stands on.
    send({.key = QStringLiteral("sell"),
          .personId = std::max(invoice.BUYER_ID, invoice.SELLER_ID),
          .docId = buySellId,
          .price = invoice.AMOUNT});
}

void SmsPanel::sendReciveSms(QWidget* context, qint64 payReciveId)
{
    if (!start(context))
        return;
    const Pay_Recive_i document = Pay_Recive::getInstance(payReciveId);
    send({.key = QStringLiteral("recive"),
          .personId = std::max(document.PAYER_ID, document.RECEIVER_ID),
          .docId = payReciveId,
          .price = document.AMOUNT});
}

void SmsPanel::sendDebtSms(QWidget* context, qint64 personId)
{
    if (!start(context))
        return;
    // docId and price stay unset: the form then has no doc_id field at all, but still carries an
    // empty price.
    send({.key = QStringLiteral("debt"), .personId = personId});
}

void SmsPanel::send(const Send& send)
{
    // The balance sent is the one after the person's totals are recomputed; the sender's
    // page may close meanwhile, the reply is still shown.
    Person::debitUpToDate(send.personId).then(qApp, [send](double debt) {
        // The lambda holds its own copy of send, because the caller's temporary may be gone by the
        // time the balance arrives.
        FormFields fields;
        fields.set(QStringLiteral("key"), send.key);
        fields.set(QStringLiteral("person_id"), QString::number(send.personId));
        // Spaces in the stored number are dropped, so "12 34" goes out as "1234".
        fields.set(QStringLiteral("mobile"), Person::getDefPhone(send.personId).remove(u' '));
        if (send.docId)
            fields.set(QStringLiteral("doc_id"), QString::number(*send.docId));
        fields.set(QStringLiteral("debt"), amountText(debt));
        fields.set(QStringLiteral("price"), send.price ? amountText(*send.price) : QString());
        ServerActions::send_sms(fields, nullptr, [](const HttpReply& reply) { showReply(reply); });
    });
}

void SmsPanel::showReply(const HttpReply& reply)
{
    // The wait box from start() is closed before any branch, so no path leaves it standing over
    // its dialog.
    Common::dismissWait();
    if (reply.statusCode != 200) {
        Common::handel_connection_error(reply);
        return;
    }
    // Refusals are bare words, not JSON. Parsed first, each would end in the general try-later
    // dialog and lose its own text.
    if (!isResultValid(QString::fromUtf8(reply.body)))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    // A reply the server should never give is no success.
    if (!document.isObject()) {
        refused(kTryLater);
        return;
    }
    const QString message = document.object().value(QStringLiteral("message")).toVariant().toString();
    // An object without a message means success and gets the standard text; a message from the
    // server is shown as it came.
    if (message.isEmpty()) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("پیامک با موفقیت ارسال شد."),
                                          .title_icon = MyIcons::sms(Qt::black)});
        return;
    }
    MyPopup::message(S::attention(), {.desc = message});
}

bool SmsPanel::isResultValid(const QString& reply)
{
    if (reply == u"error") {
        refused(kTryLater);
        return false;
    }
    if (reply == u"draft_not_valid") {
        refused(QStringLiteral("قالب پیامک تایید نشده است. لطفا قالب پیامک را بررسی نمایید."));
        return false;
    }
    if (reply == u"draft_not_init") {
        // The one refusal the user can settle at once: the yes button opens the drafts page
        // through its role in the page table.
        MyPopup::dialogAlert(kRefused, {.desc = QStringLiteral("قالب پیامک ثبت نشده است. لطفا برای ثبت قالب پیامک اقدام کنید."),
                                        .title_icon = MyIcons::sms(Qt::black),
                                        .yes = QStringLiteral("ثبت قالب پیامک"),
                                        .yes_work = [] { Common::openActivity(MyNavi::knownPages().smsDrafts()); }});
        return false;
    }
    if (reply == u"no_credit") {
        refused(QStringLiteral("اعتبار پیامک شما به اتمام رسیده است. لطفا برای شارژ آن اقدام نمایید."));
        return false;
    }
    return true;
}
