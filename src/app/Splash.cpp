/*
 * Shows the logo and runs start-up behind it. The first showing emits started() and queues load(),
 * which reads the preferences, styles the application, opens the account's database and its
 * tables, and then goes on to the first sync or straight to startNextActivity(). Without a login
 * it stops before any account data is touched. The static functions get the splash as their
 * context and use it to tell whether it is still the current page.
 */
#include "app/Splash.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

#include "net/ErrorReporter.h"
#include "data/G.h"
#include "app/ActivitySettings.h"
#include "app/MyApp.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "kit/DisplayPrefs.h"
#include "net/VersionChanges.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "data/AccountData.h"
#include "data/DBHelper.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/sync/Sync.h"
#include "data/product/SKU.h"
#include "core/S.h"
#include "core/Common.h"
#include "kit/MyColors.h"

namespace {

constexpr int kLogoWidth = 140;

QPixmap logo(qreal ratio)
{
    // Sized in device pixels but drawn in logical ones: at ratio 2 the pixmap is 280 by 280 pixels
    // and still covers 140 by 140 on the page, so the logo stays sharp.
    QPixmap picture(QSize(kLogoWidth, kLogoWidth) * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels, and the picture may not cover them all.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/images/fendrel.svg"));
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(0, 0, kLogoWidth, kLogoWidth));
    return picture;
}

// A legacy per-account currency preference means the account's money is in toman;
// the preference is emptied so this runs once.
void tidyLegacyCurrency(const QString& userName)
{
    PrefStore& prefs = MyPreferences::getPrefrences();
    const QString key = userName + QStringLiteral("currency");
    // A missing preference and an emptied one are treated alike: nothing is left to convert.
    if (prefs.getString(key).value_or(QString()).isEmpty())
        return;
    Settings::setString(QStringLiteral("currency"), QStringLiteral("تومان"));
    G::currencyDispose();
    prefs.setString(key, QString());
}

// Both are needed: the request flag alone, with no password stored, would ask for one that cannot
// be entered.
bool startPasswordRequested()
{
    return MyPreferences::getString(QStringLiteral("request_intro_pass")) == QLatin1String("1")
        && !ActivitySettings::introPass().isEmpty();
}

} // namespace

Splash::Splash(QWidget* parent)
    : Activity(parent)
{
    // Later pages set right to left for their own content.
    setLayoutDirection(Qt::LeftToRight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, MyColors::color_primary_dark());
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("splashLogo"));
    picture->setPixmap(logo(devicePixelRatioF()));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    layout->addSpacing(20);
    layout->addWidget(new MyText(S::app_name(), {.align = Qt::AlignHCenter,
                                                 .bold = true,
                                                 .color = MyColors::text_always_white(),
                                                 .size = 30,
                                                 .textDirection = Qt::LeftToRight}));
    layout->addStretch(1);
}

void Splash::showEvent(QShowEvent* event)
{
    Activity::showEvent(event);
    // A page can be shown more than once, for example after the window was hidden; start-up must
    // run only for the first.
    if (started_)
        return;
    started_ = true;
    Q_EMIT started();
    // After the first paint, so the logo is up while the account opens.
    QTimer::singleShot(0, this, [this] { load(this); });
}

void Splash::load(QWidget* context)
{
    // The order matters: MyApp::build() takes its font from DisplayPrefs, so the preferences are
    // loaded before the application is styled.
    MyPreferences::loadPref();
    DisplayPrefs::load();
    MyApp::build();
    VersionChanges::applyToRequests();
    Common::getDeviceModel();

    if (!Login::isLogIn()) {
        Common::closeAllOpenMustLogin(context);
        return;
    }
    const QString userName = Login::getLoginUserName();
    // A failure here or in the next step is only logged, and start-up goes on to a page.
    if (!AccountData::open(userName))
        qWarning() << "Splash: the account's database did not open:" << AccountData::failure();
    if (!DBHelper::createFoldersAndDB({.statisticsOnWorker = true}))
        qWarning() << "Splash: the account's tables are not all in place:" << AccountData::failure();
    G::selected_theme_id = int(MyPreferences::getPrefrences().getInt(QStringLiteral("selected_theme")).value_or(0));
    // The deferred recomputation runs on beside the rest of start-up; nobody waits for it.
    Tables::mustUpdateAll();
    SKU::fixMinifyError();
    ErrorReporter::sendExeption();
    tidyLegacyCurrency(userName);

    if (Sync::getLastSync() == Sync::neverSynced) {
        // The next page opens when the first sync ends, whatever its outcome.
        Sync::start(context, [guard = QPointer<QWidget>(context)](bool) {
            if (guard != nullptr)
                startNextActivity(guard);
        });
        // The callback above opens the next page; going on here would open it a second time.
        return;
    }
    startNextActivity(context);
}

void Splash::startNextActivity(QWidget* context)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr)
        return;
    // An empty user name leads to the login page, a requested password to the password page, whose
    // callback opens the main page, and anything else to the first main tab.
    QWidget* next = nullptr;
    if (Login::getLoginUserName().isEmpty())
        next = MyNavi::knownPages().login ? MyNavi::knownPages().login() : nullptr;
    else if (startPasswordRequested() && MyNavi::knownPages().startPassword)
        next = MyNavi::knownPages().startPassword([] { Common::closeAllOpenMainPage(nullptr); });
    else
        next = MyNavi::knownPages().main(0);
    // With no login page registered there is nothing to show, and the splash stays.
    if (next == nullptr)
        return;
    // The splash may no longer be on top, since a first sync can take a while and other pages can
    // open meanwhile; replacing the current page would then swap out the wrong one.
    if (navi->currentPage() == context)
        navi->replace(next);
    else
        navi->removeAll(next);
}
