/*
 * Shows one form for two jobs: making a new account on the server, or changing the one logged in.
 * frame() picks the retry view, the loading screen or the form from tryAgain_ and loaded_; sign-up
 * counts as loaded at once, editing only after the account was asked for. The button leads to
 * signup() or save(), which check the input, start a wait and post. onSignedUp() and onSaved() end
 * the wait and touch the stored login only after a reply that means success.
 */
#include "pages/account/ActivityAddOrEditAccount.h"

#include <QFile>
#include <QPixmapCache>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/G.h"
#include "data/sync/Sync.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyCrop2.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "net/AccountRequests.h"
#include "pages/account/AccountUi.h"
#include "pages/account/LoginSteps.h"

namespace {

constexpr int kMaxWidth = 500;
constexpr int kPictureSize = 100;
constexpr int kButtonWidth = 200;
// Applies to user name and password alike: length 4 is refused, 5 passes. The messages in signup()
// and save() spell the number out themselves, so they have to change with it.
constexpr int kMinLength = 5;
const QString kSending = QStringLiteral("درحال ارسال اطلاعات");

MyEditText* hiddenField(const QString& label)
{
    return AccountUi::field(label, {.autoFocus = false, .passText = true, .prefixIconData = MyIcons::lock()});
}

// A request that ended without a reply leaves the page as it was.
bool failedWithoutReply(const HttpReply& reply)
{
    // HttpReply::failed stands apart from an error status, which both callers answer by closing
    // the page. Here the page stays, so what was typed can be sent again.
    if (reply.statusCode != HttpReply::failed)
        return false;
    MyPopup::message(S::error(), {.desc = S::error_try_again_later()});
    return true;
}

// What a new account leaves on the device once the server has made it.
struct NewAccount {
    QString userName;
    QString password;
    QString storeName;
    QString shopCode;
    QString token;
};

// The switch to the new account runs as the callback of endGuestLogin() and works on copies of the
// account and the message. It holds no pointer to the page, so it does not depend on the form
// still being there.
void logInNewAccount(const NewAccount& account, const QString& massageToShow)
{
    LoginSteps::endGuestLogin([account, massageToShow] {
        Login::forgetOpenAccount();
        Login::setLoginUserName(account.userName);
        Login::setLoginPassword(account.password);
        LoginSteps::openAccount();
        Login::setLogAsMarketer(false);
        Login::setShopCode(account.shopCode);
        Login::setToken(account.token);
        Login::setStoreName(account.storeName);
        // The setters above describe the login that is open now; this puts the same values into
        // the saved accounts, which onSaved() later searches by user name.
        Login::addAccountToArray(account.userName, account.storeName, account.password, account.shopCode,
                                 account.token, false);
        LoginSteps::keepUserName(account.userName);
        Common::closeAllOpenMainPage(nullptr);
        AccountUi::attention(QStringLiteral("حساب کاربری با موفقیت ثبت شد."));
        LoginSteps::showMassage(massageToShow);
    });
}

} // namespace

ActivityAddOrEditAccount::ActivityAddOrEditAccount(bool edit, QWidget* parent)
    : Activity(parent)
    , edit_(edit)
    , loaded_(!edit)
{
    AccountUi::ground(this);
    // A picture cropped for an earlier page must not be sent with this one.
    MyCrop2::clearCropFile();
    // Sign-up has nothing to read, so its fields are made at once. They must exist before
    // refresh(), because a loaded page goes straight to form().
    if (loaded_)
        makeFields();
    refresh();
}

bool ActivityAddOrEditAccount::denied() const
{
    return Login::isLogAsMarketer();
}

void ActivityAddOrEditAccount::load()
{
    // Sign-up starts out loaded and so reads no account here. loading_ keeps a second call from
    // starting another read while one is under way.
    if (!loaded_ && !loading_)
        loadFromServer();
}

QWidget* ActivityAddOrEditAccount::frame()
{
    if (tryAgain_) {
        return AccountUi::offline([this] {
            tryAgain_ = false;
            refresh();
        });
    }
    if (!loaded_)
        return Common::loading_screen(S::reciving_data());
    return form();
}

