#include "app/Splash.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "net/ErrorReporter.h"
#include "data/G.h"
#include "app/MainWindow.h"
#include "app/MyApp.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "kit/DisplayPrefs.h"
#include "net/VersionChanges.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/LOAD_DB.h"
#include "data/Settings.h"
#include "data/Tables.h"
#include "data/sync/Sync.h"
#include "data/product/SKU.h"
#include "core/S.h"
#include "core/Common.h"
#include "kit/MyColors.h"

namespace {

constexpr int kLogoWidth = 140;

// The shipped logo, or a plain round mark while the picture is not among the assets.
QPixmap logo()
{
    const QPixmap shipped(QStringLiteral(":/images/fendrel.png"));
    if (!shipped.isNull())
        return shipped.scaledToWidth(kLogoWidth, Qt::SmoothTransformation);
    QPixmap mark(kLogoWidth, kLogoWidth);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(MyColors::text_always_white(), 6));
    painter.setBrush(MyColors::color_primary());
    painter.drawEllipse(QRectF(6, 6, kLogoWidth - 12, kLogoWidth - 12));
    painter.setFont(DisplayPrefs::font(64, QFont::Bold));
    painter.drawText(mark.rect(), Qt::AlignCenter, QStringLiteral("F"));
    return mark;
}

// A legacy per-account currency preference means the account's money is in toman;
// the preference is emptied so this runs once.
void tidyLegacyCurrency(const QString& userName)
{
    PrefStore& prefs = MyPreferences::getPrefrences();
    const QString key = userName + QStringLiteral("currency");
    if (prefs.getString(key).value_or(QString()).isEmpty())
        return;
    Settings::setString(QStringLiteral("currency"), QStringLiteral("تومان"));
    G::currencyDispose();
    prefs.setString(key, QString());
}

QString lastSync(const QString& userName)
{
    return MyPreferences::getPrefrences().getString(userName + QStringLiteral("LastSync")).value_or(Splash::neverSynced);
}

bool startPasswordRequested()
{
    return MyPreferences::getString(QStringLiteral("request_intro_pass")) == QLatin1String("1")
        && !MyPreferences::getString(QStringLiteral("intro_pass")).isEmpty();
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
    picture->setPixmap(logo());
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
    if (std::exchange(started_, true))
        return;
    if (auto* window = qobject_cast<MainWindow*>(this->window()))
        window->setPreventClose(true);
    // After the first paint, so the logo is up while the account opens.
    QTimer::singleShot(0, this, [this] { load(this); });
}

void Splash::load(QWidget* context)
{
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
    if (!LOAD_DB::db({.current_user_name = userName}))
        qWarning() << "Splash: the account's database did not open:" << DB::lastError();
    if (!DBHelper::createFoldersAndDB())
        qWarning() << "Splash: the account's tables are not all in place:" << DB::lastError();
    G::selected_theme_id = int(MyPreferences::getPrefrences().getInt(QStringLiteral("selected_theme")).value_or(0));
    // The deferred recomputation runs on beside the rest of start-up; nobody waits for it.
    Tables::mustUpdateAll();
    SKU::fixMinifyError();
    ErrorReporter::sendExeption();
    tidyLegacyCurrency(userName);

    if (lastSync(userName) == neverSynced) {
        // The next page opens when the first sync ends, whatever its outcome.
        Sync::start(context, [guard = QPointer<QWidget>(context)](bool) {
            if (guard != nullptr)
                startNextActivity(guard);
        });
        return;
    }
    startNextActivity(context);
}

void Splash::startNextActivity(QWidget* context)
{
    MyNavi* navi = MyNavi::navi();
    if (navi == nullptr)
        return;
    QWidget* next = nullptr;
    if (Login::getLoginUserName().isEmpty())
        next = MyNavi::knownPages().login ? MyNavi::knownPages().login() : nullptr;
    else if (startPasswordRequested() && MyNavi::knownPages().startPassword)
        next = MyNavi::knownPages().startPassword([] { Common::closeAllOpenMainPage(nullptr); });
    else
        next = MyNavi::knownPages().main(0);
    if (next == nullptr)
        return;
    if (navi->currentPage() == context)
        navi->replace(next);
    else
        navi->removeAll(next);
}
