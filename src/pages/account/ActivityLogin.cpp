/*
 * Logs an account in by user name and password, or finds accounts by mobile number first. The
 * plain way runs from login() through the connection check to signIn(), and onSignIn() hands an
 * accepted account to ownerLogin() or staffLogin(). The mobile way sends a code, has it checked
 * and picks an account, then useAccount() fills the two fields and calls login(), so both ways end
 * in the same request. Each wait started here is ended first thing in the reply's handler.
 */
#include "pages/account/ActivityLogin.h"

#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/sync/Sync.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "net/AccountRequests.h"
#include "pages/account/AccountUi.h"
#include "pages/account/LoginSteps.h"

namespace {

constexpr int kMaxWidth = 400;
constexpr int kPictureHeight = 160;
constexpr int kButtonWidth = 220;
const QString kSending = QStringLiteral("درحال ارسال اطلاعات");

// An account the server has accepted: as typed, and as the server gave it.
struct Accepted {
    QString userName;
    QString password;
    QString shopCode;
    QString storeName;
    QString token;
};

void storeLoginState(const Accepted& account)
{
    Login::setLoginUserName(account.userName);
    Login::setLoginPassword(account.password);
    Login::setShopCode(account.shopCode);
    Login::setStoreName(account.storeName);
    Login::setToken(account.token);
}

void addToAccounts(const Accepted& account, bool isMarketer)
{
    Login::addAccountToArray(account.userName, account.storeName, account.password, account.shopCode, account.token,
                             isMarketer);
}

// The device may still refuse the account; nothing is stored then.
void ownerLogin(const Accepted& account, const QString& massageToShow)
{
    // Both refusals apply only while somebody is logged in. They come before endGuestLogin(), so a
    // refused account leaves the present login as it was. A count equal to maxAccounts is already
    // refused.
    if (Login::isLogIn()) {
        if (Login::howManyLogin() >= Login::maxAccounts) {
            AccountUi::attention(S::max_account_login());
            return;
        }
        if (Login::isLogedBy(account.userName)) {
            AccountUi::attention(S::loged_befor());
            return;
        }
    }
    // The callback holds copies and no pointer to the page, as it closes the open pages itself.
    // The login values are stored and the account is listed before openAccount() runs.
    LoginSteps::endGuestLogin([account, massageToShow] {
        // After the guest's logout, which may have opened the next saved account.
        Login::forgetOpenAccount();
        storeLoginState(account);
        Sync::resetSyncDates();
        Login::setLogAsMarketer(false);
        addToAccounts(account, false);
        LoginSteps::openAccount();
        Login::refreshAccountStatus();
        LoginSteps::keepUserName(account.userName);
        Common::closeAllOpenMainPage(nullptr);
        LoginSteps::showMassage(massageToShow);
    });
}

// Does for a staff account what ownerLogin() does for an owner, but at once, without the account
// count or the end of a guest login.
void staffLogin(const Accepted& account, const QString& massageToShow)
{
    Login::forgetOpenAccount();
    // The rights come only with the account status.
    Access::setAllPermitonsDeny();
    // Comes after the rights are denied, so staff mode does not start with rights left from the
    // account that was open before.
    Login::setLogAsMarketer(true);
    storeLoginState(account);
    addToAccounts(account, true);
    Sync::resetSyncDates();
    LoginSteps::openAccount();
    Login::refreshAccountStatus();
    Common::closeAllOpenMainPage(nullptr);
    LoginSteps::showMassage(massageToShow);
}

// What the mobile way's two replies begin with, once the wait is over: a failed request closes the login page
// (the page below shows again), "error" says so; otherwise the server's message shows and
// the JSON comes back.
std::optional<QVariantMap> readMobileReply(const HttpReply& reply)
{
    // With two or more pages open the current one is closed before the error shows. With a single
    // page nothing is closed, so the navigator is not left empty.
    if (reply.statusCode != 200) {
        MyNavi* navi = MyNavi::navi();
        if (navi != nullptr && navi->pages().size() > 1)
            navi->closePage(navi->currentPage());
        Common::handel_connection_error(reply);
        return std::nullopt;
    }
    // The bare word is checked before the body is read as JSON. Both callers stop at nullopt, so
    // nothing else shows after this message.
    if (reply.body == "error") {
        MyPopup::message(S::error(), {.desc = S::error()});
        return std::nullopt;
    }
    QVariantMap json = AccountRequests::json(reply);
    const QString message = Test::tString(json, QStringLiteral("message"));
    if (!message.isEmpty())
        AccountUi::attention(message);
    return json;
}

} // namespace

ActivityLogin::ActivityLogin(QWidget* parent)
    : Activity(parent)
    , userName_(keep(AccountUi::field(S::username(), {.prefixIconData = MyIcons::person(Qt::black, 24)})))
    , password_(keep(AccountUi::field(S::password(), {.autoFocus = false,
                                                          .onSubmitted = [this](const QString&) { login(); },
                                                          .passText = true})))
{
    AccountUi::ground(this);
    refresh();
}

