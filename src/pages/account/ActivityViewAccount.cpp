/*
 * Shows the logged-in account with its picture and leads to the editor, the proof of the mobile
 * number, the session list and the logout. load() starts two independent jobs: the picture
 * download, which only repaints the image, and the reading of the account, which ends in
 * onAccount(). That method fills the fields, passes the shop's name and code on to Login and has
 * the page drawn from them. frame() picks the offline, loading or account view by tryAgain_ and
 * loaded_. Pages that may change the account are opened with a callback that reads it again when
 * they close.
 */
#include "pages/account/ActivityViewAccount.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmapCache>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/G.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyTextView.h"
#include "kit/NaviPages.h"
#include "kit/TintedIcon.h"
#include "net/AccountRequests.h"
#include "pages/account/AccountUi.h"

namespace {

constexpr int kPictureSize = 120;

// One row of the account: the value in bold under its label, the icon before it and a
// control after it.
QWidget* infoRow(const QIcon& icon, const QString& label, const QString& value, QWidget* control = nullptr)
{
    auto* glyph = new QLabel;
    glyph->setPixmap(TintedIcon::pixmap(icon, MyColors::text_gray(), 22));
    return new MyTextView(Test::bold(value), {.label = label, .prefix = glyph, .suffix = control});
}

} // namespace

ActivityViewAccount::ActivityViewAccount(QWidget* parent)
    : Activity(parent)
{
    AccountUi::ground(this);
    // The picture is read again from its file, which the download below may replace.
    QPixmapCache::remove(G::PROFILE());
    refresh();
}

void ActivityViewAccount::load()
{
    // The download can end while the loading view is still up, when view() has not yet made a
    // picture; hence the null check. The path is taken now, so the cache entry dropped later
    // belongs to the file this download was started for.
    Login::save_img([path = G::PROFILE(), repaint = guarded([this] {
                         if (picture_ != nullptr)
                             picture_->update();
                     })] {
        // The cached pixmap has to go before the repaint, which could otherwise show the old
        // picture again.
        QPixmapCache::remove(path);
        repaint();
    });
    // onAccount() calls refresh() after setting loaded_, and that leads back here. Without this
    // return every answer would cause the next request.
    if (loaded_)
        return;
    Login::refreshAccountStatus();
    getAccountInfo();
}

QWidget* ActivityViewAccount::frame()
{
    // Comes before the test of loaded_, because a later reading can also find no connection. The
    // flag is cleared before refresh(), or this view would stay.
    if (tryAgain_) {
        return AccountUi::offline(
            [this] {
                tryAgain_ = false;
                refresh();
            },
            S::view_account());
    }
    if (!loaded_)
        return Common::loading_screen(S::reciving_data());
    return view();
}

QWidget* ActivityViewAccount::view()
{
    picture_ = new MyImageView(G::PROFILE(),
                               {.circle_mode = true, .icon = MyIcons::person(Qt::black, 40), .size = kPictureSize});
    auto* picture = new QWidget;
    auto* centre = new QHBoxLayout(picture);
    centre->addWidget(picture_, 0, Qt::AlignHCenter);
    QList<QWidget*> rows{picture,
                         infoRow(MyIcons::store(Qt::black, 24), S::store_name(), storeName_),
                         infoRow(MyIcons::person(Qt::black, 24), S::username(), Login::getLoginUserName())};
    // Staff accounts get no button for proving the number, in line with ActivityVerify::denied(),
    // and one more row that names them as staff.
    const bool staff = Login::isLogAsMarketer();
    rows.append(infoRow(MyIcons::phone(), S::phone_number(), mobile_, staff ? nullptr : mobileButton()));
    if (staff)
        rows.append(infoRow(MyIcons::people(), QString(), QStringLiteral("کارمند")));
    return MyScaffold::getViewUi([this] { openEditor(true); }, rows, this, S::view_account(),
                                 {.right_fun = [this] { openBottomSheet(); }});
}

QWidget* ActivityViewAccount::mobileButton()
{
    // Both looks of the button share this press; onMobileButton() ignores it once the number is
    // proven.
    const auto press = [this] { onMobileButton(); };
    if (mobileValid_) {
        return new MyBtn(press, Test::bold(QStringLiteral("تایید شده")),
                         {.icon = MyIcons::verified(), .text_color = MyColors::green(), .type = 6});
    }
    return new MyBtn(press, Test::bold(QStringLiteral("تایید شماره موبایل")), {.icon = MyIcons::mobile(), .type = 4});
}

void ActivityViewAccount::getAccountInfo()
{
    // The connection is tested first, so being offline gives a view with a retry, while a request
    // that gets no reply changes nothing in onAccount().
    Common::isConnectingToInternet(this, [this](bool online) {
        if (!online) {
            tryAgain_ = true;
            draw();
            return;
        }
        AccountRequests::readMyAccount(this, [this](const HttpReply& reply) { onAccount(reply); });
    });
}

