/*
 * Composes a message from stored records and templates and lets the user edit it before sending.
 * Each entry gets a Message from forPerson(), adds its draft and figures, and passes it to open().
 * There one shared copy serves the check boxes: each sets a flag and has caculateText() write the
 * whole text again. The send button passes what the field then holds to sendTextBySMS_Share(),
 * where the phone decides between sharing at once and offering a choice.
 */
#include "kit/SendTextPopup.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "core/Common.h"
#include "data/DraftMessages.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/PopupBox.h"
#include "kit/Share.h"

namespace {

const QString kLine = QStringLiteral("\n");
constexpr int kInvoiceWidth = 600;

QString money(double value)
{
    return Formater::formater(value) + u' ' + G::currency();
}

QString labelled(const QString& label, const QString& value)
{
    return label + QStringLiteral(" : ") + value;
}

// The sign chooses the label and the amount is printed without it: 500 gives the first label with
// 500, -500 the second label with 500. Zero takes the first.
QString balanceLine(double balance)
{
    return balance >= 0 ? labelled(QStringLiteral("بدهی شما"), money(balance))
                        : labelled(QStringLiteral("طلب شما"), money(-balance));
}

// The greeting and the template on lines of their own; an empty part leaves nothing.
QString opening(const SendTextPopup::Message& message)
{
    if (message.greeting.isEmpty())
        return message.draft;
    return message.greeting + kLine + message.draft;
}

// The share sheet of this desktop: a new e-mail whose subject and body are the message.
// An empty message shares nothing: the user is told so instead.
void share(const QString& text)
{
    // Text of nothing but spaces or line breaks counts as empty; other text goes on untrimmed.
    if (text.trimmed().isEmpty()) {
        Common::showSnackBar(QStringLiteral("متنی برای ارسال وجود ندارد."), MyIcons::info(MyColors::text_always_white()));
        return;
    }
    Share::text(text, text);
}

QWidget* titleRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(MyPopup::titleBadge(MyIcons::share(MyColors::color_primary_dark(), 15), 12), 0, Qt::AlignVCenter);
    layout->addWidget(new MyText(QStringLiteral("ارسال پیام"), {.bold = true, .color = MyColors::text_always_white(), .size = 17}), 1);
    return row;
}

} // namespace

// Fills in only what depends on the party; the draft, date and amounts are left to the caller, and
// both attach flags start off.
SendTextPopup::Message SendTextPopup::forPerson(Kind kind, qint64 person)
{
    Message message{.kind = kind, .person = person};
    // The business itself and no party have neither a phone nor a balance.
    if (person <= 0)
        return message;
    message.phone = Person::getDefPhone(person);
    message.balance = Person::getDebitOnly(person);
    // A tracking-code message is made from its draft alone in caculateText(), so a greeting would
    // go unused there.
    if (kind != Kind::TrackingCode && DraftMessages::getInsertPersonName())
        message.greeting = Person::getName(person) + u' ' + DraftMessages::getExtensionName();
    return message;
}

// Builds the whole text from the message on each call and changes nothing in it, so switching a
// flag on and off again gives the earlier text back.
QString SendTextPopup::caculateText(const Message& message)
{
    QString text;
    switch (message.kind) {
    case Kind::Invoice:
        // The last line is what remains to be paid: an amount of 1000 with 300 paid gives 700, and
        // with 1200 paid it gives -200.
        text = opening(message) + kLine + labelled(QStringLiteral("زمان"), message.dateTime) + kLine
            + labelled(QStringLiteral("مبلغ خرید"), money(message.amount)) + kLine
            + labelled(QStringLiteral("پرداختی"), money(message.paid)) + kLine
            + labelled(QStringLiteral("مبلغ مانده از خرید"), money(Common::sum2(message.amount, -message.paid)));
        // lineList begins with a line break of its own, so the list stands after a blank line. The
        // break added at the end lets the balance line follow directly.
        if (message.attachList)
            text += kLine + message.lineList + kLine;
        // With the list attached the text already ends in a line break; without it one is added
        // here, so the balance starts on a new line either way.
        if (message.attachBalance)
            text += (message.attachList ? QString() : kLine) + balanceLine(message.balance);
        break;
    case Kind::Payment:
        text = opening(message) + kLine + labelled(QStringLiteral("زمان"), message.dateTime) + kLine
            + labelled(QStringLiteral("پرداختی"), money(message.amount));
        if (message.attachBalance)
            text += kLine + balanceLine(message.balance);
        break;
    case Kind::Balance:
        text = opening(message) + kLine + balanceLine(message.balance);
        break;
    case Kind::TrackingCode:
        // replace() works in place, so it runs on a copy of the draft. Each # in the draft becomes
        // the tracking code.
        text = QString(message.draft).replace(u'#', message.trackingCode);
        break;
    }
    // The conversion comes last, over the finished text, so the template, the names and the
    // tracking code go through it along with the figures.
    return DisplayPrefs::showFaNum() ? Common::enToFa(text) : text;
}

