/*
 * Asks the server to send a code to the account's mobile number and sends back what the user
 * types. getMobileNumAddCode() starts the first request and each later resend; onCode() then
 * closes the page, offers another try, or shows the form and starts the countdown. When the last
 * cell is filled, the code goes out by itself and onChecked() closes the page or lets the user try
 * again. The form is built anew on each tick and each change of the text, while the one code field
 * is carried over from form to form.
 */
#include "pages/account/ActivityVerify.h"

#include <QTimer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPinField.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "net/AccountRequests.h"
#include "pages/account/AccountUi.h"

namespace {

constexpr int kCodeLength = 6;
constexpr int kCellSize = 52;
constexpr int kMaxWidth = 400;
constexpr int kPictureHeight = 150;
// remaining_ drops by one at each tick, so it counts seconds only while this is 1000.
constexpr int kTickMs = 1000;

bool isMobileNumber(const QString& mobile)
{
    // Only the national form passes: 09 and nine more characters. A number written with +98 or
    // without its leading zero is refused.
    return mobile.size() == 11 && mobile.startsWith(QStringLiteral("09"));
}

// The number the code goes to, on a white card.
QWidget* numberCard(MyText* number)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("verifyCard"));
    // The selector by object name keeps the background and the round corners on the card; without
    // it the text inside would inherit the rule.
    card->setStyleSheet(QStringLiteral("#verifyCard { background: %1; border-radius: 10px; }")
                            .arg(MyColors::bg_white().name()));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(number);
    return card;
}

} // namespace

ActivityVerify::ActivityVerify(QWidget* parent)
    : Activity(parent)
    , code_(keep(new MyPinField(kCodeLength, {.cellSize = kCellSize, .hidden = false})))
{
    AccountUi::ground(this);
    // Digits go left to right, as they are read.
    code_->setLayoutDirection(Qt::LeftToRight);
    connect(code_, &MyPinField::textChanged, this, [this] { draw(); });
    connect(code_, &MyPinField::completed, this, [this] { sendCodeToServer(); });
    refresh();
}

void ActivityVerify::mobileNumberIncorrect()
{
    MyPopup::mobileNumberIncorrect();
}

QString ActivityVerify::countdown() const
{
    // Seconds come before minutes: 125 seconds left gives 125 % 60 = 5 and 125 / 60 = 2, shown as
    // "05 : 02".
    return MyDate::checkZero(remaining_ % 60) + QStringLiteral(" : ") + MyDate::checkZero(remaining_ / 60);
}

bool ActivityVerify::denied() const
{
    return Login::isLogAsMarketer();
}

void ActivityVerify::load()
{
    getMobileNumAddCode();
}

QWidget* ActivityVerify::frame()
{
    // Tested before codeSent_, which stays true after the first code, so a resend that fails can
    // still bring up this view. The flag is cleared before refresh(), or the same view would be
    // drawn again.
    if (tryAgain_) {
        return Common::tryAgain(QStringLiteral("خطا در دریافت اطلاعات"), [this] {
            tryAgain_ = false;
            refresh();
        });
    }
    if (!codeSent_)
        return Common::loading_screen(S::reciving_data());
    QWidget* view = form();
    // Whoever hands the page the keyboard hands it to the code.
    view->setFocusProxy(code_);
    return view;
}

QWidget* ActivityVerify::form()
{
    QVBoxLayout* column = nullptr;
    QWidget* view = AccountUi::barOverColumn(new MyAppBar({.desc = QStringLiteral("تایید شماره موبایل"), .type = 1}),
                                                 kMaxWidth, column);
    column->addWidget(AccountUi::picture(QStringLiteral(":/images/sms.png"), kPictureHeight));
    column->addWidget(numberCard(new MyText(QStringLiteral("تایید شماره موبایل برای:  ") + Test::bold(mobile_),
                                            {.align = Qt::AlignHCenter})));
    column->addWidget(new MyText(QStringLiteral("لطفا کد دریافتی را در بخش زیر وارد کنید."), {.align = Qt::AlignHCenter}));
    column->addWidget(code_, 0, Qt::AlignHCenter);
    if (remaining_ >= 1) {
        column->addWidget(new MyText(QStringLiteral("ارسال دوباره کد بعد از ") + u'\n' + Test::bold(countdown()),
                                     {.align = Qt::AlignHCenter}));
    } else {
        column->addWidget(AccountUi::wideButton(QStringLiteral("ارسال دوباره"), MyIcons::refresh(), 200,
                                                [this] { getMobileNumAddCode(); }),
                          0, Qt::AlignHCenter);
    }
    return view;
}