// Reads values_ and mobileValid_ only at this moment, so both must be set before the call; a later
// change to them would not reach the fields. For sign-up the values are empty.
void ActivityAddOrEditAccount::makeFields()
{
    const auto filled = [this](MyEditText* field, const QString& text) {
        field->setText(text);
        return keep(field);
    };
    storeName_ = filled(AccountUi::field(S::store_name(), {.prefixIconData = MyIcons::store(Qt::black, 24)}),
                        values_.storeName);
    userName_ = filled(AccountUi::field(S::username(), {.autoFocus = !edit_,
                                                        .prefixIconData = MyIcons::person(Qt::black, 24),
                                                        .readOnly = edit_}),
                       values_.userName);
    password_ = filled(hiddenField(S::password()), values_.password);
    // Stays nullptr when editing. form() checks for that, but signup() reads the field unchecked
    // and so belongs to the sign-up form alone.
    if (!edit_)
        repeat_ = keep(hiddenField(QStringLiteral("تکرار ") + S::password()));
    mobile_ = filled(AccountUi::field(S::phone_number(),
                                      {.autoFocus = false, .prefixIconData = MyIcons::phone(), .readOnly = mobileValid_}),
                     values_.mobile);
    // "f": no picture yet, the view offers to add one.
    picture_ = keep(new MyImageView(edit_ ? G::PROFILE() : QStringLiteral("f"),
                                    {.circle_mode = true, .edit_mode = true, .size = kPictureSize}));
}

// Each call makes a new bar, column and button around the same field objects, so what was typed is
// not lost with the old layout.
QWidget* ActivityAddOrEditAccount::form()
{
    const QString title = edit_ ? QStringLiteral("ویرایش اطلاعات حساب کاربری") : S::signup();
    QVBoxLayout* column = nullptr;
    QWidget* view = AccountUi::barOverColumn(new MyAppBar({.desc = title, .type = 1}), kMaxWidth, column);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    column->addWidget(storeName_);
    column->addWidget(userName_);
    column->addWidget(password_);
    if (repeat_ != nullptr)
        column->addWidget(repeat_);
    column->addWidget(mobile_);
    if (edit_) {
        column->addWidget(new MyText(QStringLiteral("* نام کاربری قابل ویرایش نمیباشد."),
                                     {.color = MyColors::text_gray(), .size = 12}));
    }
    column->addSpacing(8);
    MyBtn* action = edit_ ? AccountUi::wideButton(QStringLiteral("ذخیره"), MyIcons::save(Qt::black), kButtonWidth,
                                                      [this] { save(); })
                          : AccountUi::wideButton(QStringLiteral("ساخت حساب کاربری"), MyIcons::login(),
                                                      kButtonWidth, [this] { signup(); });
    column->addWidget(action, 0, Qt::AlignHCenter);
    if (!edit_)
        column->addWidget(AccountUi::versionLine());
    return view;
}

// Reads the account only when the connection check succeeds. Offline, loading_ is cleared and
// tryAgain_ set, so the retry view shows and load() is not blocked at the next attempt.
void ActivityAddOrEditAccount::loadFromServer()
{
    loading_ = true;
    Common::isConnectingToInternet(this, [this](bool online) {
        if (!online) {
            loading_ = false;
            tryAgain_ = true;
            draw();
            return;
        }
        AccountRequests::readMyAccount(this, [this](const HttpReply& reply) {
            loading_ = false;
            if (reply.statusCode == 200) {
                const QVariantMap json = AccountRequests::json(reply);
                values_ = {.storeName = Test::tString(json, QStringLiteral("name")),
                           .userName = Test::tString(json, QStringLiteral("userName")),
                           .password = Test::tString(json, QStringLiteral("password")),
                           .mobile = Test::tString(json, QStringLiteral("mobile"))};
                // Must come before makeFields(), which passes it to the mobile field as readOnly.
                // Only the value 1 locks the number; 0 leaves it editable.
                mobileValid_ = Test::tInt(json, QStringLiteral("mobile_valid")) == 1;
            } else {
                Common::handel_connection_error(reply);
            }
            loaded_ = true;
            makeFields();
            draw();
        });
    });
}

// Adds nothing when the picture is unchanged, a path is empty or the crop file can't be opened;
// the request then goes out without base64string and its other fields are untouched.
void ActivityAddOrEditAccount::addImageToParam(FormFields& fields, const ImagePick& picture)
{
    const QString crop = Img::cropPath();
    if (!picture.changed || picture.path.isEmpty() || crop.isEmpty())
        return;
    QFile file(crop);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Base64 turns 3 bytes into 4 characters, so a picture of 300000 bytes adds 400000. The result
    // is plain ASCII, so fromLatin1() loses nothing.
    fields.set(QStringLiteral("base64string"), QString::fromLatin1(file.readAll().toBase64()));
}