void SendTextPopup::buySellSendText(QWidget*, qint64 buySellId)
{
    const Buy_Sell_i invoice = Buy_Sell::getInstance(buySellId);
    // Real persons have ids above zero, the business is -1 and no party is 0, so the larger id is
    // the person: buyer 42 and seller -1 give 42. With -1 and 0 the result is 0, and the message
    // has no phone.
    Message message = forPerson(Kind::Invoice, std::max(invoice.BUYER_ID, invoice.SELLER_ID));
    message.draft = Buy_Sell::isBuy(buySellId) ? DraftMessages::getBuyDraft() : DraftMessages::getSellDraft();
    message.dateTime = invoice.DATE_TIME;
    message.amount = invoice.AMOUNT;
    // Exact sums: a plain double addition shows 0.1 + 0.2 as 0.30000000000000004.
    message.paid = Common::sum2(invoice.PAY, Cheque::getPassedChequeSumForBuySell(buySellId));
    // Read now although its switch starts off, because the dialog composes from the Message alone
    // and does not return to the invoice.
    message.lineList = kLine + QStringLiteral("کالا و خدمات") + QStringLiteral(" : ") + kLine
        + Buy_Sell::getBuyListAsText(buySellId);
    open(message);
}

void SendTextPopup::payReciveSendText(QWidget* page, qint64 payReciveId, qint64 personId)
{
    const Pay_Recive_i row = Pay_Recive::getInstance(payReciveId);
    // Two real persons and none chosen yet: ask which one, then call this method again with that
    // id. The id is above zero, so the second call skips this branch.
    if (personId == 0 && row.PAYER_ID > 0 && row.RECEIVER_ID > 0) {
        QList<BottomSheetStruct> choices;
        for (const qint64 person : {row.PAYER_ID, row.RECEIVER_ID}) {
            choices.append({.title = Person::getName(person),
                            .icon = MyIcons::person(MyColors::text_always_white(), 18),
                            .onTap = [page, payReciveId, person] {
                                // The list stays open after a tap, so it is taken away here before
                                // the message dialog opens.
                                if (MyNavi* navi = MyNavi::navi())
                                    navi->pop();
                                payReciveSendText(page, payReciveId, person);
                            }});
        }
        MyPopup::listAlert(choices, {.title = QStringLiteral("ارسال پیام به: ")});
        return;
    }
    // At most one side is a person here: payer -1 and receiver 7 give 7. If neither is, the
    // receiver's id of 0 or -1 goes on, and forPerson() returns no phone, greeting or balance.
    if (personId == 0)
        personId = row.PAYER_ID > 0 ? row.PAYER_ID : row.RECEIVER_ID;
    Message message = forPerson(Kind::Payment, personId);
    // The draft follows the person's side: what the payer gives is received by the business, hence
    // the receive draft, and the other way round for the receiver. An id that is neither side
    // leaves the draft empty.
    if (personId == row.PAYER_ID)
        message.draft = DraftMessages::getReciveDraft();
    else if (personId == row.RECEIVER_ID)
        message.draft = DraftMessages::getPayDraft();
    message.dateTime = row.DATE_TIME;
    message.amount = row.AMOUNT;
    open(message);
}

void SendTextPopup::debtSendText(QWidget*, qint64 personId)
{
    // This kind needs no switch for the balance: caculateText() always writes it.
    Message message = forPerson(Kind::Balance, personId);
    message.draft = DraftMessages::getDebitDraft();
    open(message);
}

void SendTextPopup::trackingCodeSendText(QWidget*, qint64 personId, const QString& trackingCode)
{
    Message message = forPerson(Kind::TrackingCode, personId);
    message.draft = DraftMessages::getTrackingCodeDraft();
    message.trackingCode = trackingCode;
    open(message);
}