QWidget* ActivityLogin::frame()
{
    // The fields are members and outlive the offline view, so the name and password typed earlier
    // are still there when the retry draws the form and calls login() again.
    if (tryAgain_) {
        return AccountUi::offline([this] {
            tryAgain_ = false;
            draw();
            login();
        });
    }
    QVBoxLayout* column = nullptr;
    QWidget* view = AccountUi::barOverColumn(new MyAppBar({.desc = S::login(), .type = 1}), kMaxWidth, column);
    column->addWidget(AccountUi::picture(QStringLiteral(":/images/sign_up.png"), kPictureHeight));
    column->addWidget(userName_);
    column->addWidget(password_);
    column->addSpacing(8);
    column->addWidget(AccountUi::wideButton(S::login(), MyIcons::login(), kButtonWidth, [this] { login(); }), 0,
                      Qt::AlignHCenter);
    column->addWidget(AccountUi::wideButton(QStringLiteral("ورود با شماره موبایل"), MyIcons::mobile(), kButtonWidth,
                                                [this] {
                                                    MyPopup::enter_mobile(guarded([this](const QString& mobile) {
                                                        sendVerifyCodeToMobile(mobile);
                                                    }));
                                                }),
                      0, Qt::AlignHCenter);
    column->addWidget(AccountUi::versionLine());
    // The page opens with the user name taking what is typed.
    view->setFocusProxy(userName_);
    return view;
}

// The button, submitting the password, the retry view and useAccount() all come through here, so
// each attempt checks the connection anew. tryAgain_ only steers frame(), hence the draw() after
// it.
void ActivityLogin::login()
{
    Common::isConnectingToInternet(this, [this](bool online) {
        if (online) {
            signIn();
            return;
        }
        tryAgain_ = true;
        draw();
    });
}

void ActivityLogin::signIn()
{
    if (Sync::SyncProgressExist.load()) {
        AccountUi::attention(S::system_doing_sync_prosecc());
        return;
    }
    // An empty name ends the attempt without a message, while the checks after it each show one.
    // The name is not trimmed: "sara " with its trailing space is refused as containing
    // whitespace.
    const QString userName = userName_->text();
    if (userName.isEmpty())
        return;
    if (Login::isLogedBy(userName)) {
        AccountUi::attention(S::loged_befor());
        return;
    }
    if (std::any_of(userName.cbegin(), userName.cend(), [](QChar c) { return c.isSpace(); })) {
        AccountUi::attention(S::user_name_cant_space());
        return;
    }
    const QString password = password_->text();
    if (password.isEmpty()) {
        AccountUi::attention(S::password_empty());
        return;
    }
    startWait(kSending, {.canselable = false});
    // The name and password that were sent travel with the reply, so the account is stored under
    // those and not under what the fields hold by then.
    AccountRequests::signIn(userName, password, this, [this, userName, password](const HttpReply& reply) {
        onSignIn(reply, userName, password);
    });
}

void ActivityLogin::onSignIn(const HttpReply& reply, const QString& userName, const QString& password)
{
    endWait();
    if (reply.statusCode == HttpReply::failed) {
        MyPopup::message(S::error(), {.desc = S::error_try_again_later()});
        return;
    }
    if (reply.statusCode != 200) {
        Common::handel_connection_error(reply);
        return;
    }
    const QVariantMap json = AccountRequests::json(reply);
    const QString massage = Test::tString(json, QStringLiteral("massage"));
    const QString massageToShow = Test::tString(json, QStringLiteral("massage_to_show"));
    const Accepted account{.userName = userName,
                           .password = password,
                           .shopCode = Test::tString(json, QStringLiteral("shop_code")),
                           .storeName = Test::tString(json, QStringLiteral("shop_name")),
                           .token = Test::tString(json, QStringLiteral("token"))};
    // Names both results that create an account, for the check below. signIn() refuses only empty
    // names and whitespace, so a name that isUserNameValid() rejects can get this far.
    const bool accepted = massage == u"logInSuccessful" || massage == u"log_as_marketer";
    // A name that could not be a folder name never becomes an account of the device.
    if (accepted && !Common::isUserNameValid(userName)) {
        AccountUi::attention(S::user_name_or_pass_incorect());
        return;
    }
    // The two accepted results return early because ownerLogin() and staffLogin() show
    // massageToShow themselves; falling through would show it a second time.
    if (massage == u"logInSuccessful") {
        ownerLogin(account, massageToShow);
        return;
    }
    if (massage == u"log_as_marketer") {
        staffLogin(account, massageToShow);
        return;
    }
    if (massage == u"app_version_old") {
        AccountUi::attention(S::app_vertion_old());
    } else if (massage == u"login_to_many") {
        // Agreeing only removes the sessions. No login follows by itself, so the user has to start
        // it again.
        MyPopup::dialogAlert(S::attention(), {.desc = S::to_many_login_are_you_want_remove_other(),
                                              .no_work = [] {},
                                              .yes_work = guarded([this] { removeAllSessions(); })});
    } else if (massage == u"logInError") {
        AccountUi::attention(S::user_name_or_pass_incorect());
    } else if (massage == u"errorInServer") {
        AccountUi::attention(S::server_error());
    }
    LoginSteps::showMassage(massageToShow);
}