void ActivityViewAccount::onAccount(const HttpReply& reply)
{
    // Without any reply the page stays as it is.
    if (reply.statusCode == HttpReply::failed)
        return;
    if (reply.statusCode != 200) {
        AccountUi::closeWith(this, reply);
        return;
    }
    const QVariantMap json = AccountRequests::json(reply);
    storeName_ = Test::tString(json, QStringLiteral("name"));
    mobile_ = Test::tString(json, QStringLiteral("mobile"));
    shopCode_ = Test::tString(json, QStringLiteral("shop_code"));
    // Only the value 1 counts as proven; any other number leaves the button that starts the proof.
    mobileValid_ = Test::tInt(json, QStringLiteral("mobile_valid")) == 1;
    Login::setStoreName(storeName_);
    Login::setShopCode(shopCode_);
    // Set before refresh(), so that frame() builds the account view and load() does not ask for
    // the account again.
    loaded_ = true;
    refresh();
}

void ActivityViewAccount::openEditor(bool readAgain)
{
    // With readAgain the account is read once more when the editor closes; otherwise an empty
    // function is passed. Nothing opens while no editor is registered.
    const auto& editor = MyNavi::knownPages().editAccount;
    if (!editor)
        return;
    // The server may hold other values once the editor closes.
    Common::openActivity(editor(), readAgain ? guarded([this] { getAccountInfo(); }) : std::function<void()>());
}

void ActivityViewAccount::onMobileButton()
{
    if (mobileValid_)
        return;
    // The same rule as in ActivityVerify, applied before the question, so the user is not led to a
    // page that would close at once over the number.
    if (mobile_.size() != 11 || !mobile_.startsWith(QStringLiteral("09"))) {
        MyPopup::mobileNumberIncorrect();
        return;
    }
    MyPopup::dialogAlert(
        QStringLiteral("مالکیت حساب کاربری"),
        {.desc = QStringLiteral("مالکیت حساب کاربری صرفاً بر اساس شماره موبایل تأیید شده مشخص میشود.")
             + QStringLiteral("\nآیا شماره موبایل زیر صحیح میباشد؟") + u'\n' + Test::bold(mobile_),
         .no = QStringLiteral("خیر. ویرایش شماره"),
         .no_work = guarded([this] { openEditor(false); }),
         .title_icon = MyIcons::mobile(),
         .yes = S::yes(),
         .yes_work = [readAgain = guarded([this] { getAccountInfo(); })] {
             // The account is read again when the verify page closes, which is how a newly proven
             // number turns the button green. The callback was made together with the popup and is
             // captured instead of the page itself.
             if (const auto& verify = MyNavi::knownPages().verifyMobile)
                 Common::openActivity(verify(), readAgain);
         }});
}

void ActivityViewAccount::openBottomSheet()
{
    MyBottomSheet::show({
        {.title = QStringLiteral("ویرایش اطلاعات حساب کاربری"),
         .icon = MyIcons::edit(Qt::black),
         .onTap = [edit = guarded([this] { openEditor(true); })] {
             // The sheet is closed first, so the editor does not open underneath it.
             MyBottomSheet::close();
             edit();
         }},
        {.title = QStringLiteral("نشستهای فعال"),
         .icon = MyIcons::devices(),
         .onTap = [] {
             MyBottomSheet::close();
             if (const auto& sessions = MyNavi::knownPages().sessions)
                 Common::openActivity(sessions());
         }},
        {.title = QStringLiteral("خروج از حساب کاربری"),
         .icon = MyIcons::exit(),
         .onTap =
             [] {
                 MyBottomSheet::close();
                 // Needs nothing from this page, so the entry captures nothing.
                 logout();
             },
         .edgeColor = MyColors::red()},
    });
}

void ActivityViewAccount::logout()
{
    MyPopup::dialogAlert(QStringLiteral("خروج از حساب کاربری"),
                         {.desc = QStringLiteral("آیا برای خروج از حساب کاربری مطمئن هستید؟"),
                          .no = QStringLiteral("خیر"),
                          .no_work = [] {},
                          .title_icon = MyIcons::exit(),
                          .yes = S::yes(),
                          .yes_work = [] {
                              // The name is noted before the request and compared when it ends. If
                              // user A logs out and user B has logged in by the time the answer
                              // comes, the names differ and B stays logged in. The request gets
                              // nullptr where other calls pass the page, and its callback holds
                              // only the name, so it does not depend on this page still being
                              // open.
                              const QString userName = Login::getLoginUserName();
                              // The device leaves whatever the server answers, or if it never does.
                              AccountRequests::removeSession(Login::getToken(), nullptr, [userName](const HttpReply&) {
                                  // A second press, or another way out meanwhile, has done it already.
                                  if (Login::getLoginUserName() == userName)
                                      Login::logOut(MyNavi::navi());
                              });
                          }});
}