void ActivityAddOrEditAccount::signup()
{
    if (Sync::SyncProgressExist.load()) {
        AccountUi::attention(S::system_doing_sync_prosecc());
        return;
    }
    // The checks run in order, and the first that fails shows its message and returns before the
    // wait starts, so no wait is left open.
    const QString userName = userName_->text();
    if (userName.size() < kMinLength) {
        AccountUi::attention(QStringLiteral("نام کاربری باید حداقل ۵ کاراکتر باشد."));
        return;
    }
    if (!Common::isUserNameValid(userName)) {
        AccountUi::attention(QStringLiteral("نام کاربری باید شامل حروف انگلیسی یا اعداد انگلیسی باشد."));
        return;
    }
    if (password_->text().size() < kMinLength) {
        AccountUi::attention(QStringLiteral("کلمه عبور باید حداقل ۵ کاراکتر باشد."));
        return;
    }
    if (password_->text() != repeat_->text()) {
        AccountUi::attention(QStringLiteral("تکرار کلمه عبور اشتباه میباشد."));
        return;
    }
    startWait(kSending, {.canselable = false});
    FormFields fields = AccountRequests::withAction(QStringLiteral("add_user"));
    fields.set(QStringLiteral("name"), storeName_->text());
    fields.set(QStringLiteral("userName"), userName);
    fields.set(QStringLiteral("pass"), password_->text());
    fields.set(QStringLiteral("mobile"), mobile_->text());
    fields.set(QStringLiteral("email"), QString());
    addImageToParam(fields, picture_->pick());
    AccountRequests::post(fields, this, [this](const HttpReply& reply) { onSignedUp(reply); });
}

void ActivityAddOrEditAccount::onSignedUp(const HttpReply& reply)
{
    endWait();
    if (failedWithoutReply(reply))
        return;
    if (reply.statusCode != 200) {
        AccountUi::closeWith(this, reply);
        return;
    }
    const QVariantMap json = AccountRequests::json(reply);
    // The keys are spelled as the reply spells them. The first value picks the branch below, the
    // second is text for the user.
    const QString massage = Test::tString(json, QStringLiteral("massage"));
    const QString massageToShow = Test::tString(json, QStringLiteral("massage_to_show"));
    if (massage == u"signInSuccessful") {
        logInNewAccount({.userName = userName_->text(),
                         .password = password_->text(),
                         .storeName = storeName_->text(),
                         .shopCode = Test::tString(json, QStringLiteral("shop_code")),
                         .token = Test::tString(json, QStringLiteral("token"))},
                        massageToShow);
        return;
    }
    if (massage == u"userNameExist") {
        AccountUi::attention(QStringLiteral("نام کاربری قبلا انتخاب شده است."));
        return;
    }
    AccountUi::attention(S::error_try_again_later());
    LoginSteps::showMassage(massageToShow);
}

void ActivityAddOrEditAccount::save()
{
    if (password_->text().size() < kMinLength) {
        AccountUi::attention(QStringLiteral("کلمه عبور حداقل ۵ کاراکتر باشد."));
        return;
    }
    FormFields fields = AccountRequests::withAction(QStringLiteral("edit"));
    fields.set(QStringLiteral("name"), storeName_->text());
    fields.set(QStringLiteral("mobile"), mobile_->text());
    fields.set(QStringLiteral("userName"), userName_->text());
    fields.set(QStringLiteral("pass"), password_->text());
    fields.set(QStringLiteral("email"), QString());
    // pass carries the password typed in the form, password the one still stored on the device.
    // That is why onSaved() must update the stored one: the next save would otherwise send an
    // outdated value.
    fields.set(QStringLiteral("password"), Login::getLoginPassword());
    addImageToParam(fields, picture_->pick());
    startWait(kSending, {.canselable = false});
    AccountRequests::post(fields, this, [this](const HttpReply& reply) { onSaved(reply); });
}

void ActivityAddOrEditAccount::onSaved(const HttpReply& reply)
{
    endWait();
    if (failedWithoutReply(reply))
        return;
    // The server may hold a new picture now.
    QPixmapCache::remove(G::PROFILE());
    if (reply.statusCode != 200) {
        AccountUi::closeWith(this, reply);
        return;
    }
    // This reply is compared as bare text, not read as JSON like the one to sign-up.
    if (reply.body != "editSuccessful") {
        AccountUi::attention(QStringLiteral("خطا. لطفا دوباره تلاش کنید."));
        return;
    }
    const QString userName = userName_->text();
    const QString password = password_->text();
    const QString storeName = storeName_->text();
    Login::setLoginPassword(password);
    Login::setStoreName(storeName);
    // A local copy: the entry with this user name gets the new store name and password, and the
    // change is kept only once setAccountsArray() writes the list back.
    QList<Account> accounts = Login::getAccountsArray();
    for (Account& account : accounts) {
        if (account.userName == userName) {
            account.storeName = storeName;
            account.pass = password;
        }
    }
    Login::setAccountsArray(accounts);
    Common::closeAllOpenMainPage(nullptr);
    AccountUi::attention(QStringLiteral("تغییرات ذخیره شد."));
}