void ActivityLogin::removeAllSessions()
{
    // Sends what the fields hold when the dialog is answered, not the values of the refused
    // attempt.
    AccountRequests::removeAllSessions(userName_->text(), password_->text(), this, [](const HttpReply& reply) {
        if (reply.statusCode != 200) {
            Common::handel_connection_error(reply);
            return;
        }
        const QVariantMap json = AccountRequests::json(reply);
        const QString result = Test::tString(json, QStringLiteral("result"));
        if (result == u"ok")
            AccountUi::attention(S::now_can_please_login());
        else if (result == u"user_pass_not_found")
            AccountUi::attention(S::user_name_or_pass_incorect());
        else if (result == u"error")
            AccountUi::attention(S::server_error());
        const QString message = Test::tString(json, QStringLiteral("message"));
        // Shorter texts are not shown: "ok" is dropped, "done" appears. This is independent of
        // result, so two messages can follow one reply.
        if (message.size() >= 3)
            AccountUi::attention(message);
    });
}

void ActivityLogin::sendVerifyCodeToMobile(const QString& mobile)
{
    startWait(kSending, {.canselable = false});
    // The number is captured because checking the code needs it again; it is passed from step to
    // step in the callbacks.
    AccountRequests::sendVerifyCodeToMobile(mobile, this, [this, mobile](const HttpReply& reply) {
        onCodeSent(reply, mobile);
    });
}

void ActivityLogin::onCodeSent(const HttpReply& reply, const QString& mobile)
{
    endWait();
    const std::optional<QVariantMap> json = readMobileReply(reply);
    if (!json)
        return;
    // The code dialog opens only while remaining is at least 1.
    if (Test::tInt(*json, QStringLiteral("remaining")) > 0) {
        MyPopup::enter_recived_code(
            guarded([this, mobile](const QString& code) { sendCodeToServerForCheck(mobile, code); }));
    }
    if (Test::tString(*json, QStringLiteral("message")).isEmpty())
        AccountUi::attention(S::error_try_again_later());
}

void ActivityLogin::sendCodeToServerForCheck(const QString& mobile, const QString& code)
{
    startWait(kSending, {.canselable = false});
    AccountRequests::sendCodeToServerForCheck(mobile, code, this,
                                              [this](const HttpReply& reply) { onCodeChecked(reply); });
}

void ActivityLogin::onCodeChecked(const HttpReply& reply)
{
    endWait();
    const std::optional<QVariantMap> json = readMobileReply(reply);
    if (!json)
        return;
    // readMobileReply() has already shown the server's message if there was one, so the general
    // text is only for an error without one. A result other than these two ends here quietly.
    const QString result = Test::tString(*json, QStringLiteral("result"));
    if (result == u"error" && Test::tString(*json, QStringLiteral("message")).isEmpty()) {
        AccountUi::attention(S::error_try_again_later());
        return;
    }
    if (result != u"successful")
        return;

    // Accounts already on the device are left out; the server's order stays.
    QList<QVariantMap> accounts;
    // If the reply names three accounts and one is already on the device, two remain and a list is
    // shown. A single remaining account is used without asking, and with none a message says so.
    for (const QVariant& entry : json->value(QStringLiteral("accounts")).toList()) {
        const QVariantMap account = entry.toMap();
        if (!Login::isLogedBy(Test::tString(account, QStringLiteral("user_name"))))
            accounts.append(account);
    }
    if (accounts.isEmpty()) {
        AccountUi::attention(QStringLiteral("حساب کاربری یافت نشد."));
        return;
    }
    if (accounts.size() == 1) {
        useAccount(Test::tString(accounts.first(), QStringLiteral("user_name")),
                   Test::tString(accounts.first(), QStringLiteral("pass")));
        return;
    }
    QList<BottomSheetStruct> rows;
    for (const QVariantMap& account : accounts) {
        const QString userName = Test::tString(account, QStringLiteral("user_name"));
        const QString password = Test::tString(account, QStringLiteral("pass"));
        // Each row keeps its own copy of name and password, because the tap comes after this loop
        // has ended.
        rows.append({.title = userName,
                     .icon = MyIcons::person(Qt::black, 24),
                     .onTap = [use = guarded([this, userName, password] { useAccount(userName, password); })] {
                         // The list is popped before use(), since logging in may put a wait or a
                         // message on top and a later pop could remove that instead.
                         if (MyNavi* navi = MyNavi::navi())
                             navi->pop();
                         use();
                     }});
    }
    MyPopup::listAlert(rows, {.desc = QStringLiteral("برای ورود، یکی از حساب های کاربری را انتخاب کنید."),
                              .title = QStringLiteral("لیست حساب کاربری"),
                              .title_icon = MyIcons::person(Qt::black, 24)});
}

// Goes through the fields instead of straight to a request, so an account found by mobile number
// meets the same checks as a typed one. The retry view and removeAllSessions() also read their
// values from there.
void ActivityLogin::useAccount(const QString& userName, const QString& password)
{
    userName_->setText(userName);
    password_->setText(password);
    login();
}
