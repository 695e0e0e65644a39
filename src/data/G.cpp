#include "data/G.h"

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Settings.h"
#include "data/Year.h"
#include "core/Common.h"
#include "core/Test.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <optional>

int G::selected_theme_id = 0;

namespace {

QMutex cacheMutex;
std::optional<int> cachedYear;
QString cachedCurrency;

// The user name becomes a folder name: only a valid, non-empty one.
QString accountName(const G::UserOptions& options)
{
    const QString user = options.current_username.isEmpty() ? Login::getLoginUserName() : options.current_username;
    if (user.isEmpty() || !Common::isUserNameValid(user)) {
        if (!user.isEmpty())
            qWarning() << "G: a user name that is not usable as a folder name was refused";
        return {};
    }
    return user;
}

// `sub` under `base`, or empty when it would leave it.
QString under(const QString& base, const QString& sub)
{
    const QString path = QDir::cleanPath(base + sub) + u'/';
    return path.startsWith(base) && path.size() > base.size() ? path : QString();
}

QString selectedYearName()
{
    return QStringLiteral("selected_year_") + Login::getLoginUserName();
}

} // namespace

QString G::dir()
{
    const QString home = qEnvironmentVariable("FENDREL_HOME");
    const QString root = home.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : home;
    return QDir::cleanPath(root + QStringLiteral("/Fendrel/app")) + u'/';
}

QString G::userDir(const UserOptions& options)
{
    const QString user = accountName(options);
    return user.isEmpty() ? QString() : under(dir(), QStringLiteral("user/") + user);
}

QString G::dbDir(const UserOptions& options)
{
    const QString base = userDir(options);
    return base.isEmpty() ? QString() : base + QStringLiteral("db/");
}

QString G::imgDir(const UserOptions& options)
{
    const QString base = userDir(options);
    return base.isEmpty() ? QString() : base + QStringLiteral("image/");
}

QString G::docsDir()
{
    const QString base = userDir();
    return base.isEmpty() ? QString() : base + QStringLiteral("docs/");
}

QString G::PROFILE()
{
    const QString base = userDir();
    return base.isEmpty() ? QString() : base + QStringLiteral("profile.jpg");
}

int G::year()
{
    {
        const QMutexLocker lock(&cacheMutex);
        if (cachedYear)
            return *cachedYear;
    }
    const QString stored = MyPreferences::getString(selectedYearName());
    qint64 year = stored.isEmpty() ? -1 : Test::tInt(stored);
    // Looked up outside the lock: seeding the first year forgets the selection.
    if (year < 0)
        year = Year::getLastYearId();
    const QMutexLocker lock(&cacheMutex);
    cachedYear = int(year);
    return *cachedYear;
}

void G::setYear(int year)
{
    MyPreferences::setString(selectedYearName(), QString::number(year));
    const QMutexLocker lock(&cacheMutex);
    cachedYear = year;
}

void G::year_dispose()
{
    const QString name = selectedYearName();
    MyPreferences::setString(name, QString());
    // A worker thread writes its own copy of the preferences; without this the
    // program's store would keep the old selection and write it back at its next change.
    QCoreApplication* const app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        QMetaObject::invokeMethod(app, [name] { MyPreferences::setString(name, QString()); }, Qt::QueuedConnection);
    yearCacheClear();
}

void G::yearCacheClear()
{
    const QMutexLocker lock(&cacheMutex);
    cachedYear.reset();
}

QString G::yearQuery()
{
    return QStringLiteral(" AND year = ?");
}

QString G::currency()
{
    {
        const QMutexLocker lock(&cacheMutex);
        if (!cachedCurrency.isEmpty())
            return cachedCurrency;
    }
    QString word = Settings::getString(QStringLiteral("currency"), QString());
    if (word.isEmpty())
        word = QStringLiteral("تومان");
    const QMutexLocker lock(&cacheMutex);
    cachedCurrency = word;
    return word;
}

QString G::currencyParantez()
{
    return QStringLiteral(" (") + currency() + QStringLiteral(") ");
}

void G::currencyDispose()
{
    const QMutexLocker lock(&cacheMutex);
    cachedCurrency.clear();
}

int G::minDecimal()
{
    const QString name = Login::getLoginUserName() + QStringLiteral("minDecimal");
    // The settings field holds one digit; a damaged preference asking for millions of
    // places would stall every amount on screen.
    return int(std::clamp<qint64>(MyPreferences::getPrefrences().getInt(name).value_or(2), 0, 9));
}