// Builds the dialog and returns while it is still showing, so whatever its handlers need later
// must be captured by value or shared.
void SendTextPopup::open(const Message& composed)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr) {
        qWarning() << "SendTextPopup: no window to show the message in";
        return;
    }
    // The check boxes outlive this call and change the flags, so they share ownership of one copy
    // instead of pointing at the caller's local message.
    auto message = std::make_shared<Message>(composed);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(6);
    auto* field = new MyEditText(caculateText(*message), {.autoFocus = false,
                                                           .key = QStringLiteral("send_text"),
                                                           .labelText = QStringLiteral("متن ارسالی"),
                                                           .max_lenght = 0,
                                                           .max_line = 10,
                                                           .prefixIconData = MyIcons::textSnippet(MyColors::text_always_white()),
                                                           .textColor = MyColors::text_always_white()});
    layout->addWidget(field);

    // The member pointer tells which flag a box controls, so one helper serves both. The outer
    // lambda may capture by reference since it runs only inside open(); the box's handler runs
    // later and captures copies.
    const auto addSwitch = [&](const QString& caption, bool Message::*flag) {
        auto* box = new MyCheckBox(false,
                                         [message, field, flag](bool on) {
                                             (*message).*flag = on;
                                             // This replaces the whole field, including anything
                                             // the user has typed into it.
                                             field->setText(caculateText(*message));
                                         },
                                         {.title = caption,
                                          .color = MyColors::text_always_white(),
                                          .checkColor = MyColors::color_attention()});
        // The whole width of the dialog, so a caption wraps only when it must.
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        layout->addWidget(box);
    };
    if (message->kind == Kind::Invoice) {
        addSwitch(QStringLiteral("ضمیمه کردن لیست کالاها و خدمات"), &Message::attachList);
        addSwitch(QStringLiteral("ضمیمه کردن بدهی قبلی"), &Message::attachBalance);
        // At most 600 wide, and 48 less than the window when that is smaller: a window of 500
        // gives 452, one of 1000 gives 600.
        content->setMinimumWidth(std::min(kInvoiceWidth, navi->width() - 48));
    } else if (message->kind == Kind::Payment) {
        addSwitch(QStringLiteral("ضمیمه کردن بدهی کلی"), &Message::attachBalance);
    }

    auto* box = new PopupBox(titleRow(), content);
    // Turns null if the box is destroyed by another route, so the button's handler does not close
    // a box that is gone.
    const QPointer<PopupBox> guard(box);
    // Added after the box is made because its handler needs the guard; the layout still belongs to
    // the content, so the button lands below the switches.
    layout->addWidget(new MyBtn(
        [guard, field, phone = message->phone] {
            // Copied before closing, since the field lives inside the dialog and may go with it.
            const QString text = field->text();
            // The dialog closes first, so the choice of ways to send does not open on top of it.
            if (guard != nullptr && MyNavi::navi() != nullptr)
                MyNavi::navi()->closeDialog(guard);
            sendTextBySMS_Share(text, phone);
        },
        QStringLiteral("ارسال"), {.key = QStringLiteral("send_text_ok"), .type = 3}));
    navi->showDialog(box, {.dismissible = true});
}

QUrl SendTextPopup::smsLink(const QString& phone, const QString& text)
{
    // Encoding keeps characters such as & and # in the text from ending the body early. The five
    // listed marks stay as they are, and the phone keeps its leading plus: "+15" with "a b" gives
    // sms:+15?body=a%20b.
    const QByteArray body = QUrl::toPercentEncoding(text, "!*'()");
    return QUrl::fromEncoded("sms:" + QUrl::toPercentEncoding(phone, "+") + "?body=" + body, QUrl::StrictMode);
}

void SendTextPopup::sendTextBySMS_Share(const QString& text, const QString& phone)
{
    // A phone of only spaces counts as none.
    if (phone.trimmed().isEmpty()) {
        share(text);
        return;
    }
    // Choosing does not close the list: both ways can be used in turn.
    MyPopup::listAlert({{.title = QStringLiteral("اشتراک گذاری"),
                         .icon = MyIcons::share(MyColors::text_always_white(), 18),
                         .onTap = [text] { share(text); }},
                        {.title = QStringLiteral("پیامک"),
                         .icon = MyIcons::sms(MyColors::text_always_white(), 18),
                         .onTap = [text, phone] { QDesktopServices::openUrl(smsLink(phone, text)); }}},
                       {.title = QStringLiteral("ارسال پیام بصورت: ")});
}