void ActivityVerify::closeThen(const std::function<void()>& tell)
{
    // tell() runs after the page has been closed, so what is passed in must not use the page. The
    // callers here pass functions that capture nothing. Without a navigator only the message is
    // given.
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
    tell();
}

void ActivityVerify::initTryAgain()
{
    tryAgain_ = true;
}

void ActivityVerify::getMobileNumAddCode()
{
    AccountRequests::getMobileNumAddCode(this, [this](const HttpReply& reply) { onCode(reply); });
}

void ActivityVerify::onCode(const HttpReply& reply)
{
    if (reply.statusCode != 200) {
        AccountUi::closeWith(this, reply);
        return;
    }
    // A reply with status 200 can still carry a failure: an empty body or the bare word "error"
    // leads to the try-again view, and the page stays open.
    if (reply.body.isEmpty() || reply.body == "error") {
        initTryAgain();
        draw();
        return;
    }
    const QVariantMap json = AccountRequests::json(reply);
    mobile_ = Test::tString(json, QStringLiteral("mobile"));
    // A number that is already proven needs no code, so this is settled before the number's form
    // is checked and before a countdown starts.
    if (Test::tInt(json, QStringLiteral("mobile_valid")) == 1) {
        closeThen([] { MyPopup::message(S::error(), {.desc = QStringLiteral("شماره موبایل تایید شده است.")}); });
        return;
    }
    if (!isMobileNumber(mobile_)) {
        closeThen(&ActivityVerify::mobileNumberIncorrect);
        return;
    }
    remaining_ = int(Test::tInt(json, QStringLiteral("remaining")));
    const QString message = Test::tString(json, QStringLiteral("message"));
    // The server's message may also arrive as the text "null", which counts as no message.
    if (!message.isEmpty() && message != u"null")
        AccountUi::attention(message);
    codeSent_ = true;
    startTimer();
    draw();
}

void ActivityVerify::startTimer()
{
    // The timer is made once and reused for every resend. Starting it while it runs begins a full
    // interval again, so the first second of a new countdown is not cut short.
    if (timer_ == nullptr) {
        timer_ = new QTimer(this);
        timer_->setInterval(kTickMs);
        connect(timer_, &QTimer::timeout, this, [this] {
            // From 2, the first tick draws 1, the second draws 0 and with it the resend button,
            // and the third only stops the timer.
            if (remaining_ == 0) {
                timer_->stop();
                return;
            }
            --remaining_;
            draw();
        });
    }
    timer_->start();
}

void ActivityVerify::sendCodeToServer()
{
    const QString code = Common::faToEn(code_->text());
    // The wait cannot be cancelled by the user; onChecked() ends it.
    startWait(QStringLiteral("درحال ارسال اطلاعات"), {.canselable = false});
    AccountRequests::checkCode(mobile_, code, this, [this](const HttpReply& reply) { onChecked(reply); });
}

void ActivityVerify::onChecked(const HttpReply& reply)
{
    // Comes before the status is looked at, so that a refusal ends the wait as well.
    endWait();
    if (reply.statusCode != 200) {
        AccountUi::closeWith(this, reply);
        return;
    }
    if (reply.body == "error") {
        MyPopup::message(S::error(), {.desc = S::error()});
        draw();
        return;
    }
    const QVariantMap json = AccountRequests::json(reply);
    const QString result = Test::tString(json, QStringLiteral("result"));
    if (result == u"successful") {
        closeThen([] { AccountUi::attention(QStringLiteral("با موفقیت ثبت شد.")); });
        return;
    }
    // Only this result empties the cells for a new code. With any other unsuccessful result the
    // typed digits stay beside the message.
    if (result == u"error")
        code_->clear();
    const QString message = Test::tString(json, QStringLiteral("message"));
    AccountUi::attention(message.isEmpty() ? S::error() : message);
    draw();
}
